/*
 * Paints one 16 x 16 picture on a canvas and converts it to an Icon. Shapes, lines and glyphs land
 * in call order, later ones covering earlier ones, and the stock parts are built from the same
 * basic calls. Clear puts the transparent marker back, so a cut-out has to come after the picture
 * it cuts and before the badge that goes into it. Finish reads the canvas without changing it and
 * turns the marker into alpha 0.
 */
#include "ui/icons/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vkn::icons {

namespace {

// The canvas starts white, which stands for transparent: painted pixels never become pure white
// (the raster kit turns them into 0xFEFEFE), so the two never mix up.
constexpr std::uint32_t kClear = 0xFFFFFF;
constexpr int kSize = Icon::kSize;

}  // namespace

IconPainter::IconPainter() : canvas_(kSize, kSize, kClear) {}

void IconPainter::Draw(const art::Shape& shape, Tone tone) {
  art::Paint paint;
  paint.fill = art::Hex(tone.fill);
  paint.outline = art::Hex(tone.outline);
  paint.bevel = 0;
  canvas_.Draw(shape, paint);
}

void IconPainter::Fill(const art::Shape& shape, std::uint32_t colour) {
  canvas_.Fill(shape, art::Hex(colour));
}

void IconPainter::Pixel(int x, int y, std::uint32_t colour) {
  canvas_.Put(x, y, art::Hex(colour));
}

void IconPainter::Line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
  // Bresenham's line in integers; dy is kept negative, and one step may move x, y or both. From
  // (8, 5) to (10, 2), dx = 2, dy = -3 and err starts at -1, which gives (8, 5), (9, 4), (9, 3),
  // (10, 2).
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Pixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Taken once per step, so that the x move's change to err does not sway the y test.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void IconPainter::Glyph(int x, int y, std::initializer_list<std::string_view> rows,
                        std::uint32_t colour) {
  int row = 0;
  for (std::string_view r : rows) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (r[i] != ' ' && r[i] != '.') Pixel(x + static_cast<int>(i), y + row, colour);
    }
    ++row;
  }
}

void IconPainter::Clear(const art::Shape& shape) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // PutWord stores the marker as it is; painted white would turn into 0xFEFEFE and count as
      // opaque in Finish.
      if (shape(static_cast<float>(x), static_cast<float>(y))) canvas_.PutWord(x, y, kClear);
    }
  }
}

void IconPainter::Page(int left, int top, int right, int bottom) {
  const float l = static_cast<float>(left), t = static_cast<float>(top);
  // right and bottom name the last pixels covered, so one is added to get the edges: columns 1 to
  // 11 span 1 to 12.
  const float r = static_cast<float>(right) + 1, b = static_cast<float>(bottom) + 1;
  const float fold = 4;
  Draw(art::Polygon({{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}}), kPaper);
  // The folded corner: a small triangle with its own rim.
  Draw(art::Polygon(
           {{r - fold - 0.5f, t}, {r - fold - 0.5f, t + fold + 0.5f}, {r, t + fold + 0.5f}}),
       Tone{0xCBD5E1, kPaper.outline});
}

void IconPainter::TextLines(int left, int top, int right, int bottom, std::uint32_t colour) {
  for (int y = top, i = 0; y <= bottom; y += 2, ++i) {
    // The third line of each three stops at two thirds, like the end of a paragraph: from 7 to 12
    // it ends at 7 + 10 / 3 = 10.
    const int end = i % 3 == 2 ? left + (right - left) * 2 / 3 : right;
    Line(left, y, end, y, colour);
  }
}

void IconPainter::PlusBadge() {
  // Cut a one-pixel gap around the plus so it stands clear of the picture below.
  Clear(art::Union({art::Box(9, 7.5f, 15, 16), art::Box(7.5f, 9, 16, 15)}));
  const art::Shape plus = art::Union({art::Box(10, 8.5f, 14, 16), art::Box(8.5f, 10, 16, 14)});
  Draw(plus, kGreen);
}

void IconPainter::Gear(float cx, float cy, float radius, Tone tone) {
  std::vector<art::Shape> parts{art::Ellipse(cx, cy, radius * 0.78f, radius * 0.78f)};
  for (int k = 0; k < 8; ++k) {
    const float half = radius * 0.22f + 0.35f;
    parts.push_back(
        art::Rotate(art::Box(cx - half, cy - radius, cx + half, cy), cx, cy, 45.0f * k));
  }
  const float hole = std::max(1.0f, radius * 0.32f);
  // Drawn as one union so that the rim follows the whole gear. The hole is taken out last, because
  // the teeth reach to the centre and would fill it.
  Draw(art::Minus(art::Union(std::move(parts)), art::Ellipse(cx, cy, hole, hole)), tone);
}

void IconPainter::GearBadge() {
  Clear(art::Ellipse(11.5f, 11.5f, 5.0f, 5.0f));
  Gear(11.5f, 11.5f, 4.6f, kGrey);
}

void IconPainter::Arrow(float degrees, Tone tone) {
  const art::Shape up = art::Polygon({{8, 0.5f},
                                      {15.2f, 7.7f},
                                      {10.5f, 7.7f},
                                      {10.5f, 15.2f},
                                      {5.5f, 15.2f},
                                      {5.5f, 7.7f},
                                      {0.8f, 7.7f}});
  // The farthest corner lies about 7.6 from (8, 8), so the arrow stays on the canvas at any angle.
  Draw(art::Rotate(up, 8, 8, degrees), tone);
}

void IconPainter::Star(float cx, float cy, float radius, Tone tone) {
  std::vector<art::Point> points;
  for (int k = 0; k < 10; ++k) {
    const float r = k % 2 == 0 ? radius : radius * 0.45f;
    // Ten corners 36 degrees apart, the first straight up; the odd ones are pulled in to 0.45 of
    // the radius.
    const float a = static_cast<float>(k) * 3.14159265f / 5.0f;
    points.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  Draw(art::Polygon(std::move(points)), tone);
}

void IconPainter::Pencil(float x, float y, float length) {
  // Laid along the pixel diagonal so its edges stay crisp: t runs from the tip up to the right,
  // s across the pencil.
  const int tx = static_cast<int>(x), ty = static_cast<int>(y), len = static_cast<int>(length);
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      // One pixel up the diagonal adds 2 to t, so a pencil with its tip at (6, 14) and length 10
      // ends at (11, 9).
      const int t = (px - tx) - (py - ty), s = (px - tx) + (py - ty);
      if (t < 0 || t > len) continue;
      const int half = std::min(2, (t + 1) / 2);
      if (std::abs(s) > half) continue;
      std::uint32_t c = kAmber.fill;
      // The rim is tested first, so the bands by t colour only the inside. The rim itself is brown
      // near the tip and amber further up.
      if (std::abs(s) == half || t == len)
        c = t <= 3 ? kBrown.outline : kAmber.outline;
      else if (t <= 1)
        c = 0x1E293B;
      else if (t <= 4)
        c = 0xF5D0A9;
      else if (t >= len - 3)
        c = 0xF9A8D4;
      Pixel(px, py, c);
    }
  }
}

void IconPainter::ListRows(int left, int right) {
  const std::uint32_t bullets[] = {kBlue.fill, kGreen.fill, kAmber.fill};
  for (int i = 0; i < 3; ++i) {
    // The rows start at y = 2, 7 and 12, each three pixels high with two free between them.
    const float y = 2.0f + 5.0f * static_cast<float>(i);
    const float l = static_cast<float>(left), r = static_cast<float>(right) + 1;
    Fill(art::Box(l, y, l + 3, y + 3), bullets[i]);
    Fill(art::Box(l + 4, y + 0.5f, r, y + 2.5f), 0x64748B);
  }
}

Icon IconPainter::Finish() const {
  Icon icon;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t p = canvas_.At(x, y);
      icon.pixels[static_cast<std::size_t>(y * kSize + x)] = p == kClear ? 0u : 0xFF000000u | p;
    }
  }
  return icon;
}

}  // namespace vkn::icons
