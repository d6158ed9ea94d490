// Internal helpers shared by the software GDI sources: pixel formats, raster-operation rows,
// clipping and brush patterns. Not part of the public interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace gdi::detail {

constexpr std::uint32_t kColourMask = 0x00FFFFFF;
constexpr std::uint32_t kMonoMask = 1;

// A bitmap that can be drawn on or read from: a known format and enough pixels for its size.
inline bool Drawable(const Bitmap* b) {
  return b != nullptr && b->kind == ObjectKind::Bitmap && b->width > 0 && b->height > 0 &&
         (b->bitsPerPixel == 32 || b->bitsPerPixel == 1) &&
         b->pixels.size() >=
             static_cast<std::size_t>(b->width) * static_cast<std::size_t>(b->height);
}

inline bool IsDC(const DC* dc) {
  return dc != nullptr && dc->kind == ObjectKind::DC;
}

// The drawable bitmap of a DC, or nullptr when the DC cannot be drawn on.
inline Bitmap* Target(HDC dc) {
  return IsDC(dc) && Drawable(dc->bitmap) ? dc->bitmap : nullptr;
}

inline bool IsMono(const Bitmap* b) {
  return b->bitsPerPixel == 1;
}
inline std::uint32_t FormatMask(const Bitmap* b) {
  return IsMono(b) ? kMonoMask : kColourMask;
}
inline std::uint32_t* Row(Bitmap* b, int y) {
  return b->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width);
}
inline const std::uint32_t* Row(const Bitmap* b, int y) {
  return b->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width);
}

inline int Luminance(COLORREF c) {
  return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
}
// A colour as stored in bitmap b: a pixel word for colour, 0 or 1 (white-ish) for monochrome.
inline std::uint32_t DevicePixel(const Bitmap* b, COLORREF c) {
  if (IsMono(b)) return Luminance(c) >= 128 ? 1u : 0u;
  return ColorToPixel(c) & kColourMask;
}
inline COLORREF PixelColour(const Bitmap* b, std::uint32_t p) {
  if (IsMono(b)) return (p & 1) ? 0xFFFFFFu : 0u;
  return PixelToColor(p & kColourMask);
}

inline std::uint32_t RopIndex(std::uint32_t rop) {
  return (rop >> 16) & 0xFF;
}
inline bool RopUsesSource(std::uint32_t rop) {
  std::uint32_t i = RopIndex(rop);
  return (((i >> 2) ^ i) & 0x33) != 0;
}
inline bool RopUsesPattern(std::uint32_t rop) {
  std::uint32_t i = RopIndex(rop);
  return (((i >> 4) ^ i) & 0x0F) != 0;
}

// d[i] = rop(P = p[i], S = s[i], D = d[i]) for n pixels, results limited to mask. p and s may be
// null when the operation does not use them.
void ApplyRopRow(std::uint32_t rop, std::uint32_t* d, const std::uint32_t* s,
                 const std::uint32_t* p, int n, std::uint32_t mask);

// An area in bitmap coordinates, already inside the bitmap.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

enum class Conversion { None, ColourToMono, MonoToColour, MonoToMono };

// How source pixels become destination pixels before the raster operation.
struct SourceFormat {
  Conversion conversion = Conversion::None;
  std::uint32_t sourceBk = 0;  // colour -> mono: this source pixel becomes 1, all others 0
  std::uint32_t zero = 0;      // mono -> colour: 0 becomes the destination's text colour
  std::uint32_t one = 0;       // and 1 its background colour
};
SourceFormat FormatOf(const DC* dst, const Bitmap* db, const DC* src, const Bitmap* sb);

// Whole-area block transfers for the operations drawing uses most (source copy, and, or, xor,
// in every format pair), one pass over each row with no scratch buffer; the same bits as the
// row-by-row raster operation. Source and destination must be different bitmaps, the area
// (sx, sy, a.w, a.h) inside the source. False when the operation has no fast path.
bool BlitFast(const SourceFormat& f, std::uint32_t rop, Bitmap* db, const Bitmap* sb,
              const Area& a, int sx, int sy);

// The masked pair of MaskedBitBlt on an area already clipped to all three bitmaps:
// d = (d & (m ? one : zero)) | image.
void BlitMaskedFast(Bitmap* db, const Bitmap* image, const Bitmap* mask, const Area& a, int sx,
                    int sy, std::uint32_t zero, std::uint32_t one);

// The same for area fills without a source: solid-brush pattern copy and inversion,
// destination inversion, black and white. False when the operation or brush has no fast path.
bool PaintFast(Bitmap* b, const Area& a, const Brush* brush, std::uint32_t rop);
// Clips (x, y, w, h) to the bitmap; false when nothing is left.
bool ClipToBitmap(const Bitmap* b, long long x, long long y, long long w, long long h, Area* out);

// Whether pixel (x, y) of the bitmap lies on a line of the 8 x 8 hatch pattern.
bool HatchOn(int hatch, int x, int y);

// Applies a raster operation to spans of one width and left edge of a bitmap, row by row, with
// the DC's brush pattern where the operation uses one. Hatch gaps take the DC's background
// colour, or are left alone in transparent mode.
class RopPainter {
 public:
  RopPainter(const DC* dc, Bitmap* b, const Brush* brush, std::uint32_t rop, int x, int w);
  // False when the operation needs a pattern and there is no brush to give one.
  bool CanPaint() const { return canPaint_; }
  // Paints row y; src holds w pixels already in the bitmap's format (null if unused).
  void Paint(int y, const std::uint32_t* src);

 private:
  Bitmap* b_;
  std::uint32_t rop_, mask_;
  int x_, w_;
  bool canPaint_ = true, usesPattern_, hatched_ = false, transparent_ = false;
  int hatch_ = 0;
  std::uint32_t fg_ = 0, gap_ = 0;
  std::vector<std::uint32_t> pattern_, kept_;
};

// Paints an area (inside the bitmap) with a brush and a pattern/destination raster operation.
void PaintArea(const DC* dc, Bitmap* b, const Area& area, const Brush* brush, std::uint32_t rop);

// Fills the clipped rectangle (x, y, w, h) with one device pixel value.
void FillSolid(Bitmap* b, long long x, long long y, long long w, long long h, std::uint32_t pixel);

// Draws a pen stroke from (x0, y0) towards (x1, y1), the end point excluded. phase counts the
// pixels of the path drawn so far (dotted pens alternate on it); the updated count is returned.
long long StrokeLine(const DC* dc, Bitmap* b, const Pen* pen, int x0, int y0, int x1, int y1,
                     long long phase);

}  // namespace gdi::detail
