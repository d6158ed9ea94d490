// Drawing one texture frame of the built-in texture set: a tile canvas whose coordinates wrap, so
// every recipe repeats seamlessly, and the recipes of the set (natural ground and water in
// builtin_pictures_ground.cpp, made floors and walls in builtin_pictures_walls.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "document/builtin_pictures_raster.h"

namespace vkn::art {

class Tile {
 public:
  Tile(int width, int height, std::uint32_t seed);

  int W() const { return w_; }
  int H() const { return h_; }
  std::uint32_t Seed() const { return seed_; }
  // Pixel centre in tile units.
  float U(int x) const { return (static_cast<float>(x) + 0.5f) / static_cast<float>(w_); }
  float V(int y) const { return (static_cast<float>(y) + 0.5f) / static_cast<float>(h_); }
  // Smaller side in pixels over 32: how much larger than the reference size the tile is.
  float Zoom() const;

  Rgb Get(int x, int y) const { return px_[Index(x, y)]; }
  void Set(int x, int y, Rgb c) { px_[Index(x, y)] = c; }
  void Blend(int x, int y, Rgb c, float alpha) { Set(x, y, Mix(Get(x, y), c, alpha)); }

  // Fills every pixel from f(x, y).
  template <typename F>
  void Each(F f) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) Set(x, y, f(x, y));
    }
  }

  // Tileable fbm with roughly square features: `across` lattice cells over the width.
  float Fbm(int x, int y, int across, int octaves, std::uint32_t salt) const;
  // Per-pixel grain in [-1, 1].
  float Grain(int x, int y, std::uint32_t salt) const;
  // Lattice cells over the tile with roughly square cells, `across` over the width.
  CellHit Cells(int x, int y, int across, float jitter, std::uint32_t salt) const;
  // Cells along the height for `across` square cells along the width.
  int AlongHeight(int across) const;
  // Random 0..n-1 from a feature number.
  int Pick(int n, int feature, std::uint32_t salt) const;

  // A scattered feature count for the area: one per `pixelsEach` pixels, at least 1.
  int Scatter(int pixelsEach) const;
  // How many elements fit across size pixels: nominal, but none smaller than minPixels.
  static int Fit(int size, int nominal, int minPixels);

  std::vector<std::uint32_t> Words() const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(Wrap(y, h_)) * static_cast<std::size_t>(w_) +
           static_cast<std::size_t>(Wrap(x, w_));
  }
  int w_;
  int h_;
  std::uint32_t seed_;
  std::vector<Rgb> px_;
};

// A grid of courses (rows) of blocks, every second course shifted by half a block: bricks, planks,
// sandbags. Boundaries fall on whole pixels and wrap with the tile.
struct Block {
  int course = 0, column = 0;  // which block
  int lx = 0, ly = 0;          // pixel inside the block
  int bw = 1, bh = 1;          // block size in pixels
  std::uint32_t id = 0;        // stable per block
};
Block BlockAt(const Tile& t, int x, int y, int courses, int columns, bool staggered);
// -1 in the block's top and left pixel rows, +1 in its bottom and right ones, 0 inside.
int BlockEdge(const Block& b, int depth);

using TileRecipe = void (*)(Tile&);
// Rows 0 and 1 of the set: natural ground, then water and rough ground.
extern const TileRecipe kGroundRecipes[16];
// Rows 2 and 3: made floors, then walls.
extern const TileRecipe kWallRecipes[16];

}  // namespace vkn::art
