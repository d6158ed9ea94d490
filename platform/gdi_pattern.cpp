// Brush patterns (solid colours and the six 8 x 8 hatches, aligned to the bitmap origin) and the
// row painter that combines them with source and destination.
#include "platform/gdi_raster.h"

namespace gdi::detail {

bool HatchOn(int hatch, int x, int y) {
  // Keeping the low three bits repeats the pattern every 8 pixels, also across negative
  // coordinates: -1 becomes 7.
  x &= 7;
  y &= 7;
  const bool horizontal = y == 7;
  const bool vertical = x == 4;
  const bool falling = x == y;     // upper left to lower right
  const bool rising = x + y == 7;  // lower left to upper right
  switch (hatch) {
    case HS_HORIZONTAL:
      return horizontal;
    case HS_VERTICAL:
      return vertical;
    case HS_FDIAGONAL:
      return falling;
    case HS_BDIAGONAL:
      return rising;
    case HS_CROSS:
      return horizontal || vertical;
    case HS_DIAGCROSS:
      return falling || rising;
    default:
      return false;
  }
}

// The column range is fixed here for every later Paint call. Operations that use no pattern skip
// the brush, so even a null one does not stop them.
RopPainter::RopPainter(const DC* dc, Bitmap* b, const Brush* brush, std::uint32_t rop, int x, int w)
    : b_(b), rop_(rop), mask_(FormatMask(b)), x_(x), w_(w), usesPattern_(RopUsesPattern(rop)) {
  if (!usesPattern_) return;
  if (brush == nullptr || brush->style == BS_NULL) {
    canPaint_ = false;
    return;
  }
  fg_ = DevicePixel(b, brush->color);
  gap_ = DevicePixel(b, dc->bkColor);
  hatched_ = brush->style == BS_HATCHED;
  hatch_ = brush->hatch;
  transparent_ = hatched_ && dc->bkMode == TRANSPARENT;
  // For a solid brush this row is final and serves every Paint call; a hatched brush has it
  // refilled for each y.
  pattern_.assign(static_cast<std::size_t>(w), fg_);
  if (transparent_) kept_.resize(static_cast<std::size_t>(w));
}

void RopPainter::Paint(int y, const std::uint32_t* src) {
  if (!canPaint_) return;
  std::uint32_t* d = Row(b_, y) + x_;
  if (!usesPattern_) {
    ApplyRopRow(rop_, d, src, nullptr, w_, mask_);
    return;
  }
  if (hatched_) {
    std::uint32_t period[8];
    // The period starts at column x_, so i & 7 needs no further offset. With x_ = 10, i = 9 reads
    // the entry for column 11, which matches column 19.
    for (int k = 0; k < 8; ++k) period[k] = HatchOn(hatch_, x_ + k, y) ? fg_ : gap_;
    for (int i = 0; i < w_; ++i) pattern_[i] = period[i & 7];
  }
  // ApplyRopRow overwrites the whole row, so the old pixels are saved first and put back where the
  // hatch has gaps.
  if (transparent_) kept_.assign(d, d + w_);
  ApplyRopRow(rop_, d, src, pattern_.data(), w_, mask_);
  if (!transparent_) return;
  for (int i = 0; i < w_; ++i) {
    if (!HatchOn(hatch_, x_ + i, y)) d[i] = kept_[i];
  }
}

void PaintArea(const DC* dc, Bitmap* b, const Area& area, const Brush* brush, std::uint32_t rop) {
  // Hatched brushes and operations without a fast loop fall through to the painter. It gets a null
  // source, so rop must not use one; PatBlt checks this beforehand.
  if (PaintFast(b, area, brush, rop)) return;
  RopPainter painter(dc, b, brush, rop, area.x, area.w);
  if (!painter.CanPaint()) return;
  for (int y = area.y; y < area.y + area.h; ++y) painter.Paint(y, nullptr);
}

}  // namespace gdi::detail
