/*
 * Checks the drawn-in pictures pixel by pixel and, on request, writes them out for a person to
 * look at. Unit and weapon strips go through CheckFigureStrip, which uses the mask colour to tell
 * figure from background in each frame. Texture sheets are checked for size, absence of the mask
 * colour, distinct frames and edges that meet when a frame is repeated. The last test feeds the
 * same pictures through Opaque, OnGround and Tiled into PNG files when a dump folder is set.
 */
#include "document/builtin_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <queue>
#include <set>
#include <string>

#include "document/builtin_pictures_dump.h"

namespace {

using vkn::kBuiltinMaskPixel;
using vkn::PixelPicture;

// A square part of a picture, in pixels of the whole picture.
struct Frame {
  int left, top, size;
};

// Pixels of one frame, row by row.
std::vector<std::uint32_t> FramePixels(const PixelPicture& p, int left, int top, int w, int h) {
  std::vector<std::uint32_t> out;
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + w; ++x) out.push_back(p.At(x, y));
  }
  return out;
}

bool BorderIsMask(const PixelPicture& p, const Frame& f) {
  // One pass walks all four edges; in a 32-pixel frame the far ones are at offset 31. Corners are
  // looked at twice, which does no harm.
  for (int i = 0; i < f.size; ++i) {
    for (auto [x, y] : {std::pair{f.left + i, f.top}, std::pair{f.left + i, f.top + f.size - 1},
                        std::pair{f.left, f.top + i}, std::pair{f.left + f.size - 1, f.top + i}}) {
      if (p.At(x, y) != kBuiltinMaskPixel) return false;
    }
  }
  return true;
}

int FigurePixels(const PixelPicture& p, const Frame& f) {
  int n = 0;
  for (std::uint32_t px : FramePixels(p, f.left, f.top, f.size, f.size)) {
    n += px != kBuiltinMaskPixel ? 1 : 0;
  }
  return n;
}

// White pixels that the background cannot reach from the frame's edge: holes that would show the
// map through a figure when it is drawn with the mask.
int EnclosedMaskPixels(const PixelPicture& p, const Frame& f) {
  // Floods the background from the frame's edge and then counts the mask pixels the flood did not
  // reach. A ring of figure pixels around one white pixel gives 1.
  const int s = f.size;
  std::vector<char> seen(static_cast<std::size_t>(s * s), 0);
  std::queue<std::pair<int, int>> todo;
  auto push = [&](int x, int y) {
    // Bounds are tested first, as the index into seen would otherwise run outside the array or
    // into a neighbouring row.
    if (x < 0 || y < 0 || x >= s || y >= s || seen[y * s + x]) return;
    if (p.At(f.left + x, f.top + y) != kBuiltinMaskPixel) return;
    // Marked when queued, not when taken out, so a pixel enters the queue at most once.
    seen[y * s + x] = 1;
    todo.push({x, y});
  };
  for (int i = 0; i < s; ++i) {
    push(i, 0), push(i, s - 1), push(0, i), push(s - 1, i);
  }
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    // Steps go sideways and up or down, not diagonally, so white joined to the outside just at a
    // corner counts as enclosed.
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
  int enclosed = 0;
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      enclosed += p.At(f.left + x, f.top + y) == kBuiltinMaskPixel && !seen[y * s + x] ? 1 : 0;
    }
  }
  return enclosed;
}

// How many pixels differ in being figure or background between two frames.
int SilhouetteDifference(const PixelPicture& p, const Frame& a, const Frame& b) {
  // Both frames are walked with the size of the first, so they must be equally large. Colours do
  // not matter: a red and a blue figure of the same outline give 0.
  int n = 0;
  for (int y = 0; y < a.size; ++y) {
    for (int x = 0; x < a.size; ++x) {
      const bool fa = p.At(a.left + x, a.top + y) != kBuiltinMaskPixel;
      const bool fb = p.At(b.left + x, b.top + y) != kBuiltinMaskPixel;
      n += fa != fb ? 1 : 0;
    }
  }
  return n;
}

void CheckFigureStrip(const PixelPicture& p, int frameSize, int frames, int minFigure) {
  // The size checks are ASSERTs because the loops below read pixels by position. They leave this
  // function, not the calling test.
  ASSERT_EQ(p.width, frameSize * frames);
  ASSERT_EQ(p.height, frameSize);
  ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width * p.height));
  for (int i = 0; i < frames; ++i) {
    const Frame f{i * frameSize, 0, frameSize};
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_TRUE(BorderIsMask(p, f));
    EXPECT_GE(FigurePixels(p, f), minFigure);
    EXPECT_EQ(EnclosedMaskPixels(p, f), 0);
    // Comparisons with the mask colour take all 32 bits, so a stray top byte would make a
    // background pixel pass for figure.
    for (std::uint32_t px : p.pixels) EXPECT_EQ(px & 0xFF000000u, 0u);
    // Comparing with earlier frames alone takes each pair once.
    for (int j = 0; j < i; ++j) {
      EXPECT_GT(SilhouetteDifference(p, f, Frame{j * frameSize, 0, frameSize}), minFigure / 4)
          << "frames " << j << " and " << i << " look alike";
    }
  }
}

TEST(BuiltinUnitPicture, ThreeDistinctFiguresOnTransparentWhite) {
  // 32 * 32 / 5 is 204: each figure fills at least 204 of 1024 pixels, and two outlines differ in
  // more than 204 / 4 = 51.
  CheckFigureStrip(vkn::BuiltinUnitPicture(), 32, 3, 32 * 32 / 5);
}

TEST(BuiltinWeaponPicture, RowOfProjectilesOnTransparentWhite) {
  // 16 * 16 / 8 is 32 of 256 pixels for each projectile, and more than 8 pixels between two
  // outlines.
  CheckFigureStrip(vkn::BuiltinWeaponPicture(), 16, vkn::kWeaponFrameCount, 16 * 16 / 8);
}

TEST(BuiltinPictures, SameArtOnEveryCall) {
  // Each side is a call of its own, so art that depended on chance or on state kept between calls
  // would differ.
  EXPECT_EQ(vkn::BuiltinUnitPicture().pixels, vkn::BuiltinUnitPicture().pixels);
  EXPECT_EQ(vkn::BuiltinWeaponPicture().pixels, vkn::BuiltinWeaponPicture().pixels);
  EXPECT_EQ(vkn::BuiltinTexturePicture(32, 32).pixels, vkn::BuiltinTexturePicture(32, 32).pixels);
  EXPECT_EQ(vkn::BuiltinTexturePicture(64, 48).pixels, vkn::BuiltinTexturePicture(64, 48).pixels);
}

struct CellSize {
  int w, h;
};

// The instantiated tests are listed under CellSizes/BuiltinTextures, which keeps them apart from
// the plain tests with the same suite name.
class BuiltinTextures : public ::testing::TestWithParam<CellSize> {};

TEST_P(BuiltinTextures, GridOfFramesWithoutMaskColour) {
  const auto [w, h] = GetParam();
  const PixelPicture p = vkn::BuiltinTexturePicture(w, h);
  ASSERT_EQ(p.width, w * vkn::kTextureColumns);
  ASSERT_EQ(p.height, h * vkn::kTextureRows);
  ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width) * p.height);
  int white = 0;
  for (std::uint32_t px : p.pixels) {
    // Counted rather than asserted one by one, so a failure gives a single message with the number
    // of white pixels.
    white += px == kBuiltinMaskPixel ? 1 : 0;
    ASSERT_EQ(px & 0xFF000000u, 0u);
  }
  EXPECT_EQ(white, 0);
}

INSTANTIATE_TEST_SUITE_P(CellSizes, BuiltinTextures,
                         ::testing::Values(CellSize{32, 32}, CellSize{8, 8}, CellSize{64, 48},
                                           CellSize{1, 1}, CellSize{2, 3}, CellSize{255, 4},
                                           CellSize{5, 255}),
                         [](const auto& info) {
                           // GoogleTest takes letters, digits and underscores in these names,
                           // hence an "x" between the sizes.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(BuiltinTextures, EveryFrameHasArtOfItsOwn) {
  for (CellSize size : {CellSize{32, 32}, CellSize{8, 8}, CellSize{64, 48}}) {
    const PixelPicture p = vkn::BuiltinTexturePicture(size.w, size.h);
    std::set<std::vector<std::uint32_t>> frames;
    for (int r = 0; r < vkn::kTextureRows; ++r) {
      for (int c = 0; c < vkn::kTextureColumns; ++c) {
        // The set drops equal frames, so its size reaches the number of grid cells just when no
        // two are alike.
        frames.insert(FramePixels(p, c * size.w, r * size.h, size.w, size.h));
      }
    }
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(vkn::kTextureColumns * vkn::kTextureRows))
        << size.w << "x" << size.h;
  }
}

// Sum of the differences of the three colour bytes, from 0 to 765; 0x102030 against 0 gives 48 +
// 32 + 16 = 96. The bytes become int first, as an unsigned difference below zero would wrap.
int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int s : {0, 8, 16})
    d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
  return d;
}

// Painting a block of one texture repeats its frame: the step from a frame's last column to its
// first (and from its last row to its first) must be no harsher than the harshest step between two
// neighbouring columns (rows) inside it, such as a joint between bricks.
double LineStep(const PixelPicture& p, int ox, int oy, int w, int h, bool columns, int a, int b) {
  double sum = 0;
  // Two columns are compared over the frame's height, two rows over its width. Dividing by that
  // length makes steps of both directions comparable.
  const int n = columns ? h : w;
  for (int i = 0; i < n; ++i) {
    sum += columns ? Distance(p.At(ox + a, oy + i), p.At(ox + b, oy + i))
                   : Distance(p.At(ox + i, oy + a), p.At(ox + i, oy + b));
  }
  return sum / n;
}

TEST(BuiltinTextures, FramesRepeatWithoutVisibleSeams) {
  for (CellSize size : {CellSize{32, 32}, CellSize{64, 48}}) {
    const auto [w, h] = size;
    const PixelPicture p = vkn::BuiltinTexturePicture(w, h);
    for (int frame = 0; frame < vkn::kTextureColumns * vkn::kTextureRows; ++frame) {
      const int ox = (frame % vkn::kTextureColumns) * w, oy = (frame / vkn::kTextureColumns) * h;
      for (bool columns : {true, false}) {
        const int n = columns ? w : h;
        double harshest = 0;
        for (int i = 0; i + 1 < n; ++i) {
          harshest = std::max(harshest, LineStep(p, ox, oy, w, h, columns, i, i + 1));
        }
        EXPECT_LE(LineStep(p, ox, oy, w, h, columns, n - 1, 0), 1.2 * harshest + 3.0)
            << "frame " << frame << (columns ? " left/right" : " top/bottom") << " at " << w << "x"
            << h;
      }
    }
  }
}

TEST(BuiltinTextures, CellSizesOutsideTheRangeAreClamped) {
  // A width of 0 is raised to 1 and a height of 300 lowered to 255.
  const PixelPicture p = vkn::BuiltinTexturePicture(0, 300);
  EXPECT_EQ(p.width, vkn::kTextureColumns * 1);
  EXPECT_EQ(p.height, vkn::kTextureRows * 255);
}

TEST(CreateBitmapFromPicture, CopiesThePixels) {
  const PixelPicture p = vkn::BuiltinWeaponPicture();
  gdi::HBITMAP b = vkn::CreateBitmapFromPicture(p);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, p.width);
  EXPECT_EQ(b->height, p.height);
  EXPECT_EQ(b->bitsPerPixel, 32);
  EXPECT_EQ(b->pixels, p.pixels);
  // The test owns the bitmap and has to delete it.
  EXPECT_TRUE(gdi::DeleteObject(b));
}

TEST(CreateBitmapFromPicture, RefusesEmptyOrInconsistentPictures) {
  EXPECT_EQ(vkn::CreateBitmapFromPicture(PixelPicture{}), nullptr);
  // A 4 x 4 picture needs 16 pixels; with 15 a copy would read past the end.
  EXPECT_EQ(vkn::CreateBitmapFromPicture(PixelPicture{4, 4, std::vector<std::uint32_t>(15)}),
            nullptr);
}

// --- Looking at the art: VKN_DUMP_PICTURES=<folder> writes enlarged PNG files there -------------

std::vector<std::uint32_t> Opaque(const std::vector<std::uint32_t>& rgb) {
  std::vector<std::uint32_t> out(rgb);
  // The pictures keep a zero top byte, which WritePng stores as alpha: unchanged they would come
  // out fully transparent.
  for (auto& p : out) p |= 0xFF000000u;
  return out;
}

// The figures as the map shows them: masked over a few ground textures.
std::vector<std::uint32_t> OnGround(const PixelPicture& figures, int frame, int cells) {
  const PixelPicture ground = vkn::BuiltinTexturePicture(frame, frame);
  std::vector<std::uint32_t> out;
  const int frames = figures.width / frame;
  for (int row = 0; row < cells; ++row) {
    for (int y = 0; y < frame; ++y) {
      for (int x = 0; x < figures.width; ++x) {
        // Ground changes from cell to cell: row 1, third figure gives (3 + 2) % 16 = 5. The lookup
        // below takes the sheet to be 8 textures wide and reads its first two rows.
        const int texture = (row * 3 + x / frame) % 16;
        const std::uint32_t g =
            ground.At((texture % 8) * frame + x % frame, (texture / 8) * frame + y);
        const std::uint32_t f = figures.At(x % (frames * frame), y);
        out.push_back(0xFF000000u | (f == kBuiltinMaskPixel ? g : f));
      }
    }
  }
  return out;
}

// Every frame repeated 3 x 3 times, to look at the seams.
std::vector<std::uint32_t> Tiled(const PixelPicture& p, int w, int h) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < p.height * 3; ++y) {
    for (int x = 0; x < p.width * 3; ++x) {
      // With w = 8 a source column covers 24 output pixels: x = 34 lies in column 1, at (34 % 24)
      // % 8 = 2, so it shows source pixel 10.
      const int fc = x / (3 * w), fr = y / (3 * h);
      out.push_back(0xFF000000u | p.At(fc * w + (x % (3 * w)) % w, fr * h + (y % (3 * h)) % h));
    }
  }
  return out;
}

TEST(BuiltinPictures, DumpsForViewing) {
  const std::string folder = vkntest::DumpFolder();
  if (folder.empty()) GTEST_SKIP() << "set VKN_DUMP_PICTURES to a folder to look at the art";
  // An output stream does not create folders, so the PNG writer would fail without this.
  std::filesystem::create_directories(folder);
  const PixelPicture units = vkn::BuiltinUnitPicture();
  const PixelPicture weapons = vkn::BuiltinWeaponPicture();
  EXPECT_TRUE(
      vkntest::WritePng(folder + "/units.png", units.width, units.height, Opaque(units.pixels), 6));
  // The height passed must equal the frame size times the cell rows given to OnGround, because
  // WritePng indexes the pixels by it.
  EXPECT_TRUE(vkntest::WritePng(folder + "/units_on_ground.png", units.width, 32 * 2,
                                OnGround(units, 32, 2), 3));
  EXPECT_TRUE(vkntest::WritePng(folder + "/weapons.png", weapons.width, weapons.height,
                                Opaque(weapons.pixels), 8));
  EXPECT_TRUE(vkntest::WritePng(folder + "/weapons_on_ground.png", weapons.width, 16 * 2,
                                OnGround(weapons, 16, 2), 6));
  for (auto [w, h, zoom] :
       {std::tuple{32, 32, 2}, std::tuple{8, 8, 6}, std::tuple{64, 48, 1}, std::tuple{16, 16, 3}}) {
    const PixelPicture t = vkn::BuiltinTexturePicture(w, h);
    const std::string name = folder + "/textures_" + std::to_string(w) + "x" + std::to_string(h);
    EXPECT_TRUE(vkntest::WritePng(name + ".png", t.width, t.height, Opaque(t.pixels), zoom));
    // Tiled output has three times the width and height, so it is enlarged less. Half of zoom 1
    // would be 0 and give an empty picture, hence the lower bound.
    EXPECT_TRUE(vkntest::WritePng(name + "_tiled.png", t.width * 3, t.height * 3, Tiled(t, w, h),
                                  std::max(1, zoom / 2)));
  }
}

}  // namespace
