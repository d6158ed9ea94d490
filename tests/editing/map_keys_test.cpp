// Keys, wheel and scroll bars on the map picture, and what the picture shows under the mouse.
#include <gtest/gtest.h>

#include "control/vknmap.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

using MapKeysTest = EditingTest;

// The map is 32 * 32 = 1024 pixels high and the view 240, so ViewY can reach 784. The pages go
// 240, 480, 720 and then 784 instead of 960; further presses stay there. One page back gives 544,
// then 304, 64 and 0.
TEST_F(MapKeysTest, PageDownScrollsByTheViewHeightAndStopsAtTheMapsEnd) {
  // A reference, so each check reads the position after the latest key press.
  const MapState& s = map().State();
  ctl().KeyPress(kMapKeyPageDown, 0);
  EXPECT_EQ(s.ViewY, kViewHeight);
  for (int i = 0; i < 5; ++i) ctl().KeyPress(kMapKeyPageDown, 0);
  EXPECT_EQ(s.ViewY, 32 * 32 - kViewHeight);
  ctl().KeyPress(kMapKeyPageUp, 0);
  EXPECT_EQ(s.ViewY, 32 * 32 - 2 * kViewHeight);
  for (int i = 0; i < 5; ++i) ctl().KeyPress(kMapKeyPageUp, 0);
  EXPECT_EQ(s.ViewY, 0);
}

struct KeyCase {
  int key;
  int modifiers;
  int viewX, viewY;  // from (64, 64)
};

class MapKeyScroll : public EditingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MapKeyScroll, MovesTheViewByCellsOrByTheView) {
  const KeyCase& c = GetParam();
  // Starting two cells in from both edges leaves room for a step in each direction.
  ctl().SetViewPos(64, 64);
  EXPECT_TRUE(ctl().KeyPress(c.key, c.modifiers).handled);
  EXPECT_EQ(map().State().ViewX, c.viewX);
  EXPECT_EQ(map().State().ViewY, c.viewY);
}

// Plain arrows move one cell of 32 pixels, Shift with an arrow a whole view width. Shift+Left (64
// - 320) and Page Up (64 - 240) would go below zero and stop at 0; Shift+Right ends at 384, still
// short of the limit of 1024 - 320 = 704.
INSTANTIATE_TEST_SUITE_P(Keys, MapKeyScroll,
                         ::testing::Values(KeyCase{kMapKeyUp, 0, 64, 32},
                                           KeyCase{kMapKeyDown, 0, 64, 96},
                                           KeyCase{kMapKeyLeft, 0, 32, 64},
                                           KeyCase{kMapKeyRight, 0, 96, 64},
                                           KeyCase{kMapKeyLeft, kModShift, 0, 64},
                                           KeyCase{kMapKeyRight, kModShift, 64 + 320, 64},
                                           KeyCase{kMapKeyPageUp, 0, 64, 0}));

TEST_F(MapKeysTest, WheelAndScrollBarsMoveTheViewByLines) {
  // A negative turn moves down, one cell for each unit: 96 after -3, back to 64 after +1. Shift
  // turns the same movement sideways.
  ctl().Wheel(-3, 0);
  EXPECT_EQ(map().State().ViewY, 3 * 32);
  ctl().Wheel(1, 0);
  EXPECT_EQ(map().State().ViewY, 2 * 32);
  ctl().Wheel(-2, kModShift);
  EXPECT_EQ(map().State().ViewX, 2 * 32);
  ctl().Scroll(plat::ScrollBar::Horizontal, plat::SB_LINEUP);
  EXPECT_EQ(map().State().ViewX, 32);
  ctl().Scroll(plat::ScrollBar::Vertical, plat::SB_TOP);
  EXPECT_EQ(map().State().ViewY, 0);
}

TEST_F(MapKeysTest, MovingWithoutAButtonNamesTheUnitsAndTheCell) {
  AddUnit("Tank", 3, 2, nullptr, nullptr, 2);
  AddUnit("Plane", 3, 2, nullptr, nullptr, 4);
  AddUnit("Sub", 3, 2, nullptr, nullptr, 1);
  // With the view scrolled by one cell the point is at x = 3 * 32 + 16 - 32 = 80, which is still
  // cell 3 of the map.
  ctl().SetViewPos(32, 0);
  const gdi::POINT p = Middle({3, 2});
  ViewResponse r = ctl().MouseMove(p.x, p.y, 0, 0);
  ASSERT_TRUE(r.tooltip.has_value());
  // The names come by unit type (1, 2, 4), not in the order the units were added.
  EXPECT_EQ(*r.tooltip, "Sub, Tank, Plane");
  EXPECT_EQ(view().Panel(kPanelPos), "3, 2");
  r = ctl().MouseMove(5000, 5000, 0, 0);  // beyond the map: its last cell
  EXPECT_EQ(*r.tooltip, "");
  EXPECT_EQ(view().Panel(kPanelPos), "31, 31");
}

TEST_F(MapKeysTest, EscapeSelectsNothingTakesThePointerAndDropsTheOrder) {
  UnitPtr a = AddUnit("A", 2, 2);
  Select({a});
  // With TWall taken first, PointerCurrent can hold at the end only if the tool was given back.
  UseTool("TWall");
  ctl().ArmOrder(MapOrder::kGo);
  ctl().KeyPress(kMapKeyEscape, 0);
  EXPECT_TRUE(SelectedNames().empty());
  EXPECT_FALSE(a->Selected());
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kNone);
  EXPECT_EQ(views_.Count("ClearTreeSelection"), 1);
  EXPECT_EQ(views_.Count("SelectionRule false"), 1);
}

TEST_F(MapKeysTest, KeyCLogsTheShiftState) {
  ctl().KeyPress(kMapKeyC, kModShift | kModAlt);
  EXPECT_EQ(Lines().back(), "Keycode = C -5");
  // A key the map has no use for is reported as not handled, unlike the scrolling keys.
  EXPECT_FALSE(ctl().KeyPress('X', 0).handled);
}

}  // namespace
}  // namespace vkn::test
