// The rubber band of gestures: rectangles and offsets in pixels and cells.
#include "editing/selection_tracker.h"

#include <gtest/gtest.h>

namespace vkn {
namespace {

// Compares edge by edge, so that a failure names the edge. The right edge is rr because r is the
// rectangle.
void ExpectRect(const VKN_RECT& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

// The point (70, 40) lies in column 70 / 32 = 2 and row 40 / 24 = 1. The pixel rectangle starts
// without any size, while the cell rectangle already covers that whole cell.
TEST(SelectionTrackerTest, BeginShrinksToThePointAndItsCell) {
  SelectionTracker t;
  t.Begin(70, 40, 32, 24);
  EXPECT_EQ(t.AnchorCell().x, 2);
  EXPECT_EQ(t.AnchorCell().y, 1);
  ExpectRect(t.PixelRect(), 70, 40, 70, 40);
  ExpectRect(t.CellRect(), 64, 24, 96, 48);
  EXPECT_EQ(t.OffsetPixels().x, 0);
  EXPECT_EQ(t.OffsetCells().y, 0);
}

struct UpdateCase {
  int x, y;
  VKN_RECT pixels;
  VKN_RECT cells;
  int offsetCellX, offsetCellY;
};

class TrackerUpdate : public ::testing::TestWithParam<UpdateCase> {};

// Anchored at (70, 40) in cells of 32 x 24.
TEST_P(TrackerUpdate, RectanglesAreNormalisedAndCellsWhole) {
  const UpdateCase& c = GetParam();
  SelectionTracker t;
  t.Begin(70, 40, 32, 24);
  t.Update(c.x, c.y, 32, 24);
  ExpectRect(t.PixelRect(), c.pixels.left, c.pixels.top, c.pixels.right, c.pixels.bottom);
  ExpectRect(t.CellRect(), c.cells.left, c.cells.top, c.cells.right, c.cells.bottom);
  // Offsets keep their sign although the rectangles are normalised: for x = 10 it is -60.
  EXPECT_EQ(t.OffsetPixels().x, c.x - 70);
  EXPECT_EQ(t.OffsetPixels().y, c.y - 40);
  // Counted between cells, not divided from the pixel offset: x = 10 is in column 0 and the anchor
  // in column 2, which gives -2, while -60 / 32 would truncate to -1.
  EXPECT_EQ(t.OffsetCells().x, c.offsetCellX);
  EXPECT_EQ(t.OffsetCells().y, c.offsetCellY);
}

INSTANTIATE_TEST_SUITE_P(
    Points, TrackerUpdate,
    ::testing::Values(UpdateCase{150, 100, {70, 40, 150, 100}, {64, 24, 160, 120}, 2, 3},
                      UpdateCase{10, 5, {10, 5, 70, 40}, {0, 0, 96, 48}, -2, -1},
                      UpdateCase{90, 30, {70, 30, 90, 40}, {64, 24, 96, 48}, 0, 0},
                      // Left of the content: cell -1, not cell 0.
                      UpdateCase{-5, 40, {-5, 40, 70, 40}, {-32, 24, 96, 48}, -3, 0}));

// The result is in cells, with right and bottom exclusive: pixel 150 is in column 4, so right is
// 5. A map of 4 x 3 cells cuts that to 4 and the bottom from 5 to 3.
TEST(SelectionTrackerTest, CellsOfAPixelRectangleStopAtTheMap) {
  ExpectRect(SelectionTracker::CellsOf({70, 40, 150, 100}, 32, 24, 10, 10), 2, 1, 5, 5);
  ExpectRect(SelectionTracker::CellsOf({70, 40, 150, 100}, 32, 24, 4, 3), 2, 1, 4, 3);
  // A single point is its own cell.
  ExpectRect(SelectionTracker::CellsOf({64, 24, 64, 24}, 32, 24, 10, 10), 2, 1, 3, 2);
}

}  // namespace
}  // namespace vkn
