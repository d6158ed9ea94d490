// How a menu opened from the menu bar hands over to its neighbours.
#include <gtest/gtest.h>

#include "ui/menus/menu_bar_tracker.h"

namespace vkn {
namespace {

// Feeds a MenuBarTracker the events of an open menu (keys, highlighted items, mouse moves) and
// checks which command, if any, it returns to open a neighbour. The command is 25000 plus the
// position of the menu to open, and an empty result means no switch. Opened has to come first,
// since a tracker with no open menu answers nothing.
struct SwitchCase {
  int open;
  int key;
  int buttons;
  int command;
};

class MenuSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(MenuSwitchTest, LeftAndRightWrapAround) {
  MenuBarTracker tracker;
  tracker.Opened(GetParam().open);
  EXPECT_EQ(tracker.KeyDown(GetParam().key, GetParam().buttons), GetParam().command);
  EXPECT_TRUE(tracker.SwitchedByKeyboard());
}

// Position 0 of 7 goes left to 6, hence 25006, and 6 goes right to 0. With a single button the
// neighbour is the menu itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuSwitchTest,
    ::testing::Values(SwitchCase{0, kKeyLeft, 7, 25006}, SwitchCase{6, kKeyRight, 7, 25000},
                      SwitchCase{3, kKeyLeft, 7, 25002}, SwitchCase{3, kKeyRight, 7, 25004},
                      SwitchCase{0, kKeyRight, 1, 25000}, SwitchCase{8, kKeyRight, 9, 25000}));

TEST(MenuBarTracker, RightOnAnItemWithAnEnabledSubmenuOpensTheSubmenu) {
  MenuBarTracker tracker;
  tracker.Opened(2);
  tracker.MenuSelect(true, true);
  EXPECT_FALSE(tracker.KeyDown(kKeyRight, 5).has_value());
  EXPECT_FALSE(tracker.SwitchedByKeyboard());
  // Left still switches while the highlighted item stands in the opened menu.
  EXPECT_EQ(tracker.KeyDown(kKeyLeft, 5), 25001);
  // The Left above returned a command but did not move the tracker: menu 2 still counts as open,
  // so Right gives 25003.
  tracker.MenuSelect(true, false);
  EXPECT_EQ(tracker.KeyDown(kKeyRight, 5), 25003);
}

TEST(MenuBarTracker, LeftInASubmenuClosesItInstead) {
  MenuBarTracker tracker;
  tracker.Opened(2);
  tracker.MenuSelect(false, false);
  EXPECT_FALSE(tracker.KeyDown(kKeyLeft, 5).has_value());
  EXPECT_EQ(tracker.KeyDown(kKeyRight, 5), 25003);
}

TEST(MenuBarTracker, OtherKeysAndClosedMenusDoNothing) {
  MenuBarTracker tracker;
  EXPECT_FALSE(tracker.KeyDown(kKeyLeft, 5).has_value());
  tracker.Opened(1);
  EXPECT_FALSE(tracker.KeyDown(40, 5).has_value());
  // With no buttons there is nothing to wrap around to.
  EXPECT_FALSE(tracker.KeyDown(kKeyLeft, 0).has_value());
  tracker.Closed();
  EXPECT_FALSE(tracker.KeyDown(kKeyRight, 5).has_value());
  tracker.MenuSelect(false, true);  // ignored while nothing is open
  tracker.Opened(1);
  EXPECT_TRUE(tracker.RightMaySwitch());
  EXPECT_TRUE(tracker.OnTopLevel());
}

TEST(MenuBarTracker, MovingOntoAnotherButtonSwitchesMenus) {
  MenuBarTracker tracker;
  tracker.Opened(0);
  EXPECT_FALSE(tracker.MouseMoved({5, 5}, 0, 5, 4).has_value());  // the open menu's own button
  EXPECT_EQ(tracker.MouseMoved({60, 5}, 2, 5, 4), 25002);
  // Unlike a key, a switch by mouse leaves no menu open until Opened is called again.
  EXPECT_EQ(tracker.OpenPosition(), -1);
}

TEST(MenuBarTracker, OnlyARealMoveToAButtonBelowTheBarsTopSwitches) {
  MenuBarTracker tracker;
  tracker.Opened(0);
  EXPECT_FALSE(tracker.MouseMoved({60, 0}, 2, 0, 4).has_value());     // at the very top edge
  EXPECT_FALSE(tracker.MouseMoved({60, 90}, -1, 90, 4).has_value());  // no button there
  EXPECT_FALSE(tracker.MouseMoved({60, 5}, 7, 5, 4).has_value());     // beyond the buttons
  // One pixel further than the refused point, so this counts as a move.
  EXPECT_EQ(tracker.MouseMoved({61, 5}, 2, 5, 4), 25002);
  tracker.Opened(2);
  // The same point again is no move.
  EXPECT_FALSE(tracker.MouseMoved({61, 5}, 1, 5, 4).has_value());
}

TEST(MenuBarTracker, AMouseMoveEndsTheKeyboardSwitch) {
  MenuBarTracker tracker;
  tracker.Opened(0);
  ASSERT_TRUE(tracker.KeyDown(kKeyRight, 3).has_value());
  tracker.Opened(1);
  // Opening the next menu keeps the flag; the mouse move below clears it even over the open menu's
  // own button.
  EXPECT_TRUE(tracker.SwitchedByKeyboard());
  tracker.MouseMoved({3, 3}, 1, 3, 3);
  EXPECT_FALSE(tracker.SwitchedByKeyboard());
}

}  // namespace
}  // namespace vkn
