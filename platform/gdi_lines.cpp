// Pen strokes, the current position and single pixels.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi_raster.h"

namespace gdi {

namespace detail {

namespace {

long long Sign(long long v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

void Plot(Bitmap* b, long long x, long long y, int width, std::uint32_t pixel) {
  // A single pixel is tested against the bitmap here, while wider pens leave clipping to
  // FillSolid.
  if (width == 1) {
    if (x >= 0 && y >= 0 && x < b->width && y < b->height) Row(b, static_cast<int>(y))[x] = pixel;
    return;
  }
  // The pen is a square around the point. Width 3 covers x - 1 to x + 1; width 4 has no exact
  // centre and covers x - 1 to x + 2.
  const int half = (width - 1) / 2;
  FillSolid(b, x - half, y - half, width, width, pixel);
}

}  // namespace

// The end point is not drawn. The result is the phase for a following segment, so a dotted pattern
// can run on through joined lines; it advances by the full length even when nothing is visible.
long long StrokeLine(const DC* dc, Bitmap* b, const Pen* pen, int x0, int y0, int x1, int y1,
                     long long phase) {
  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  const long long steps = std::max(adx, ady);
  if (pen == nullptr || pen->style == PS_NULL || steps == 0) return phase + steps;
  const std::uint32_t ink = DevicePixel(b, pen->color);
  const std::uint32_t gap = DevicePixel(b, dc->bkColor);
  const bool dotted = pen->style == PS_DOT, opaqueGaps = dc->bkMode == OPAQUE;
  const int width = std::max(1, pen->width);
  const bool xMajor = adx >= ady;
  const long long major0 = xMajor ? x0 : y0, majorStep = xMajor ? Sign(dx) : Sign(dy);
  const long long minor0 = xMajor ? y0 : x0, minorStep = xMajor ? Sign(dy) : Sign(dx);
  const long long minorDelta = xMajor ? ady : adx;
  if (minorDelta == 0 && width == 1 && !dotted) {
    // A solid hairline along an axis is a run of pixels: filled at once, clipped by the fill.
    const long long first = majorStep > 0 ? major0 : major0 - steps + 1;
    // Going left from 10 with 4 steps, first is 10 - 4 + 1 = 7, so the run covers 7 to 10 and
    // leaves the end point 6 out.
    if (xMajor) {
      FillSolid(b, first, minor0, steps, 1, ink);
    } else {
      FillSolid(b, minor0, first, 1, steps, ink);
    }
    return phase + steps;
  }
  const long long majorLimit = xMajor ? b->width : b->height;
  // Only steps whose major coordinate can touch the bitmap (pen width included) are visited.
  const long long reach = width;
  long long kLo = 0, kHi = steps;
  // With a limit of 100, width 1, a start at -50 and 1000 steps forward, k runs from 49 to 150,
  // which is -1 to 100 on the axis. A line wholly outside leaves kLo >= kHi and the loop does not
  // run.
  if (majorStep > 0) {
    kLo = std::max(kLo, -reach - major0);
    kHi = std::min(kHi, majorLimit + reach - major0);
  } else {
    kLo = std::max(kLo, major0 - majorLimit - reach);
    kHi = std::min(kHi, major0 + reach + 1);
  }
  for (long long k = kLo; k < kHi; ++k) {
    // Dots and gaps alternate with every step. The parity uses k from the true start of the line,
    // so clipping does not shift the pattern.
    const bool on = !dotted || ((phase + k) & 1) == 0;
    if (!on && !opaqueGaps) continue;
    // Midpoint rounding of the minor coordinate, exact in integers.
    const __int128 scaled = (static_cast<__int128>(2 * k) * minorDelta + steps) / (2 * steps);
    // For dx = 4 and dy = 2, the offsets at k = 0 to 3 are 0, 1, 1, 2. The product can exceed 64
    // bits for extreme coordinates, hence the wider type above.
    const long long minor = minor0 + minorStep * static_cast<long long>(scaled);
    const long long major = major0 + majorStep * k;
    Plot(b, xMajor ? major : minor, xMajor ? minor : major, width, on ? ink : gap);
  }
  return phase + steps;
}

}  // namespace detail

bool MoveToEx(HDC dc, int x, int y, POINT* previous) {
  if (!detail::IsDC(dc)) return false;
  if (previous) *previous = dc->penPos;
  dc->penPos = POINT{x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!detail::IsDC(dc)) return false;
  Bitmap* b = detail::Target(dc);
  // Each call starts its dot pattern afresh at phase 0. The position below moves even when there
  // is no bitmap to draw on.
  if (b != nullptr) detail::StrokeLine(dc, b, dc->pen, dc->penPos.x, dc->penPos.y, x, y, 0);
  dc->penPos = POINT{x, y};
  return b != nullptr;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  Bitmap* b = detail::Target(dc);
  if (b == nullptr || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  const std::uint32_t p = detail::DevicePixel(b, color);
  detail::Row(b, y)[x] = p;
  // The returned colour is read back from the stored pixel, so it can differ from the requested
  // one on a monochrome bitmap.
  return detail::PixelColour(b, p);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  const Bitmap* b = detail::Target(dc);
  if (b == nullptr || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  return detail::PixelColour(b, detail::Row(b, y)[x]);
}

}  // namespace gdi
