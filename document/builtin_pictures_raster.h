// The small raster kit the built-in pictures are drawn with: colours in floating point, a
// position hash and tileable noise (so the art is the same on every run and tiles seamlessly), and
// shapes given as pixel-centre predicates that are filled with a dark outline and a bevel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vkn::art {

// A colour with channels in 0..255, kept in floating point while mixing.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Hex(std::uint32_t rrggbb);
// 0x00RRGGBB, channels rounded and clamped to 0..255.
std::uint32_t ToWord(Rgb c);
Rgb Mix(Rgb a, Rgb b, float t);  // t = 0 gives a, 1 gives b
Rgb Scale(Rgb c, float k);       // brightness factor
Rgb Lighter(Rgb c, float t);     // towards white by t
Rgb Darker(Rgb c, float t);      // towards black by t

// --- Deterministic noise ----------------------------------------------------------------------

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);  // in [0, 1)
int Wrap(int value, int period);                                   // value mod period, >= 0

// Value noise over a tile: u, v in [0, 1) tile units, periodX x periodY lattice cells across the
// tile, so the result repeats exactly with the tile. Result in [0, 1].
float TileNoise(float u, float v, int periodX, int periodY, std::uint32_t seed);
// Sum of octaves of TileNoise, each twice as fine and half as strong. Result in [0, 1].
float TileFbm(float u, float v, int periodX, int periodY, int octaves, std::uint32_t seed);

// Jittered-grid cells over a tile (cobbles, fieldstones, gravel): distance to the nearest and the
// second nearest seed point in tile units scaled to cell widths, and the nearest cell's id.
struct CellHit {
  float nearest = 0;
  float second = 0;
  std::uint32_t id = 0;
  float centreU = 0, centreV = 0;  // the nearest seed point, in tile units (may lie outside)
};
CellHit TileCells(float u, float v, int periodX, int periodY, float jitter, std::uint32_t seed);

// --- Shapes -----------------------------------------------------------------------------------

// A shape answers whether the pixel centre (x + 0.5, y + 0.5) lies inside it.
using Shape = std::function<bool(float x, float y)>;
struct Point {
  float x, y;
};

Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Box(float left, float top, float right, float bottom);  // right and bottom exclusive
Shape Polygon(std::vector<Point> points);                     // even-odd rule
Shape Capsule(Point a, Point b, float radius);                // a thick line with round ends
Shape Union(std::vector<Shape> parts);
Shape Minus(Shape shape, Shape hole);
Shape MirrorX(Shape shape, float axis);  // the shape together with its mirror image at x = axis
// The shape turned by `degrees` (clockwise on screen, y pointing down) about (cx, cy).
Shape Rotate(Shape shape, float cx, float cy, float degrees);

// How a shape is painted: its rim gets the outline colour, the pixels just inside the top and left
// edges are lit and those inside the bottom and right edges shaded.
struct Paint {
  Rgb fill;
  Rgb outline;
  float bevel = 0.22f;  // strength of light and shade
  // Optional fill by position (frame pixels), replacing the flat fill colour.
  std::function<Rgb(int x, int y)> pattern;
};
Paint Solid(Rgb fill, float outlineDarkness = 0.62f, float bevel = 0.22f);

class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Put(int x, int y, Rgb c);  // clipped
  void PutWord(int x, int y, std::uint32_t word);
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  std::vector<std::uint32_t> TakePixels() { return std::move(pixels_); }

  // Fills shape with an outline one pixel wide inside its edge and a bevel inside that.
  void Draw(const Shape& shape, const Paint& paint);
  // Fills shape flat, without outline or bevel (highlights, small marks).
  void Fill(const Shape& shape, Rgb colour);
  // Copies other onto this canvas with its top-left corner at (x, y), clipped.
  void Paste(const Canvas& other, int x, int y);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace vkn::art
