/*
 * Draws the toolbox pictures pixel by pixel and hands them out by key. Each picture function
 * starts from a blank icon, lays shapes over one another with a small painter and returns the
 * finished pixels; later shapes cover earlier ones, so the order of calls within a picture
 * matters. The first lookup draws the whole set into a table, and later lookups only search it.
 */
#include "editing/toolbox_icons.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace vkn {
namespace {

// The colours all have alpha FF, so a painted pixel fully replaces what lay there, while pixels
// never painted keep their initial 0 and stay transparent.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGrass = 0xFF3C9A3C;
constexpr std::uint32_t kBrick = 0xFFA0522D;
constexpr std::uint32_t kMortar = 0xFFD8C8A8;
constexpr std::uint32_t kWater = 0xFF2F6FD0;
constexpr std::uint32_t kSteel = 0xFF707880;
constexpr std::uint32_t kRed = 0xFFD02020;
constexpr std::uint32_t kPink = 0xFFF0A0B0;
constexpr std::uint32_t kSand = 0xFFD8B070;

class Painter {
 public:
  ToolIcon icon;

  void Dot(int x, int y, std::uint32_t c) {
    // Clipping here lets the other shapes run past the edge without writing outside the array.
    if (x < 0 || y < 0 || x >= ToolIcon::kSize || y >= ToolIcon::kSize) return;
    icon.pixels[static_cast<std::size_t>(y * ToolIcon::kSize + x)] = c;
  }
  // Right and bottom are exclusive: 1, 4, 15, 14 covers columns 1 to 14 and rows 4 to 13. An empty
  // or reversed range paints nothing.
  void Fill(int l, int t, int r, int b, std::uint32_t c) {
    for (int y = t; y < b; ++y) {
      for (int x = l; x < r; ++x) Dot(x, y, c);
    }
  }
  // Takes the same exclusive right and bottom as Fill, hence the - 1, so equal arguments edge a
  // filled block exactly on its outermost pixels.
  void Frame(int l, int t, int r, int b, std::uint32_t c) {
    Line(l, t, r - 1, t, c);
    Line(l, b - 1, r - 1, b - 1, c);
    Line(l, t, l, b - 1, c);
    Line(r - 1, t, r - 1, b - 1, c);
  }
  // Bresenham's line in integers, both end points included, for any direction. From (1, 8) to (7,
  // 5), dx is 6, dy is -3 and err starts at 3; x advances at every step and y at every other one,
  // giving (1, 8), (2, 7), (3, 7), (4, 6) and so on to (7, 5).
  void Line(int x0, int y0, int x1, int y1, std::uint32_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Dot(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void Disc(int cx, int cy, int rx, int ry, std::uint32_t c) {
    for (int y = cy - ry; y <= cy + ry; ++y) {
      for (int x = cx - rx; x <= cx + rx; ++x) {
        // The ellipse equation multiplied out to avoid division. With radii 5 and 3, the offset
        // (3, 2) gives 81 + 100 = 181, within 225, and is painted; (4, 2) gives 144 + 100 = 244
        // and is not.
        const int nx = (x - cx) * ry, ny = (y - cy) * rx;
        if (nx * nx + ny * ny <= rx * rx * ry * ry) Dot(x, y, c);
      }
    }
  }
};

// Courses are four rows high: three of brick, one of mortar. For 1, 3, 15, 14 the mortar rows are
// 6 and 10; upright joints stand at x 1, 6, 11 in even courses and 3, 8, 13 in odd ones, which
// gives the staggered bond. The min keeps the joints of a cut-off last course above b.
void Bricks(Painter& p, int l, int t, int r, int b) {
  p.Fill(l, t, r, b, kBrick);
  for (int y = t + 3; y < b; y += 4) p.Line(l, y, r - 1, y, kMortar);
  for (int y = t, row = 0; y < b; y += 4, ++row) {
    for (int x = l + (row % 2 ? 2 : 0); x < r; x += 5)
      p.Line(x, y, x, std::min(y + 2, b - 1), kMortar);
  }
}

// A small brush over the picture: the tools that lay a texture.
void Brush(Painter& p) {
  p.Line(9, 1, 14, 6, kSand);
  p.Line(10, 1, 14, 5, kSand);
  p.Fill(6, 6, 10, 10, kSteel);
  p.Line(3, 12, 7, 8, kBlack);
  p.Line(3, 11, 6, 8, kBlack);
}

// Each diagonal is two adjacent lines, which makes the stroke thicker.
void Cross(Painter& p, std::uint32_t c) {
  p.Line(2, 2, 13, 13, c);
  p.Line(3, 2, 13, 12, c);
  p.Line(13, 2, 2, 13, c);
  p.Line(12, 2, 2, 12, c);
}

ToolIcon Pointer() {
  Painter p;
  for (int y = 1; y <= 11; ++y) p.Line(3, y, 3 + (y - 1) * 7 / 10, y, kWhite);
  p.Line(3, 1, 3, 12, kBlack);
  p.Line(3, 1, 10, 8, kBlack);
  p.Line(10, 8, 7, 8, kBlack);
  p.Line(3, 12, 6, 9, kBlack);
  p.Line(6, 9, 8, 14, kBlack);
  p.Line(7, 8, 9, 13, kBlack);
  p.Line(8, 14, 9, 13, kBlack);
  return p.icon;
}

ToolIcon Wall() {
  Painter p;
  Bricks(p, 1, 3, 15, 14);
  return p.icon;
}

ToolIcon NoWall() {
  Painter p;
  Bricks(p, 1, 3, 15, 14);
  Cross(p, kRed);
  return p.icon;
}

ToolIcon TGround() {
  Painter p;
  p.Fill(1, 9, 15, 15, kGrass);
  for (int x = 2; x < 15; x += 3) p.Line(x, 8, x + 1, 6, kGrass);
  Brush(p);
  return p.icon;
}

ToolIcon TWall() {
  Painter p;
  Bricks(p, 1, 8, 15, 15);
  Brush(p);
  return p.icon;
}

ToolIcon TErase() {
  Painter p;
  p.Fill(1, 4, 15, 14, kGrass);
  p.Frame(1, 4, 15, 14, kBlack);
  p.Fill(5, 6, 11, 12, kWhite);
  p.Frame(5, 6, 11, 12, kSteel);
  return p.icon;
}

ToolIcon Eraser() {
  Painter p;
  for (int i = 0; i < 6; ++i) p.Line(3 + i, 12 - i, 8 + i, 7 - i, i < 2 ? kWhite : kPink);
  p.Line(3, 12, 8, 7, kBlack);
  p.Line(8, 7, 13, 2, kBlack);
  p.Line(3, 12, 6, 15, kBlack);
  p.Line(6, 15, 14, 7, kBlack);
  p.Line(13, 2, 15, 4, kBlack);
  p.Line(1, 15, 15, 15, kSteel);
  return p.icon;
}

// A tipped bucket pouring paint.
ToolIcon TFill() {
  Painter p;
  p.Fill(3, 5, 10, 13, kSteel);
  p.Frame(3, 5, 10, 13, kBlack);
  p.Line(4, 4, 9, 4, kBlack);
  p.Fill(11, 7, 14, 15, kGrass);
  p.Line(10, 6, 12, 6, kGrass);
  return p.icon;
}

ToolIcon Fish() {
  Painter p;
  p.Fill(0, 11, 16, 16, kWater);
  p.Disc(7, 7, 5, 3, kSteel);
  p.Line(12, 7, 15, 4, kSteel);
  p.Line(12, 7, 15, 10, kSteel);
  p.Line(15, 4, 15, 10, kSteel);
  p.Dot(4, 6, kWhite);
  return p.icon;
}

ToolIcon Walker() {
  Painter p;
  p.Disc(8, 3, 2, 2, kBlack);
  p.Line(8, 5, 8, 10, kBlack);
  p.Line(8, 7, 4, 9, kBlack);
  p.Line(8, 7, 12, 9, kBlack);
  p.Line(8, 10, 5, 15, kBlack);
  p.Line(8, 10, 11, 15, kBlack);
  return p.icon;
}

ToolIcon Plane() {
  Painter p;
  p.Fill(7, 1, 9, 15, kSteel);
  p.Line(1, 8, 7, 5, kSteel);
  p.Line(1, 9, 7, 6, kSteel);
  p.Line(8, 5, 14, 8, kSteel);
  p.Line(8, 6, 14, 9, kSteel);
  p.Line(5, 14, 10, 14, kSteel);
  p.Dot(7, 2, kWhite);
  p.Dot(8, 2, kWhite);
  return p.icon;
}

ToolIcon Units() {
  Painter p;
  p.Fill(1, 5, 10, 14, kSteel);
  p.Frame(1, 5, 10, 14, kBlack);
  // Painted second so that this card overlaps the one behind it.
  p.Fill(5, 2, 15, 11, kSand);
  p.Frame(5, 2, 15, 11, kBlack);
  p.Disc(10, 6, 2, 2, kBlack);
  return p.icon;
}

// std::less<> allows a lookup by string_view without building a std::string. The table is const
// once made, so the addresses ToolboxIcon returns stay valid.
const std::map<std::string, ToolIcon, std::less<>>& Table() {
  static const std::map<std::string, ToolIcon, std::less<>> table{
      {"Pointer", Pointer()}, {"Wall", Wall()},       {"NoWall", NoWall()}, {"Units", Units()},
      {"TWall", TWall()},     {"TGround", TGround()}, {"TErase", TErase()}, {"Fish", Fish()},
      {"Walker", Walker()},   {"Plane", Plane()},     {"Eraser", Eraser()}, {"TFill", TFill()}};
  return table;
}

}  // namespace

const ToolIcon* ToolboxIcon(std::string_view key) {
  const auto& table = Table();
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

const std::vector<std::string_view>& ToolboxIconKeys() {
  // Kept apart from the table because the map sorts its keys and loses this order. A new picture
  // has to be entered in both places.
  static const std::vector<std::string_view> keys{"Pointer", "Wall",    "NoWall", "Units",
                                                  "TWall",   "TGround", "TErase", "Fish",
                                                  "Walker",  "Plane",   "Eraser", "TFill"};
  return keys;
}

}  // namespace vkn
