// Undo and Redo of the sequence editor's edits on the real lists: each edit made with the keys,
// the toolbar, popup 8 or a drag is one step named in the Edit menu; Ctrl+Z gives back the saved
// map file's bytes (and the marks, which the file does not keep) and Ctrl+Y the edited ones;
// undoing back to the saved map clears the modified mark; the run's list is no map edit.
#include <functional>
#include <optional>

#include "editing/undo/undo_names.h"
#include "tests/ui/saved_maps.h"
#include "tests/ui/sequence_fixture.h"
#include "ui/menus/command_menu.h"

namespace vkn::test {
namespace {

// Checks undo by comparing witnesses, strings made of the saved map file's bytes and the list's
// marks, taken before an edit, after it and after each undo or redo. The parameterized test runs
// one edit from the ListEdit table on the sequence S1, S2, T1, T2; the tests after it follow
// several steps in a row. They share the map's history and its modified mark: taking a witness
// saves the map, which clears the mark but adds no step. Helpers are public because the table's
// lambdas call them from outside the class.
class SequenceUndoTest : public SequenceEditorTest {
 protected:
  void SetUp() override {
    SequenceEditorTest::SetUp();
    if (IsSkipped()) return;
    // Built only once the skip check has passed, which is why the member is optional. For a
    // skipped test TearDown resets an empty optional, which does nothing.
    saved_.emplace("vkn-sequndo-");
    OpenTurns();
    TwoTeams();
    for (const char* name : {"S1", "S2", "T1", "T2"}) {
      sequences().AddToDefaultSeq(name, kActionUnitAttack);
    }
    // Cleared after the units and actions are in place, so that a later count of 1 means the one
    // edit under test and a modified mark can come only from it.
    map().History().Clear();
    map().SetDirty(false);
    Settle();
  }
  void TearDown() override {
    // The reverse of SetUp: the editor's fixture is taken down before the object that handled its
    // saved files.
    SequenceEditorTest::TearDown();
    saved_.reset();
  }

 public:
  // The map saved (Save As) to a new file, that file's bytes, and the marks the list shows.
  std::string Witness() {
    std::string witness = saved_->Save(prompts(), window());
    // Marks are appended because the file does not hold them. Disabling S2 leaves the bytes alone
    // but turns the ending " 0 0 0 0" into " 0 3 0 0", so the witnesses still differ.
    for (int mark : Marks(0)) witness += " " + std::to_string(mark);
    return witness;
  }
  std::string MenuText(int id) {
    // A command may have several menu actions, of which the first is read, or none. None gives an
    // empty string, so the comparison fails instead of the call to front() crashing.
    const QList<QAction*> actions = window().MainMenu()->ActionsOf(id);
    return actions.isEmpty() ? std::string() : actions.front()->text().toStdString();
  }
  std::string UndoText(int step) {
    // The word, the name of the step and the shortcut make up the menu text; Qt shows what follows
    // the tab as the shortcut.
    return LoadString(kIdUndoWord) + " " + LoadString(step) + "\tCtrl+Z";
  }
  void UndoKey() {
    // Key sends to whichever widget has the focus, and a toolbar click or a save may have moved
    // it, so the list takes it back first.
    shown()->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    Settle();
  }
  void RedoKey() {
    shown()->setFocus();
    Key(Qt::Key_Y, Qt::ControlModifier);
    Settle();
  }
  void SelectFirstTwo() {
    ClickItem(0, 1);
    // The plain click sets the anchor and the Shift click extends the selection to row 2. A failed
    // assertion leaves only this helper; the edit that called it goes on.
    ClickItem(0, 2, Qt::ShiftModifier);
    ASSERT_EQ(SelectedRows(0), (std::vector<int>{1, 2}));
  }

  using EditorTest::window;
  using SequenceEditorTest::ClickItem;
  using SequenceEditorTest::ClickSequenceButton;
  using SequenceEditorTest::DragSelectedTo;
  using SequenceEditorTest::InsertThroughMenu;
  using SequenceEditorTest::Key;
  using SequenceEditorTest::TypeLabel;
  plat::ScriptedPromptService& Prompts() { return prompts(); }

 protected:
  std::optional<SavedMaps> saved_;
};

struct ListEdit {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // The string id of the step's name alone; the test puts the word for Undo or Redo before it.
  int step;
  std::function<void(SequenceUndoTest&)> edit;
  std::vector<int> undoneSelection;  // the actions the step gave back, selected
};

// A class of its own carries the parameter, so the plain tests on SequenceUndoTest run once and
// need none.
class SequenceUndoEachEdit : public SequenceUndoTest,
                             public ::testing::WithParamInterface<ListEdit> {};

TEST_P(SequenceUndoEachEdit, CtrlZGivesBackTheSavedBytesAndCtrlYTheEditedOnes) {
  const ListEdit& c = GetParam();
  const std::string before = Witness();
  c.edit(*this);
  Settle();
  EXPECT_EQ(map().History().Count(), 1u) << "one edit, one step";
  // Has to be checked before the next witness, since saving the map clears the modified mark.
  EXPECT_TRUE(map().IsDirty());
  const std::string after = Witness();
  // If the edit changed nothing, the undo and redo comparisons below would pass without proving
  // anything, so the test stops here.
  ASSERT_NE(after, before) << "the edit changed nothing";
  EXPECT_EQ(MenuText(cmd::kUndo), UndoText(c.step));

  UndoKey();
  EXPECT_EQ(Witness(), before) << "Ctrl+Z";
  // Read right after the undo, before the redo can change the selection.
  EXPECT_EQ(SelectedRows(0), c.undoneSelection);
  EXPECT_EQ(MenuText(cmd::kRedo), LoadString(kIdRedoWord) + " " + LoadString(c.step) + "\tCtrl+Y");
  RedoKey();
  EXPECT_EQ(Witness(), after) << "Ctrl+Y";
  UndoKey();
  // RedoKey sends Ctrl+Y, so the other shortcut is sent by hand, after a second undo has given it
  // something to redo.
  shown()->setFocus();
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(Witness(), after) << "Ctrl+Shift+Z";
}

// The list: 1 S1, 2 S2, 3 T1, 4 T2.
INSTANTIATE_TEST_SUITE_P(Edits, SequenceUndoEachEdit,
                         ::testing::Values(ListEdit{"InsertNextTurn",
                                                    kIdUndoInsertAction,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 3);
                                                      // No label is typed, because naming the action would
                                                      // add a second step and the test expects one.
                                                      // Undoing takes the action away and gives none back,
                                                      // so the expected selection is empty.
                                                      t.InsertThroughMenu(cmd::kInsertNextTurn);
                                                    },
                                                    {}},
                                           ListEdit{"DeleteKey",
                                                    kIdUndoDeleteActions,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 2);
                                                      // Ctrl adds row 4 to row 2 and leaves out T1 between
                                                      // them. After the undo the whole stretch from 2 to 4
                                                      // is selected, T1 included.
                                                      t.ClickItem(0, 4, Qt::ControlModifier);
                                                      t.Key(Qt::Key_Delete);
                                                    },
                                                    {2, 3, 4}},
                                           ListEdit{"CtrlX",
                                                    kIdUndoCutActions,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 3);
                                                      t.Key(Qt::Key_X, Qt::ControlModifier);
                                                    },
                                                    {3}},
                                           ListEdit{"CtrlV",
                                                    kIdUndoPasteActions,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 4);
                                                      // Copying must not count as a step, or the history
                                                      // would hold two. The paste then puts a second T2
                                                      // before S1.
                                                      t.Key(Qt::Key_C, Qt::ControlModifier);
                                                      t.ClickItem(0, 1);
                                                      t.Key(Qt::Key_V, Qt::ControlModifier);
                                                    },
                                                    {}},
                                           ListEdit{"F2Label",
                                                    kIdUndoEditAction,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 2);
                                                      t.Key(Qt::Key_F2);
                                                      // The label carries the kind of action as well as
                                                      // its name, so this one edit turns a unit attack
                                                      // into a team attack.
                                                      t.TypeLabel("TeamAttack: Red");
                                                    },
                                                    {2}},
                                           ListEdit{"MoveUpButton",
                                                    kIdUndoMoveActionUp,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 3);
                                                      // S2 and T1 change places, giving S1, T1, S2, T2.
                                                      // The undo touches both rows, so both are selected
                                                      // afterwards.
                                                      t.ClickSequenceButton(cmd::kMoveItemUp);
                                                    },
                                                    {2, 3}},
                                           ListEdit{"MoveDownButton",
                                                    kIdUndoMoveActionDown,
                                                    [](SequenceUndoTest& t) {
                                                      t.ClickItem(0, 1);
                                                      t.ClickSequenceButton(cmd::kMoveItemDown);
                                                    },
                                                    {1, 2}},
                                           // The file has no marks; the list shows the difference.
                                           ListEdit{"DisableButton",
                                                    kIdUndoDisableAction,
                                                    [](SequenceUndoTest& t) {
                                                      // The map must count as modified here too, although
                                                      // the bytes of its file stay the same.
                                                      t.ClickItem(0, 2);
                                                      t.ClickSequenceButton(
                                                          cmd::kEnableDisableItem);
                                                    },
                                                    {2}},
                                           ListEdit{"DragMove",
                                                    kIdUndoDragActions,
                                                    [](SequenceUndoTest& t) {
                                                      t.SelectFirstTwo();
                                                      // Target 0 is the space below the last item, so the
                                                      // list becomes T1, T2, S1, S2. All four rows differ,
                                                      // hence the undo selects all four.
                                                      t.DragSelectedTo(0);
                                                    },
                                                    {1, 2, 3, 4}},
                                           ListEdit{"DragCopyWithCtrl",
                                                    kIdUndoCopyActions,
                                                    [](SequenceUndoTest& t) {
                                                      t.SelectFirstTwo();
                                                      // Ctrl turns the move into a copy, so the list grows
                                                      // from four actions to six and the undo has only
                                                      // copies to remove.
                                                      t.DragSelectedTo(4, Qt::ControlModifier);
                                                    },
                                                    {}},
                                           ListEdit{"MakeDefSequence",
                                                    kIdUndoMakeDefSequence,
                                                    [](SequenceUndoTest& t) {
                                                      t.Prompts().ExpectMessageBox("", plat::ID_OK);
                                                      // The four units already have an attack each in the
                                                      // list. A command that merely put the same four back
                                                      // would leave the witness unchanged and fail the
                                                      // test.
                                                      t.window().DoCommand(cmd::kMakeDefSequence);
                                                    },
                                                    {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceUndoTest, UndoingBackToTheSavedMapClearsTheModifiedMark) {
  ClickItem(0, 1);
  Key(Qt::Key_Delete);
  ASSERT_TRUE(map().IsDirty()) << "an edit of the sequence is a change of the map";
  // Called for its save alone: the list S2, T1, T2 is now the saved state, and the returned string
  // is not needed.
  Witness();
  ASSERT_FALSE(map().IsDirty());
  ClickItem(0, 2);
  ClickSequenceButton(cmd::kMoveItemUp);
  EXPECT_TRUE(map().IsDirty());
  UndoKey();
  EXPECT_FALSE(map().IsDirty());
  // Goes back past the saved state to the four actions before the deletion, so the map differs
  // from its file again. The redo then returns to the saved state and clears the mark.
  UndoKey();
  EXPECT_TRUE(map().IsDirty());
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2",
                                                "UnitAttack: T1", "UnitAttack: T2"}));
  RedoKey();
  EXPECT_FALSE(map().IsDirty());
}

// Inserting an action and naming it are two steps: Ctrl+Z first gives back the placeholder.
TEST_F(SequenceUndoTest, AnInsertedActionAndItsNameAreTwoSteps) {
  ClickItem(0, 2);
  // The action goes in before S2, so it is row 2, index 1 in Texts. Menu and typed label each add
  // a step, which makes two.
  InsertThroughMenu(cmd::kInsertTeamAttack, "TeamAttack: Blue");
  ASSERT_EQ(Texts(0)[1], "TeamAttack: Blue");
  EXPECT_EQ(map().History().Count(), 2u);
  EXPECT_EQ(MenuText(cmd::kUndo), UndoText(kIdUndoEditAction));
  UndoKey();
  EXPECT_EQ(Texts(0)[1], "TeamAttack: " + LoadString(3202));
  EXPECT_EQ(MenuText(cmd::kUndo), UndoText(kIdUndoInsertAction));
  UndoKey();
  EXPECT_EQ(Texts(0)[1], "UnitAttack: S2");
  EXPECT_EQ(Texts(0).size(), 4u);
}

// During a turn run the list shown is the run's: disabling or copying its actions is no step,
// and the history waits for the run to end.
TEST_F(SequenceUndoTest, EditingTheRunsListDuringARunIsNoStep) {
  // One edit before the run gives the history a step that Ctrl+Z could undo, so that its doing
  // nothing later means something.
  ClickItem(0, 1);
  Key(Qt::Key_Delete);
  ASSERT_EQ(map().History().Count(), 1u);
  Key(Qt::Key_F5);
  ASSERT_TRUE(map().Running());
  Ticks(1);
  ASSERT_EQ(seq().ActiveView(), kCurrentSequence);
  ASSERT_EQ(Texts(1).size(), 3u);
  ClickItem(1, 3);
  ClickSequenceButton(cmd::kEnableDisableItem);
  DragSelectedTo(0, Qt::ControlModifier);
  // The arrow, mark 2, stands on S2; T1 has no mark; T2 is disabled. The Ctrl drag put a copy
  // below them, and that copy is not disabled.
  EXPECT_EQ(Marks(1), (std::vector<int>{2, 0, 3, 0}));
  EXPECT_EQ(map().History().Count(), 1u);
  UndoKey();
  EXPECT_EQ(Texts(0).size(), 3u) << "nothing is undone during a run";
  window().DoCommand(cmd::kAbort);
  ASSERT_FALSE(map().Running());
  // The same key now brings S1 back, so the step was held during the run and not lost.
  UndoKey();
  EXPECT_EQ(Texts(0).size(), 4u);
}

}  // namespace
}  // namespace vkn::test
