/*
 * Checks how a SequenceModel builds its two lists of actions, loads a turn and steps through it.
 * Actions go into the default sequence, DispNextTurn copies them with their marks into the current
 * one, and MoveForward then advances the position over the copy. End of turn and break answers
 * depend on that position, the marks and two flags. Further tests cover removal by key, the
 * statement text, the listener's events and the errors for bad indexes.
 */
#include "simulation/sequence_model.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "simulation/sequence_test_support.h"

namespace vkn {
namespace {

using Texts = std::vector<std::string>;
using Marks = std::vector<int>;

// A default sequence of the given marks, actions "UnitAttack: U1", "UnitAttack: U2", ...
void FillDefault(SequenceModel& model, const Marks& marks) {
  // All actions are added before any mark is set, since the marks below are set through the
  // selection, by index.
  for (size_t i = 0; i < marks.size(); ++i) {
    model.AddToDefaultSeq("U" + std::to_string(i + 1), kActionUnitAttack);
  }
  // Marks are set through the editing operations, as the user sets them.
  for (size_t i = 0; i < marks.size(); ++i) {
    int index = static_cast<int>(i) + 1;
    model.SelectOnly(kDefaultSequence, index);
    // A new action is plain, so a single toggle is enough to set the mark. Marks other than
    // breakpoint and disabled leave the action plain.
    if (marks[i] == kMarkBreakpoint) model.ToggleBreakPoint();
    if (marks[i] == kMarkDisabled) model.EnableDisableItem();
  }
  // Leaves nothing selected, so the tests start from a model without traces of this setup.
  model.ClearSelection(kDefaultSequence);
}

TEST(SequenceModelTest, AddsActionsAsTypeColonKey) {
  SequenceModel model;
  model.AddToDefaultSeq("Unit1", kActionUnitAttack);
  model.AddToDefaultSeq("Red", kActionTeamAttack);
  model.AddToCurrentSeq("Unit2", kActionUnitAttack);
  EXPECT_EQ(model.Texts(kDefaultSequence), (Texts{"UnitAttack: Unit1", "TeamAttack: Red"}));
  EXPECT_EQ(model.Texts(kCurrentSequence), (Texts{"UnitAttack: Unit2"}));
  // The model holds three actions by now; the one in the current sequence is not counted.
  EXPECT_EQ(model.NumActions(), 2);
}

TEST(SequenceModelTest, ClearDefaultSeqEmptiesBothAndClearCurrentOnlyTheCurrent) {
  SequenceModel model;
  FillDefault(model, {0, 0});
  model.DispNextTurn();
  model.ClearCurrentSeq();
  EXPECT_EQ(model.Count(kCurrentSequence), 0);
  EXPECT_EQ(model.Count(kDefaultSequence), 2);
  // Without a loaded turn the position is 0, a value no action has, as they count from 1.
  EXPECT_EQ(model.Position(), 0);
  // Loads the turn again, so that ClearDefaultSeq has a current sequence to empty as well.
  model.DispNextTurn();
  model.ClearDefaultSeq();
  EXPECT_EQ(model.Count(kDefaultSequence), 0);
  EXPECT_EQ(model.Count(kCurrentSequence), 0);
}

TEST(SequenceModelTest, DispNextTurnCopiesMarksAndMarksTheFirstPlayableAction) {
  SequenceModel model;
  FillDefault(model, {kMarkDisabled, kMarkBreakpoint, kMarkPlain});
  model.DispNextTurn();
  EXPECT_EQ(model.Texts(kCurrentSequence), model.Texts(kDefaultSequence));
  EXPECT_EQ(model.Marks(kCurrentSequence),
            (Marks{kMarkDisabled, kMarkCurrentBreakpoint, kMarkPlain}));
  // The disabled first action is skipped, so the turn starts at 2. Its breakpoint and the current
  // mark are shown together as one combined mark.
  EXPECT_EQ(model.Position(), 2);
  EXPECT_EQ(model.GetActionType(), "UnitAttack");
  EXPECT_EQ(model.GetCurrentKey(), "U2");
  // The default sequence keeps its own marks.
  EXPECT_EQ(model.Marks(kDefaultSequence), (Marks{kMarkDisabled, kMarkBreakpoint, kMarkPlain}));
}

TEST(SequenceModelTest, MoveForwardSkipsDisabledActionsAndMovesTheMark) {
  SequenceModel model;
  FillDefault(model, {kMarkBreakpoint, kMarkDisabled, kMarkPlain});
  model.DispNextTurn();
  ASSERT_EQ(model.Position(), 1);
  // Counts from the position to the end of the list, the current action and disabled ones
  // included: 3 at position 1, and 1 at position 3.
  EXPECT_EQ(model.ItemsLeft(), 3);
  model.MoveForward();
  EXPECT_EQ(model.Position(), 3);
  // The action left behind falls back from the combined mark to its plain breakpoint, so the mark
  // of the user is not lost.
  EXPECT_EQ(model.Marks(kCurrentSequence), (Marks{kMarkBreakpoint, kMarkDisabled, kMarkCurrent}));
  EXPECT_EQ(model.ItemsLeft(), 1);
  EXPECT_FALSE(model.EndOfTurn());
  model.MoveForward();
  EXPECT_EQ(model.Position(), 4);
  EXPECT_EQ(model.Marks(kCurrentSequence), (Marks{kMarkBreakpoint, kMarkDisabled, kMarkPlain}));
  EXPECT_TRUE(model.EndOfTurn());
  EXPECT_EQ(model.GetActionType(), "");
  model.MoveForward();  // past the end stays past the end
  EXPECT_EQ(model.ItemsLeft(), 0);
}

TEST(SequenceModelTest, EndOfTurnOnEmptySequenceAndAtNextTurn) {
  SequenceModel model;
  // A model that was never loaded answers as a finished turn, with empty type and key instead of
  // an error.
  EXPECT_TRUE(model.EndOfTurn());
  EXPECT_EQ(model.GetActionType(), "");
  EXPECT_EQ(model.GetCurrentKey(), "");
  model.AddToDefaultSeq("U1", kActionUnitAttack);
  model.AddToDefaultSeq("", kActionNextTurn);
  model.AddToDefaultSeq("U2", kActionUnitAttack);
  model.DispNextTurn();
  EXPECT_FALSE(model.EndOfTurn());
  model.MoveForward();
  EXPECT_EQ(model.GetActionType(), "NextTurn");
  // A NextTurn action ends the turn where it stands, even though U2 still follows it.
  EXPECT_TRUE(model.EndOfTurn());
}

// One row of the break table: the marks of the default sequence, how far the turn has been played,
// the two flags and the answer expected of BreakHere.
struct BreakCase {
  const char* name;
  Marks marks;
  int moves;  // MoveForward calls after DispNextTurn
  bool beginBreak, endBreak;
  bool expected;
};
// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of BreakCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << c.name;
}

class BreakHereTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakHereTest, Answers) {
  const BreakCase& c = GetParam();
  SequenceModel model;
  FillDefault(model, c.marks);
  model.SetBeginTurnBreak(c.beginBreak);
  model.SetEndTurnBreak(c.endBreak);
  model.DispNextTurn();
  // Zero moves leave the position where DispNextTurn put it; with two plain actions, two moves
  // lead past the end.
  for (int i = 0; i < c.moves; ++i) model.MoveForward();
  EXPECT_EQ(model.BreakHere(), c.expected) << c.name;
}

// The position decides what counts. On the first played action, or in an empty sequence, only the
// begin flag matters; past the end only the end flag does; in between only a breakpoint on the
// action. The first played action need not be number 1: with {3, 0, 0} action 1 is disabled, so
// the turn starts at 2 and the begin flag applies there.
INSTANTIATE_TEST_SUITE_P(
    Positions, BreakHereTest,
    ::testing::Values(
        BreakCase{"first action, begin break", {0, 0}, 0, true, false, true},
        BreakCase{"first action, no flags", {0, 0}, 0, false, true, false},
        BreakCase{"breakpoint on the first action has no effect", {1, 0}, 0, false, false, false},
        BreakCase{"breakpoint on the second action", {0, 1}, 1, false, false, true},
        BreakCase{"second action without breakpoint", {0, 0}, 1, true, true, false},
        BreakCase{"past the end, end break", {0, 0}, 2, false, true, true},
        BreakCase{"past the end, no end break", {0, 0}, 2, true, false, false},
        BreakCase{"empty sequence, begin break", {}, 0, true, false, true},
        BreakCase{"empty sequence, end break only", {}, 0, false, true, false},
        BreakCase{"all disabled ends the turn at once", {3, 3}, 0, true, true, true},
        BreakCase{
            "first played after a disabled one is the start", {3, 0, 0}, 0, true, false, true},
        BreakCase{"its breakpoint has no effect of its own", {3, 1, 0}, 0, false, false, false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names and needs them to be
      // unique. "first action, begin break" becomes "first_action__begin_break".
      std::string name = info.param.name;
      for (char& c : name) {
        // isalnum is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(SequenceModelTest, ANextTurnActionIsTheEndOfTheTurnForTheEndBreak) {
  SequenceModel model;
  model.AddToDefaultSeq("U1", kActionUnitAttack);
  model.AddToDefaultSeq("", kActionNextTurn);
  model.AddToDefaultSeq("U2", kActionUnitAttack);
  model.DispNextTurn();
  model.MoveForward();
  // The position is on the NextTurn action, which has no breakpoint, and the end flag is still
  // off. Setting the flag changes the answer at once, without loading the turn again.
  EXPECT_FALSE(model.BreakHere());
  model.SetEndTurnBreak(true);
  EXPECT_TRUE(model.BreakHere());
}

TEST(SequenceModelTest, RemoveFromSeqRemovesEveryDefaultActionWithTheKey) {
  SequenceModel model;
  model.AddToDefaultSeq("Unit1", kActionUnitAttack);
  model.AddToDefaultSeq("Unit2", kActionUnitAttack);
  model.AddToDefaultSeq("unit1", kActionTeamAttack);
  model.AddToDefaultSeq("Unit10", kActionUnitAttack);
  model.DispNextTurn();
  // The whole key is compared without regard to case, and the type of action does not matter:
  // "unit1" goes too, though it is a TeamAttack, while "Unit10" stays. The turn already loaded
  // keeps its four actions.
  model.RemoveFromSeq("Unit1");
  EXPECT_EQ(model.Texts(kDefaultSequence), (Texts{"UnitAttack: Unit2", "UnitAttack: Unit10"}));
  EXPECT_EQ(model.Count(kCurrentSequence), 4);
}

TEST(SequenceModelTest, StatementsAreThoseOfTheActiveView) {
  SequenceModel model;
  model.AddToDefaultSeq("Unit1", kActionUnitAttack);
  model.AddToCurrentSeq("Unit2", kActionUnitAttack);
  // The default sequence is the active view of a new model, so its statement comes first.
  EXPECT_EQ(model.GetSequenceStatements(), "VKNMap1.UnitAttack \"Unit1\"\r\n");
  model.SetActiveView(kCurrentSequence);
  EXPECT_EQ(model.GetSequenceStatements(), "VKNMap1.UnitAttack \"Unit2\"\r\n");
}

TEST(SequenceModelTest, ReadCopyItemsAppendsSelectedActionsWithoutMarks) {
  SequenceModel model;
  model.AddToDefaultSeq("Unit1", kActionUnitAttack);
  // The result is the number of actions read. With no drop highlight set they are appended, and
  // they alone are selected, at 2 and 3.
  int read = model.ReadCopyItems("VKNMap1.UnitAttack \"A\"\r\nVKNMap1.NextTurn \"\"\r\n");
  EXPECT_EQ(read, 2);
  EXPECT_EQ(model.Texts(kDefaultSequence),
            (Texts{"UnitAttack: Unit1", "UnitAttack: A", "NextTurn: "}));
  EXPECT_EQ(model.SelectedIndexes(kDefaultSequence), (std::vector<int>{2, 3}));
  EXPECT_EQ(model.Marks(kDefaultSequence), (Marks{0, 0, 0}));
}

TEST(SequenceModelTest, ReadCopyItemsInsertsAtTheDropHighlight) {
  SequenceModel model;
  model.AddToDefaultSeq("Unit1", kActionUnitAttack);
  model.AddToDefaultSeq("Unit2", kActionUnitAttack);
  model.SetDropHighlight(2);
  model.ReadCopyItems("VKNMap1.UnitAttack \"A\"\r\nVKNMap1.UnitAttack \"B\"\r\n");
  EXPECT_EQ(model.Texts(kDefaultSequence),
            (Texts{"UnitAttack: Unit1", "UnitAttack: A", "UnitAttack: B", "UnitAttack: Unit2"}));
  // Two actions were inserted before Unit2, so the highlight moves with it from 2 to 4.
  EXPECT_EQ(model.DropHighlight(), 4);  // still on the action it highlighted
}

TEST(SequenceModelTest, ViewsAndModesTakeOnlyTheirValues) {
  SequenceModel model;
  test::RecordingListener listener;
  model.SetListener(&listener);
  model.SetActiveView(1);
  model.SetActiveView(5);
  model.SetViewMode(2);
  model.SetViewMode(7);
  EXPECT_EQ(model.ActiveView(), 1);
  EXPECT_EQ(model.ViewMode(), 2);
  // The refused values 5 and 7 change nothing and are not reported, so just the two accepted calls
  // appear.
  EXPECT_EQ(listener.events, (Texts{"view 1", "mode 2"}));
}

TEST(SequenceModelTest, ListenerHearsTheTurnBeingLoadedAndPlayed) {
  SequenceModel model;
  FillDefault(model, {0, 0});
  test::RecordingListener listener;
  // Registered only after the list is filled, so the events of the setup are not recorded.
  model.SetListener(&listener);
  model.DispNextTurn();
  model.MoveForward();
  // Loading resets list 1, marks action 1 and scrolls to it. The step then reports two changes,
  // one for the action losing the current mark and one for the action gaining it, before it
  // scrolls to 2.
  EXPECT_EQ(listener.events, (Texts{"reset 1", "change 1 1", "scroll 1 1", "change 1 1",
                                    "change 1 2", "scroll 1 2"}));
  EXPECT_EQ(model.IconKey(kCurrentSequence, 2), "current");
  EXPECT_EQ(model.IconKey(kCurrentSequence, 1), "");
}

TEST(SequenceModelTest, BadListsAndIndexesRaiseOutOfRange) {
  SequenceModel model;
  model.AddToDefaultSeq("Unit1", kActionUnitAttack);
  // The lists are 0 and 1, and the default one holds a single action. So list 2, index 2 and index
  // 0 are each out of range.
  EXPECT_THROW(model.Item(2, 1), VknError);
  EXPECT_THROW(model.Item(0, 2), VknError);
  EXPECT_THROW(model.SetSelected(0, 0, true), VknError);
  // EXPECT_THROW checks only the type of the exception, so the error number is read in a handler.
  // FAIL reports the case in which nothing is thrown.
  try {
    model.Item(0, 0);
    FAIL();
  } catch (const VknError& error) {
    EXPECT_EQ(error.Number(), kErrOutOfRange);
  }
}

// The question of MakeDefSequence needs a map with units: see sequence_play_test.cpp.

}  // namespace
}  // namespace vkn
