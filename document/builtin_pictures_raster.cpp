/*
 * Colours, wrapped noise and shape predicates are combined here into 0x00RRGGBB words on a canvas.
 * Noise takes its randomness from Hash over wrapped lattice coordinates, so opposite tile edges
 * agree. Shapes are closures that own the shapes they are built from, and Canvas asks them about
 * one pixel at a time. Callers pass integer pixel positions and each basic shape adds the 0.5 to
 * reach the centre, so a wrapper that moves coordinates has to keep that convention. Later drawing
 * overwrites earlier drawing, so the order of calls sets what lies on top.
 */
#include "document/builtin_pictures_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vkn::art {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// One step below white in each channel: it looks the same but compares unequal to the mask.
constexpr std::uint32_t kNearWhite = 0xFEFEFE;

float Clamp255(float v) {
  return std::clamp(v, 0.0f, 255.0f);
}
float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Rgb Hex(std::uint32_t rrggbb) {
  return {static_cast<float>((rrggbb >> 16) & 0xFF), static_cast<float>((rrggbb >> 8) & 0xFF),
          static_cast<float>(rrggbb & 0xFF)};
}

std::uint32_t ToWord(Rgb c) {
  // Clamping comes before the cast because a negative or a value above 255 would spill into the
  // other channels once shifted.
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp255(v))); };
  return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// t is not limited: values outside 0..1 extrapolate, and the channels are clamped only in ToWord.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}
Rgb Lighter(Rgb c, float t) {
  return Mix(c, Rgb{255, 255, 255}, t);
}
Rgb Darker(Rgb c, float t) {
  return Mix(c, Rgb{0, 0, 0}, t);
}

// --- Noise ------------------------------------------------------------------------------------

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // A fixed integer mix (no library generator), so every build and run draws the same art.
  std::uint32_t h = seed * 0x9E3779B9u;
  // Unsigned arithmetic wraps by definition, so negative coordinates are fine. The shift and
  // multiply between x and y keep the two from simply cancelling or swapping.
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  return h ^ (h >> 16);
}

float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // 24 bits fit a float exactly, so the largest result is 16777215/16777216. Converting all 32
  // bits could round up to 1.
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

int Wrap(int value, int period) {
  // % takes the sign of the dividend, so -1 with period 8 gives -1 and is lifted to 7. period must
  // be above 0.
  int m = value % period;
  return m < 0 ? m + period : m;
}

float TileNoise(float u, float v, int periodX, int periodY, std::uint32_t seed) {
  periodX = std::max(1, periodX);
  periodY = std::max(1, periodY);
  const float x = u * static_cast<float>(periodX);
  const float y = v * static_cast<float>(periodY);
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(ix));
  const float fy = Smooth(y - static_cast<float>(iy));
  auto corner = [&](int dx, int dy) {
    // Wrapping the corners closes the tile: with periodX 4 and u = 0.9, ix is 3 and the right-hand
    // corner is column 0 again.
    return Hash01(Wrap(ix + dx, periodX), Wrap(iy + dy, periodY), seed);
  };
  const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * fx;
  const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * fx;
  return top + (bottom - top) * fy;
}

float TileFbm(float u, float v, int periodX, int periodY, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the period keeps a whole number of cells in the tile at each octave, so the sum
    // still wraps. The seed offset gives each octave its own lattice values.
    sum += weight * TileNoise(u, v, periodX << o, periodY << o, seed + static_cast<unsigned>(o));
    total += weight;
    weight *= 0.5f;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75, and the division brings the sum back to 0..1. With
  // no octaves the result is the middle value.
  return total > 0 ? sum / total : 0.5f;
}

CellHit TileCells(float u, float v, int periodX, int periodY, float jitter, std::uint32_t seed) {
  periodX = std::max(1, periodX);
  periodY = std::max(1, periodY);
  const float x = u * static_cast<float>(periodX);
  const float y = v * static_cast<float>(periodY);
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  CellHit hit{1e9f, 1e9f, 0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      // Wrapped indices choose the jitter and id, while the unwrapped cx, cy give the position. A
      // cell across the tile edge thus keeps its identity yet lies at its true distance. With a
      // period of 1 or 2 the same cell is met more than once.
      const int wx = Wrap(cx, periodX), wy = Wrap(cy, periodY);
      const float px = static_cast<float>(cx) + 0.5f + (Hash01(wx, wy, seed) - 0.5f) * jitter;
      const float py = static_cast<float>(cy) + 0.5f + (Hash01(wx, wy, seed + 7) - 0.5f) * jitter;
      const float d = std::hypot(px - x, py - y);
      if (d < hit.nearest) {
        // The old nearest must move to second before it is overwritten. On a border between two
        // cells both distances match, so second - nearest falls to 0 there.
        hit.second = hit.nearest;
        hit.nearest = d;
        hit.id = Hash(wx, wy, seed + 13);
        hit.centreU = px / static_cast<float>(periodX);
        hit.centreV = py / static_cast<float>(periodY);
      } else if (d < hit.second) {
        hit.second = d;
      }
    }
  }
  return hit;
}

// --- Shapes -----------------------------------------------------------------------------------

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    // rx and ry must not be 0. With cx = cy = 8 and both radii 5.2, pixel (3, 8) gives about 0.76
    // and is inside, while (2, 8) exceeds 1.
    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
}

Shape Box(float left, float top, float right, float bottom) {
  return [=](float x, float y) {
    const float px = x + 0.5f, py = y + 0.5f;
    // Half-open edges let adjacent boxes meet without sharing a pixel: left 7 and right 9 cover
    // columns 7 and 8.
    return px >= left && px < right && py >= top && py < bottom;
  };
}

Shape Polygon(std::vector<Point> points) {
  return [pts = std::move(points)](float x, float y) {
    const float px = x + 0.5f, py = y + 0.5f;
    bool inside = false;
    // j starts at the last point, so the closing edge is included. An empty list never enters the
    // loop and contains nothing.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Point& a = pts[i];
      const Point& b = pts[j];
      // The first test counts a vertex shared by two edges once and also rules out a.y == b.y
      // before the division.
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside;
  };
}

Shape Capsule(Point a, Point b, float radius) {
  return [=](float x, float y) {
    const float px = x + 0.5f - a.x, py = y + 0.5f - a.y;
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // Clamping t to the segment makes the round ends; when a equals b the capsule becomes a
    // circle.
    const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = px - bx * t, dy = py - by * t;
    return dx * dx + dy * dy <= radius * radius;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [ps = std::move(parts)](float x, float y) {
    // Drawing parts as one union gives them a single outline around the whole, with no rims where
    // they overlap. An empty union contains nothing.
    return std::any_of(ps.begin(), ps.end(), [&](const Shape& s) { return s(x, y); });
  };
}

Shape Minus(Shape shape, Shape hole) {
  return
      [s = std::move(shape), h = std::move(hole)](float x, float y) { return s(x, y) && !h(x, y); };
}

Shape MirrorX(Shape shape, float axis) {
  // Pixel x mirrors to the pixel whose centre lies as far on the other side of the axis.
  return [s = std::move(shape), axis](float x, float y) {
    // With axis 16, pixel 4 also asks about pixel 27: centres 4.5 and 27.5 both lie 11.5 away.
    return s(x, y) || s(2.0f * axis - x - 1.0f, y);
  };
}

Shape Rotate(Shape shape, float cx, float cy, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return [sh = std::move(shape), cx, cy, c, s](float x, float y) {
    // Turn the pixel centre back into the shape's own frame.
    const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
    // This is the inverse turn; at 90 degrees a pixel below the centre reads the shape's right
    // side. The 0.5 is taken off because the inner shape adds it again, so shapes must accept
    // fractional coordinates.
    return sh(cx + dx * c + dy * s - 0.5f, cy - dx * s + dy * c - 0.5f);
  };
}

Paint Solid(Rgb fill, float outlineDarkness, float bevel) {
  Paint p;
  p.fill = fill;
  p.outline = Darker(fill, outlineDarkness);
  p.bevel = bevel;
  return p;
}

// --- Canvas -----------------------------------------------------------------------------------

Canvas::Canvas(int width, int height, std::uint32_t fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Canvas::Put(int x, int y, Rgb c) {
  // Pure white is the mask colour: painted pixels never take it, so they never turn transparent.
  std::uint32_t word = ToWord(c);
  // The test follows rounding because channels such as 254.6 also end up pure white.
  PutWord(x, y, word == kWhite ? kNearWhite : word);
}

// Stores the word unchanged, mask colour included, which Paste relies on to keep clear areas
// clear.
void Canvas::PutWord(int x, int y, std::uint32_t word) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y)] = word;
}

void Canvas::Draw(const Shape& shape, const Paint& paint) {
  // The shape is evaluated into a mask first, because the outline looks at a pixel's neighbours
  // and the bevel at the neighbours' neighbours.
  std::vector<char> inside(pixels_.size(), 0);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      inside[Index(x, y)] = shape(static_cast<float>(x), static_cast<float>(y)) ? 1 : 0;
    }
  }
  auto in = [&](int x, int y) {
    // Positions off the canvas count as outside, so a shape cut by the border is outlined along
    // it.
    return x >= 0 && y >= 0 && x < width_ && y < height_ && inside[Index(x, y)] != 0;
  };
  auto rim = [&](int x, int y) {
    return in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1));
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!in(x, y)) continue;
      // Parts one or two pixels thick are all rim and show only the outline colour.
      if (rim(x, y)) {
        Put(x, y, paint.outline);
        continue;
      }
      Rgb c = paint.pattern ? paint.pattern(x, y) : paint.fill;
      const bool lit = rim(x - 1, y) || rim(x, y - 1);
      const bool shaded = rim(x + 1, y) || rim(x, y + 1);
      // A pixel with rim on both a lit and a shaded side keeps its colour. In the middle row of a
      // 5 x 5 box, column 1 is lit, 2 plain and 3 shaded; in a 3 x 3 box the single inner pixel
      // stays flat.
      if (lit && !shaded) c = Lighter(c, paint.bevel);
      if (shaded && !lit) c = Darker(c, paint.bevel);
      Put(x, y, c);
    }
  }
}

void Canvas::Fill(const Shape& shape, Rgb colour) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (shape(static_cast<float>(x), static_cast<float>(y))) Put(x, y, colour);
    }
  }
}

void Canvas::Paste(const Canvas& other, int x, int y) {
  for (int sy = 0; sy < other.height_; ++sy) {
    for (int sx = 0; sx < other.width_; ++sx) PutWord(x + sx, y + sy, other.At(sx, sy));
  }
}

}  // namespace vkn::art
