// Filled and outlined shapes: FillRect, Rectangle, InvertRect, DrawEdge and DrawFocusRect.
#include <utility>

#include "platform/gdi_raster.h"

namespace gdi {

namespace {

using detail::Area;

// Takes edges, not sizes, with right and bottom excluded. They are 64-bit so that the differences
// cannot overflow for 32-bit rectangles; an empty or reversed rectangle is rejected by the
// clipping and paints nothing.
void Paint(HDC dc, Bitmap* b, long long l, long long t, long long r, long long bottom,
           const Brush* brush, std::uint32_t rop) {
  Area a;
  if (detail::ClipToBitmap(b, l, t, r - l, bottom - t, &a)) detail::PaintArea(dc, b, a, brush, rop);
}

// One ring of an edge: top and left first, so bottom and right own the far corners.
void EdgeRing(Bitmap* b, const RECT& r, unsigned flags, COLORREF topLeft, COLORREF bottomRight) {
  const std::uint32_t tl = detail::DevicePixel(b, topLeft);
  const std::uint32_t br = detail::DevicePixel(b, bottomRight);
  // Widened before subtracting, because the distance between two extreme 32-bit edges does not fit
  // in 32 bits.
  const long long w = static_cast<long long>(r.right) - r.left;
  const long long h = static_cast<long long>(r.bottom) - r.top;
  if (flags & BF_TOP) detail::FillSolid(b, r.left, r.top, w, 1, tl);
  if (flags & BF_LEFT) detail::FillSolid(b, r.left, r.top, 1, h, tl);
  if (flags & BF_BOTTOM) detail::FillSolid(b, r.left, r.bottom - 1LL, w, 1, br);
  if (flags & BF_RIGHT) detail::FillSolid(b, r.right - 1LL, r.top, 1, h, br);
}

// Moves only the sides named in flags, so the next ring or the middle fill reaches right up to a
// side that has no border.
void Shrink(RECT* r, unsigned flags) {
  if (flags & BF_LEFT) ++r->left;
  if (flags & BF_TOP) ++r->top;
  if (flags & BF_RIGHT) --r->right;
  if (flags & BF_BOTTOM) --r->bottom;
}

// Colours of a ring by its border bits: raised or sunken, outer or inner.
bool RingColours(unsigned edge, bool outer, COLORREF* tl, COLORREF* br) {
  const unsigned raised = outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER;
  const unsigned sunken = outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER;
  const int light = outer ? COLOR_3DLIGHT : COLOR_3DHILIGHT;
  const int dark = outer ? COLOR_3DDKSHADOW : COLOR_3DSHADOW;
  // Raised is tested first and wins if both bits are set for the same ring. When neither is set,
  // tl and br keep their old values and the ring takes up no space.
  if (edge & raised) {
    *tl = GetSysColor(light);
    *br = GetSysColor(dark);
    return true;
  }
  if (edge & sunken) {
    *tl = GetSysColor(outer ? COLOR_3DSHADOW : COLOR_3DDKSHADOW);
    *br = GetSysColor(outer ? COLOR_3DHILIGHT : COLOR_3DLIGHT);
    return true;
  }
  return false;
}

void InvertPixel(Bitmap* b, long long x, long long y) {
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return;
  std::uint32_t& p = detail::Row(b, static_cast<int>(y))[x];
  // Flipping only the bits of the format keeps a monochrome pixel at 0 or 1, and makes a second
  // inversion restore the first.
  p = ~p & detail::FormatMask(b);
}

// Inverts the pixels of a horizontal or vertical run that fall on the even checkerboard squares.
void InvertDots(Bitmap* b, long long x, long long y, long long length, bool horizontal) {
  Area a;
  if (!detail::ClipToBitmap(b, x, y, horizontal ? length : 1, horizontal ? 1 : length, &a)) return;
  const int n = horizontal ? a.w : a.h;
  for (int k = 0; k < n; ++k) {
    const int px = horizontal ? a.x + k : a.x, py = horizontal ? a.y : a.y + k;
    // The parity comes from bitmap coordinates, not from the start of the run, so clipping does
    // not shift the dots and the four sides of a frame share one checkerboard.
    if (((px + py) & 1) == 0) InvertPixel(b, px, py);
  }
}

}  // namespace

// Returns 1 for valid arguments even if the rectangle is empty or lies wholly outside the bitmap.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Bitmap* b = detail::Target(dc);
  if (b == nullptr || rect == nullptr || brush == nullptr) return 0;
  Paint(dc, b, rect->left, rect->top, rect->right, rect->bottom, brush, PATCOPY);
  return 1;
}

bool InvertRect(HDC dc, const RECT* rect) {
  Bitmap* b = detail::Target(dc);
  if (b == nullptr || rect == nullptr) return false;
  // Inverting the destination uses no pattern, so no brush is passed.
  Paint(dc, b, rect->left, rect->top, rect->right, rect->bottom, nullptr, DSTINVERT);
  return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Bitmap* b = detail::Target(dc);
  if (b == nullptr) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Pen* pen = dc->pen;
  const long long l = left, t = top, r = right, bt = bottom;
  if (pen == nullptr || pen->style == PS_NULL) {
    // Without a pen the fill covers one pixel less on the right and at the bottom.
    Paint(dc, b, l, t, r - 1, bt - 1, dc->brush, PATCOPY);
    return true;
  }
  // With a pen, a rectangle of zero width or height draws nothing.
  if (r == l || bt == t) return true;
  // A rectangle one pixel thick is a single stroke. StrokeLine leaves out its end point, so
  // passing right or bottom itself covers the last pixel.
  if (r - l == 1 || bt - t == 1) {
    detail::StrokeLine(dc, b, pen, left, top, r - l == 1 ? left : right, r - l == 1 ? bottom : top,
                       0);
    return true;
  }
  const int w = pen->width < 1 ? 1 : pen->width;
  // The fill starts inside the outline. If the pen is wider than half the rectangle, the size
  // passed here is zero or negative and nothing is filled.
  Paint(dc, b, l + w, t + w, r - w, bt - w, dc->brush, PATCOPY);
  // Wide pens grow inwards, ring by ring, so the outline stays inside the rectangle.
  for (int k = 0; k < w && l + 2 * k < r && t + 2 * k < bt; ++k) {
    // Corners of ring k, all inclusive. A 10 x 10 rectangle at 0 with a pen of width 2 gets rings
    // from 0 to 9 and 1 to 8, and its fill covers 2 to 7.
    const int x0 = left + k, y0 = top + k, x1 = right - 1 - k, y1 = bottom - 1 - k;
    Pen thin = *pen;
    thin.width = 1;
    // The innermost ring can shrink to a line or a single pixel, as ring 1 of a 3 x 3 rectangle
    // does. One stroke, its end moved on by one, draws it without passing over the same pixels
    // twice.
    if (x0 == x1 || y0 == y1) {
      detail::StrokeLine(dc, b, &thin, x0, y0, x0 == x1 ? x0 : x1 + 1, x0 == x1 ? y1 + 1 : y0, 0);
      continue;
    }
    // Each side stops short of its last corner, which the next side draws as its first pixel, so
    // no corner is drawn twice. The phase is handed on so that a dotted pen keeps its rhythm round
    // the corners.
    long long phase = detail::StrokeLine(dc, b, &thin, x0, y0, x1, y0, 0);
    phase = detail::StrokeLine(dc, b, &thin, x1, y0, x1, y1, phase);
    phase = detail::StrokeLine(dc, b, &thin, x1, y1, x0, y1, phase);
    detail::StrokeLine(dc, b, &thin, x0, y1, x0, y0, phase);
  }
  return true;
}

bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags) {
  Bitmap* b = detail::Target(dc);
  if (b == nullptr || rect == nullptr) return false;
  // The rings are worked out on a copy; the caller's rectangle changes only if BF_ADJUST is set.
  RECT r = *rect;
  COLORREF tl = 0, br = 0;
  // The outer ring comes first, and shrinking after it places the inner ring directly inside. The
  // middle then fills what both rings have left.
  if (RingColours(edge, true, &tl, &br)) {
    EdgeRing(b, r, flags, tl, br);
    Shrink(&r, flags);
  }
  if (RingColours(edge, false, &tl, &br)) {
    EdgeRing(b, r, flags, tl, br);
    Shrink(&r, flags);
  }
  if (flags & BF_MIDDLE) {
    detail::FillSolid(b, r.left, r.top, static_cast<long long>(r.right) - r.left,
                      static_cast<long long>(r.bottom) - r.top,
                      detail::DevicePixel(b, GetSysColor(COLOR_3DFACE)));
  }
  if (flags & BF_ADJUST) *rect = r;
  return true;
}

bool DrawFocusRect(HDC dc, const RECT* rect) {
  Bitmap* b = detail::Target(dc);
  if (b == nullptr || rect == nullptr) return false;
  const long long l = rect->left, t = rect->top, r = rect->right, bt = rect->bottom;
  if (r <= l || bt <= t) return true;
  // Every frame pixel is inverted exactly once, so a second call restores the picture.
  InvertDots(b, l, t, r - l, true);
  // A frame one row high has the same top and bottom row, and inverting it twice would erase it.
  if (bt - t > 1) InvertDots(b, l, bt - 1, r - l, true);
  // The side columns leave out the first and last rows, already covered by the horizontal runs: a
  // frame 4 rows high has sides of 2 pixels. A frame one pixel wide gets a single column for the
  // same reason.
  if (bt - t > 2) {
    InvertDots(b, l, t + 1, bt - t - 2, false);
    if (r - l > 1) InvertDots(b, r - 1, t + 1, bt - t - 2, false);
  }
  return true;
}

}  // namespace gdi
