// Texture recipes of natural ground (row 0) and of water and rough ground (row 1).
#include <algorithm>
#include <cmath>

#include "document/builtin_pictures_tiles.h"

namespace vkn::art {

namespace {

constexpr float kTau = 6.2831853f;

// Short upright strokes scattered over the tile: grass blades, reeds.
void Blades(Tile& t, int pixelsEach, int maxLength, Rgb light, Rgb dark, std::uint32_t salt) {
  const int count = t.Scatter(pixelsEach);
  // The length follows the tile's zoom but never falls below 1, so small tiles still get one-pixel
  // blades and Pick has a choice to make.
  const int length = std::max(1, static_cast<int>(std::lround(maxLength * t.Zoom())));
  for (int i = 0; i < count; ++i) {
    // Index 1 gives x and 2 gives y, so the two are independent; the remainder keeps the root
    // inside the tile. The salt keeps one layer of blades from falling where another does.
    const int x = static_cast<int>(Hash(i, 1, t.Seed() + salt) % static_cast<unsigned>(t.W()));
    const int y = static_cast<int>(Hash(i, 2, t.Seed() + salt) % static_cast<unsigned>(t.H()));
    const int len = 1 + t.Pick(length, i, salt + 3);
    // Pick gives 0, 1 or 2, so about two blades in three are light. Those also get a faint dark
    // pixel beside the root as a shadow.
    const bool lit = t.Pick(3, i, salt + 4) != 0;
    for (int k = 0; k < len; ++k) t.Blend(x, y - k, lit ? light : dark, 0.85f);
    if (lit) t.Blend(x + 1, y, dark, 0.5f);
  }
}

// Small round specks: pebbles, flowers, leaves. Size 1 below 16 pixels, larger on big tiles.
template <typename ColourOf>
void Specks(Tile& t, int pixelsEach, float radiusAt32, ColourOf colourOf, std::uint32_t salt) {
  const int count = t.Scatter(pixelsEach);
  const float r = std::max(0.5f, radiusAt32 * t.Zoom());
  const int reach = static_cast<int>(std::ceil(r));
  for (int i = 0; i < count; ++i) {
    const float cx = Hash01(i, 1, t.Seed() + salt) * static_cast<float>(t.W());
    const float cy = Hash01(i, 2, t.Seed() + salt) * static_cast<float>(t.H());
    // Asked once for each speck, so its pixels share one base colour and a caller can tie a random
    // choice to i.
    const Rgb c = colourOf(i);
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        const int x = static_cast<int>(std::floor(cx)) + dx;
        const int y = static_cast<int>(std::floor(cy)) + dy;
        const float ox = static_cast<float>(x) + 0.5f - cx, oy = static_cast<float>(y) + 0.5f - cy;
        // The extra 0.25 makes sure that even the smallest speck shows. With r = 0.5 the limit is
        // 0.5, and the pixel holding the centre is at most 0.5 away on each axis, 0.25 + 0.25 when
        // squared.
        if (ox * ox + oy * oy > r * r + 0.25f) continue;
        // Lit from the upper left, like every raised thing in the set.
        const float shade = (ox + oy) / (2.0f * r + 1.0f);
        // With r = 1.1, a pixel 0.5 up and 0.5 left of the centre has shade -1 / 3.2, about -0.31,
        // and is lightened by about 0.16.
        t.Set(x, y, shade < 0 ? Lighter(c, -shade * 0.5f) : Darker(c, shade * 0.6f));
      }
    }
  }
}

// A wave band: 1 on the crest of sin(tau * (ku * u + kv * v) + warp), 0 away from it.
float Wave(const Tile& t, int x, int y, int ku, int kv, float warp, float sharpness) {
  // ku and kv are whole numbers so that the wave makes full turns across the tile and meets itself
  // at the opposite edge; a fraction would show a seam.
  const float s =
      std::sin(kTau * (static_cast<float>(ku) * t.U(x) + static_cast<float>(kv) * t.V(y)) + warp);
  // The negative half is cut to 0 before the power is taken. A higher sharpness narrows the crest:
  // s = 0.9 gives 0.73 at sharpness 3 but 0.28 at 12.
  return std::pow(std::max(0.0f, s), sharpness);
}

Rgb Grained(const Tile& t, int x, int y, Rgb c, float strength, std::uint32_t salt) {
  return Scale(c, 1.0f + strength * t.Grain(x, y, salt));
}

// --- Row 0: natural ground ----------------------------------------------------------------------

void Grass(Tile& t) {
  t.Each([&](int x, int y) {
    const Rgb c = Mix(Hex(0x4C8530), Hex(0x72AA44), t.Fbm(x, y, 4, 3, 1));
    return Grained(t, x, y, c, 0.06f, 2);
  });
  // Drawn after the ground, which sets every pixel and would cover the blades. Each noise layer
  // has its own salt, here 1, 2 and 3, so that their patterns do not line up.
  Blades(t, 9, 3, Hex(0x8CC45C), Hex(0x3A6B25), 3);
}

void Meadow(Tile& t) {
  t.Each([&](int x, int y) {
    const Rgb c = Mix(Hex(0x3F7A2C), Hex(0x62A03E), t.Fbm(x, y, 3, 3, 1));
    return Grained(t, x, y, c, 0.07f, 2);
  });
  Blades(t, 12, 3, Hex(0x7DBA52), Hex(0x305E22), 3);
  const Rgb petals[] = {Hex(0xF2D64B), Hex(0xCBA4E8), Hex(0xF2B6C6), Hex(0xF5EFD0)};
  Specks(
      t, 110, 1.1f, [&](int i) { return petals[t.Pick(4, i, 9)]; }, 5);
}

void DryGrass(Tile& t) {
  t.Each([&](int x, int y) {
    const Rgb c = Mix(Hex(0x958947), Hex(0xB9AC66), t.Fbm(x, y, 4, 3, 1));
    return Grained(t, x, y, c, 0.07f, 2);
  });
  Blades(t, 10, 3, Hex(0xD2C47C), Hex(0x7A6F39), 3);
}

void Dirt(Tile& t) {
  t.Each([&](int x, int y) {
    const Rgb c = Mix(Hex(0x6A4E33), Hex(0x93704A), t.Fbm(x, y, 3, 4, 1));
    return Grained(t, x, y, c, 0.09f, 2);
  });
  Specks(
      t, 70, 0.9f, [&](int i) { return t.Pick(2, i, 4) ? Hex(0xA48866) : Hex(0x57412B); }, 3);
}

void Sand(Tile& t) {
  t.Each([&](int x, int y) {
    // The noise shifts the wave's phase by 2.5 radians for each unit, which bends the ripples;
    // without it they would be straight parallel stripes.
    const float warp = 2.5f * t.Fbm(x, y, 2, 2, 3);
    const float ripple = Wave(t, x, y, 1, 3, warp, 3.0f);
    Rgb c = Mix(Hex(0xCDB57C), Hex(0xE1CD97), t.Fbm(x, y, 3, 3, 1));
    c = Mix(c, Hex(0xB89E66), 0.45f * ripple);
    return Grained(t, x, y, c, 0.05f, 2);
  });
}

void Mud(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x4B3827), Hex(0x6D5339), t.Fbm(x, y, 3, 3, 1));
    const float wet = t.Fbm(x, y, 3, 3, 7);
    // The puddle colour fades in over the rim: half at wet = 0.63, full from 0.68. Glints need
    // more than 0.63, which keeps them off the outer rim.
    if (wet > 0.58f) {
      // Puddles: darker, smoother, with a glint here and there.
      c = Mix(c, Hex(0x564C3E), std::min(1.0f, (wet - 0.58f) * 10.0f));
      if (wet > 0.63f && t.Grain(x, y, 9) > 0.86f) return Hex(0x8C8472);
      return c;
    }
    return Grained(t, x, y, c, 0.08f, 2);
  });
  Specks(
      t, 120, 0.7f, [](int) { return Hex(0x7E6548); }, 3);
}

void Gravel(Tile& t) {
  // Stones are about 5 pixels wide within the limits: a width of 32 gives 6 across, 8 gives 2, and
  // from 35 on it stays 7 and the stones grow.
  const int across = std::clamp(t.W() / 5, 2, 7);
  t.Each([&](int x, int y) {
    const CellHit h = t.Cells(x, y, across, 0.8f, 1);
    // Where the nearest and second nearest centres are almost equally far, the pixel lies on the
    // border of two cells: that is the gap between stones.
    if (h.second - h.nearest < 0.22f) return Grained(t, x, y, Hex(0x57524A), 0.08f, 2);
    // The shade comes from the cell's id, not the pixel, so a stone has one base colour
    // throughout.
    Rgb c = Mix(Hex(0x85807A), Hex(0xB5AEA2), Hash01(static_cast<int>(h.id), 0, 3));
    // The offset from the stone's centre in pixels, x and y added: negative towards the upper
    // left, the lit side. At -3 the stone is lightened by 0.15, and from -5 on by the full 0.25.
    const float lean = (t.U(x) - h.centreU) * t.W() + (t.V(y) - h.centreV) * t.H();
    c = lean < 0 ? Lighter(c, std::min(0.25f, -lean * 0.05f))
                 : Darker(c, std::min(0.3f, lean * 0.05f));
    return Grained(t, x, y, c, 0.04f, 2);
  });
}

void Snow(Tile& t) {
  t.Each([&](int x, int y) {
    const float drift = t.Fbm(x, y, 3, 4, 1);
    // Full white is reached at a drift of about 0.77; the limit keeps the mix from running past
    // its second colour.
    const Rgb c = Mix(Hex(0xC4D2E2), Hex(0xF3F6FA), std::min(1.0f, drift * 1.3f));
    return Grained(t, x, y, c, 0.015f, 2);
  });
  Specks(
      t, 90, 0.5f, [](int) { return Hex(0xFAFCFD); }, 3);
}

// --- Row 1: water and rough ground --------------------------------------------------------------

void ShallowWater(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x3A8FBA), Hex(0x5DB2D6), t.Fbm(x, y, 3, 3, 1));
    // The warp is a full turn for each unit of noise, so crests wander strongly, and the high
    // sharpness leaves only thin bright lines of them.
    const float crest = Wave(t, x, y, 1, 4, kTau * t.Fbm(x, y, 2, 2, 5), 12.0f);
    return Mix(c, Hex(0xA9DDF0), 0.8f * crest);
  });
  Specks(
      t, 160, 0.5f, [](int) { return Hex(0xD2EEF8); }, 3);
}

void DeepWater(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x1C4A78), Hex(0x2B6394), t.Fbm(x, y, 3, 3, 1));
    const float crest = Wave(t, x, y, 1, 3, kTau * t.Fbm(x, y, 2, 2, 5), 14.0f);
    return Mix(c, Hex(0x4F8BB8), 0.7f * crest);
  });
}

void Swamp(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x3F4A30), Hex(0x56623C), t.Fbm(x, y, 3, 3, 1));
    const float algae = t.Fbm(x, y, 3, 3, 7);
    // Both tests read the same noise from opposite ends, so no pixel gets algae and dark water
    // together. Each fades in from its threshold: algae at 0.66 is mixed in by 0.7.
    if (algae > 0.56f) c = Mix(c, Hex(0x6E8A38), std::min(1.0f, (algae - 0.56f) * 7.0f));
    if (algae < 0.36f) c = Mix(c, Hex(0x2E3A2C), std::min(1.0f, (0.36f - algae) * 7.0f));
    return Grained(t, x, y, c, 0.05f, 2);
  });
  Blades(t, 40, 4, Hex(0x9AAA55), Hex(0x4D5A2C), 3);
}

void Ice(Tile& t) {
  const int across = std::clamp(t.W() / 10, 1, 4);
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0xAED5E6), Hex(0xD6ECF5), t.Fbm(x, y, 3, 3, 1));
    const CellHit h = t.Cells(x, y, across, 0.9f, 4);
    const float edge = h.second - h.nearest;
    // From the border inwards: a dark crack below 0.06, a pale rim up to 0.12, then plain ice. No
    // grain is added, which keeps the surface smooth.
    if (edge < 0.06f)
      c = Hex(0x86B6CC);
    else if (edge < 0.12f)
      c = Mix(c, Hex(0xEEF7FB), 0.7f);
    return c;
  });
}

void Rock(Tile& t) {
  t.Each([&](int x, int y) {
    Rgb c = Mix(Hex(0x6A6964), Hex(0xA09D95), t.Fbm(x, y, 3, 4, 1));
    const float vein = t.Fbm(x, y, 3, 3, 5);
    // Pixels where the noise is close to 0.5 form thin winding lines, the cracks. The light edge
    // lies on the higher side only: 0.53 is lightened, 0.47 is not, so the crack looks cut in.
    const float ridge = std::fabs(vein - 0.5f);
    if (ridge < 0.022f)
      c = Hex(0x4A4945);
    else if (ridge < 0.045f && vein > 0.5f)
      c = Lighter(c, 0.15f);
    return Grained(t, x, y, c, 0.08f, 2);
  });
}

void Basalt(Tile& t) {
  const int across = std::clamp(t.W() / 8, 1, 4);
  t.Each([&](int x, int y) {
    const CellHit h = t.Cells(x, y, across, 0.6f, 1);
    if (h.second - h.nearest < 0.1f) return Hex(0x2A2B2E);
    Rgb c = Mix(Hex(0x474A4F), Hex(0x5F6267), Hash01(static_cast<int>(h.id), 0, 3));
    // Shaded like the gravel stones but by 0.02 a pixel instead of 0.05, so the larger faces look
    // flatter.
    const float lean = (t.U(x) - h.centreU) * t.W() + (t.V(y) - h.centreV) * t.H();
    c = lean < 0 ? Lighter(c, std::min(0.18f, -lean * 0.02f))
                 : Darker(c, std::min(0.25f, lean * 0.02f));
    return Grained(t, x, y, c, 0.06f, 2);
  });
}

void Lava(Tile& t) {
  const int across = std::clamp(t.W() / 9, 1, 4);
  t.Each([&](int x, int y) {
    const CellHit h = t.Cells(x, y, across, 0.9f, 1);
    const float edge = h.second - h.nearest;
    // The glow runs from yellow on the border to orange-red at 0.16, without grain. Beyond it the
    // crust starts scorched brown and reaches its own colour at about 0.33.
    if (edge < 0.16f) return Mix(Hex(0xFFD04A), Hex(0xE0500F), edge / 0.16f);
    const Rgb crust = Mix(Hex(0x3A2D28), Hex(0x4E3D34), t.Fbm(x, y, 4, 2, 3));
    return Grained(t, x, y, Mix(Hex(0x7A3418), crust, std::min(1.0f, (edge - 0.16f) * 6.0f)), 0.08f,
                   2);
  });
}

void ForestFloor(Tile& t) {
  t.Each([&](int x, int y) {
    const Rgb c = Mix(Hex(0x3A4522), Hex(0x56602F), t.Fbm(x, y, 3, 3, 1));
    return Grained(t, x, y, c, 0.08f, 2);
  });
  const Rgb leaves[] = {Hex(0x6E7E30), Hex(0x8C6A2A), Hex(0xA9862F), Hex(0x5C3C22), Hex(0x7C8A3C)};
  Specks(
      t, 22, 1.0f, [&](int i) { return leaves[t.Pick(5, i, 9)]; }, 5);
}

}  // namespace

// The position is the frame: the first eight entries are row 0 from the left, the next eight row
// 1. Grass has to stay first, since a new map selects the frame at column 0, row 0.
const TileRecipe kGroundRecipes[16] = {
    Grass,        Meadow,    DryGrass, Dirt, Sand, Mud,    Gravel, Snow,
    ShallowWater, DeepWater, Swamp,    Ice,  Rock, Basalt, Lava,   ForestFloor,
};

}  // namespace vkn::art
