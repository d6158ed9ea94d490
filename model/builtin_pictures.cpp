/*
 * Paints simple shapes into an in-memory pixel array and turns the finished array into a Picture
 * through a GDI bitmap. Both makers follow the same path: create a Canvas, draw on it, convert it
 * last. Later shapes cover earlier ones, so the drawing order matters. The frame routines take the
 * left edge of their frame, which places the three drawings side by side in one strip.
 */
#include "model/builtin_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vkn {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;  // pixel words are 0x00RRGGBB

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h), kWhite) {}
  // Points outside the canvas are dropped, but one that overruns a frame sideways lands in the
  // neighbouring frame.
  void Set(int x, int y, std::uint32_t p) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[static_cast<size_t>(y * w_ + x)] = p;
  }
  // Right and bottom are exclusive: 4, 16, 28, 24 paints 24 x 8 pixels.
  void Fill(int left, int top, int right, int bottom, std::uint32_t p) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Set(x, y, p);
    }
  }
  void Disc(int cx, int cy, int r, std::uint32_t p) {
    for (int y = -r; y <= r; ++y) {
      for (int x = -r; x <= r; ++x) {
        if (x * x + y * y <= r * r) Set(cx + x, cy + y, p);
      }
    }
  }
  PicturePtr ToPicture() const {
    return Picture::FromBitmap(gdi::CreateBitmapFromPixels(w_, h_, pixels_.data()));
  }

 private:
  int w_, h_;
  std::vector<std::uint32_t> pixels_;
};

// Sub-surface: a dark blue hull under a periscope.
void DrawSubSurface(Canvas& c, int ox) {
  c.Fill(ox + 4, 16, ox + 28, 24, 0x203C78);
  c.Disc(ox + 5, 20, 4, 0x203C78);
  c.Disc(ox + 27, 20, 4, 0x203C78);
  c.Fill(ox + 14, 8, ox + 18, 16, 0x203C78);
  c.Fill(ox + 14, 8, ox + 21, 10, 0x203C78);
}

// Ground: an olive body with tracks and a gun.
void DrawGround(Canvas& c, int ox) {
  c.Fill(ox + 4, 20, ox + 28, 27, 0x3C3C3C);
  c.Fill(ox + 7, 13, ox + 25, 20, 0x5A7832);
  c.Fill(ox + 12, 9, ox + 20, 13, 0x5A7832);
  c.Fill(ox + 20, 10, ox + 30, 12, 0x3C3C3C);
}

// Air: a red arrow-shaped plane seen from above.
void DrawAir(Canvas& c, int ox) {
  for (int y = 4; y < 28; ++y) {
    // The body widens downwards: one pixel at y = 4, and at y = 27 half is 11, which gives 5
    // pixels on either side of the middle one.
    int half = (y - 4) / 2;
    c.Fill(ox + 16 - half / 2, y, ox + 16 + half / 2 + 1, y + 1, 0xB42828);
  }
  c.Fill(ox + 4, 16, ox + 28, 20, 0xB42828);
  c.Fill(ox + 10, 25, ox + 22, 28, 0xB42828);
}

}  // namespace

PicturePtr MakeBuiltInUnitPicture() {
  Canvas c(96, 32);
  DrawSubSurface(c, 0);
  DrawGround(c, 32);
  DrawAir(c, 64);
  return c.ToPicture();
}

PicturePtr MakeBuiltInWeaponPicture() {
  Canvas c(16, 16);
  c.Disc(8, 8, 5, 0x282828);
  // Drawn second, since the larger disc would cover it.
  c.Disc(7, 7, 2, 0xF0A000);
  return c.ToPicture();
}

}  // namespace vkn
