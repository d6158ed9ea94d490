// The edit history of the default sequence: every editing operation of the sequence editor is
// one step that gives back the list before and after it, marks included, with the map file's
// text standing witness; the step keeps only the actions that changed; the run's list and the
// breakpoints are no steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/map_file_writer.h"
#include "editing/undo/sequence_edited.h"
#include "editing/undo/undo_names.h"
#include "simulation/sequence_model.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

class SequenceUndoTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    if (IsSkipped()) return;
    AddUnit("Alpha", 2, 2);
    AddUnit("Bravo", 6, 2);
    for (const char* key : {"A", "B", "C"}) seq().AddToDefaultSeq(key, kActionUnitAttack);
    seq().AddToDefaultSeq("", kActionNextTurn);
    seq().AddToDefaultSeq("Red", kActionTeamAttack);
    seq().AddToDefaultSeq("D", kActionUnitAttack);
    // The last action disabled, so that enabling has something to do.
    Select(6);
    seq().EnableDisableItem();
    seq().ClearSelection(kDefaultSequence);
    history().Clear();
    map().SetDirty(false);
  }

 public:
  using EditingTest::map;
  using EditingTest::prompts;
  SequenceModel& seq() { return map().Sequences(); }
  UndoStack& history() { return map().History(); }
  // The default sequence as texts and marks (the file has no marks).
  std::vector<KeptAction> List() {
    std::vector<KeptAction> list;
    for (int i = 1; i <= seq().Count(kDefaultSequence); ++i) {
      list.push_back({seq().ItemText(kDefaultSequence, i), seq().ItemMark(kDefaultSequence, i)});
    }
    return list;
  }
  std::string Text() { return MapFileText(map()); }
  void Select(std::initializer_list<int> indexes) {
    seq().ClearSelection(kDefaultSequence);
    for (int i : indexes) seq().SetSelected(kDefaultSequence, i, true);
  }
  void Select(int index) { Select({index}); }
  std::vector<int> Selected() { return seq().SelectedIndexes(kDefaultSequence); }
  // A drag of the selected actions dropped on action `at` as the view makes it.
  void DragTo(int at, bool copy) {
    const std::string text = seq().StartDrag();
    seq().SetDropHighlight(at);
    seq().DropText(text, copy);
  }
  plat::MemoryClipboard& clipboard() { return services_.clipboard; }
};

struct SequenceCase {
  const char* name;
  int step;
  std::function<void(SequenceUndoTest&)> edit;
  // The places the selection takes after Undo and after Redo: the actions the step changed.
  std::vector<int> undoneSelection;
  std::vector<int> redoneSelection;
};

class SequenceUndoEachEdit : public SequenceUndoTest,
                             public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceUndoEachEdit, UndoGivesTheListBeforeAndRedoTheListAfter) {
  const SequenceCase& c = GetParam();
  const std::vector<KeptAction> before = List();
  const std::string beforeText = Text();
  c.edit(*this);
  const std::vector<KeptAction> after = List();
  const std::string afterText = Text();
  ASSERT_NE(after, before) << "the edit changed nothing";
  ASSERT_EQ(history().Count(), 1u);
  EXPECT_EQ(history().UndoNameId(), c.step);
  EXPECT_TRUE(map().IsDirty());

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(List(), before) << round;
    EXPECT_EQ(Text(), beforeText) << round;
    EXPECT_EQ(Selected(), c.undoneSelection) << round;
    EXPECT_FALSE(map().IsDirty()) << round;
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(List(), after) << round;
    EXPECT_EQ(Text(), afterText) << round;
    EXPECT_EQ(Selected(), c.redoneSelection) << round;
    EXPECT_TRUE(map().IsDirty()) << round;
  }
}

// The list: 1 A, 2 B, 3 C, 4 NextTurn, 5 TeamAttack Red, 6 D (disabled).
INSTANTIATE_TEST_SUITE_P(
    Edits, SequenceUndoEachEdit,
    ::testing::Values(
        SequenceCase{"Insert",
                     kIdUndoInsertAction,
                     [](SequenceUndoTest& t) {
                       t.Select(2);
                       t.seq().InsertAction(kInsertTeamAttack);
                     },
                     {},
                     {2}},
        SequenceCase{"InsertAtTheEnd",
                     kIdUndoInsertAction,
                     [](SequenceUndoTest& t) { t.seq().InsertAction(kInsertNextTurn); },
                     {},
                     {7}},
        SequenceCase{"Delete",
                     kIdUndoDeleteActions,
                     [](SequenceUndoTest& t) {
                       t.Select({2, 4});
                       t.seq().DeleteSelection();
                     },
                     {2, 3, 4},
                     {2}},
        SequenceCase{"DeleteTheDisabledOne",
                     kIdUndoDeleteActions,
                     [](SequenceUndoTest& t) {
                       t.Select(6);
                       t.seq().DeleteSelection();
                     },
                     {6},
                     {}},
        SequenceCase{"Cut",
                     kIdUndoCutActions,
                     [](SequenceUndoTest& t) {
                       t.Select({1, 3});
                       t.seq().CutSelection();
                       EXPECT_EQ(t.clipboard().GetText(),
                                 "VKNMap1.UnitAttack \"A\"\r\nVKNMap1.UnitAttack \"C\"\r\n");
                     },
                     {1, 2, 3},
                     {1}},
        SequenceCase{"Paste",
                     kIdUndoPasteActions,
                     [](SequenceUndoTest& t) {
                       t.clipboard().SetText(
                           "VKNMap1.UnitAttack \"X\"\r\nVKNMap1.NextTurn \"\"\r\n");
                       t.Select(3);
                       t.seq().Paste();
                     },
                     {},
                     {3, 4}},
        SequenceCase{"DragDown",
                     kIdUndoDragActions,
                     [](SequenceUndoTest& t) {
                       t.Select({1, 2});
                       t.DragTo(5, false);
                     },
                     {1, 2, 3, 4},
                     {1, 2, 3, 4}},
        SequenceCase{"DragCopy",
                     kIdUndoCopyActions,
                     [](SequenceUndoTest& t) {
                       t.Select({1, 2});
                       t.DragTo(0, true);
                     },
                     {},
                     {7, 8}},
        SequenceCase{"DropFromElsewhere",
                     kIdUndoDropActions,
                     [](SequenceUndoTest& t) {
                       t.seq().SetDropHighlight(2);
                       t.seq().DropText("VKNMap1.TeamAttack \"Blue\"", false);
                     },
                     {},
                     {2}},
        SequenceCase{"MoveUp",
                     kIdUndoMoveActionUp,
                     [](SequenceUndoTest& t) {
                       t.Select(3);
                       t.seq().MoveItem(-1);
                     },
                     {2, 3},
                     {2, 3}},
        SequenceCase{"MoveDown",
                     kIdUndoMoveActionDown,
                     [](SequenceUndoTest& t) {
                       t.Select(5);
                       t.seq().MoveItem(1);
                     },
                     {5, 6},
                     {5, 6}},
        SequenceCase{"EditLabel",
                     kIdUndoEditAction,
                     [](SequenceUndoTest& t) { t.seq().SetItemText(2, "UnitAttack: Bravo"); },
                     {2},
                     {2}},
        SequenceCase{"Disable",
                     kIdUndoDisableAction,
                     [](SequenceUndoTest& t) {
                       t.Select(1);
                       t.seq().EnableDisableItem();
                     },
                     {1},
                     {1}},
        SequenceCase{"Enable",
                     kIdUndoEnableAction,
                     [](SequenceUndoTest& t) {
                       t.Select(6);
                       t.seq().EnableDisableItem();
                     },
                     {6},
                     {6}},
        SequenceCase{"MakeDefSequence",
                     kIdUndoMakeDefSequence,
                     [](SequenceUndoTest& t) {
                       t.prompts().ExpectMessageBox("", plat::ID_OK);
                       t.seq().MakeDefSequence(t.map().Units());
                     },
                     {},
                     {7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// Operations that found nothing to do, or changed only what the file and the run do not keep in
// the default sequence, leave no step and no modified mark.
TEST_F(SequenceUndoTest, EditsThatChangeNothingAndBreakpointsAreNoSteps) {
  const std::vector<KeptAction> before = List();
  seq().SetItemText(2, "UnitAttack: B");
  Select(1);
  seq().MoveItem(-1);
  Select(6);
  seq().MoveItem(1);
  seq().ClearSelection(kDefaultSequence);
  seq().DeleteSelection();
  seq().CutSelection();
  clipboard().SetText("no statements here");
  seq().Paste();
  prompts().ExpectMessageBox("", plat::ID_CANCEL);
  seq().MakeDefSequence(map().Units());
  EXPECT_EQ(history().Count(), 0u);
  EXPECT_FALSE(map().IsDirty());

  // Breakpoints belong to the session: toggling one is no step and no change of the map.
  Select(2);
  seq().ToggleBreakPoint();
  ASSERT_EQ(seq().ItemMark(kDefaultSequence, 2), kMarkBreakpoint);
  seq().ClearBreakPoints();
  EXPECT_EQ(List(), before);
  EXPECT_EQ(history().Count(), 0u);
  EXPECT_FALSE(map().IsDirty());
}

// A move in a long list keeps the two actions that changed places, not the list.
TEST_F(SequenceUndoTest, AStepKeepsOnlyTheActionsThatChanged) {
  for (int i = 0; i < 2000; ++i)
    seq().AddToDefaultSeq("Unit" + std::to_string(i), kActionUnitAttack);
  history().Clear();
  Select(1000);
  seq().MoveItem(1);
  ASSERT_EQ(history().Count(), 1u);
  const std::size_t kept = 2 * 2 * (sizeof(KeptAction) + 64);
  EXPECT_LE(history().Bytes(), kept);
  const std::vector<KeptAction> after = List();
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(seq().ItemText(kDefaultSequence, 1000), "UnitAttack: Unit993");
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(List(), after);
}

struct RangeCase {
  const char* name;
  std::vector<std::string> before, after;
  int index;
  std::vector<std::string> keptBefore, keptAfter;
};

class SequenceStepRange : public ::testing::TestWithParam<RangeCase> {};

std::vector<KeptAction> Actions(const std::vector<std::string>& texts) {
  std::vector<KeptAction> actions;
  for (const std::string& text : texts) actions.push_back({text, text == "x" ? kMarkDisabled : 0});
  return actions;
}

TEST_P(SequenceStepRange, KeepsTheRangeBetweenTheCommonEnds) {
  const RangeCase& c = GetParam();
  std::unique_ptr<SequenceEdited> step =
      SequenceEdited::Between(kIdUndoEditSequence, Actions(c.before), Actions(c.after));
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Index(), c.index);
  EXPECT_EQ(step->Before(), Actions(c.keptBefore));
  EXPECT_EQ(step->After(), Actions(c.keptAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SequenceStepRange,
    ::testing::Values(
        RangeCase{"InsertFirst", {"a", "b"}, {"n", "a", "b"}, 1, {}, {"n"}},
        RangeCase{"InsertLast", {"a", "b"}, {"a", "b", "n"}, 3, {}, {"n"}},
        // Equal neighbours: the common ends do not overlap.
        RangeCase{"InsertAmongEquals", {"a", "a"}, {"a", "a", "a"}, 3, {}, {"a"}},
        RangeCase{"RemoveAmongEquals", {"a", "a", "a"}, {"a"}, 2, {"a", "a"}, {}},
        RangeCase{"Swap", {"a", "b", "c", "d"}, {"a", "c", "b", "d"}, 2, {"b", "c"}, {"c", "b"}},
        RangeCase{"EmptiedList", {"a", "b"}, {}, 1, {"a", "b"}, {}},
        RangeCase{"FilledList", {}, {"a"}, 1, {}, {"a"}},
        // A mark alone is a change: "x" is the disabled "a".
        RangeCase{"MarkOnly", {"p", "a", "q"}, {"p", "x", "q"}, 2, {"a"}, {"x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SequenceStepRangeTest, TheSameListGivesNoStep) {
  EXPECT_EQ(SequenceEdited::Between(kIdUndoEditSequence, Actions({"a", "b"}), Actions({"a", "b"})),
            nullptr);
  EXPECT_EQ(SequenceEdited::Between(kIdUndoEditSequence, {}, {}), nullptr);
}

// The run's list is not the map's: editing it pushes nothing. The default sequence edited while a
// run is in progress is no step either, but the map is changed and stays so on undoing.
TEST_F(SequenceUndoTest, ARunsListIsNoStepAndTheDefaultSequenceEditedDuringARunLosesTheSaved) {
  Select(1);
  seq().DeleteSelection();
  map().SetDirty(false);  // saved here
  Select(1);
  seq().DeleteSelection();
  ASSERT_EQ(history().Count(), 2u);

  map().SetRunMode(2);
  map().Run(false);
  ASSERT_TRUE(map().Running());
  seq().SetActiveView(kCurrentSequence);  // as the editor shows it during a run
  seq().AddToCurrentSeq("Alpha", kActionUnitAttack);
  seq().SelectOnly(kCurrentSequence, seq().Count(kCurrentSequence));
  seq().DeleteSelection();
  seq().InsertAction(kInsertNextTurn);
  EXPECT_EQ(history().Count(), 2u);

  seq().SetActiveView(kDefaultSequence);
  Select(1);
  seq().EnableDisableItem();
  EXPECT_EQ(history().Count(), 2u);
  map().Abort();
  ASSERT_FALSE(map().Running());

  // A step after the run, then back to where the map was saved: the run's edit is still there.
  Select(2);
  seq().DeleteSelection();
  ASSERT_EQ(history().Count(), 3u);
  ASSERT_TRUE(history().Undo());
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(history().Position(), 1u);
  EXPECT_TRUE(map().IsDirty()) << "the list differs from the saved one by the run's edit";
}

}  // namespace
}  // namespace vkn::test
