// The sequence editor on screen: inserting and naming actions, label editing, breakpoints and
// disabled actions with the mouse and keys, the context and insert menus, the view styles, and
// the editing commands that belong to the editor while it has the focus.
#include <QHeaderView>

#include "tests/ui/sequence_fixture.h"

namespace vkn::test {
namespace {

// Drives the editor with mouse and key events, then compares the lists, the model's statements and
// the clipboard with expected values. SetUp opens the editor in run mode 2 and adds the units S1,
// S2, T1 and T2 but no actions, so a test fills the sequence through ThreeAttacks, the model or
// the insert menu. Focus and selection carry over between steps: Key sends to the focused widget,
// so a click on a row usually comes first. ClickItem and SelectedRows count rows from 1, while the
// vectors of Texts and Marks are indexed from 0.
class SequenceEditingTest : public SequenceEditorTest {
 protected:
  void SetUp() override {
    SequenceEditorTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the lines
    // below would still open the editor.
    if (IsSkipped()) return;
    // OpenTurns comes first because it opens the editor whose map TwoTeams then fills.
    OpenTurns();
    TwoTeams();
  }
  // The default sequence S1, S2, T1 as the map file would bring it.
  void ThreeAttacks() {
    // The actions go straight into the model, so no menu or label editor opens and no row is
    // clicked; a test that sends keys to an action has to click it first.
    for (const char* name : {"S1", "S2", "T1"})
      sequences().AddToDefaultSeq(name, kActionUnitAttack);
    Settle();
  }
  // A click below the last action: nothing is selected.
  void ClickBelowTheActions() {
    // The point lies 4 pixels from the left and bottom edges of the viewport. It misses the rows
    // only while the list is short enough to leave that strip free.
    QWidget* viewport = shown()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(4, viewport->height() - 4));
  }
};

TEST_F(SequenceEditingTest, AnInsertedActionComesBeforeTheSelectedOneAndIsNamedAtOnce) {
  ASSERT_TRUE(list(0)->isVisible());
  // With an empty list there is no action to insert before, so the new one becomes row 1. It is
  // still selected after its name is typed, which is why the next insertion lands before it.
  InsertThroughMenu(cmd::kInsertUnitAttack, "UnitAttack: S1");
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1"}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{1}));

  // The label starts as the placeholder of the team name.
  shown()->setFocus();
  // InsertThroughMenu with a label would type over the placeholder before it could be read, so its
  // steps are written out here. The watch is set before the key press because it waits for the
  // next menu.
  MenuSeen seen;
  WatchNextMenu(&seen, cmd::kInsertTeamAttack, shown());
  QTest::keyClick(shown(), Qt::Key_Insert);
  ASSERT_TRUE(seen.chosen);
  Settle();
  // LabelEditor returns the focused widget if it is a QLineEdit, so a null pointer means that no
  // label is being edited.
  ASSERT_NE(LabelEditor(), nullptr);
  EXPECT_EQ(LabelEditor()->text().toStdString(), "TeamAttack: " + LoadString(3202));
  TypeLabel("TeamAttack: Red");
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"TeamAttack: Red", "UnitAttack: S1"}));

  // Nothing selected: the action goes to the end. A "NextTurn" action has no name to type.
  ClickBelowTheActions();
  // No label is passed, so InsertThroughMenu leaves out TypeLabel, which would fail without an
  // open editor.
  InsertThroughMenu(cmd::kInsertNextTurn);
  EXPECT_EQ(LabelEditor(), nullptr);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"TeamAttack: Red", "UnitAttack: S1", "NextTurn: "}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{3}));
  // In statement form the name stands in quotes, even when it is empty, and each statement ends
  // with a carriage return and a line feed.
  EXPECT_EQ(sequences().GetSequenceStatements(),
            "VKNMap1.TeamAttack \"Red\"\r\nVKNMap1.UnitAttack \"S1\"\r\nVKNMap1.NextTurn \"\"\r\n");
}

TEST_F(SequenceEditingTest, TheInsertMenuOffersTheThreeKindsOfAction) {
  shown()->setFocus();
  MenuSeen seen;
  WatchNextMenu(&seen, 0, shown());
  QTest::keyClick(shown(), Qt::Key_Insert);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.commands, (std::vector<int>{cmd::kInsertUnitAttack, cmd::kInsertTeamAttack,
                                             cmd::kInsertNextTurn}));
}

TEST_F(SequenceEditingTest, ANextTurnActionCannotBeRenamedAndOthersCan) {
  sequences().AddToDefaultSeq("", kActionNextTurn);
  sequences().AddToDefaultSeq("S1", kActionUnitAttack);
  Settle();
  // Both rows get the same click and F2. That the key opens an editor on row 2 shows that the null
  // result on row 1 comes from the kind of action, not from a lost key.
  ClickItem(0, 1);
  Key(Qt::Key_F2);
  EXPECT_EQ(LabelEditor(), nullptr);
  EXPECT_EQ(Texts(0)[0], "NextTurn: ");
  ClickItem(0, 2);
  Key(Qt::Key_F2);
  ASSERT_NE(LabelEditor(), nullptr);
  EXPECT_EQ(LabelEditor()->text().toStdString(), "UnitAttack: S1");
}

// The edited text becomes the action's text unchecked; one that is no statement is skipped when
// the turn is played.
TEST_F(SequenceEditingTest, AMalformedLabelIsKeptAsTypedAndSkippedWhenPlayed) {
  ThreeAttacks();
  ClickItem(0, 2);
  Key(Qt::Key_F2);
  TypeLabel("Fire at will");
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: S1", "Fire at will", "UnitAttack: T1"}));

  Key(Qt::Key_F5);
  ASSERT_TRUE(map().Running());
  Ticks(4);  // a new turn, then its three actions
  // TwoTeams gives T1 no weapon, so its attack adds no shot and S1's is the only one. The position
  // still reaches 4, one past the three actions: the malformed row did not hold up the turn.
  EXPECT_EQ(Shots(), (std::vector<std::string>{"S1"}));
  EXPECT_EQ(sequences().Position(), 4);
}

// Delete, Ctrl+A and the clipboard keys edit the label's text, not the list.
TEST_F(SequenceEditingTest, KeysTypedIntoALabelStayInIt) {
  ThreeAttacks();
  // A copy of actions writes to this clipboard, so the marker text survives only if Ctrl+C in the
  // label does not reach the list's Copy command.
  services_.clipboard.SetText("untouched");
  ClickItem(0, 1);
  Key(Qt::Key_F2);
  QLineEdit* editor = LabelEditor();
  ASSERT_NE(editor, nullptr);
  // Home puts the cursor before the first letter, so Delete takes the U of "UnitAttack: S1". Had
  // the list handled the key, the whole action would be gone.
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(editor->text().toStdString(), "nitAttack: S1");
  EXPECT_EQ(editor->selectedText().toStdString(), "nitAttack: S1");
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"nitAttack: S1", "UnitAttack: S2", "UnitAttack: T1"}));
  EXPECT_EQ(services_.clipboard.GetText(), "untouched");
}

TEST_F(SequenceEditingTest, DoubleClickAndF9ToggleABreakpointButNotOnADisabledAction) {
  ThreeAttacks();
  // The helper sends a plain click before the double click, so row 2 is selected and F9 below
  // toggles the same action back. In Marks, 0 is no mark, 1 a breakpoint and 3 a disabled action.
  DoubleClickItem(0, 2);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 1, 0}));
  Key(Qt::Key_F9);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 0}));
  ClickItem(0, 3);
  ClickSequenceButton(cmd::kEnableDisableItem);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 3}));
  DoubleClickItem(0, 3);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 3}));
  // Enabling the action again shows 0 and not 1, so the double click left no breakpoint hidden
  // behind the disabled mark.
  ClickSequenceButton(cmd::kEnableDisableItem);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 0}));
}

TEST_F(SequenceEditingTest, ClearAllBreakpointsTakesThemAllAway) {
  ThreeAttacks();
  DoubleClickItem(0, 1);
  DoubleClickItem(0, 3);
  EXPECT_EQ(Marks(0), (std::vector<int>{1, 0, 1}));
  // The last double click was on row 3, yet the breakpoint of row 1 goes too: the command is not
  // limited to the selected action.
  Key(Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 0}));
}

TEST_F(SequenceEditingTest, TheToolbarMovesTheSelectedActionUpAndDown) {
  ThreeAttacks();
  ClickItem(0, 3);
  // T1 goes from row 3 to 2 to 1. The selection moves with it, so the button can be clicked again
  // without selecting the action anew.
  ClickSequenceButton(cmd::kMoveItemUp);
  ClickSequenceButton(cmd::kMoveItemUp);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: T1", "UnitAttack: S1", "UnitAttack: S2"}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{1}));
  // At the top nothing moves.
  ClickSequenceButton(cmd::kMoveItemUp);
  // ClickSequenceButton asserts that the button is enabled, so the button stays live at the top
  // and the click simply changes nothing.
  EXPECT_EQ(Texts(0)[0], "UnitAttack: T1");
  ClickSequenceButton(cmd::kMoveItemDown);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: T1", "UnitAttack: S2"}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{2}));
}

TEST_F(SequenceEditingTest, TheContextMenuOffersTheEditingCommandsAndActsOnTheList) {
  ThreeAttacks();
  MenuSeen seen;
  WatchNextMenu(&seen, cmd::kDelete, shown());
  // No left click comes before this one, yet Delete takes S2: the command acts on the row under
  // the pointer.
  QTest::mouseClick(shown()->viewport(), Qt::RightButton, Qt::NoModifier, ItemPoint(0, 2));
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.commands,
            (std::vector<int>{cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete, cmd::kSelectAll,
                              cmd::kMoveItemUp, cmd::kMoveItemDown, cmd::kEnableDisableItem,
                              cmd::kJumpToSelected, cmd::kToggleBreakPoint}));
  EXPECT_TRUE(seen.chosen);
  Settle();
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: T1"}));
  // The map's units stay.
  EXPECT_EQ(map().Units().Count(), 4);
}

TEST_F(SequenceEditingTest, TheApplicationsKeyOpensTheContextMenu) {
  ThreeAttacks();
  ClickItem(0, 1);
  MenuSeen seen;
  WatchNextMenu(&seen, 0, shown());
  QTest::keyClick(shown(), Qt::Key_Menu);
  EXPECT_TRUE(seen.opened);
}

// With the focus on the list, the editing keys act on actions; on the map, on units.
TEST_F(SequenceEditingTest, SelectAllCopyPasteAndDeleteGoToTheListThatHasTheFocus) {
  ThreeAttacks();
  ClickItem(0, 1);
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Selected().empty());
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(
      services_.clipboard.GetText(),
      "VKNMap1.UnitAttack \"S1\"\r\nVKNMap1.UnitAttack \"S2\"\r\nVKNMap1.UnitAttack \"T1\"\r\n");

  // The plain click reduces the selection from three rows to row 2, and the paste goes before that
  // row. The clipboard text is set by hand, so pasting does not depend on an earlier copy from the
  // list.
  ClickItem(0, 2);
  services_.clipboard.SetText("VKNMap1.UnitAttack \"T2\"\r\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: T2",
                                                "UnitAttack: S2", "UnitAttack: T1"}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{2}));

  // The pasted T2 is the one selected row, so this removes just that action and brings back the
  // three of the start.
  Key(Qt::Key_Delete);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2", "UnitAttack: T1"}));
  EXPECT_EQ(map().Units().Count(), 4);

  // Cut: copied, then gone.
  ClickItem(0, 3);
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(services_.clipboard.GetText(), "VKNMap1.UnitAttack \"T1\"\r\n");
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2"}));
}

TEST_F(SequenceEditingTest, TheEditorsCommandsAreLiveOnlyWhileItHasTheFocus) {
  ThreeAttacks();
  ClickItem(0, 1);
  for (int id : {cmd::kToggleBreakPoint, cmd::kEnableDisableItem, cmd::kMoveItemUp,
                 cmd::kInsertUnitAttack}) {
    EXPECT_TRUE(window().CommandEnabled(id)) << id;
  }
  // The jump belongs to the current sequence only.
  EXPECT_FALSE(window().CommandEnabled(cmd::kJumpToSelected));
  // Only the focus changes between the two loops, so it alone accounts for the commands going from
  // enabled to disabled.
  widget_->MapView()->setFocus();
  Settle();
  for (int id : {cmd::kToggleBreakPoint, cmd::kEnableDisableItem, cmd::kMoveItemUp,
                 cmd::kInsertUnitAttack}) {
    EXPECT_FALSE(window().CommandEnabled(id)) << id;
  }
  // F9 on the map toggles nothing.
  QTest::keyClick(widget_->MapView(), Qt::Key_F9);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 0}));
}

TEST_F(SequenceEditingTest, TheViewStylesAreColumnsOrOneColumnUnderAHeader) {
  ThreeAttacks();
  EXPECT_EQ(shown()->Style(), kSeqViewReport);
  EXPECT_TRUE(shown()->Header()->isVisible());
  EXPECT_EQ(shown()->Header()->model()->headerData(0, Qt::Horizontal).toString().toStdString(),
            LoadString(3200));
  window().DoCommand(cmd::kViewModeList);
  Settle();
  // The command restyles both lists, not just the one shown, so the style stays the same when a
  // run switches to the other list.
  for (int view : {0, 1}) {
    EXPECT_EQ(list(view)->Style(), kSeqViewList);
    EXPECT_TRUE(list(view)->isWrapping());
  }
  EXPECT_FALSE(shown()->Header()->isVisible());
  window().DoCommand(cmd::kViewModeDetails);
  Settle();
  EXPECT_FALSE(shown()->isWrapping());
  EXPECT_TRUE(shown()->Header()->isVisible());
}

TEST_F(SequenceEditingTest, TheListsFillTheControlInsideAOnePixelFrame) {
  // The width is asked of the control's own style, so the column check below holds whatever scroll
  // bar the platform's style draws.
  const int scrollBar = seq().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &seq());
  EXPECT_TRUE(seq().MapStarted());
  for (int view : {0, 1}) {
    // The two lists cover the same area, and the frame takes one pixel on each side: a control 400
    // wide has lists 398 wide starting at x = 1. With a scroll bar of 16 the column is 400 - 32 -
    // 4 = 364.
    EXPECT_EQ(list(view)->geometry(), QRect(1, 1, seq().width() - 2, seq().height() - 2));
    EXPECT_EQ(list(view)->ColumnWidth(), seq().width() - 2 * scrollBar - 4);
  }
}

TEST_F(SequenceEditingTest, MakeDefaultSequenceAddsAnAttackForEveryEnabledUnitAfterAsking) {
  // With T2 disabled, the four units should give three attacks.
  map().Units().Item("T2")->SetEnabled(false);
  ASSERT_TRUE(window().CommandEnabled(cmd::kMakeDefSequence));
  // The answer is queued before the command runs, because the command itself opens the box. Cancel
  // must leave the sequence empty; OK then fills it.
  prompts().ExpectMessageBox(LoadString(169), plat::ID_CANCEL);
  window().DoCommand(cmd::kMakeDefSequence);
  EXPECT_TRUE(Texts(0).empty());
  prompts().ExpectMessageBox(LoadString(169), plat::ID_OK);
  window().DoCommand(cmd::kMakeDefSequence);
  Settle();
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2", "UnitAttack: T1"}));
  EXPECT_TRUE(widget_->Panes()->PaneShown(kPaneSequence));
  // Only a map played by its sequence has one to make.
  map().SetRunMode(1);
  EXPECT_FALSE(window().CommandEnabled(cmd::kMakeDefSequence));
}

}  // namespace
}  // namespace vkn::test
