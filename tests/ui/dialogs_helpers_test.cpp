// The small drawing helpers of the editor: off-screen surfaces, the rubber band's rectangles,
// the point-in-rectangle test and changing a window's frame flags in place.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <ostream>

#include "ui/dialogs/offscreen_surface.h"
#include "editing/selection_tracker.h"
#include "ui/dialogs/point_in_rect.h"
#include "ui/dialogs/window_style.h"

namespace vkn {
namespace {

// All four edges must match exactly, so a rectangle whose left and right are swapped does not
// count as equal to its ordered form.
bool SameRect(const VKN_RECT& a, const VKN_RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Offscreen, SurfaceHoldsAColourBitmapOfTheSizeUntilReleased) {
  OffscreenSurface surface;
  ASSERT_TRUE(CreateOffscreen(surface, 40, 30));
  ASSERT_NE(surface.dc, nullptr);
  ASSERT_NE(surface.bitmap, nullptr);
  // The bitmap must be selected into the context, not just created beside it, or drawing would go
  // elsewhere.
  EXPECT_EQ(gdi::GetCurrentObject(surface.dc, gdi::ObjectKind::Bitmap), surface.bitmap);
  // Holds the object that the selection displaced, here the context's own default bitmap.
  EXPECT_EQ(surface.replaced, &surface.dc->defaultBitmap);
  int w = 0, h = 0;
  ASSERT_TRUE(gdi::GetBitmapSize(surface.bitmap, &w, &h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(surface.bitmap->bitsPerPixel, 32);
  // Made again over a live surface: the old pair is freed first (the leak checker would say).
  ASSERT_TRUE(CreateOffscreen(surface, 8, 8));
  ReleaseOffscreen(surface);
  EXPECT_EQ(surface.dc, nullptr);
  EXPECT_EQ(surface.bitmap, nullptr);
  EXPECT_EQ(surface.replaced, nullptr);
  ReleaseOffscreen(surface);  // an empty surface is left alone
}

TEST(Offscreen, ABitmapThatCannotBeMadeLeavesNothing) {
  OffscreenSurface surface;
  EXPECT_FALSE(CreateOffscreen(surface, 0, 10));
  EXPECT_EQ(surface.dc, nullptr);
  EXPECT_EQ(surface.bitmap, nullptr);
  // Tried again on the same surface: a failed attempt must leave it empty and usable, with no
  // context left over from the half that could be made.
  EXPECT_FALSE(CreateOffscreen(surface, 10, -1));
  EXPECT_EQ(surface.dc, nullptr);
}

TEST(SelectionTracker, BeginSpansThePressPointAndItsCell) {
  SelectionTracker t;
  t.Begin(40, 70, 32, 16);
  // A press without movement gives a pixel rectangle of no width or height, while the cell
  // rectangle already covers one whole cell.
  EXPECT_TRUE(SameRect(t.PixelRect(), {40, 70, 40, 70}));
  // Cells are 32 wide and 16 high: 40 / 32 is column 1, spanning 32 to 64, and 70 / 16 is row 4,
  // spanning 64 to 80.
  EXPECT_TRUE(SameRect(t.CellRect(), {32, 64, 64, 80}));
  EXPECT_EQ(t.AnchorCell().x, 1);
  EXPECT_EQ(t.AnchorCell().y, 4);
  EXPECT_EQ(t.OffsetPixels().x, 0);
  EXPECT_EQ(t.OffsetCells().y, 0);
}

TEST(SelectionTracker, DraggingUpLeftGivesTheSameRectanglesAsDownRight) {
  SelectionTracker down, up;
  down.Begin(10, 5, 32, 32);
  down.Update(100, 70, 32, 32);
  up.Begin(100, 70, 32, 32);
  up.Update(10, 5, 32, 32);
  for (const SelectionTracker* t : {&down, &up}) {
    EXPECT_TRUE(SameRect(t->PixelRect(), {10, 5, 100, 70}));
    // 100 / 32 is cell 3 and 70 / 32 is cell 2, so the far edges are 4 * 32 = 128 and 3 * 32 = 96.
    EXPECT_TRUE(SameRect(t->CellRect(), {0, 0, 128, 96}));  // one cell past cells 3 and 2
  }
  // The rectangles are put in order, but the offsets keep their sign, so the direction of the drag
  // is not lost.
  EXPECT_EQ(down.OffsetPixels().x, 90);
  EXPECT_EQ(up.OffsetPixels().x, -90);
  EXPECT_EQ(down.OffsetCells().x, 3);
  EXPECT_EQ(down.OffsetCells().y, 2);
  EXPECT_EQ(up.OffsetCells().x, -3);
  EXPECT_EQ(up.OffsetCells().y, -2);
}

TEST(SelectionTracker, ACellSizeOfZeroCountsAsOnePixel) {
  SelectionTracker t;
  t.Begin(3, 4, 0, -2);
  t.Update(5, 9, 0, 0);
  // With cells of one pixel the points are their own cells, and the far edges lie one past the
  // drag's end: 5 + 1 = 6 and 9 + 1 = 10.
  EXPECT_TRUE(SameRect(t.CellRect(), {3, 4, 6, 10}));
  EXPECT_EQ(t.OffsetCells().x, 2);
}

struct PointCase {
  int x, y;
  bool inside;
};
// Makes a failing case print as its point, for example "9,4".
void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.x << "," << c.y;
}
class PointInRectTest : public ::testing::TestWithParam<PointCase> {};
TEST_P(PointInRectTest, CountsTheLeftAndTopEdgesOnly) {
  // The rectangle starts at 0,0 and is 10 wide and 5 high, so 9,4 is the last point inside, while
  // 10 and 5 themselves are outside.
  EXPECT_EQ(PointInRect(GetParam().x, GetParam().y, 10, 5), GetParam().inside);
}
INSTANTIATE_TEST_SUITE_P(Points, PointInRectTest,
                         ::testing::Values(PointCase{0, 0, true}, PointCase{9, 4, true},
                                           PointCase{10, 0, false}, PointCase{0, 5, false},
                                           PointCase{-1, 2, false}, PointCase{3, -1, false}));

TEST(WindowStyle, FlagsChangeInPlaceAndTheWindowStaysWhereItWas) {
  QWidget window;
  window.setGeometry(120, 90, 300, 200);
  window.show();
  // Lets the window system finish showing the window; a geometry read too early could differ from
  // the settled one.
  QCoreApplication::processEvents();
  const QRect before = window.geometry();
  // The second argument is the flags to add, the third those to remove. Qt::Widget has the value
  // 0, so it means none in either place.
  SetWindowStyle(&window, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint, Qt::Widget);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  // Qt hides a visible widget when its window flags change, so the helper has to show it again.
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), before);
  SetWindowStyle(&window, Qt::Widget, Qt::FramelessWindowHint);
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  // Only the named flag goes; the other one added before must survive.
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window.geometry(), before);

  QWidget hidden;
  SetWindowStyle(&hidden, Qt::Tool, Qt::Widget);
  EXPECT_TRUE(hidden.windowFlags().testFlag(Qt::Tool));
  // The counterpart of the visible case: a window that was hidden must not appear because its
  // flags changed.
  EXPECT_FALSE(hidden.isVisible());
}

}  // namespace
}  // namespace vkn
