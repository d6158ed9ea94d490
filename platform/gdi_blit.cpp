// Block transfers: BitBlt and StretchBlt with the colour <-> monochrome conversion rules, PatBlt.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi_raster.h"

namespace gdi {

namespace detail {

// Whichever side is monochrome decides which DC supplies the colours: the destination's text and
// background colours when bits are expanded, the source's background colour when colours are
// reduced to bits. With two colour bitmaps no branch runs and the struct keeps its initial values.
// The result holds for one transfer, since the DC colours are read here and not again for each
// row.
SourceFormat FormatOf(const DC* dst, const Bitmap* db, const DC* src, const Bitmap* sb) {
  SourceFormat f;
  const bool srcMono = IsMono(sb), dstMono = IsMono(db);
  if (srcMono && dstMono) {
    f.conversion = Conversion::MonoToMono;
  } else if (srcMono) {
    f.conversion = Conversion::MonoToColour;
    // A 0 bit takes the text colour and a 1 bit the background colour, both of the destination DC.
    f.zero = ColorToPixel(dst->textColor) & kColourMask;
    f.one = ColorToPixel(dst->bkColor) & kColourMask;
  } else if (dstMono) {
    f.conversion = Conversion::ColourToMono;
    // ReadRow masks each source pixel the same way before comparing, so the key must carry no bits
    // outside kColourMask or nothing would match.
    f.sourceBk = ColorToPixel(src->bkColor) & kColourMask;
  }
  return f;
}

}  // namespace detail

namespace {

using detail::Area;
using detail::Conversion;
using detail::Row;
using detail::SourceFormat;

// Reads n source pixels (column col(i) of row) into out, in the destination's format.
template <typename Column>
void ReadRow(const SourceFormat& f, const std::uint32_t* row, int n, Column col,
             std::uint32_t* out) {
  // Locals, not f's members: out could alias them as far as the compiler knows.
  const std::uint32_t key = f.sourceBk, zero = f.zero, one = f.one;
  // The switch stands outside the loops, so the conversion is chosen once per row and not once per
  // pixel.
  switch (f.conversion) {
    case Conversion::None:
      for (int i = 0; i < n; ++i) out[i] = row[col(i)];
      return;
    case Conversion::ColourToMono:
      for (int i = 0; i < n; ++i) out[i] = (row[col(i)] & detail::kColourMask) == key ? 1u : 0u;
      return;
    case Conversion::MonoToColour:
      for (int i = 0; i < n; ++i) out[i] = (row[col(i)] & 1) ? one : zero;
      return;
    case Conversion::MonoToMono:
      for (int i = 0; i < n; ++i) out[i] = row[col(i)] & 1;
      return;
  }
}

// Clips one axis of a same-size transfer to both bitmaps.
bool ClipAxis(long long* d, long long* s, long long* n, long long dstSize, long long srcSize) {
  // Both coordinates advance by the same cut, which keeps each destination pixel paired with its
  // source pixel. With d = -3, s = 2, n = 10 and sizes 100 and 10, cut is 3, giving d = 0, s = 5
  // and n = min(7, 100, 5) = 5.
  const long long cut = std::max({0LL, -*d, -*s});
  *d += cut;
  *s += cut;
  *n = std::min({*n - cut, dstSize - *d, srcSize - *s});
  // A length of zero or less means that the ranges do not meet. The coordinates have already been
  // moved by then, so callers must stop on false.
  return *n > 0;
}

// Nearest-neighbour mapping of one stretched axis: the destination pixels inside the destination
// bitmap whose source pixel lies inside the source bitmap, with those source coordinates.
bool MapAxis(long long d, long long n, long long dstSize, long long s, long long sn,
             long long srcSize, int* first, std::vector<int>* sources) {
  // The steps lo to hi - 1 are counted from d and are those that land inside the destination
  // bitmap.
  const long long lo = std::max(0LL, -d), hi = std::min(n, dstSize - d);
  sources->clear();
  for (long long i = lo; i < hi; ++i) {
    // i is not negative, so the division rounds down. Stretching 2 source pixels over 5 gives
    // offsets 0, 0, 0, 1, 1.
    const long long from = s + i * sn / n;
    // The source coordinate never decreases as i grows, so misses before the bitmap are skipped
    // and the first one past its end finishes the loop. The accepted pixels are therefore
    // contiguous: destination pixel first + k reads sources[k].
    if (from < 0) continue;
    if (from >= srcSize) break;
    if (sources->empty()) *first = static_cast<int>(d + i);
    sources->push_back(static_cast<int>(from));
  }
  return !sources->empty();
}

// Scratch row: on the stack for sprite-sized widths, which are drawn many times per frame.
class RowBuffer {
 public:
  // Up to kInline pixels heap_ stays empty, and data() relies on that to choose the storage. The
  // inline array is not initialised, so a row must be written before it is read.
  explicit RowBuffer(int n) {
    if (n > kInline) heap_.resize(static_cast<std::size_t>(n));
  }
  std::uint32_t* data() { return heap_.empty() ? inline_ : heap_.data(); }

 private:
  static constexpr int kInline = 256;
  std::uint32_t inline_[kInline];
  std::vector<std::uint32_t> heap_;
};

void CopyRows(Bitmap* db, const Bitmap* sb, const Area& a, int sx, int sy) {
  const std::size_t bytes = static_cast<std::size_t>(a.w) * sizeof(std::uint32_t);
  const bool upward = sb == db && a.y > sy;  // overlapping copy within one bitmap
  for (int k = 0; k < a.h; ++k) {
    const int j = upward ? a.h - 1 - k : k;
    // memmove copes with overlap inside a row, and the row order copes with overlap between rows.
    // Copying 4 rows from y = 3 to y = 5 downwards would overwrite row 5 before it is read as the
    // source of row 7.
    std::memmove(Row(db, a.y + j) + a.x, Row(sb, sy + j) + sx, bytes);
  }
}

}  // namespace

bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop) {
  Bitmap* b = detail::Target(dc);
  // An operation that needs a source cannot be done with a brush alone and is refused. An area
  // clipped away completely still counts as success.
  if (b == nullptr || detail::RopUsesSource(rop)) return false;
  Area a;
  if (detail::ClipToBitmap(b, x, y, width, height, &a)) detail::PaintArea(dc, b, a, dc->brush, rop);
  return true;
}

bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            std::uint32_t rop) {
  Bitmap* db = detail::Target(dst);
  if (db == nullptr) return false;
  // This comes before the source is looked at, so src is not examined for operations that ignore
  // it.
  if (!detail::RopUsesSource(rop)) return PatBlt(dst, x, y, width, height, rop);
  const Bitmap* sb = detail::Target(src);
  if (sb == nullptr) return false;
  // The clipping negates and adds coordinates, which could overflow int near its limits.
  long long dx = x, dy = y, sx = srcX, sy = srcY, w = width, h = height;
  if (w <= 0 || h <= 0) return true;
  if (!ClipAxis(&dx, &sx, &w, db->width, sb->width)) return true;
  if (!ClipAxis(&dy, &sy, &h, db->height, sb->height)) return true;
  const Area a{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(w),
               static_cast<int>(h)};
  const SourceFormat f = detail::FormatOf(dst, db, src, sb);
  if (f.conversion == Conversion::None && rop == SRCCOPY) {
    CopyRows(db, sb, a, static_cast<int>(sx), static_cast<int>(sy));
    return true;
  }
  // BlitFast returns false for operations it has no loop for, such as those that also use the
  // brush, and the row painter below then does the work.
  if (sb != db && detail::BlitFast(f, rop, db, sb, a, static_cast<int>(sx), static_cast<int>(sy)))
    return true;
  detail::RopPainter painter(dst, db, dst->brush, rop, a.x, a.w);
  if (!painter.CanPaint()) return true;
  const bool same = sb == db;
  // Within one bitmap, moving down needs the bottom row first, as in CopyRows.
  const bool upward = same && a.y > sy;
  const int left = static_cast<int>(sx);
  RowBuffer buffer(a.w);
  for (int k = 0; k < a.h; ++k) {
    const int j = upward ? a.h - 1 - k : k;
    const std::uint32_t* row = Row(sb, static_cast<int>(sy) + j);
    const std::uint32_t* s = row + left;
    // The painter writes the destination row while it reads s. Within one bitmap the two may
    // overlap, so the row is copied out first even when no conversion is needed.
    if (f.conversion != Conversion::None || same) {
      ReadRow(
          f, row, a.w, [left](int i) { return left + i; }, buffer.data());
      s = buffer.data();
    }
    painter.Paint(a.y + j, s);
  }
  return true;
}

bool MaskedBitBlt(HDC dst, int x, int y, int width, int height, HDC image, HDC mask, int srcX,
                  int srcY) {
  Bitmap* db = detail::Target(dst);
  const Bitmap* ib = detail::Target(image);
  const Bitmap* mb = detail::Target(mask);
  // The single pass clips against the image only, so the mask must have the same size. The
  // destination must be a different bitmap from both, because the row loops assume that their rows
  // do not overlap.
  const bool onePass = db && ib && mb && db != ib && db != mb && !detail::IsMono(db) &&
                       !detail::IsMono(ib) && detail::IsMono(mb) && ib->width == mb->width &&
                       ib->height == mb->height;
  if (!onePass) {
    const bool masked = BitBlt(dst, x, y, width, height, mask, srcX, srcY, SRCAND);
    const bool painted = BitBlt(dst, x, y, width, height, image, srcX, srcY, SRCPAINT);
    return masked && painted;
  }
  long long dx = x, dy = y, sx = srcX, sy = srcY, w = width, h = height;
  if (w <= 0 || h <= 0) return true;
  if (!ClipAxis(&dx, &sx, &w, db->width, ib->width)) return true;
  if (!ClipAxis(&dy, &sy, &h, db->height, ib->height)) return true;
  const Area a{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(w),
               static_cast<int>(h)};
  // The destination is colour and the mask monochrome here, so zero and one are always filled in.
  // With black text on a white background, 0 bits clear the destination for the image and 1 bits
  // keep it.
  const SourceFormat f = detail::FormatOf(dst, db, mask, mb);
  detail::BlitMaskedFast(db, ib, mb, a, static_cast<int>(sx), static_cast<int>(sy), f.zero, f.one);
  return true;
}

bool StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, std::uint32_t rop) {
  Bitmap* db = detail::Target(dst);
  if (db == nullptr) return false;
  if (!detail::RopUsesSource(rop)) return PatBlt(dst, x, y, width, height, rop);
  const Bitmap* sb = detail::Target(src);
  if (sb == nullptr) return false;
  if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return true;
  // Equal sizes need no mapping, and BitBlt handles overlap without copying the whole bitmap.
  if (width == srcWidth && height == srcHeight) {
    return BitBlt(dst, x, y, width, height, src, srcX, srcY, rop);
  }
  int firstX = 0, firstY = 0;
  std::vector<int> cols, rows;
  if (!MapAxis(x, width, db->width, srcX, srcWidth, sb->width, &firstX, &cols)) return true;
  if (!MapAxis(y, height, db->height, srcY, srcHeight, sb->height, &firstY, &rows)) return true;
  const int n = static_cast<int>(cols.size());
  // Reading from the bitmap being written would pick up pixels already stretched.
  std::vector<std::uint32_t> copy;
  const std::uint32_t* base = sb->pixels.data();
  if (sb == db) {
    copy = sb->pixels;
    base = copy.data();
  }
  const SourceFormat f = detail::FormatOf(dst, db, src, sb);
  const auto col = [&cols](int i) { return cols[i]; };
  const std::size_t srcStride = static_cast<std::size_t>(sb->width);
  if (f.conversion == Conversion::None && rop == SRCCOPY) {
    for (std::size_t j = 0; j < rows.size(); ++j) {
      std::uint32_t* out = Row(db, firstY + static_cast<int>(j)) + firstX;
      // When enlarging, neighbouring rows often share a source row. Source rows 0, 0, 1, 1 convert
      // only twice; the others are copied from the destination row just above, one bitmap width
      // back.
      if (j > 0 && rows[j] == rows[j - 1]) {
        std::memcpy(out, out - db->width, static_cast<std::size_t>(n) * sizeof(*out));
      } else {
        ReadRow(f, base + rows[j] * srcStride, n, col, out);
      }
    }
    return true;
  }
  detail::RopPainter painter(dst, db, dst->brush, rop, firstX, n);
  if (!painter.CanPaint()) return true;
  RowBuffer buffer(n);
  for (std::size_t j = 0; j < rows.size(); ++j) {
    // Only the converted source row can be reused here, not the finished row above, because the
    // operation may combine it with each row's own destination pixels.
    if (j == 0 || rows[j] != rows[j - 1]) {
      ReadRow(f, base + rows[j] * srcStride, n, col, buffer.data());
    }
    painter.Paint(firstY + static_cast<int>(j), buffer.data());
  }
  return true;
}

}  // namespace gdi
