/*
 * Turns mouse points into a sorted pixel rectangle, whole cells and offsets, measured from an
 * anchor. Begin fixes the anchor and must come before Update, which computes everything anew from
 * it, so no error builds up over a drag.
 */
#include "editing/selection_tracker.h"

#include <algorithm>

namespace vkn {
namespace {

// Rounds down, so that a point left of or above the content lies in cell -1, not in cell 0.
int FloorDiv(int value, int size) {
  if (size <= 0) size = 1;
  int q = value / size;
  // Division truncates towards zero: -5 / 32 gives 0 and is lowered to -1, while -32 / 32 is exact
  // and stays -1.
  if (value % size != 0 && value < 0) --q;
  return q;
}

}  // namespace

void SelectionTracker::Begin(int x, int y, int cellWidth, int cellHeight) {
  anchorPixel_ = {x, y};
  anchorCell_ = {FloorDiv(x, cellWidth), FloorDiv(y, cellHeight)};
  Update(x, y, cellWidth, cellHeight);
}

void SelectionTracker::Update(int x, int y, int cellWidth, int cellHeight) {
  const int cw = std::max(1, cellWidth);
  const int ch = std::max(1, cellHeight);
  pixelRect_ = {std::min(anchorPixel_.x, x), std::min(anchorPixel_.y, y),
                std::max(anchorPixel_.x, x), std::max(anchorPixel_.y, y)};
  const CellPoint cell{FloorDiv(x, cw), FloorDiv(y, ch)};
  // Sorting the cells before adding one keeps both end cells whole in either direction: from cell
  // 3 back to cell 1 at width 32 gives 32 to 128.
  cellRect_ = {std::min(anchorCell_.x, cell.x) * cw, std::min(anchorCell_.y, cell.y) * ch,
               (std::max(anchorCell_.x, cell.x) + 1) * cw,
               (std::max(anchorCell_.y, cell.y) + 1) * ch};
  offsetPixels_ = {x - anchorPixel_.x, y - anchorPixel_.y};
  offsetCells_ = {cell.x - anchorCell_.x, cell.y - anchorCell_.y};
}

VKN_RECT SelectionTracker::CellsOf(const VKN_RECT& pixels, int cellWidth, int cellHeight,
                                   int maxColumns, int maxRows) {
  // Only right and bottom are capped; a negative left or top passes through.
  return {FloorDiv(pixels.left, cellWidth), FloorDiv(pixels.top, cellHeight),
          std::min(FloorDiv(pixels.right, cellWidth) + 1, maxColumns),
          std::min(FloorDiv(pixels.bottom, cellHeight) + 1, maxRows)};
}

}  // namespace vkn
