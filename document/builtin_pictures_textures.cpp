// The built-in texture set: the tile canvas and the assembly of the recipes into one picture.
#include <algorithm>
#include <cmath>

#include "document/builtin_pictures.h"
#include "document/builtin_pictures_tiles.h"

namespace vkn {

namespace art {

// Sizes are at least 1 because Index wraps coordinates by them. px_ is sized from w_ and h_, so it
// must stay declared after them.
Tile::Tile(int width, int height, std::uint32_t seed)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      seed_(seed),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_)) {}

float Tile::Zoom() const {
  return static_cast<float>(std::min(w_, h_)) / 32.0f;
}

// Scales the count by the aspect ratio: 8 across a 64 x 32 tile gives 4 along the height.
int Tile::AlongHeight(int across) const {
  const float n = static_cast<float>(across) * static_cast<float>(h_) / static_cast<float>(w_);
  return std::max(1, static_cast<int>(std::lround(n)));
}

float Tile::Fbm(int x, int y, int across, int octaves, std::uint32_t salt) const {
  // At least two cells per axis: with one, all corners wrap to the same lattice point and the
  // first octave would be flat.
  across = std::max(2, across);
  return TileFbm(U(x), V(y), across, std::max(2, AlongHeight(across)), octaves, seed_ + salt);
}

float Tile::Grain(int x, int y, std::uint32_t salt) const {
  return Hash01(Wrap(x, w_), Wrap(y, h_), seed_ + salt) * 2.0f - 1.0f;
}

CellHit Tile::Cells(int x, int y, int across, float jitter, std::uint32_t salt) const {
  across = std::max(1, across);
  return TileCells(U(x), V(y), across, AlongHeight(across), jitter, seed_ + salt);
}

// n must be above 0, as it is the divisor.
int Tile::Pick(int n, int feature, std::uint32_t salt) const {
  return static_cast<int>(Hash(feature, 0, seed_ + salt) % static_cast<std::uint32_t>(n));
}

int Tile::Scatter(int pixelsEach) const {
  return std::max(1, w_ * h_ / pixelsEach);
}

int Tile::Fit(int size, int nominal, int minPixels) {
  // With nominal 8 and minPixels 4, size 20 gives 5 and size 64 gives 8. Size 3 still gives 1, the
  // one case where an element is smaller than minPixels.
  return std::clamp(size / std::max(1, minPixels), 1, std::max(1, nominal));
}

std::vector<std::uint32_t> Tile::Words() const {
  std::vector<std::uint32_t> out;
  out.reserve(px_.size());
  for (const Rgb& c : px_) {
    const std::uint32_t word = ToWord(c);
    out.push_back(word == kBuiltinMaskPixel ? 0xFEFEFE : word);  // never the mask colour
  }
  return out;
}

Block BlockAt(const Tile& t, int x, int y, int courses, int columns, bool staggered) {
  Block b;
  const int h = t.H(), w = t.W();
  y = Wrap(y, h);
  b.course = y * courses / h;
  // Rounding up finds the first pixel row whose division yields this course. With h = 32 and 3
  // courses, row 10 is in course 0 and row 11 starts course 1, so the heights are 11, 11 and 10
  // without gaps.
  const int top = (b.course * h + courses - 1) / courses;
  const int bottom = ((b.course + 1) * h + courses - 1) / courses;
  // Only odd courses shift, so an even number of courses is needed for the alternation to continue
  // across the tile's top and bottom edge.
  const int shift = staggered && (b.course % 2 == 1) ? w / (2 * columns) : 0;
  // Wrapping after the shift gives both halves of a block cut by the tile edge the same column,
  // and so the same id.
  const int sx = Wrap(x + shift, w);
  b.column = sx * columns / w;
  const int left = (b.column * w + columns - 1) / columns;
  const int right = ((b.column + 1) * w + columns - 1) / columns;
  b.lx = sx - left;
  b.ly = y - top;
  b.bw = std::max(1, right - left);
  b.bh = std::max(1, bottom - top);
  b.id = Hash(b.column, b.course, t.Seed() + 31);
  return b;
}

int BlockEdge(const Block& b, int depth) {
  // Blocks too small to keep an interior get no edges at all.
  if (b.bw <= 2 * depth || b.bh <= 2 * depth) return 0;
  // Bottom and right are tested first, so the top right and bottom left corners count as shaded.
  if (b.ly >= b.bh - depth || b.lx >= b.bw - depth) return 1;
  if (b.ly < depth || b.lx < depth) return -1;
  return 0;
}

}  // namespace art

PixelPicture BuiltinTexturePicture(int cellWidth, int cellHeight) {
  const int cw = std::clamp(cellWidth, 1, 255);
  const int ch = std::clamp(cellHeight, 1, 255);
  PixelPicture picture;
  picture.width = cw * kTextureColumns;
  picture.height = ch * kTextureRows;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  for (int frame = 0; frame < kTextureColumns * kTextureRows; ++frame) {
    const art::TileRecipe recipe =
        frame < 16 ? art::kGroundRecipes[frame] : art::kWallRecipes[frame - 16];
    // A seed per frame keeps recipes that use the same salts from repeating each other's pattern.
    art::Tile tile(cw, ch, 0x5EED0000u + static_cast<std::uint32_t>(frame) * 7919u);
    recipe(tile);
    const std::vector<std::uint32_t> words = tile.Words();
    // Frames run left to right, then down; each is copied row by row because the picture's rows
    // are wider than the tile's.
    const int ox = (frame % kTextureColumns) * cw, oy = (frame / kTextureColumns) * ch;
    for (int y = 0; y < ch; ++y) {
      std::copy_n(
          words.begin() + static_cast<std::ptrdiff_t>(y) * cw, cw,
          picture.pixels.begin() + static_cast<std::ptrdiff_t>(oy + y) * picture.width + ox);
    }
  }
  return picture;
}

}  // namespace vkn
