// The default unit strip and the default weapon strip.
#include <cmath>

#include "document/builtin_pictures.h"
#include "document/builtin_pictures_raster.h"

namespace vkn {

namespace {

using art::Box;
using art::Canvas;
using art::Capsule;
using art::Ellipse;
using art::Hex;
using art::MirrorX;
using art::Paint;
using art::Point;
using art::Polygon;
using art::Rgb;
using art::Shape;
using art::Solid;
using art::Union;

// A box with its corners cut off by cut pixels.
Shape Chamfered(float l, float t, float r, float b, float cut) {
  return Polygon({{l + cut, t},
                  {r - cut, t},
                  {r, t + cut},
                  {r, b - cut},
                  {r - cut, b},
                  {l + cut, b},
                  {l, b - cut},
                  {l, t + cut}});
}

// A sphere lit from the upper left: bright near (hx, hy), dark towards the far rim.
Paint Sphere(Rgb base, float cx, float cy, float radius) {
  Paint p = Solid(base, 0.62f, 0.0f);
  p.pattern = [=](int x, int y) {
    const float hx = cx - radius * 0.4f, hy = cy - radius * 0.4f;
    const float d = std::hypot(x + 0.5f - hx, y + 0.5f - hy) / (radius * 1.6f);
    return d < 0.5f ? art::Lighter(base, 0.35f * (1.0f - 2.0f * d))
                    : art::Darker(base, 0.5f * (d - 0.5f));
  };
  return p;
}

// --- Units (32 x 32, the outer ring of pixels stays clear for the team marks) ------------------

// Side view of a submarine heading right, with a few rising bubbles behind it.
Canvas SubSurfaceUnit() {
  Canvas c(kUnitFrameSize, kUnitFrameSize, kBuiltinMaskPixel);
  const Rgb steel = Hex(0x5E6A76);
  const Paint finPaint = Solid(Hex(0x4E5964));
  c.Draw(Polygon({{4.5f, 19}, {2.5f, 12.5f}, {6, 12.5f}, {9, 17}}), finPaint);
  c.Draw(Polygon({{4.5f, 21}, {2.5f, 27.5f}, {6, 27.5f}, {9, 23}}), finPaint);
  c.Draw(Ellipse(2.4f, 20, 1.4f, 3.2f), Solid(Hex(0x8A7A4E)));
  c.Draw(Union({Box(19, 3.5f, 20.5f, 10), Box(19, 3.5f, 23.5f, 5)}), Solid(Hex(0x6B7580)));
  c.Draw(Polygon({{13.5f, 16}, {15, 9.5f}, {16.5f, 8.5f}, {22.5f, 8.5f}, {23.5f, 9.5f}, {24, 16}}),
         Solid(Hex(0x66727E)));
  Paint hull = Solid(steel);
  hull.pattern = [steel](int, int y) { return y >= 21 ? art::Darker(steel, 0.18f) : steel; };
  c.Draw(Union({Ellipse(22.5f, 20, 7.5f, 4.6f), Box(7, 15.5f, 23, 24.5f),
                Polygon({{7.5f, 15.5f}, {3, 19}, {3, 21}, {7.5f, 24.5f}})}),
         hull);
  c.Draw(Box(21.5f, 11, 25.5f, 13), Solid(Hex(0x55606B)));
  for (float x : {12.5f, 17.5f, 22.5f}) c.Fill(Box(x, 18, x + 2, 19), Hex(0x3C454E));
  const Paint bubble = Solid(Hex(0xB4D4E6), 0.55f, 0.2f);
  c.Draw(Ellipse(6.5f, 10, 2.6f, 2.6f), bubble);
  c.Draw(Ellipse(10, 5.5f, 2.1f, 2.1f), bubble);
  c.Draw(Ellipse(5, 3.5f, 1.6f, 1.6f), bubble);
  c.Fill(Box(5.5f, 8.5f, 6.5f, 9.5f), Hex(0xEAF4FA));
  return c;
}

// Top view of a tank heading up: tracks, hull, turret and gun.
Canvas GroundUnit() {
  Canvas c(kUnitFrameSize, kUnitFrameSize, kBuiltinMaskPixel);
  Paint track = Solid(Hex(0x4C4F52), 0.6f, 0.1f);
  track.pattern = [](int, int y) { return y % 3 == 0 ? Hex(0x35383A) : Hex(0x5A5E61); };
  c.Draw(MirrorX(Chamfered(4, 3, 11, 29, 1.5f), 16), track);
  const Rgb olive = Hex(0x6E7558);
  c.Draw(Chamfered(8.5f, 5, 23.5f, 27.5f, 2), Solid(olive));
  Paint deck = Solid(art::Darker(olive, 0.12f), 0.5f, 0.1f);
  deck.pattern = [olive](int x, int) {
    return x % 2 == 0 ? art::Darker(olive, 0.28f) : art::Darker(olive, 0.08f);
  };
  c.Draw(Box(11, 21.5f, 21, 26), deck);
  c.Draw(Union({Box(14.5f, 1, 17.5f, 12), Box(13.5f, 1, 18.5f, 3.5f)}), Solid(Hex(0x656B53)));
  c.Draw(Union({Ellipse(16, 15, 6.6f, 6.6f), Chamfered(10.5f, 15, 21.5f, 22.5f, 2.5f)}),
         Solid(Hex(0x9AA280)));
  c.Fill(Ellipse(18.5f, 18.5f, 1.9f, 1.9f), Hex(0x565D44));
  c.Fill(Box(17, 17, 18, 18), Hex(0x8A9270));
  return c;
}

// Top view of a jet heading up: swept wings, tailplanes, fuselage and canopy.
Canvas AirUnit() {
  Canvas c(kUnitFrameSize, kUnitFrameSize, kBuiltinMaskPixel);
  const Paint wing = Solid(Hex(0x98A0A8));
  c.Draw(MirrorX(Polygon({{15, 10.5f}, {2, 20}, {2, 23.5f}, {15, 20}}), 16), wing);
  c.Draw(MirrorX(Polygon({{15, 22.5f}, {8, 27.5f}, {8, 29.5f}, {15, 28}}), 16), wing);
  c.Draw(Box(13.5f, 26, 18.5f, 30.5f), Solid(Hex(0x4B4F54)));
  c.Draw(
      MirrorX(Polygon({{16, 1}, {16, 27.5f}, {13.5f, 27.5f}, {13, 23}, {13.2f, 9}, {14, 5}}), 16),
      Solid(Hex(0xB2B8BF)));
  Paint glass = Solid(Hex(0x36607E), 0.55f, 0.0f);
  glass.pattern = [](int x, int y) { return x == 15 && y <= 8 ? Hex(0x8EBFDA) : Hex(0x36607E); };
  c.Draw(Ellipse(16, 9.5f, 2.0f, 3.8f), glass);
  return c;
}

// --- Weapons (16 x 16) --------------------------------------------------------------------------

Canvas RoundShot() {
  Canvas c(kWeaponFrameSize, kWeaponFrameSize, kBuiltinMaskPixel);
  c.Draw(Ellipse(8, 8, 5.2f, 5.2f), Sphere(Hex(0x5C636B), 8, 8, 5.2f));
  c.Fill(Box(5.5f, 5.5f, 7.5f, 6.5f), Hex(0xD8DEE4));
  c.Fill(Box(5.5f, 6.5f, 6.5f, 7.5f), Hex(0xB4BCC4));
  return c;
}

// Weapons are drawn heading right and turned to fly up and to the right.
Shape Flying(Shape shape) {
  return art::Rotate(std::move(shape), 8, 8, -45);
}

Canvas Rocket() {
  Canvas c(kWeaponFrameSize, kWeaponFrameSize, kBuiltinMaskPixel);
  c.Draw(Flying(Ellipse(2.2f, 8, 2.4f, 2.0f)), Solid(Hex(0xF2901E), 0.4f, 0.1f));
  c.Fill(Flying(Ellipse(2.0f, 8, 1.2f, 0.9f)), Hex(0xFFE07A));
  const Paint fin = Solid(Hex(0xC23A2C));
  c.Draw(Flying(Polygon({{3.5f, 7}, {3, 3}, {5.5f, 3}, {8, 7}})), fin);
  c.Draw(Flying(Polygon({{3.5f, 9}, {3, 13}, {5.5f, 13}, {8, 9}})), fin);
  c.Draw(Flying(Box(3.5f, 5.6f, 12, 10.4f)), Solid(Hex(0xD6DADE)));
  c.Draw(Flying(Polygon({{11.5f, 5.6f}, {15.5f, 8}, {11.5f, 10.4f}})), Solid(Hex(0xD9463A)));
  return c;
}

// A bolt of energy: a bright core in a cyan glow, trailing off to the lower left.
Canvas Bolt() {
  Canvas c(kWeaponFrameSize, kWeaponFrameSize, kBuiltinMaskPixel);
  c.Draw(Flying(Union({Ellipse(10, 8, 4.2f, 3.0f), Polygon({{10, 5.2f}, {1, 8}, {10, 10.8f}})})),
         Solid(Hex(0x3EC3EE), 0.6f, 0.15f));
  c.Fill(Flying(Union({Ellipse(10.4f, 8, 2.4f, 1.4f), Polygon({{10, 7}, {4.5f, 8}, {10, 9}})})),
         Hex(0xE6FAFF));
  return c;
}

// A bomb falling nose down, with its tail fins up.
Canvas Bomb() {
  Canvas c(kWeaponFrameSize, kWeaponFrameSize, kBuiltinMaskPixel);
  const Paint fin = Solid(Hex(0x4D5340));
  c.Draw(Union({Polygon({{4.5f, 1.5f}, {11.5f, 1.5f}, {10, 5.5f}, {6, 5.5f}}), Box(7, 1.5f, 9, 6)}),
         fin);
  c.Draw(Ellipse(8, 9.5f, 4.2f, 5.4f), Sphere(Hex(0x66714F), 8, 9.5f, 4.5f));
  c.Fill(Box(4.5f, 6.5f, 11.5f, 7.5f), Hex(0xE0BC44));
  return c;
}

PixelPicture FromFrames(std::initializer_list<Canvas> frames, int frameSize) {
  Canvas strip(frameSize * static_cast<int>(frames.size()), frameSize, kBuiltinMaskPixel);
  int x = 0;
  for (const Canvas& f : frames) {
    strip.Paste(f, x, 0);
    x += frameSize;
  }
  return {strip.Width(), strip.Height(), strip.TakePixels()};
}

}  // namespace

PixelPicture BuiltinUnitPicture() {
  return FromFrames({SubSurfaceUnit(), GroundUnit(), AirUnit()}, kUnitFrameSize);
}

PixelPicture BuiltinWeaponPicture() {
  return FromFrames({RoundShot(), Rocket(), Bolt(), Bomb()}, kWeaponFrameSize);
}

}  // namespace vkn
