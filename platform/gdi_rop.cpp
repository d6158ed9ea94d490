// Raster operations applied a row at a time, and clipping to a bitmap.
#include <algorithm>
#include <cstring>

#include "platform/gdi_raster.h"

namespace gdi::detail {

namespace {

// Any ternary operation: the index bit (P << 2 | S << 1 | D) of the code gives the result bit.
std::uint32_t Ternary(std::uint32_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // Bit k of the index stands for one combination of P, S and D, and each set bit adds the
  // positions where the three inputs show that combination, 32 at a time. Index 0xCC has bits 2,
  // 3, 6 and 7 set, the four with S = 1, so the result is s.
  std::uint32_t r = 0;
  for (int k = 0; k < 8; ++k) {
    if ((index >> k) & 1) r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return r;
}

}  // namespace

void ApplyRopRow(std::uint32_t rop, std::uint32_t* d, const std::uint32_t* s,
                 const std::uint32_t* p, int n, std::uint32_t mask) {
  switch (rop) {
    case SRCCOPY:
      // A plain copy may get overlapping rows, hence memmove.
      if (d != s) std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(*d));
      return;
    case SRCPAINT:
      for (int i = 0; i < n; ++i) d[i] |= s[i];
      return;
    case SRCAND:
      for (int i = 0; i < n; ++i) d[i] &= s[i];
      return;
    case SRCINVERT:
      for (int i = 0; i < n; ++i) d[i] ^= s[i];
      return;
    case NOTSRCCOPY:
      // Inverting sets the bits above the pixel format, so the mask must clear them; and, or and
      // xor of values already inside the mask need no such step.
      for (int i = 0; i < n; ++i) d[i] = ~s[i] & mask;
      return;
    case DSTINVERT:
      for (int i = 0; i < n; ++i) d[i] = ~d[i] & mask;
      return;
    case PATCOPY:
      if (d != p) std::memmove(d, p, static_cast<std::size_t>(n) * sizeof(*d));
      return;
    case PATINVERT:
      for (int i = 0; i < n; ++i) d[i] ^= p[i];
      return;
    case BLACKNESS:
      std::fill(d, d + n, 0u);
      return;
    case WHITENESS:
      std::fill(d, d + n, mask);
      return;
    default:
      break;
  }
  const std::uint32_t index = RopIndex(rop);
  for (int i = 0; i < n; ++i) {
    // An operand passed as null reads as 0, which cannot change the result when the operation
    // ignores it.
    d[i] = Ternary(index, p ? p[i] : 0, s ? s[i] : 0, d[i]) & mask;
  }
}

// With x = -3 and w = 10 on a bitmap 5 pixels wide, the span becomes 0 to 5. Out is not written
// when nothing is left.
bool ClipToBitmap(const Bitmap* b, long long x, long long y, long long w, long long h, Area* out) {
  long long x0 = std::max(x, 0LL), y0 = std::max(y, 0LL);
  long long x1 = std::min(x + w, static_cast<long long>(b->width));
  long long y1 = std::min(y + h, static_cast<long long>(b->height));
  if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) return false;
  *out = Area{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
              static_cast<int>(y1 - y0)};
  return true;
}

// The pixel is stored as given, without a mask, so it must already be in the bitmap's format, as
// DevicePixel returns it.
void FillSolid(Bitmap* b, long long x, long long y, long long w, long long h, std::uint32_t pixel) {
  Area a;
  if (!ClipToBitmap(b, x, y, w, h, &a)) return;
  for (int row = a.y; row < a.y + a.h; ++row) {
    std::uint32_t* d = Row(b, row) + a.x;
    std::fill(d, d + a.w, pixel);
  }
}

}  // namespace gdi::detail
