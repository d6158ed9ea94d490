// The rubber band of a mouse gesture: where it started, the rectangle spanned so far in pixels
// and in whole cells, and how far the point has moved. The map picture and the texture palette
// both track their gestures with it; all values are in the pixels of the picture's content.
#pragma once

#include "engine/vkneng.h"
#include "model/unit.h"
#include "platform/gdi.h"

namespace vkn {

class SelectionTracker {
 public:
  // The anchor at (x, y); the rectangles shrink to that point and its cell, the offsets to 0.
  void Begin(int x, int y, int cellWidth, int cellHeight);
  // The rectangles and offsets for the current point (x, y).
  void Update(int x, int y, int cellWidth, int cellHeight);

  gdi::POINT AnchorPixel() const { return anchorPixel_; }
  CellPoint AnchorCell() const { return anchorCell_; }
  // Corners sorted; right and bottom are the pixel of the far corner itself.
  const VKN_RECT& PixelRect() const { return pixelRect_; }
  // Whole cells from the anchor cell to the current cell, in pixels, right and bottom one cell
  // beyond the last cell.
  const VKN_RECT& CellRect() const { return cellRect_; }
  gdi::POINT OffsetPixels() const { return offsetPixels_; }
  CellPoint OffsetCells() const { return offsetCells_; }

  // The cells a pixel rectangle touches, right and bottom exclusive and at most maxColumns and
  // maxRows.
  static VKN_RECT CellsOf(const VKN_RECT& pixels, int cellWidth, int cellHeight, int maxColumns,
                          int maxRows);

 private:
  gdi::POINT anchorPixel_{0, 0};
  CellPoint anchorCell_{0, 0};
  VKN_RECT pixelRect_{0, 0, 0, 0};
  VKN_RECT cellRect_{0, 0, 0, 0};
  gdi::POINT offsetPixels_{0, 0};
  CellPoint offsetCells_{0, 0};
};

}  // namespace vkn
