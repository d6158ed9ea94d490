/*
 * Measures a drag in pixels and in whole cells. Begin stores the anchor, and Update derives the
 * rest from that anchor and the current point, so Begin has to come first and the cell size has to
 * stay the same throughout a drag.
 */
#include "ui/dialogs/selection_tracker.h"

#include <algorithm>

namespace vkn {
namespace {

int AtLeastOne(int size) {
  return std::max(size, 1);
}

}  // namespace

void SelectionTracker::Begin(int x, int y, int cellWidth, int cellHeight) {
  cellWidth = AtLeastOne(cellWidth);
  cellHeight = AtLeastOne(cellHeight);
  AnchorPixel = {x, y};
  AnchorCell = {x / cellWidth, y / cellHeight};
  Update(x, y, cellWidth, cellHeight);
}

void SelectionTracker::Update(int x, int y, int cellWidth, int cellHeight) {
  cellWidth = AtLeastOne(cellWidth);
  cellHeight = AtLeastOne(cellHeight);
  PixelRect = {std::min(AnchorPixel.x, x), std::min(AnchorPixel.y, y), std::max(AnchorPixel.x, x),
               std::max(AnchorPixel.y, y)};
  const gdi::POINT cell{x / cellWidth, y / cellHeight};
  // With 32-pixel cells, a press at x 70 and a current x of 10 lie in columns 2 and 0, so left is
  // 0 and right is (2 + 1) * 32 = 96.
  CellRect = {std::min(AnchorCell.x, cell.x) * cellWidth,
              std::min(AnchorCell.y, cell.y) * cellHeight,
              (std::max(AnchorCell.x, cell.x) + 1) * cellWidth,
              (std::max(AnchorCell.y, cell.y) + 1) * cellHeight};
  OffsetPixels = {x - AnchorPixel.x, y - AnchorPixel.y};
  OffsetCells = {cell.x - AnchorCell.x, cell.y - AnchorCell.y};
}

SelectionTracker& SharedSelectionTracker() {
  static SelectionTracker tracker;
  return tracker;
}

}  // namespace vkn
