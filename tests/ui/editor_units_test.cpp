// Placing, selecting and dragging units with the mouse on the real map picture.
#include "base/strings.h"
#include "editing/editing_strings.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/platform/order_cursors.h"
#include "ui/views/status_bar.h"

namespace vkn::test {
namespace {

using EditorUnitsTest = EditorTest;

TEST_F(EditorUnitsTest, DraggingWithTheGroundUnitToolCreatesASelectedUnitOverTheCells) {
  OpenEditor();
  ClickTool("GroundUnit");
  map().SetDirty(false);
  Drag({3, 4}, {5, 5});
  ASSERT_EQ(map().Units().Count(), 1);
  const UnitPtr unit = map().Units().Item(1);
  EXPECT_EQ(unit->X(), 3);
  EXPECT_EQ(unit->Y(), 4);
  EXPECT_EQ(unit->Width(), 3);
  EXPECT_EQ(unit->Height(), 2);
  EXPECT_EQ(unit->UnitType(), 2);
  EXPECT_TRUE(unit->Selected());
  EXPECT_EQ(Selected(), std::vector<std::string>{unit->Name()});
  EXPECT_TRUE(map().IsDirty());
  // Not sticky: the Pointer is back, in the list too.
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  EXPECT_EQ(toolbox()->currentRow(), 0);
  // The map has the focus and a selection: the selection's commands are on.
  EXPECT_TRUE(window().CommandEnabled(cmd::kCopy));
}

TEST_F(EditorUnitsTest, AUnitThatDoesNotFitIsRefusedWithAMessage) {
  OpenEditor();
  AddUnit("Rock", 4, 4);
  ClickTool("GroundUnit");
  prompts().ExpectMessageBox(LoadString(kIdEditNoRoom), plat::ID_OK);
  Drag({3, 3}, {4, 4});
  EXPECT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONERROR);
}

TEST_F(EditorUnitsTest, AClickSelectsTheUnitsOfTheCellInEveryLayerAndShiftTogglesThem) {
  OpenEditor();
  AddUnit("Sub", 2, 2, nullptr, nullptr, 1);
  AddUnit("Tank", 2, 2);
  AddUnit("Jet", 2, 2, nullptr, nullptr, 4);
  AddUnit("Other", 3, 2);
  Click({2, 2});
  EXPECT_EQ(Selected(), (std::vector<std::string>{"Sub", "Tank", "Jet"}));
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditReady));
  Click({3, 2}, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"Sub", "Tank", "Jet", "Other"}));
  Click({2, 2}, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), std::vector<std::string>{"Other"});
}

TEST_F(EditorUnitsTest, AShiftDragOverThreeUnitsTwoOfThemSelectedLeavesTheThird) {
  OpenEditor();
  AddUnit("A", 2, 6);
  AddUnit("B", 3, 6);
  AddUnit("C", 4, 6);
  Drag({2, 6}, {3, 6});  // a rubber band from A to B, both free cells around
  ASSERT_EQ(Selected(), (std::vector<std::string>{"A", "B"}));
  // Starting a drag on a selected unit would move it: the band starts on the free cell above.
  Drag({2, 5}, {4, 6}, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), std::vector<std::string>{"C"});
  EXPECT_EQ(map().Units().Item("A")->X(), 2);
}

TEST_F(EditorUnitsTest, TwoAdjacentUnitsDraggedOneCellTowardsEachOthersPlaceBothMove) {
  OpenEditor();
  const UnitPtr left = AddUnit("Left", 5, 5);
  const UnitPtr right = AddUnit("Right", 6, 5);
  Drag({5, 4}, {6, 5});
  ASSERT_EQ(Selected(), (std::vector<std::string>{"Left", "Right"}));
  map().SetDirty(false);

  Press({6, 5});
  EXPECT_TRUE(ctl().DragMode());
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::SizeAll);
  // The drag shows our own size-all cursor on the picture.
  EXPECT_EQ(viewport()->cursor().pixmap().toImage(),
            plat::MapCursor(plat::CursorShape::SizeAll).pixmap().toImage());
  QTest::mouseMove(viewport(), At({7, 5}));
  Release({7, 5});

  EXPECT_EQ(left->X(), 6);
  EXPECT_EQ(right->X(), 7);
  EXPECT_EQ(left->Y(), 5);
  EXPECT_TRUE(left->Enabled());
  EXPECT_TRUE(right->Enabled());
  EXPECT_TRUE(map().IsDirty());
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EditorUnitsTest, HoveringNamesTheUnitsOfTheCell) {
  OpenEditor();
  AddUnit("Tank", 4, 2);
  AddUnit("Jet", 4, 2, nullptr, nullptr, 4);
  Hover({4, 2});
  EXPECT_EQ(viewport()->toolTip(), "Tank, Jet");
  EXPECT_EQ(widget_->StatusBar()->PanelText(kPanelPos), "4, 2");
}

// Keys on the map picture: Escape drops the selection, Delete (an accelerator) removes it.
TEST_F(EditorUnitsTest, EscapeUnselectsAndDeleteRemovesTheSelectedUnits) {
  OpenEditor();
  AddUnit("A", 2, 2);
  AddUnit("B", 3, 2);
  Click({2, 2});
  ASSERT_EQ(Selected(), std::vector<std::string>{"A"});
  QTest::keyClick(widget_->MapView(), Qt::Key_Escape);
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(map().Units().Item("A")->Selected());

  Click({3, 2});
  ASSERT_EQ(QApplication::focusWidget(), widget_->MapView());
  QTest::keyClick(widget_->MapView(), Qt::Key_Delete);
  EXPECT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(map().Units().Item(1)->Name(), "A");
  EXPECT_FALSE(window().CommandEnabled(cmd::kDelete));
}

// A right click with the Pointer opens the map's menus: with a selection, its own.
TEST_F(EditorUnitsTest, ARightClickOpensTheMapMenuOrTheSelectionMenu) {
  OpenEditor();
  AddUnit("A", 2, 2);
  MenuSeen empty;
  WatchNextMenu(&empty);
  Click({6, 6}, Qt::RightButton);
  ASSERT_TRUE(empty.opened);
  EXPECT_EQ(empty.commands.front(), cmd::kPaste);

  ReactivateAfterMenu();
  Click({2, 2});
  MenuSeen selection;
  WatchNextMenu(&selection, cmd::kSelectNone);
  Click({2, 2}, Qt::RightButton);
  ASSERT_TRUE(selection.opened);
  EXPECT_EQ(selection.commands.front(), cmd::kCut);
  EXPECT_TRUE(selection.chosen);
  EXPECT_TRUE(Selected().empty());

  // The Applications key opens the menu as a right click at the picture's corner would.
  ReactivateAfterMenu();
  MenuSeen byKey;
  WatchNextMenu(&byKey);
  QTest::keyClick(widget_->MapView(), Qt::Key_Menu);
  ASSERT_TRUE(byKey.opened);
  EXPECT_EQ(byKey.commands.front(), cmd::kPaste);
}

// With a tool other than the Pointer a right click opens nothing.
TEST_F(EditorUnitsTest, ARightClickWithAToolOpensNoMenu) {
  OpenEditor();
  ClickTool("AirUnit");
  MenuSeen seen;
  WatchNextMenu(&seen);
  Click({6, 6}, Qt::RightButton);
  EXPECT_FALSE(seen.opened);
}

}  // namespace
}  // namespace vkn::test
