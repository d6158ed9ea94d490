// Orders given with the mouse during a run: Attack with a Shift right click, Go with a Ctrl right
// click, and the orders armed by their commands, with their cursors and check marks.
#include <QToolButton>

#include "base/strings.h"
#include "editing/editing_strings.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/platform/order_cursors.h"

namespace vkn::test {
namespace {

class EditorOrdersTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped()) return;
    OpenEditor();
    map().SetRunMode(1);
    red_ = map().Teams().Add("Red", gdi::RGB(255, 0, 0));
    blue_ = map().Teams().Add("Blue", gdi::RGB(0, 0, 255));
  }
  // The orders' menus must not open: one that does is closed and counted.
  void RightClick(CellPoint cell, Qt::KeyboardModifiers modifiers) {
    WatchNextMenu(&menu_);
    Click(cell, Qt::RightButton, modifiers);
  }
  bool CursorShows(plat::CursorShape shape) {
    return viewport()->cursor().pixmap().toImage() == plat::MapCursor(shape).pixmap().toImage();
  }

  TeamPtr red_, blue_;
  MenuSeen menu_;
};

TEST_F(EditorOrdersTest, AShiftRightClickOnAnEnemyGivesTheArmedSelectedUnitsThatTarget) {
  const UnitPtr gunner = AddUnit("Gunner", 2, 2, red_, AddWeapon("Gun", 1, 2));
  const UnitPtr flak = AddUnit("Flak", 2, 3, red_, AddWeapon("Flak", 8, 4));
  const UnitPtr enemy = AddUnit("Enemy", 8, 2, blue_);
  Drag({1, 2}, {2, 3});
  ASSERT_EQ(Selected(), (std::vector<std::string>{"Gunner", "Flak"}));
  map().Run(false);
  ASSERT_TRUE(map().Running());

  RightClick({8, 2}, Qt::ShiftModifier);
  EXPECT_FALSE(menu_.opened);
  EXPECT_EQ(gunner->Target(), enemy);
  EXPECT_TRUE(gunner->AttackOrdered());
  // Out of range: the gunner sets out for the clicked cell.
  EXPECT_EQ(gunner->GetState().XDest, 8);
  EXPECT_EQ(gunner->GetState().YDest, 2);
  // The flak hits air units only.
  EXPECT_EQ(flak->Target(), nullptr);
  EXPECT_FALSE(flak->AttackOrdered());
  EXPECT_EQ(map().Log().Lines().back(), "Gunner: " + LoadString(kIdEditTarget) + " = Enemy");
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditTarget) + ": /Enemy/");
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kNone);
  EXPECT_FALSE(window().CommandChecked(cmd::kAttack));
}

TEST_F(EditorOrdersTest, ACtrlRightClickSendsTheSelectionToTheCellAndAPlainOneOpensTheMenu) {
  const UnitPtr walker = AddUnit("Walker", 2, 2, red_);
  Click({2, 2});
  map().Run(false);
  RightClick({6, 4}, Qt::ControlModifier);
  EXPECT_FALSE(menu_.opened);
  EXPECT_EQ(walker->GetState().XDest, 6);
  EXPECT_EQ(walker->GetState().YDest, 4);
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditGoTo) + ": 6, 4");

  RightClick({6, 4}, Qt::NoModifier);
  EXPECT_TRUE(menu_.opened);
}

TEST_F(EditorOrdersTest, TheAttackCommandArmsTheOrderWithItsCursorForTheNextPress) {
  const UnitPtr gunner = AddUnit("Gunner", 2, 2, red_, AddWeapon("Gun", 3));
  const UnitPtr enemy = AddUnit("Enemy", 4, 2, blue_);
  Click({2, 2});
  map().Run(false);
  ASSERT_TRUE(window().CommandEnabled(cmd::kAttack));
  window().DoCommand(cmd::kAttack);
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kAttack);
  EXPECT_TRUE(window().CommandChecked(cmd::kAttack));
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditAttackArmed) + ": ");
  Hover({3, 3});  // the picture takes the order's cursor as the mouse comes over it
  EXPECT_TRUE(CursorShows(plat::CursorShape::Attack));

  Click({4, 2});
  EXPECT_EQ(gunner->Target(), enemy);
  EXPECT_FALSE(gunner->IsMoving());  // in range
  EXPECT_FALSE(window().CommandChecked(cmd::kAttack));
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
  // The press carried out the order: it selected nothing.
  EXPECT_EQ(Selected(), std::vector<std::string>{"Gunner"});
}

TEST_F(EditorOrdersTest, GoArmedByItsCommandAndStopUnitsDropsIt) {
  const UnitPtr walker = AddUnit("Walker", 2, 2, red_);
  Click({2, 2});
  map().Run(false);
  window().DoCommand(cmd::kGo);
  EXPECT_TRUE(window().CommandChecked(cmd::kGo));
  Hover({3, 3});
  EXPECT_TRUE(CursorShows(plat::CursorShape::SizeAll));
  window().DoCommand(cmd::kStopUnits);
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kNone);
  EXPECT_FALSE(window().CommandChecked(cmd::kGo));
  Hover({3, 3});
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);

  window().DoCommand(cmd::kGo);
  Click({7, 5});
  EXPECT_EQ(walker->GetState().XDest, 7);
  EXPECT_EQ(walker->GetState().YDest, 5);
  EXPECT_FALSE(window().CommandChecked(cmd::kGo));
}

// Holding Shift or Ctrl over the map during a run hints at the order a right click gives.
TEST_F(EditorOrdersTest, ShiftAndCtrlHeldDuringARunHintTheOrders) {
  map().Run(false);
  QTest::keyPress(widget_->MapView(), Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(CursorShows(plat::CursorShape::Attack));
  QTest::keyRelease(widget_->MapView(), Qt::Key_Shift);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
  QTest::keyPress(widget_->MapView(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(CursorShows(plat::CursorShape::SizeAll));
  QTest::keyRelease(widget_->MapView(), Qt::Key_Control);
}

TEST_F(EditorOrdersTest, MoveStepCommandsStepTheSelectedUnits) {
  const UnitPtr walker = AddUnit("Walker", 5, 5, red_);
  Click({5, 5});
  map().Run(false);
  window().DoCommand(cmd::kMoveStepFirst + 3);  // south-east
  EXPECT_EQ(walker->GetState().XDest, 6);
  EXPECT_EQ(walker->GetState().YDest, 6);
}

// The palette floats in a window of its own, yet it is part of the control: its keys go through
// the control's accelerators first.
TEST_F(EditorOrdersTest, KeysOnTheActionPaletteReachTheAccelerators) {
  AddUnit("Walker", 5, 5, red_);
  map().Run(false);
  ASSERT_TRUE(window().ActionPalette()->isVisible());
  auto* button = window().ActionPalette()->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  QTest::keyClick(button, Qt::Key_F5, Qt::ShiftModifier);  // Abort
  EXPECT_FALSE(map().Running());
}

}  // namespace
}  // namespace vkn::test
