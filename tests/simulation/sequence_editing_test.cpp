#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_clipboard.h"
#include "platform/scripted_prompts.h"
#include "simulation/sequence_model.h"
#include "simulation/sequence_test_support.h"

namespace vkn {
namespace {

using Texts = std::vector<std::string>;
using Marks = std::vector<int>;
using Indexes = std::vector<int>;

class SequenceEditingTest : public ::testing::Test {
 protected:
  SequenceEditingTest() { model_.SetListener(&listener_); }

  // Default actions "UnitAttack: A", "UnitAttack: B", ... for each name.
  void Fill(const std::string& names) {
    // Each character becomes the key of one action, so Fill("ABC") puts A at index 1, B at 2 and C
    // at 3.
    for (char c : names) model_.AddToDefaultSeq(std::string(1, c), kActionUnitAttack);
  }
  // The current sequence loaded from the default one and shown.
  void ShowTurn() {
    model_.DispNextTurn();
    model_.SetActiveView(kCurrentSequence);
  }
  // Replaces the selection in the shown list; tests that need several selected actions add the
  // others with SetSelected.
  void Select(int index) { model_.SelectOnly(model_.ActiveView(), index); }
  Texts Shown() const { return model_.Texts(model_.ActiveView()); }
  Marks ShownMarks() const { return model_.Marks(model_.ActiveView()); }
  Indexes Selected() const { return model_.SelectedIndexes(model_.ActiveView()); }

  test::TestStrings strings_;
  // The callback turns a complaint of the prompt service into a failure of the running test. This
  // member and the clipboard are declared before model_, which takes their addresses, so they are
  // built before it and destroyed after it.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
  plat::MemoryClipboard clipboard_;
  SequenceModel model_{&prompts_, &clipboard_};
  test::RecordingListener listener_;
};

TEST_F(SequenceEditingTest, ToggleBreakPointCyclesEveryMarkButDisabled) {
  Fill("ABC");
  ShowTurn();  // A current
  Select(2);
  model_.EnableDisableItem();  // B disabled
  const std::pair<int, int> cases[] = {
      {1, kMarkCurrentBreakpoint}, {3, kMarkBreakpoint}, {2, kMarkDisabled}};
  // The toggle acts on the selection, hence the Select in each round. A keeps its current mark and
  // gains a breakpoint, C goes from plain to breakpoint, and the disabled B is left as it is.
  for (auto [index, after] : cases) {
    Select(index);
    model_.ToggleBreakPoint();
    EXPECT_EQ(model_.ItemMark(kCurrentSequence, index), after) << index;
  }
  // A second toggle takes the breakpoint off again without losing the current mark on A.
  Select(1);
  model_.ToggleBreakPoint();
  Select(3);
  model_.ToggleBreakPoint();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkCurrent, kMarkDisabled, kMarkPlain}));
}

TEST_F(SequenceEditingTest, ClearBreakPointsKeepsCurrentAndDisabledMarks) {
  Fill("ABCD");
  // These breakpoints go into the default sequence, which is the active view until ShowTurn copies
  // them into the current one. C is disabled afterwards, in the current sequence only.
  for (int i : {1, 2, 4}) {
    Select(i);
    model_.ToggleBreakPoint();
  }
  ShowTurn();
  Select(3);
  model_.EnableDisableItem();
  ASSERT_EQ(ShownMarks(),
            (Marks{kMarkCurrentBreakpoint, kMarkBreakpoint, kMarkDisabled, kMarkBreakpoint}));
  // Only the active view is cleared: the current sequence loses its breakpoints while the default
  // one keeps those on 1, 2 and 4.
  model_.ClearBreakPoints();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkCurrent, kMarkPlain, kMarkDisabled, kMarkPlain}));
  EXPECT_EQ(model_.Marks(kDefaultSequence),
            (Marks{kMarkBreakpoint, kMarkBreakpoint, kMarkPlain, kMarkBreakpoint}));
}

TEST_F(SequenceEditingTest, EnableDisableItemOnTheCurrentActionKeepsThePosition) {
  Fill("AB");
  ShowTurn();
  Select(1);
  // Disabling replaces the visible mark but does not advance the position, which stays at 1 on the
  // disabled action.
  model_.EnableDisableItem();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkDisabled, kMarkPlain}));
  EXPECT_EQ(model_.Position(), 1);
  // Enabled again where the position stands, it shows the current mark again.
  model_.EnableDisableItem();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkCurrent, kMarkPlain}));
  // Action 2 comes back plain, because the position stands at 1: enabling restores the current
  // mark only where the position is.
  Select(2);
  model_.EnableDisableItem();
  model_.EnableDisableItem();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkCurrent, kMarkPlain}));
}

TEST_F(SequenceEditingTest, EnableDisableItemDropsBreakpoints) {
  Fill("A");
  Select(1);
  model_.ToggleBreakPoint();
  // Disabled is a mark of its own that takes the place of the breakpoint, so enabling the action
  // again has none to restore and leaves it plain.
  model_.EnableDisableItem();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkDisabled}));
  model_.EnableDisableItem();
  EXPECT_EQ(ShownMarks(), (Marks{kMarkPlain}));
}

TEST_F(SequenceEditingTest, JumpToSelectedMovesTheCurrentMark) {
  Fill("ABC");
  ShowTurn();
  Select(3);
  // The position goes straight from 1 to 3, and the mark on A is taken off, so just one action
  // shows as current.
  model_.JumpToSelected();
  EXPECT_EQ(model_.Position(), 3);
  EXPECT_EQ(ShownMarks(), (Marks{kMarkPlain, kMarkPlain, kMarkCurrent}));
  EXPECT_EQ(model_.GetCurrentKey(), "C");
}

TEST_F(SequenceEditingTest, JumpToADisabledActionIsRefusedWithAWarning) {
  Fill("ABC");
  ShowTurn();
  Select(2);
  model_.EnableDisableItem();
  // The expected box and its answer are scripted before the call that opens it. The refused jump
  // leaves both the position and the marks alone.
  prompts_.ExpectMessageBox("<3203>", plat::ID_OK);
  model_.JumpToSelected();
  EXPECT_EQ(model_.Position(), 1);
  EXPECT_EQ(ShownMarks(), (Marks{kMarkCurrent, kMarkDisabled, kMarkPlain}));
  ASSERT_EQ(prompts_.Shown().size(), 1u);
  EXPECT_EQ(prompts_.Shown()[0].style, plat::MB_OK | plat::MB_ICONWARNING);
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(SequenceEditingTest, JumpToSelectedDoesNothingWhileTheDefaultSequenceIsShown) {
  Fill("ABC");
  // Loads the turn without switching the view, so Select(3) picks an action of the default list.
  // The position belongs to the current sequence and stays at 1.
  model_.DispNextTurn();
  Select(3);
  model_.JumpToSelected();
  EXPECT_EQ(model_.Position(), 1);
}

TEST_F(SequenceEditingTest, MoveItemSwapsWithTheNeighbourAndKeepsTheSelection) {
  Fill("ABC");
  Select(2);
  model_.ToggleBreakPoint();
  // B travels with its breakpoint from index 2 to 1, and the selection follows it, so repeated
  // calls keep moving the same action.
  model_.MoveItem(-1);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: B", "UnitAttack: A", "UnitAttack: C"}));
  EXPECT_EQ(ShownMarks(), (Marks{kMarkBreakpoint, kMarkPlain, kMarkPlain}));
  EXPECT_EQ(Selected(), (Indexes{1}));
  model_.MoveItem(-1);  // impossible: nothing changes
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: B", "UnitAttack: A", "UnitAttack: C"}));
  model_.MoveItem(+1);
  model_.MoveItem(+1);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "UnitAttack: C", "UnitAttack: B"}));
  EXPECT_EQ(Selected(), (Indexes{3}));
  model_.MoveItem(+1);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "UnitAttack: C", "UnitAttack: B"}));
  // Listener events name the list first and then the index: the moved action at index 3 of the
  // default list is scrolled into view.
  EXPECT_EQ(listener_.events.back(), "scroll 0 3");
}

TEST_F(SequenceEditingTest, MoveItemKeepsThePositionOnTheCurrentAction) {
  Fill("ABC");
  ShowTurn();
  Select(2);
  model_.JumpToSelected();  // B current
  // The position follows the action and not the index. B moves from 2 to 3 and takes the position
  // along.
  model_.MoveItem(+1);      // the current action moves down
  EXPECT_EQ(model_.Position(), 3);
  EXPECT_EQ(model_.GetCurrentKey(), "B");
  Select(2);  // C, the neighbour above the current one
  // Here B is not the one selected but is pushed up as C moves down, so the position must drop
  // from 3 to 2.
  model_.MoveItem(+1);
  EXPECT_EQ(model_.Position(), 2);
  EXPECT_EQ(model_.GetCurrentKey(), "B");
  EXPECT_EQ(ShownMarks(), (Marks{kMarkPlain, kMarkCurrent, kMarkPlain}));
}

TEST_F(SequenceEditingTest, InsertActionGoesBeforeTheSelectionAndAsksForItsLabel) {
  Fill("AB");
  Select(1);
  model_.SetSelected(kDefaultSequence, 2, true);  // the focused selected action
  // With both actions selected, the new one goes before the action selected last, at 2, and its
  // index is returned. It becomes the only selected action and its label is opened for editing.
  EXPECT_EQ(model_.InsertAction(kInsertTeamAttack), 2);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "TeamAttack: <3202>", "UnitAttack: B"}));
  EXPECT_EQ(Selected(), (Indexes{2}));
  EXPECT_EQ(listener_.events.back(), "edit 0 2");
  model_.ClearSelection(kDefaultSequence);
  // Without a selection the action is appended, here as number 4. The next insertion goes before
  // it, as it is now selected, and pushes it to 5.
  EXPECT_EQ(model_.InsertAction(kInsertUnitAttack), 4);
  EXPECT_EQ(model_.InsertAction(kInsertNextTurn), 4);  // before the selected new one
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "TeamAttack: <3202>", "UnitAttack: B",
                            "NextTurn: ", "UnitAttack: <3201>"}));
  // 7 is not a kind of action that can be inserted: the result is 0 and the count stays at 5.
  EXPECT_EQ(model_.InsertAction(7), 0);
  EXPECT_EQ(model_.Count(kDefaultSequence), 5);
}

TEST_F(SequenceEditingTest, InsertingBeforeTheCurrentActionKeepsItCurrent) {
  Fill("AB");
  ShowTurn();
  model_.MoveForward();  // B current
  Select(1);
  // Inserting at index 1 shifts A to 2 and B to 3, so the position has to grow from 2 to 3 to stay
  // on B.
  model_.InsertAction(kInsertUnitAttack);
  EXPECT_EQ(model_.Position(), 3);
  EXPECT_EQ(model_.GetCurrentKey(), "B");
}

TEST_F(SequenceEditingTest, DeleteSelectionLowersThePositionAndMarksTheNewCurrent) {
  Fill("ABCDE");
  ShowTurn();
  Select(4);
  model_.JumpToSelected();  // D current
  Select(1);
  model_.SetSelected(kCurrentSequence, 4, true);
  model_.SetSelected(kCurrentSequence, 5, true);
  // Only deletions before the position lower it: removing A takes it from 4 to 3, while removing E
  // behind it changes nothing. Two actions remain, so 3 is one past the last.
  model_.DeleteSelection();
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: B", "UnitAttack: C"}));
  // D itself went: the position, lowered for A, now stands past the end.
  EXPECT_EQ(model_.Position(), 3);
  EXPECT_TRUE(model_.EndOfTurn());
}

TEST_F(SequenceEditingTest, DeletingTheCurrentActionMakesTheNextOneCurrent) {
  Fill("ABC");
  ShowTurn();
  Select(1);
  // The position keeps its value of 1 when its own action goes. B slides into that place and must
  // receive the current mark.
  model_.DeleteSelection();
  EXPECT_EQ(model_.Position(), 1);
  EXPECT_EQ(ShownMarks(), (Marks{kMarkCurrent, kMarkPlain}));
  EXPECT_EQ(model_.GetCurrentKey(), "B");
}

TEST_F(SequenceEditingTest, DeletingFromTheDefaultSequenceLeavesThePosition) {
  Fill("ABC");
  // The default list stays the active view, so the deletion below takes A from that list only, and
  // the position in the current sequence remains at 2.
  model_.DispNextTurn();
  model_.MoveForward();
  Select(1);
  model_.DeleteSelection();
  EXPECT_EQ(model_.Position(), 2);
  EXPECT_EQ(model_.Count(kDefaultSequence), 2);
}

TEST_F(SequenceEditingTest, CopyingTwoActionsGivesTwoStatementLines) {
  Fill("ABC");
  Select(1);
  model_.SetSelected(kDefaultSequence, 3, true);
  // Selected actions are copied in list order, skipping B. Every statement ends with a line break,
  // the last one too.
  model_.CopySelection();
  EXPECT_EQ(clipboard_.GetText(), "VKNMap1.UnitAttack \"A\"\r\nVKNMap1.UnitAttack \"C\"\r\n");
}

TEST_F(SequenceEditingTest, CopyingNothingLeavesTheClipboard) {
  Fill("A");
  clipboard_.SetText("before");
  model_.CopySelection();
  EXPECT_EQ(clipboard_.GetText(), "before");
  // The one write is the SetText above. Counting writes also catches a copy that would put the
  // same text back.
  EXPECT_EQ(clipboard_.WriteCount(), 1);
}

TEST_F(SequenceEditingTest, PastingBeforeTheFirstActionInsertsThemThereSelected) {
  Fill("ABC");
  Select(2);
  model_.SetSelected(kDefaultSequence, 3, true);
  model_.CopySelection();
  Select(1);
  // The copied B and C go before the selected A at index 1. The selection then moves to the pasted
  // actions, at 1 and 2.
  model_.Paste();
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: B", "UnitAttack: C", "UnitAttack: A", "UnitAttack: B",
                            "UnitAttack: C"}));
  EXPECT_EQ(Selected(), (Indexes{1, 2}));
  EXPECT_EQ(model_.DropHighlight(), 0);
}

TEST_F(SequenceEditingTest, PastingWithoutSelectionAppends) {
  Fill("A");
  // Statements are picked out of the surrounding text, so the words before and after are ignored.
  clipboard_.SetText("junk VKNMap1.TeamAttack \"Red\" junk");
  model_.Paste();
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "TeamAttack: Red"}));
  EXPECT_EQ(Selected(), (Indexes{2}));
}

TEST_F(SequenceEditingTest, SelectAllSelectsTheActiveViewOnly) {
  Fill("AB");
  // Gives the current sequence two actions as well, so that its empty selection at the end means
  // something.
  model_.DispNextTurn();
  model_.SelectAll();
  EXPECT_EQ(Selected(), (Indexes{1, 2}));
  EXPECT_TRUE(model_.SelectedIndexes(kCurrentSequence).empty());
}

TEST_F(SequenceEditingTest, NextTurnActionsCannotBeRenamed) {
  model_.AddToDefaultSeq("", kActionNextTurn);
  model_.AddToDefaultSeq("A", kActionUnitAttack);
  EXPECT_FALSE(model_.CanEditLabel(1));
  EXPECT_TRUE(model_.CanEditLabel(2));
  // The text is stored as typed: no blank is added after the colon, unlike in labels the model
  // builds itself.
  model_.SetItemText(2, "TeamAttack:Blue");
  EXPECT_EQ(Shown()[1], "TeamAttack:Blue");
}

TEST_F(SequenceEditingTest, DraggingTwoActionsToTheEndMovesThem) {
  Fill("ABCD");
  Select(1);
  model_.SetSelected(kDefaultSequence, 3, true);
  // Returns the selected actions as statements and remembers them as dragged, so that a move can
  // later remove the originals.
  std::string text = model_.StartDrag();
  EXPECT_EQ(text, "VKNMap1.UnitAttack \"A\"\r\nVKNMap1.UnitAttack \"C\"\r\n");
  model_.SetDropHighlight(0);  // below the last item
  // With false the drop is a move: A and C are added at the end and the dragged originals removed,
  // which turns A B C D into B D A C. The new copies end up selected at 3 and 4.
  model_.DropText(text, false);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: B", "UnitAttack: D", "UnitAttack: A", "UnitAttack: C"}));
  EXPECT_EQ(Selected(), (Indexes{3, 4}));
}

TEST_F(SequenceEditingTest, DraggingWithCtrlCopiesAndUnselectsTheOriginals) {
  Fill("ABCD");
  Select(1);
  model_.SetSelected(kDefaultSequence, 3, true);
  std::string text = model_.StartDrag();
  model_.SetDropHighlight(2);
  // With true the originals stay. The copies of A and C go before B, the highlighted action 2, so
  // they stand at 2 and 3 and are the only ones selected.
  model_.DropText(text, true);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "UnitAttack: A", "UnitAttack: C", "UnitAttack: B",
                            "UnitAttack: C", "UnitAttack: D"}));
  EXPECT_EQ(Selected(), (Indexes{2, 3}));
  EXPECT_EQ(model_.DropHighlight(), 0);
  // No dragged flag may survive the drop, or a later move could remove these actions.
  for (int i = 1; i <= model_.Count(kDefaultSequence); ++i) {
    EXPECT_FALSE(model_.Item(kDefaultSequence, i).dragged);
  }
}

TEST_F(SequenceEditingTest, TextDroppedFromAnotherProgramIsInsertedAtTheTarget) {
  Fill("AB");
  model_.SetDropHighlight(2);
  // No drag was started in this list, so there are no originals to remove although the drop is not
  // a copy.
  model_.DropText("VKNMap1.UnitAttack \"X\"", false);  // no line break after it
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "UnitAttack: X", "UnitAttack: B"}));
}

TEST_F(SequenceEditingTest, ADragThatEndsElsewhereLeavesTheList) {
  Fill("AB");
  Select(1);
  model_.StartDrag();
  // Ends the drag without a drop, so the move that follows must not take out A, which was being
  // dragged.
  model_.EndDrag();
  model_.DropText("", false);
  EXPECT_EQ(Shown(), (Texts{"UnitAttack: A", "UnitAttack: B"}));
}

}  // namespace
}  // namespace vkn
