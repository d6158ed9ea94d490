// The rubber band of mouse gestures on the map picture and the texture palette: where the press
// was, the normalised pixel and cell rectangles to the current point, and the offsets moved.
// Plain data, no Qt: the map interaction and the palette share one tracker.
#pragma once

#include "platform/gdi.h"

namespace vkn {

struct SelectionTracker {
  gdi::POINT AnchorPixel{0, 0};
  gdi::POINT AnchorCell{0, 0};      // column and row of the press
  gdi::RECT PixelRect{0, 0, 0, 0};  // corners sorted
  gdi::RECT CellRect{0, 0, 0, 0};   // whole cells in pixels, right and bottom past the last cell
  gdi::POINT OffsetPixels{0, 0};    // current point minus anchor
  gdi::POINT OffsetCells{0, 0};     // current cell minus anchor cell

  // The press: both rectangles at the anchor, offsets 0. A cell size below 1 counts as 1.
  void Begin(int x, int y, int cellWidth, int cellHeight);
  // The current point (SetSelectionRects): rectangles and offsets recomputed.
  void Update(int x, int y, int cellWidth, int cellHeight);
};

// The one tracker of the program.
SelectionTracker& SharedSelectionTracker();

// True when 0 <= x < width and 0 <= y < height.
constexpr bool PointInRect(int x, int y, int width, int height) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

}  // namespace vkn
