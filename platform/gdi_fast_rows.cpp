// Fast paths of the raster layer: the transfers and fills that map drawing repeats thousands of
// times per frame (a masked sprite is an AND of the mono mask and an OR of the picture) run as
// one loop per row that the compiler vectorises, with the operation and the format conversion
// chosen once per call instead of once per row. Every result is the generic loop's, bit for bit.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/gdi_raster.h"

// The entry points come in a plain and a wider-vector build, one of them chosen when the library
// is loaded: rows of sprites are short, so the count of instructions, not memory, bounds them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define VKN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VKN_VECTOR_CLONES
#endif

namespace gdi::detail {

namespace {

// Source pixel to destination format, one kind per conversion.
struct AsIs {
  std::uint32_t operator()(std::uint32_t s) const { return s; }
};
struct ToMono {
  std::uint32_t key;
  std::uint32_t operator()(std::uint32_t s) const { return (s & kColourMask) == key ? 1u : 0u; }
};
struct ToColour {
  std::uint32_t zero, one;
  std::uint32_t operator()(std::uint32_t s) const { return (s & 1) ? one : zero; }
};
struct MonoBit {
  std::uint32_t operator()(std::uint32_t s) const { return s & 1; }
};

// The operations as ApplyRopRow does them: no mask, the inputs are already in format.
struct Copy {
  std::uint32_t operator()(std::uint32_t, std::uint32_t s) const { return s; }
};
struct And {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d & s; }
};
struct Or {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d | s; }
};
struct Xor {
  std::uint32_t operator()(std::uint32_t d, std::uint32_t s) const { return d ^ s; }
};

// Row starts and strides taken once: as far as the compiler knows, stores through the rows could
// change the bitmaps' own fields, which it would then read again for every row.
template <class Pixel>
struct Rows {
  Pixel* first;
  std::size_t stride;
  Pixel* operator[](std::size_t j) const { return first + j * stride; }
};
Rows<std::uint32_t> RowsOf(Bitmap* b, int x, int y) {
  return {Row(b, y) + x, static_cast<std::size_t>(b->width)};
}
Rows<const std::uint32_t> RowsOf(const Bitmap* b, int x, int y) {
  return {Row(b, y) + x, static_cast<std::size_t>(b->width)};
}

// Restrict on parameters, where the compiler heeds it: no overlap checks before each short row.
template <class Convert, class Op>
void BlitRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, std::size_t n,
             Convert convert, Op op) {
  for (std::size_t i = 0; i < n; ++i) d[i] = op(d[i], convert(s[i]));
}

template <class Convert, class Op>
void BlitRows(Bitmap* db, const Bitmap* sb, const Area& a, int sx, int sy, Convert convert, Op op) {
  const std::size_t n = static_cast<std::size_t>(a.w);
  const auto d = RowsOf(db, a.x, a.y);
  const auto s = RowsOf(sb, sx, sy);
  for (std::size_t j = 0; j < static_cast<std::size_t>(a.h); ++j)
    BlitRow(d[j], s[j], n, convert, op);
}

template <class Convert>
bool BlitWith(std::uint32_t rop, Bitmap* db, const Bitmap* sb, const Area& a, int sx, int sy,
              Convert convert) {
  switch (rop) {
    case SRCCOPY:
      BlitRows(db, sb, a, sx, sy, convert, Copy{});
      return true;
    case SRCAND:
      BlitRows(db, sb, a, sx, sy, convert, And{});
      return true;
    case SRCPAINT:
      BlitRows(db, sb, a, sx, sy, convert, Or{});
      return true;
    case SRCINVERT:
      BlitRows(db, sb, a, sx, sy, convert, Xor{});
      return true;
    default:
      return false;
  }
}

template <class Op>
void PaintRows(Bitmap* b, const Area& a, Op op) {
  const std::size_t n = static_cast<std::size_t>(a.w);
  const auto d = RowsOf(b, a.x, a.y);
  for (std::size_t j = 0; j < static_cast<std::size_t>(a.h); ++j) {
    std::uint32_t* __restrict row = d[j];
    for (std::size_t i = 0; i < n; ++i) row[i] = op(row[i]);
  }
}

// A sprite-sized area is a few cache lines on each of many rows, too short for the processor to
// see a stream in: its rows are asked for at once, so that their misses overlap.
void PrefetchRows(const Bitmap* b, const Area& a) {
  constexpr int kLine = 64 / sizeof(std::uint32_t);
  if (a.w > 4 * kLine) return;
  const auto d = RowsOf(b, a.x, a.y);
  for (std::size_t j = 0; j < static_cast<std::size_t>(a.h); ++j) {
    for (int x = 0; x < a.w; x += kLine) __builtin_prefetch(d[j] + x, 1);
    __builtin_prefetch(d[j] + a.w - 1, 1);
  }
}

// Sprite rows are short: fixed-size moves the compiler inlines cost less than a call to memcpy.
void CopyShortRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) __builtin_memcpy(d + i, s + i, 8 * sizeof(*d));
  for (; i < n; ++i) d[i] = s[i];
}

// d = (d & (m ? one : zero)) | s, with flip = zero ^ one. A row the mask leaves wholly opaque,
// ANDed with black, is the image's row: a plain copy, which need not wait for d to be read.
void MaskedRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict m,
               const std::uint32_t* __restrict s, std::size_t n, std::uint32_t zero,
               std::uint32_t flip) {
  std::uint32_t transparent = 0;
  for (std::size_t i = 0; i < n; ++i) transparent |= m[i];
  if ((transparent & 1) == 0 && zero == 0) {
    CopyShortRow(d, s, n);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) d[i] = (d[i] & (zero ^ (flip & (0u - (m[i] & 1))))) | s[i];
}

}  // namespace

VKN_VECTOR_CLONES bool BlitFast(const SourceFormat& f, std::uint32_t rop, Bitmap* db,
                                const Bitmap* sb, const Area& a, int sx, int sy) {
  if (sb == db) return false;
  switch (f.conversion) {
    case Conversion::None:
      return BlitWith(rop, db, sb, a, sx, sy, AsIs{});
    case Conversion::ColourToMono:
      return BlitWith(rop, db, sb, a, sx, sy, ToMono{f.sourceBk});
    case Conversion::MonoToColour:
      return BlitWith(rop, db, sb, a, sx, sy, ToColour{f.zero, f.one});
    case Conversion::MonoToMono:
      return BlitWith(rop, db, sb, a, sx, sy, MonoBit{});
  }
  return false;
}

VKN_VECTOR_CLONES void BlitMaskedFast(Bitmap* db, const Bitmap* image, const Bitmap* mask,
                                      const Area& a, int sx, int sy, std::uint32_t zero,
                                      std::uint32_t one) {
  const std::size_t n = static_cast<std::size_t>(a.w);
  PrefetchRows(db, a);
  const auto d = RowsOf(db, a.x, a.y);
  const auto m = RowsOf(mask, sx, sy);
  const auto s = RowsOf(image, sx, sy);
  for (std::size_t j = 0; j < static_cast<std::size_t>(a.h); ++j) {
    MaskedRow(d[j], m[j], s[j], n, zero, zero ^ one);
  }
}

VKN_VECTOR_CLONES bool PaintFast(Bitmap* b, const Area& a, const Brush* brush, std::uint32_t rop) {
  const std::uint32_t mask = FormatMask(b);
  switch (rop) {
    case DSTINVERT:
      PaintRows(b, a, [mask](std::uint32_t d) { return ~d & mask; });
      return true;
    case BLACKNESS:
      PaintRows(b, a, [](std::uint32_t) { return 0u; });
      return true;
    case WHITENESS:
      PaintRows(b, a, [mask](std::uint32_t) { return mask; });
      return true;
    default:
      break;
  }
  // Hatched brushes vary along the row; the null brush paints nothing.
  if (brush == nullptr || brush->style != BS_SOLID) return false;
  const std::uint32_t p = DevicePixel(b, brush->color);
  switch (rop) {
    case PATCOPY:
      PaintRows(b, a, [p](std::uint32_t) { return p; });
      return true;
    case PATINVERT:
      PaintRows(b, a, [p](std::uint32_t d) { return d ^ p; });
      return true;
    default:
      return false;
  }
}

}  // namespace gdi::detail
