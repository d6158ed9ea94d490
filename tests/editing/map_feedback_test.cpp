// The inverted feedback of gestures on the back buffer: drawn once, taken off once, and
// forgotten when the picture was painted anew meanwhile.
#include <gtest/gtest.h>

#include "control/vknmap.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

class MapFeedbackTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    if (IsSkipped()) return;
    map().SetTileTexture(2, 2, 0x101);
    map().SetTileTexture(5, 4, 0x203);
    map().PaintView();
    clean_ = Pixels();
  }
  std::vector<std::uint32_t> clean_;
};

TEST_F(MapFeedbackTest, PointerFrameFollowsTheMouseAndLeavesNothingBehind) {
  const gdi::POINT start = Middle({1, 1});
  ctl().MousePress(start.x, start.y, kButtonLeft, 0);
  ViewResponse moved = MoveTo({5, 4});
  // The frame: four 2-pixel strips around the spanned rectangle.
  const gdi::POINT end = Middle({5, 4});
  const int w = end.x - start.x, h = end.y - start.y;
  EXPECT_EQ(Differing(clean_, Pixels()), 2 * 2 * w + 2 * 2 * (h - 4));
  EXPECT_EQ(moved.dirty.left, start.x);
  EXPECT_EQ(moved.dirty.bottom, end.y);
  MoveTo({3, 6});
  MoveTo({6, 2});
  // Back at the anchor the frame is a point, which shows nothing: every earlier frame is gone.
  ctl().MouseMove(start.x, start.y, kButtonLeft, 0);
  EXPECT_EQ(Differing(clean_, Pixels()), 0);
}

TEST_F(MapFeedbackTest, ToolCellsAreInvertedWholeAndTakenOffOnce) {
  UseTool("GroundUnit");
  Press({2, 2});
  EXPECT_EQ(Differing(clean_, Pixels()), 32 * 32);
  MoveTo({4, 3});
  EXPECT_EQ(Differing(clean_, Pixels()), 3 * 2 * 32 * 32);
  MoveTo({2, 2});
  EXPECT_EQ(Differing(clean_, Pixels()), 32 * 32);
  // Inverting twice gives the picture back.
  const std::vector<std::uint32_t> shown = Pixels();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != clean_[i]) {
      EXPECT_EQ(shown[i], clean_[i] ^ 0xFFFFFFu);
      break;
    }
  }
}

TEST_F(MapFeedbackTest, GhostFramesOfDraggedUnitsComeAndGo) {
  UnitPtr a = AddUnit("A", 2, 2);
  UnitPtr b = AddUnit("B", 3, 2);
  Select({a, b});
  map().SetDirty(false);
  map().PaintView();
  const std::vector<std::uint32_t> selected = Pixels();
  Press({2, 2});
  ASSERT_TRUE(ctl().DragMode());
  EXPECT_EQ(Differing(selected, Pixels()), 0);  // no ghosts before the mouse left the cell
  MoveTo({4, 5});
  EXPECT_GT(Differing(selected, Pixels()), 0);
  MoveTo({6, 1});
  MoveTo({2, 2});
  EXPECT_EQ(Differing(selected, Pixels()), 0);
  Release({2, 2});
  EXPECT_EQ(a->X(), 2);
  EXPECT_FALSE(map().IsDirty());
}

TEST_F(MapFeedbackTest, ScrollingDuringAGestureWipesTheFrameWhichIsNotErasedAgain) {
  const gdi::POINT start = Middle({2, 6});
  ctl().MousePress(start.x, start.y, kButtonLeft, 0);
  MoveTo({5, 4});
  ctl().KeyPress(kMapKeyDown, 0);
  ASSERT_EQ(map().State().ViewY, 32);
  EXPECT_TRUE(ctl().SkipErase());
  const std::vector<std::uint32_t> repainted = Pixels();
  MoveTo({6, 5});
  EXPECT_FALSE(ctl().SkipErase());
  // At the anchor again (which moved up with the view), nothing of any frame may remain.
  ctl().MouseMove(start.x, start.y - 32, kButtonLeft, 0);
  EXPECT_EQ(Differing(repainted, Pixels()), 0);
}

TEST_F(MapFeedbackTest, DraggingPastTheEdgeScrollsTheViewOneCell) {
  Press({3, 3});
  ctl().MouseMove(kViewWidth + 5, 100, kButtonLeft, 0);
  EXPECT_EQ(map().State().ViewX, 32);
  ctl().MouseMove(kViewWidth + 5, kViewHeight + 5, kButtonLeft, 0);
  EXPECT_EQ(map().State().ViewX, 64);
  EXPECT_EQ(map().State().ViewY, 32);
  ctl().MouseMove(-3, -3, kButtonLeft, 0);
  EXPECT_EQ(map().State().ViewX, 32);
  EXPECT_EQ(map().State().ViewY, 0);
  // The rectangle reaches the cells the mouse went over, within the map.
  ctl().MouseRelease(-3, -3, kButtonLeft, 0);
  const VKN_RECT sel = ctl().SelRect();
  EXPECT_EQ(sel.left, 1);
  EXPECT_EQ(sel.top, 0);
  EXPECT_EQ(sel.right, 4);
  EXPECT_EQ(sel.bottom, 4);
}

TEST_F(MapFeedbackTest, ARepaintReportedDuringAGestureIsNotErasedInto) {
  Press({1, 1});
  MoveTo({4, 4});
  map().PaintView();
  ctl().ViewRepainted();
  const std::vector<std::uint32_t> repainted = Pixels();
  const gdi::POINT start = Middle({1, 1});
  ctl().MouseMove(start.x, start.y, kButtonLeft, 0);
  EXPECT_EQ(Differing(repainted, Pixels()), 0);
}

TEST_F(MapFeedbackTest, EscapeDuringAGestureRepaintsAndTheFrameIsNotErasedInto) {
  UnitPtr a = AddUnit("A", 7, 5);
  Select({a});
  Press({1, 1});
  MoveTo({4, 4});
  ctl().KeyPress(kMapKeyEscape, 0);
  EXPECT_FALSE(a->Selected());
  const std::vector<std::uint32_t> repainted = Pixels();
  const gdi::POINT start = Middle({1, 1});
  ctl().MouseMove(start.x, start.y, kButtonLeft, 0);
  EXPECT_EQ(Differing(repainted, Pixels()), 0);
}

}  // namespace
}  // namespace vkn::test
