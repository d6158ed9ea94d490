// vkncli render: the PNG holds exactly what the engine paints into the map view.
#include "document/builtin_pictures.h"
#include "platform/gdi.h"
#include "tools/cli_fixture.h"
#include "tools/png_reader.h"

namespace vkn::testing {
namespace {

constexpr int kCell = 32;
constexpr std::uint32_t kMapColorPixel = gdi::ColorToPixel(11852980);

class CliRenderTest : public CliTest {
 protected:
  DecodedPng Render(std::vector<std::string> options) {
    const std::string out = Scratch("view.png");
    std::vector<std::string> args{"render", Data("small.vkm"), out};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    DecodedPng png;
    std::string error;
    EXPECT_TRUE(DecodePng(ReadFileBytes(out), &png, &error)) << error;
    return png;
  }

  // Compares the cell (cx, cy) of the picture with frame (col, row) of the texture set.
  // Rows above firstRow are left out.
  static void ExpectTexture(const DecodedPng& png, int cx, int cy, int col, int row,
                            int firstRow = 0) {
    static const PixelPicture textures = BuiltinTexturePicture(kCell, kCell);
    for (int y = firstRow; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        ASSERT_EQ(png.At(cx * kCell + x, cy * kCell + y),
                  textures.At(col * kCell + x, row * kCell + y))
            << "cell " << cx << "," << cy << " pixel " << x << "," << y;
      }
    }
  }
};

TEST_F(CliRenderTest, WholeMapShowsTexturesBackgroundAndWalls) {
  const DecodedPng png = Render({});
  ASSERT_EQ(png.width, 4 * kCell);
  ASSERT_EQ(png.height, 3 * kCell);
  ExpectTexture(png, 0, 0, 0, 0);  // 0101
  ExpectTexture(png, 1, 0, 1, 0);  // 0102
  ExpectTexture(png, 3, 0, 0, 1);  // 0201
  ExpectTexture(png, 1, 2, 0, 0);
  // A textured wall shows no edge unless asked; the gauge bars of the unit above cover its top.
  ExpectTexture(png, 0, 2, 0, 0, 14);
  // Cell (1, 1): no texture, no unit.
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) ASSERT_EQ(png.At(kCell + x, kCell + y), kMapColorPixel);
  }
  // Cell (2, 0): a wall without texture always shows its raised edge around the background.
  EXPECT_NE(png.At(2 * kCell, 0), kMapColorPixel);
  EXPECT_NE(png.At(3 * kCell - 1, kCell - 1), kMapColorPixel);
  EXPECT_EQ(png.At(2 * kCell + 16, 16), kMapColorPixel);
}

TEST_F(CliRenderTest, UnitShowsItsFrameTeamLineAndGaugeBars) {
  const DecodedPng png = Render({});
  ASSERT_EQ(png.width, 4 * kCell);
  const PixelPicture units = BuiltinUnitPicture();
  const int left = 2 * kCell, top = kCell;  // Scout: ground unit, frame column 1
  int painted = 0;
  for (int y = 0; y < kCell - 1; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const std::uint32_t sprite = units.At(kUnitFrameSize + x, y);
      const bool masked = sprite == kBuiltinMaskPixel;
      painted += masked ? 0 : 1;
      ASSERT_EQ(png.At(left + x, top + y), masked ? kMapColorPixel : sprite)
          << "pixel " << x << "," << y;
    }
  }
  EXPECT_GT(painted, 100);
  // The bottom line in the team's colour (Blue, 0x00FF0000 as a COLORREF).
  for (int x = 0; x < kCell; ++x) EXPECT_EQ(png.At(left + x, top + kCell - 1), 0x0000FFu);
  // HP 50 of 100 fills half of bar 0 in green on the black gauge background; MP is full.
  const int bar0 = top + kCell + 2, bar1 = top + kCell + 8 + 2;
  EXPECT_EQ(png.At(left, bar0), 0x00FF00u);
  EXPECT_EQ(png.At(left + 15, bar0), 0x00FF00u);
  EXPECT_EQ(png.At(left + 16, bar0), 0x000000u);
  EXPECT_EQ(png.At(left + 31, bar0), 0x000000u);
  EXPECT_EQ(png.At(left + 31, bar1), 0x8080FFu);
}

TEST_F(CliRenderTest, DisabledUnitIsShownHatched) {
  const DecodedPng png = Render({});
  ASSERT_EQ(png.width, 4 * kCell);
  const PixelPicture units = BuiltinUnitPicture();
  int hatched = 0;  // Ghost: disabled air unit at (0, 1), frame column 2
  for (int y = 0; y < kCell - 1; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const std::uint32_t sprite = units.At(2 * kUnitFrameSize + x, y);
      const std::uint32_t plain = sprite == kBuiltinMaskPixel ? kMapColorPixel : sprite;
      if (png.At(x, kCell + y) != plain) {
        EXPECT_EQ(png.At(x, kCell + y), 0u);  // black hatch lines
        ++hatched;
      }
    }
  }
  EXPECT_GT(hatched, 20);
}

TEST_F(CliRenderTest, ViewIsTheSameRegionOfTheWholeMap) {
  const DecodedPng whole = Render({});
  const DecodedPng part = Render({"--view", "40,20,50,30"});
  ASSERT_EQ(part.width, 50);
  ASSERT_EQ(part.height, 30);
  ASSERT_EQ(whole.width, 128);
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) ASSERT_EQ(part.At(x, y), whole.At(40 + x, 20 + y));
  }
}

TEST_F(CliRenderTest, WallsAndGridOptions) {
  const DecodedPng plain = Render({});
  const DecodedPng walls = Render({"--walls"});
  const DecodedPng grid = Render({"--grid"});
  ASSERT_EQ(plain.width, 128);
  ASSERT_EQ(walls.width, 128);
  ASSERT_EQ(grid.width, 128);
  // The textured wall at (0, 2) gets its edge: left and bottom sides.
  EXPECT_NE(walls.At(0, 2 * kCell + 20), plain.At(0, 2 * kCell + 20));
  EXPECT_NE(walls.At(10, 3 * kCell - 1), plain.At(10, 3 * kCell - 1));
  EXPECT_EQ(walls.At(16, 2 * kCell + 20), plain.At(16, 2 * kCell + 20));
  // The grid marks the top-left corner of every cell and leaves the rest.
  for (int cx : {1, 3}) {
    bool marked = false;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x)
        marked |= grid.At(cx * kCell + x, y) != plain.At(cx * kCell + x, y);
    }
    EXPECT_TRUE(marked) << "cell " << cx << ",0";
    EXPECT_EQ(grid.At(cx * kCell + 16, 16), plain.At(cx * kCell + 16, 16));
  }
  EXPECT_NE(grid.At(0, 2 * kCell + 20), plain.At(0, 2 * kCell + 20));  // walls outlined too
}

// A map wider or taller than the largest picture is rendered from its top-left corner.
struct CapCase {
  const char* name;
  int cellsX, cellsY, cellWidth, cellHeight;
  int width, height;  // of the picture
};

class CliRenderCapTest : public CliTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CliRenderCapTest, DefaultViewIsCapped) {
  const CapCase& c = GetParam();
  const std::string map = Scratch("large.vkm");
  WriteFileBytes(map, "<VornakMap Width=\"" + std::to_string(c.cellsX) + "\" Height=\"" +
                          std::to_string(c.cellsY) + "\" CellWidth=\"" +
                          std::to_string(c.cellWidth) + "\" CellHeight=\"" +
                          std::to_string(c.cellHeight) +
                          "\" RunMode=\"1\" UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" "
                          "MapAttr=\"2\"></VornakMap>");
  const std::string out = Scratch("large.png");
  const CliResult result = Run({"render", map, out});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("only 0,0," + std::to_string(c.width) + "," + std::to_string(c.height) +
                            " is rendered"),
            std::string::npos)
      << result.err;
  DecodedPng png;
  std::string error;
  ASSERT_TRUE(DecodePng(ReadFileBytes(out), &png, &error)) << error;
  EXPECT_EQ(png.width, c.width);
  EXPECT_EQ(png.height, c.height);
  EXPECT_EQ(png.At(c.width - 1, c.height - 1), kMapColorPixel);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CliRenderCapTest,
                         ::testing::Values(CapCase{"Wide", 33, 1, 255, 2, 8192, 2},
                                           CapCase{"Tall", 1, 33, 2, 255, 2, 8192}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, RenderIntoMissingFolderFails) {
  const std::string out = Scratch("no/such/folder/view.png");
  const CliResult result = Run({"render", Data("small.vkm"), out});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("view.png"), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(out));
}

}  // namespace
}  // namespace vkn::testing
