// Turn runs from the sequence editor: the current sequence shown while running with its arrow
// on the current action, breakpoints, stepping and continuing with the keys, jumping to an
// action, and the shots a step-by-step run in real time collects for the user to release.
#include <unistd.h>

#include <filesystem>

#include "tests/ui/sequence_fixture.h"

namespace vkn::test {
namespace {

class SequenceRunTest : public SequenceEditorTest {
 protected:
  // Both teams armed: a team attack finds shooters on either side.
  void ArmedTeams() {
    TwoTeams();
    for (const char* name : {"T1", "T2"}) {
      map().Units().Item(name)->SetWeapon(map().Weapons().Item("Gun"));
    }
  }
  void ClickBelowTheActions() {
    QWidget* viewport = shown()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(4, viewport->height() - 4));
  }
  // A desktop leaves the control's window active when the action palette shows at the start of
  // a run; the offscreen platform activates the palette.
  void KeepTheControlActive() {
    ASSERT_TRUE(window().ActionPalette()->isVisible());
    widget_->activateWindow();
    Settle();
  }
  bool LogHas(const std::string& text) {
    for (int i = 0; i < map().Log().Count(); ++i) {
      if (map().Log().Line(i).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// The whole way of a user: write the sequence, reorder it, disable an action, set a breakpoint,
// then run, stop at the breakpoint, step, continue and abort.
TEST_F(SequenceRunTest, ATurnRunStopsAtTheBreakpointStepsAndContinues) {
  OpenTurns(2);
  ArmedTeams();
  InsertThroughMenu(cmd::kInsertUnitAttack, "UnitAttack: S1");
  ClickBelowTheActions();
  InsertThroughMenu(cmd::kInsertUnitAttack, "UnitAttack: S2");
  ClickBelowTheActions();
  InsertThroughMenu(cmd::kInsertNextTurn);
  ClickBelowTheActions();
  InsertThroughMenu(cmd::kInsertTeamAttack, "TeamAttack: Red");
  ASSERT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2",
                                                "NextTurn: ", "TeamAttack: Red"}));
  // The team attack is dragged before the end of the turn.
  ClickBelowTheActions();
  ClickItem(0, 4);
  DragSelectedTo(3);
  ASSERT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2",
                                                "TeamAttack: Red", "NextTurn: "}));
  ClickItem(0, 2);
  ClickSequenceButton(cmd::kEnableDisableItem);
  DoubleClickItem(0, 3);
  ASSERT_EQ(Marks(0), (std::vector<int>{0, 3, 1, 0}));

  Key(Qt::Key_F5);
  ASSERT_TRUE(map().Running());
  KeepTheControlActive();
  EXPECT_TRUE(list(1)->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list(1));
  EXPECT_FALSE(list(0)->isVisible());
  EXPECT_TRUE(window().CommandChecked(cmd::kSeqRunView));
  Ticks(1);  // turn 1 begins: the arrow stands on the first action
  EXPECT_EQ(map().TurnCount(), 1);
  EXPECT_EQ(Texts(1), Texts(0));
  EXPECT_EQ(Marks(1), (std::vector<int>{2, 3, 1, 0}));
  Ticks(1);  // S1 fires; the disabled S2 is passed over; the breakpoint stops the run
  EXPECT_EQ(Shots(), (std::vector<std::string>{"S1"}));
  EXPECT_EQ(Marks(1), (std::vector<int>{0, 3, 4, 0}));
  EXPECT_EQ(map().RunState(), kRunPaused);
  EXPECT_EQ(map().Log().Line(map().Log().Count() - 1), "[\"] " + LoadString(158));
  Ticks(3);
  EXPECT_EQ(Shots().size(), 1u);  // paused

  Key(Qt::Key_F8);  // one step: the team attack, then the run stops again
  Ticks(1);
  EXPECT_TRUE(LogHas("Red"));
  EXPECT_EQ(Marks(1), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(map().RunState(), kRunPaused);

  Key(Qt::Key_F5);  // on: the end of the turn, turn 2, S1 again, the breakpoint again
  Ticks(1);
  EXPECT_EQ(map().TurnCount(), 2);
  EXPECT_EQ(Marks(1), (std::vector<int>{2, 3, 1, 0}));
  Ticks(1);
  EXPECT_EQ(Shots(), (std::vector<std::string>{"S1", "S1"}));
  EXPECT_EQ(Marks(1), (std::vector<int>{0, 3, 4, 0}));
  EXPECT_EQ(map().RunState(), kRunPaused);

  Key(Qt::Key_F5, Qt::ShiftModifier);  // Abort
  services_.timers.RunUntil([this] { return !map().Running(); }, 2000);
  Settle();
  EXPECT_FALSE(map().Running());
  EXPECT_TRUE(list(0)->isVisible());
  EXPECT_FALSE(list(1)->isVisible());
  EXPECT_TRUE(window().CommandChecked(cmd::kSeqEditView));
  EXPECT_TRUE(Texts(1).empty());
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 3, 1, 0}));
}

TEST_F(SequenceRunTest, TheTurnBreaksStopAtTheStartAndTheEndOfEveryTurn) {
  OpenTurns(2);
  ArmedTeams();
  for (const char* name : {"S1", "S2"}) sequences().AddToDefaultSeq(name, kActionUnitAttack);
  window().DoCommand(cmd::kBeginTurnBreak);
  EXPECT_TRUE(window().CommandChecked(cmd::kBeginTurnBreak));
  window().DoCommand(cmd::kEndTurnBreak);
  EXPECT_TRUE(window().CommandChecked(cmd::kEndTurnBreak));
  map().Run(false);
  Ticks(1);  // turn 1 begins and stops before its first action
  EXPECT_EQ(map().RunState(), kRunPaused);
  EXPECT_TRUE(Shots().empty());
  map().Run(false);
  Ticks(2);  // both attacks; after the last one the end of the turn stops it
  EXPECT_EQ(Shots(), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(map().RunState(), kRunPaused);
  window().DoCommand(cmd::kEndTurnBreak);
  EXPECT_FALSE(window().CommandChecked(cmd::kEndTurnBreak));
  EXPECT_FALSE(sequences().EndTurnBreak());
}

TEST_F(SequenceRunTest, JumpingMovesTheArrowAndRefusesADisabledAction) {
  OpenTurns(2);
  ArmedTeams();
  for (const char* name : {"S1", "S2", "T1"}) sequences().AddToDefaultSeq(name, kActionUnitAttack);
  sequences().SelectOnly(kDefaultSequence, 2);
  sequences().EnableDisableItem();
  map().Run(true);
  Ticks(1);
  ASSERT_EQ(map().RunState(), kRunPaused);
  ASSERT_EQ(Marks(1), (std::vector<int>{2, 3, 0}));
  ClickItem(1, 3);
  EXPECT_TRUE(window().CommandEnabled(cmd::kJumpToSelected));
  window().DoCommand(cmd::kJumpToSelected);
  EXPECT_EQ(Marks(1), (std::vector<int>{0, 3, 2}));
  ClickItem(1, 2);
  prompts().ExpectMessageBox(LoadString(3203), plat::ID_OK);
  window().DoCommand(cmd::kJumpToSelected);
  EXPECT_EQ(Marks(1), (std::vector<int>{0, 3, 2}));
  map().Run(false);
  Ticks(1);  // the action jumped to is the one played
  EXPECT_EQ(Shots(), (std::vector<std::string>{"T1"}));
}

// In real time, stepping collects the shooters into the current sequence; the user disables one
// and the rest fire when the run goes on.
TEST_F(SequenceRunTest, StepByStepInRealTimeShowsTheCollectedShotsAndReleasesTheEnabledOnes) {
  OpenTurns(1);
  TwoTeams();
  widget_->MapView()->setFocus();
  QTest::keyClick(widget_->MapView(), Qt::Key_F8);
  ASSERT_TRUE(map().Running());
  KeepTheControlActive();
  Ticks(1);
  EXPECT_EQ(map().RunState(), kRunPaused);
  EXPECT_TRUE(widget_->Panes()->PaneShown(kPaneSequence));
  EXPECT_TRUE(list(1)->isVisible());
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2"}));
  EXPECT_TRUE(Shots().empty());

  ClickItem(1, 2);
  ClickSequenceButton(cmd::kEnableDisableItem);
  EXPECT_EQ(Marks(1), (std::vector<int>{0, 3}));
  Key(Qt::Key_F5);
  EXPECT_EQ(Shots(), (std::vector<std::string>{"S1"}));
  EXPECT_TRUE(Texts(1).empty());
  EXPECT_EQ(map().RunState(), kRunRunning);
}

// The default sequence goes into the map file and comes back into the list when the file is
// opened; breakpoints and disabled marks belong to the editing session only.
TEST_F(SequenceRunTest, TheSequenceIsSavedWithTheMapAndReadBackIntoTheList) {
  OpenTurns(2);
  ArmedTeams();
  for (const char* name : {"S1", "S2"}) sequences().AddToDefaultSeq(name, kActionUnitAttack);
  sequences().AddToDefaultSeq("Red", kActionTeamAttack);
  Settle();
  DoubleClickItem(0, 2);
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vkn_seq_" + std::to_string(::getpid()) + "_reopen.vkm");
  prompts().ExpectFileDialog(LoadString(kIdMapFileSaveTitle), file.string());
  window().DoCommand(cmd::kSaveMapAs);
  ASSERT_FALSE(map().IsDirty());
  const std::vector<std::string> written = Texts(0);

  // Another map empties the lists; opening the file fills the one shown again.
  ASSERT_TRUE(map().SetupMap(8, 8, 32, 32, 2));
  Settle();
  EXPECT_TRUE(Texts(0).empty());
  prompts().ExpectFileDialog(LoadString(kIdMapFileOpenTitle), file.string());
  window().DoCommand(cmd::kOpenMap);
  Settle();
  EXPECT_EQ(Texts(0), written);
  EXPECT_EQ(Marks(0), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(list(0)->isVisible());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vkn::test
