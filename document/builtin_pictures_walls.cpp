// Texture recipes of made floors (row 2) and walls (row 3).
#include <algorithm>
#include <cmath>

#include "document/builtin_pictures_tiles.h"

namespace vkn::art {

namespace {

constexpr float kPi = 3.14159265f;

// Strength is the relative change per unit of grain: grain 0.5 at strength 0.12 scales the colour
// by 1.06.
Rgb Grained(const Tile& t, int x, int y, Rgb c, float strength, std::uint32_t salt) {
  return Scale(c, 1.0f + strength * t.Grain(x, y, salt));
}

// Light on the top and left edges of a block, shade on the bottom and right ones.
Rgb Bevelled(Rgb c, const Block& b, float strength) {
  // Only the sign counts: negative lightens, positive darkens, and zero keeps the face colour.
  const int edge = BlockEdge(b, 1);
  return edge < 0 ? Lighter(c, strength) : edge > 0 ? Darker(c, strength) : c;
}

// Whether the pixel is on the joint line that closes a block at its bottom and right (only when
// the blocks are big enough to spare it).
bool OnJoint(const Block& b) {
  // Only the last row and column are drawn, so neighbouring blocks share one joint line instead of
  // doubling it.
  return (b.bh >= 3 && b.ly == b.bh - 1) || (b.bw >= 3 && b.lx == b.bw - 1);
}

// Depends on the block or cell id and not on the pixel, so a whole brick or stone gets one tint
// when this is used as a Mix weight.
float Value(std::uint32_t id, std::uint32_t salt) {
  return Hash01(static_cast<int>(id), 5, salt);
}

// Dome shading of a cell from its seed point: lit towards the upper left.
Rgb Domed(const Tile& t, int x, int y, const CellHit& h, Rgb c, float k) {
  // Pixel offset from the seed, summed along the diagonal that runs down and right. With k 0.05 at
  // zoom 1, a pixel 4 right and 2 down has lean 6 and is darkened by 0.3; its mirror up and left
  // is capped at 0.28.
  const float lean = (t.U(x) - h.centreU) * t.W() + (t.V(y) - h.centreV) * t.H();
  const float s = lean * k / std::max(1.0f, t.Zoom());
  return s < 0 ? Lighter(c, std::min(0.28f, -s)) : Darker(c, std::min(0.35f, s));
}

// --- Row 2: made floors --------------------------------------------------------------------------

void Asphalt(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x474A4F), Hex(0x5A5D62), t.Fbm(x, y, 3, 3, 1));
    if (t.Grain(x, y, 7) > 0.93f) c = Hex(0x85888B);
    return Grained(t, x, y, c, 0.12f, 2);
  });
}

void Cobbles(Tile& t) {
  const int across = Tile::Fit(t.W(), 4, 5);
  t.Each([&](int x, int y) {
    const CellHit h = t.Cells(x, y, across, 0.45f, 1);
    // Near a border the two closest seeds are almost equally far away, so a small difference marks
    // the gap between stones.
    if (h.second - h.nearest < 0.16f) return Grained(t, x, y, Hex(0x4A453E), 0.08f, 2);
    const Rgb c = Mix(Hex(0x7A746A), Hex(0xA39B8D), Value(h.id, 3));
    return Grained(t, x, y, Domed(t, x, y, h, c, 0.05f), 0.05f, 2);
  });
}

void Slabs(Tile& t) {
  const int n = Tile::Fit(std::min(t.W(), t.H()), 2, 8);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, n, n, false);
    if (OnJoint(b)) return Hex(0x8A8376);
    const Rgb c = Mix(Hex(0xBDB5A2), Hex(0xD0C9B6), Value(b.id, 3));
    return Grained(t, x, y, Bevelled(c, b, 0.08f), 0.04f, 2);
  });
}

void Planks(Tile& t) {
  const int courses = Tile::Fit(t.H(), 4, 4);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, courses, 1, true);
    // One butt joint per course, at a place of its own.
    const int seam = static_cast<int>(b.id % static_cast<std::uint32_t>(t.W()));
    // Tested before the butt seam, so the line between courses runs unbroken across it.
    if (b.bh >= 3 && b.ly == b.bh - 1) return Hex(0x573820);
    // The seam is a pixel column of the tile, hence x is wrapped into the tile width before
    // comparing. Tiles under 8 pixels wide go without.
    if (Wrap(x, t.W()) == seam && t.W() >= 8) return Hex(0x5F3F24);
    Rgb c = Mix(Hex(0x946438), Hex(0xB07C48), Value(b.id, 3));
    // Three whole waves across the tile bring the sine back in phase at the right edge. The noise
    // bends the lines, and the course id as its salt gives each plank its own figure.
    const float grain = std::sin(kPi * 2.0f * (3.0f * t.U(x) + 0.8f * t.Fbm(x, y, 2, 2, b.id)));
    c = Darker(c, 0.08f * (grain + 1.0f));
    if (b.ly == 0 && b.bh >= 3) c = Lighter(c, 0.1f);
    return Grained(t, x, y, c, 0.03f, 2);
  });
}

void TreadPlate(Tile& t) {
  const int n = Tile::Fit(std::min(t.W(), t.H()), 4, 6);
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x858C93), Hex(0x98A0A6), t.Fbm(x, y, 2, 2, 1));
    if (std::min(t.W(), t.H()) < 6) return c;
    const Block b = BlockAt(t, x, y, n, n, false);
    // Pixel position measured from the block's centre, within -0.5 to 0.5: in a block 8 wide, lx 0
    // gives -0.4375.
    const float fx = (static_cast<float>(b.lx) + 0.5f) / b.bw - 0.5f;
    const float fy = (static_cast<float>(b.ly) + 0.5f) / b.bh - 0.5f;
    const bool rising = (b.course + b.column) % 2 == 0;
    // Turns the axes by 45 degrees, so one test on length and width serves both bar directions;
    // neighbouring blocks alternate between them.
    const float along = rising ? fx - fy : fx + fy, across = rising ? fx + fy : fx - fy;
    if (std::fabs(along) < 0.62f && std::fabs(across) < 0.17f) {
      // The left half of a bar is bright and the right half dark, whichever way it leans, which
      // makes it look raised.
      c = across < 0 ? Hex(0xC3C9CE) : Hex(0x5E656B);
    }
    return c;
  });
}

void FloorTiles(Tile& t) {
  // Doubling keeps the count even, so the two colours still alternate where the tile meets its own
  // repeat.
  const int n = 2 * Tile::Fit(std::min(t.W(), t.H()), 2, 8);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, n, n, false);
    // Stricter than OnJoint alone: a 3 pixel tile keeps its full face.
    if (OnJoint(b) && b.bw >= 4) return Hex(0x8C7E6C);
    const Rgb c = (b.course + b.column) % 2 == 0 ? Hex(0xB0563B) : Hex(0xE0D3B4);
    return Grained(t, x, y, Bevelled(c, b, 0.07f), 0.03f, 2);
  });
}

void Concrete(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x989993), Hex(0xB3B4AE), t.Fbm(x, y, 3, 4, 1));
    const float stain = t.Fbm(x, y, 2, 2, 9);
    // Subtracting the threshold lets a stain fade in from nothing: noise 0.82 darkens by 0.16.
    if (stain > 0.62f) c = Darker(c, (stain - 0.62f) * 0.8f);
    if (t.Grain(x, y, 7) > 0.95f) c = Hex(0x75766F);
    return Grained(t, x, y, c, 0.04f, 2);
  });
}

void Farmland(Tile& t) {
  const int rows = Tile::Fit(t.H(), 5, 3);
  t.Each([&](int x, int y) {
    // Position within the current row, from 0 up to 1: with 5 rows, v 0.3 gives 1.5 and so 0.5,
    // the top of the ridge.
    const float f =
        t.V(y) * static_cast<float>(rows) - std::floor(t.V(y) * static_cast<float>(rows));
    const float ridge = std::sin(kPi * f);
    Rgb c = Mix(Hex(0x553E2A), Hex(0x86663F), ridge);
    const int ry = static_cast<int>(std::floor(t.V(y) * static_cast<float>(rows)));
    // Picks a single pixel row per ridge: height 32, 4 rows and ry 1 give y 12.
    const bool crestRow = y == static_cast<int>((ry + 0.5f) * t.H() / rows);
    // Grain is sampled by ridge number rather than by y, and where it is too low the crest stays
    // bare, leaving gaps between plants.
    if (crestRow && t.Grain(x, ry, 5) > 0.35f)
      c = Mix(Hex(0x5E9A3A), Hex(0x7DB84C), t.Fbm(x, y, 4, 1, 6));
    return Grained(t, x, y, c, 0.06f, 2);
  });
}

// --- Row 3: walls --------------------------------------------------------------------------------

void BrickWall(Tile& t, Rgb dark, Rgb light, Rgb mortar) {
  // Shared by StoneBricks and RedBricks, which differ only in the three colours they pass.
  const int courses = Tile::Fit(t.H(), 4, 4);
  const int columns = Tile::Fit(t.W(), 2, 4);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, courses, columns, true);
    if (OnJoint(b)) return Grained(t, x, y, mortar, 0.05f, 2);
    const Rgb c = Mix(dark, light, Value(b.id, 3));
    return Grained(t, x, y, Bevelled(c, b, 0.14f), 0.07f, 4);
  });
}

void StoneBricks(Tile& t) {
  BrickWall(t, Hex(0x85847D), Hex(0xA5A39A), Hex(0x5E5A52));
}
void RedBricks(Tile& t) {
  BrickWall(t, Hex(0x8C3C2A), Hex(0xAD553C), Hex(0xB8AE9A));
}

void Fieldstones(Tile& t) {
  const int across = Tile::Fit(t.W(), 3, 6);
  t.Each([&](int x, int y) {
    const CellHit h = t.Cells(x, y, across, 0.85f, 1);
    if (h.second - h.nearest < 0.14f) return Grained(t, x, y, Hex(0x3C3A36), 0.1f, 2);
    const Rgb stones[] = {Hex(0x8A857A), Hex(0x9F998C), Hex(0x857660), Hex(0x76736D)};
    // One of four fixed stone colours, chosen by the remainder of the cell id, instead of a blend
    // between two.
    const Rgb c = stones[h.id % 4];
    return Grained(t, x, y, Domed(t, x, y, h, c, 0.035f), 0.07f, 2);
  });
}

void Palisade(Tile& t) {
  const int columns = Tile::Fit(t.W(), 4, 4);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, 1, columns, false);
    // OnJoint would also draw a line along the foot of the tile, since a stake fills its whole
    // height; only the right-hand gap is wanted.
    if (b.bw >= 3 && b.lx == b.bw - 1) return Hex(0x3B2613);
    Rgb c = Mix(Hex(0x76502E), Hex(0x93643A), Value(b.id, 3));
    c = Darker(c, 0.12f * t.Fbm(x, y, 8, 2, b.id));
    if (b.lx == 0) c = Lighter(c, 0.12f);
    // The nail rows mirror each other: height 32 puts them at y 6 and 25.
    const int nailY = t.H() / 5;
    const bool nail =
        b.bw >= 4 && t.H() >= 12 && b.lx == b.bw / 2 && (y == nailY || y == t.H() - 1 - nailY);
    return nail ? Hex(0x2C2824) : Grained(t, x, y, c, 0.04f, 2);
  });
}

void Logs(Tile& t) {
  const int courses = Tile::Fit(t.H(), 4, 4);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, courses, 1, false);
    const float f = (static_cast<float>(b.ly) + 0.5f) / static_cast<float>(b.bh);
    const float round = std::sin(kPi * f);
    // Squaring narrows the highlight, and the 0.25 floor keeps the log's edges from reaching the
    // darkest colour.
    Rgb c = Mix(Hex(0x3F2814), Hex(0x9C6C3F), 0.25f + 0.75f * round * round);
    const float bark = t.Fbm(x, y, 6, 2, b.id);
    c = Darker(c, 0.18f * bark);
    return Grained(t, x, y, c, 0.05f, 2);
  });
}

void MetalPanels(Tile& t) {
  const int n = Tile::Fit(std::min(t.W(), t.H()), 2, 8);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, n, n, false);
    // Noise is read at y 0 for every row, so each pixel column keeps one tone and the sheet shows
    // vertical streaks.
    Rgb c = Mix(Hex(0x737B82), Hex(0x868E95), t.Fbm(x, 0, 12, 1, 3));
    c = Bevelled(c, b, 0.28f);
    // Taken from the width but used on both axes. A panel 16 wide gets inset 2, with rivets at
    // columns 2 and 13.
    const int inset = std::max(2, b.bw / 6);
    const bool rivetX = b.lx == inset || b.lx == b.bw - 1 - inset;
    const bool rivetY = b.ly == inset || b.ly == b.bh - 1 - inset;
    if (b.bw >= 10 && b.bh >= 10 && rivetX && rivetY) c = Hex(0xC2C8CD);
    // Shadow pixel one step right of and below each rivet: columns 3 and 14 for a panel 16 wide.
    if (b.bw >= 10 && b.bh >= 10 && (b.lx == inset + 1 || b.lx == b.bw - inset) &&
        (b.ly == inset + 1 || b.ly == b.bh - inset) && !rivetX && !rivetY) {
      c = Hex(0x4B5156);
    }
    return c;
  });
}

void Hedge(Tile& t) {
  const int across = std::clamp(t.W() / 5, 2, 7);
  t.Each([&](int x, int y) {
    const CellHit h = t.Cells(x, y, across, 0.9f, 1);
    // Zero on a border between leaves, rising to full once the distances differ by a third.
    const float depth = std::min(1.0f, (h.second - h.nearest) * 3.0f);
    const Rgb leaf = Mix(Hex(0x2E5A22), Hex(0x4F8C35), Value(h.id, 3));
    const Rgb c = Mix(Hex(0x1C3514), Domed(t, x, y, h, leaf, 0.06f), 0.35f + 0.65f * depth);
    return Grained(t, x, y, c, 0.06f, 2);
  });
}

void Sandbags(Tile& t) {
  const int courses = Tile::Fit(t.H(), 3, 5);
  const int columns = Tile::Fit(t.W(), 2, 5);
  t.Each([&](int x, int y) {
    const Block b = BlockAt(t, x, y, courses, columns, true);
    const float fx = (static_cast<float>(b.lx) + 0.5f) / b.bw * 2.0f - 1.0f;
    const float fy = (static_cast<float>(b.ly) + 0.5f) / b.bh * 2.0f - 1.0f;
    // Outline of a rounded box: at fx 0.9, fy 0.5 gives about 0.95 and is still bag, while fy 0.6
    // gives about 1.05 and is gap.
    const float bulge = std::pow(std::fabs(fx), 3.0f) + std::pow(std::fabs(fy), 2.2f);
    if (bulge > 1.0f) return Hex(0x4F4430);
    Rgb c = Mix(Hex(0xAE9C6E), Hex(0xC6B585), Value(b.id, 3));
    // A stuffed bag: lit along its top, darker towards its bottom and its tied ends.
    c = fy < 0 ? Lighter(c, 0.16f * -fy) : Darker(c, 0.32f * fy * fy);
    c = Darker(c, 0.2f * std::pow(std::fabs(fx), 4.0f));
    return Grained(t, x, y, c, 0.06f, 2);
  });
}

}  // namespace

// Order matters: the first eight entries are the floors of row 2, the last eight the walls of row
// 3.
const TileRecipe kWallRecipes[16] = {
    Asphalt,     Cobbles,   Slabs,       Planks,   TreadPlate, FloorTiles,  Concrete, Farmland,
    StoneBricks, RedBricks, Fieldstones, Palisade, Logs,       MetalPanels, Hedge,    Sandbags,
};

}  // namespace vkn::art
