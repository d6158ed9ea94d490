// The rules that switch commands on and off at the control's moments, and the UI profile.
#include <gtest/gtest.h>

#include "tests/ui/commands_fakes.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/command_states.h"
#include "ui/commands/ui_profile.h"

namespace vkn::test {
namespace {

// --- UI profile ----------------------------------------------------------------------------------

struct ProfileCase {
  int allowedModes;
  int flags;
  // Goes straight to UiProfile; the flags reach only SimulationToolsOn. A row for a read-only map
  // therefore has to set this field itself.
  bool readOnly;
  int profile;
};

class UiProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(UiProfileTest, FollowsSimulationToolsAndReadOnly) {
  const ProfileCase& c = GetParam();
  // Two steps: modes and flags decide whether the tools are on, then that result and readOnly
  // choose the number. Tools on gives 9001, or 9002 when read-only; tools off gives 9003, or 9004
  // when read-only. For {0, 6, true} the flags contain 4, so the tools are on without a mode and
  // the result is 9002.
  EXPECT_EQ(UiProfile(SimulationToolsOn(c.allowedModes, c.flags), c.readOnly), c.profile);
}

INSTANTIATE_TEST_SUITE_P(
    FourCombinations, UiProfileTest,
    ::testing::Values(ProfileCase{1, 0, false, 9001}, ProfileCase{6, 0, true, 9002},
                      ProfileCase{0, 0, false, 9003}, ProfileCase{0, 2, true, 9004},
                      // A changeable configuration switches the tools on without a mode.
                      ProfileCase{0, 4, false, 9001}, ProfileCase{0, 6, true, 9002},
                      // Bits 1 and 8 mean nothing.
                      ProfileCase{0, 9, false, 9003}));

// --- Command states --------------------------------------------------------------------------

class CommandStatesTest : public ::testing::Test {
 protected:
  // Creates the object on the first call and returns the same one afterwards, so a test can set
  // the target's facts before construction. The two callbacks write into dispatched and palette,
  // where the test reads them.
  CommandStates& States() {
    if (!states_) {
      states_ = std::make_unique<CommandStates>(
          sink, target,
          CommandStates::RunStateEffects{[this](int id) { dispatched.push_back(id); },
                                         [this](bool show) { palette = show; }});
    }
    return *states_;
  }
  // Adds a failure when the command was never switched. Without it, EXPECT_FALSE(Enabled(id))
  // would pass for an untouched command. Tests that expect a command to be left alone ask
  // sink.Enabled instead.
  bool Enabled(int id) const {
    auto state = sink.Enabled(id);
    EXPECT_TRUE(state.has_value()) << "command " << id << " was not switched";
    return state.value_or(false);
  }

  // The sink and the target are declared before states_, so they are destroyed after the object
  // that was constructed with them.
  RecordingSink sink;
  FakeTarget target;
  std::vector<int> dispatched;
  // Empty until the palette callback runs, so comparing it with false also proves that the
  // callback was called.
  std::optional<bool> palette;
  std::unique_ptr<CommandStates> states_;
};

TEST_F(CommandStatesTest, RunStartSwitchesRunCommandsEditingAndPalette) {
  target.allowedModes = 1;
  States().RunStateSwitched(true);
  EXPECT_FALSE(Enabled(cmd::kRun));
  EXPECT_FALSE(Enabled(cmd::kRunStep));
  EXPECT_TRUE(Enabled(cmd::kPause));
  EXPECT_TRUE(Enabled(cmd::kAbort));
  // Reset stays available during the run, unlike the two commands that start one.
  EXPECT_TRUE(Enabled(cmd::kResetAll));
  EXPECT_TRUE(Enabled(cmd::kSeqRunView));
  // The commands that change or replace the map go off together during a run, and Copy goes off
  // with them.
  for (int id : {cmd::kNewMap, cmd::kOpenMap, cmd::kSaveMap, cmd::kSaveMapAs, cmd::kPaste,
                 cmd::kMakeTemplates, cmd::kToolbarDropDown, cmd::kAddWeapon, cmd::kAddSprite,
                 cmd::kMapOptions, cmd::kCut, cmd::kCopy, cmd::kDelete}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_TRUE(Enabled(cmd::kGo));
  EXPECT_TRUE(Enabled(cmd::kMoveStepLast));
  // The whole vector is compared, so the run view is requested exactly once and nothing else is
  // dispatched.
  EXPECT_EQ(dispatched, std::vector<int>{cmd::kSeqRunView});
  EXPECT_EQ(palette, true);
}

TEST_F(CommandStatesTest, RunEndEnablesRunOnlyWithAnAllowedMode) {
  // The tools are on here, but Run still needs a nonzero set of allowed modes, so it stays off
  // although no run is under way.
  target.allowedModes = 0;  // tools on through a changeable configuration
  target.configChangeable = true;
  States().RunStateSwitched(false);
  EXPECT_FALSE(Enabled(cmd::kRun));
  EXPECT_FALSE(Enabled(cmd::kRunStep));
  EXPECT_TRUE(Enabled(cmd::kEditConfig));
  EXPECT_EQ(dispatched, std::vector<int>{cmd::kSeqEditView});
  EXPECT_EQ(palette, false);

  // Drops the states of the first half, so the checks below cannot read old values. The dispatched
  // ids are not part of the sink and keep accumulating.
  sink.Clear();
  target.allowedModes = 2;
  States().RunStateSwitched(false);
  EXPECT_TRUE(Enabled(cmd::kRun));
  EXPECT_TRUE(Enabled(cmd::kRunStep));
  EXPECT_FALSE(Enabled(cmd::kPause));
  EXPECT_FALSE(Enabled(cmd::kAbort));
}

TEST_F(CommandStatesTest, WithoutSimulationToolsTheRunCommandsAreLeftAlone) {
  target.simulationTools = false;
  target.allowedModes = 0;
  States().RunStateSwitched(false);
  for (int id : {cmd::kRun, cmd::kRunStep, cmd::kPause, cmd::kAbort, cmd::kResetAll}) {
    // No value means the rule skipped the command altogether, which is different from disabling
    // it.
    EXPECT_FALSE(sink.Enabled(id).has_value()) << id;
  }
  // The editing commands do not depend on the simulation tools and are still switched on.
  EXPECT_TRUE(Enabled(cmd::kSaveMap));
}

TEST_F(CommandStatesTest, ReadOnlyMapKeepsItsEditingCommandsAsTheyAre) {
  target.readOnly = true;
  States().RunStateSwitched(false);
  for (int id : {cmd::kNewMap, cmd::kOpenMap, cmd::kSaveMap, cmd::kPaste, cmd::kCut}) {
    // Even at the end of a run the rule does not touch these commands, so whatever state they had
    // on a read-only map survives.
    EXPECT_FALSE(sink.Enabled(id).has_value()) << id;
  }
}

TEST_F(CommandStatesTest, StartupFileKeepsNewAndOpenOffAfterTheRun) {
  target.startupFile = true;
  States().RunStateSwitched(false);
  // New and Open are actively switched off, not skipped: Enabled would report a failure if they
  // had not been touched. Saving is not restricted by the startup file.
  EXPECT_FALSE(Enabled(cmd::kNewMap));
  EXPECT_FALSE(Enabled(cmd::kOpenMap));
  EXPECT_TRUE(Enabled(cmd::kSaveMap));
}

// The first two fields are copied into the target, running is passed to RunStateSwitched, and
// enabled is the state expected afterwards.
struct DefaultSequenceCase {
  int allowedModes;
  int runMode;
  bool running;
  bool enabled;
};

// CommandStatesTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class MakeDefSequenceTest : public CommandStatesTest,
                            public ::testing::WithParamInterface<DefaultSequenceCase> {};

// Only the sequence mode has a default sequence to make, also when no mode is allowed at all.
TEST_P(MakeDefSequenceTest, FollowsTheSequenceMode) {
  target.allowedModes = GetParam().allowedModes;
  target.runMode = GetParam().runMode;
  States().RunStateSwitched(GetParam().running);
  EXPECT_EQ(Enabled(cmd::kMakeDefSequence), GetParam().enabled);
}

// The first two rows differ only in running and show that a run turns the command off even in mode
// 2. The other rows are stopped but in mode 1 or 0, so the command stays off.
INSTANTIATE_TEST_SUITE_P(Modes, MakeDefSequenceTest,
                         ::testing::Values(DefaultSequenceCase{2, 2, false, true},
                                           DefaultSequenceCase{2, 2, true, false},
                                           DefaultSequenceCase{3, 1, false, false},
                                           DefaultSequenceCase{1, 0, false, false},
                                           DefaultSequenceCase{0, 0, false, false}));

TEST_F(CommandStatesTest, PauseSwitchesRunPasteAndUnitActions) {
  // The target's paused field stays false in this test, so the expected states follow the
  // argument.
  States().PauseStateSwitched(true);
  EXPECT_FALSE(Enabled(cmd::kPause));
  EXPECT_TRUE(Enabled(cmd::kRun));
  EXPECT_TRUE(Enabled(cmd::kRunStep));
  // Pausing allows pasting again, while the unit actions below go off; resuming swaps both.
  EXPECT_TRUE(Enabled(cmd::kPaste));
  EXPECT_FALSE(Enabled(cmd::kGo));
  EXPECT_FALSE(Enabled(cmd::kMoveStepFirst));

  States().PauseStateSwitched(false);
  EXPECT_TRUE(Enabled(cmd::kPause));
  EXPECT_FALSE(Enabled(cmd::kRun));
  EXPECT_FALSE(Enabled(cmd::kPaste));
  EXPECT_TRUE(Enabled(cmd::kAttack));
}

TEST_F(CommandStatesTest, RunModeEnablesRunAndTheDefaultSequence) {
  // The mode comes from the argument, while the target keeps its nonzero allowed modes: mode 0
  // turns Run off, mode 2 turns on Run and the default sequence, and mode 4 turns the default
  // sequence off again.
  States().RunModeSet(0);
  EXPECT_FALSE(Enabled(cmd::kRun));
  EXPECT_FALSE(Enabled(cmd::kMakeDefSequence));
  States().RunModeSet(2);
  EXPECT_TRUE(Enabled(cmd::kRun));
  EXPECT_TRUE(Enabled(cmd::kRunStep));
  EXPECT_TRUE(Enabled(cmd::kMakeDefSequence));
  States().RunModeSet(4);
  EXPECT_FALSE(Enabled(cmd::kMakeDefSequence));
}

TEST_F(CommandStatesTest, ResetAllAfterAKeptRunAndAfterTheReset) {
  States().RunFinished(false);
  // A run that ends with false leaves Reset untouched. Only true enables it, and the reset itself
  // disables it again.
  EXPECT_FALSE(sink.Enabled(cmd::kResetAll).has_value());
  States().RunFinished(true);
  EXPECT_TRUE(Enabled(cmd::kResetAll));
  States().SimulationReset();
  EXPECT_FALSE(Enabled(cmd::kResetAll));
}

TEST_F(CommandStatesTest, SelectionRuleNeedsTheMapFocusForShowAndTemplates) {
  target.focus = FocusedView::kPropertyGrid;
  // The argument says that something is selected; the target's anySelected stays false. Cut, Copy
  // and Delete follow the argument even in the property grid, but the other three also need the
  // focus on the map.
  States().SelectionRule(true);
  EXPECT_TRUE(Enabled(cmd::kCut));
  EXPECT_TRUE(Enabled(cmd::kCopy));
  EXPECT_TRUE(Enabled(cmd::kDelete));
  EXPECT_FALSE(Enabled(cmd::kShowSelection));
  EXPECT_FALSE(Enabled(cmd::kSelectNone));
  EXPECT_FALSE(Enabled(cmd::kMakeTemplates));

  target.focus = FocusedView::kMapView;
  target.running = true;
  States().SelectionRule(true);
  EXPECT_TRUE(Enabled(cmd::kShowSelection));
  EXPECT_TRUE(Enabled(cmd::kSelectNone));
  // Making templates has a further condition: a run bars it although the map has the focus and
  // units are selected.
  EXPECT_FALSE(Enabled(cmd::kMakeTemplates));
}

TEST_F(CommandStatesTest, MapFocusFollowsTheSelectionAndThePause) {
  target.anySelected = false;
  target.paused = true;
  States().MapFocused();
  EXPECT_TRUE(Enabled(cmd::kCut));  // Cut follows the map's read-only state on the map
  // With nothing selected, Copy and Select None go off, while Cut stays on because it does not
  // look at the selection in this rule.
  EXPECT_FALSE(Enabled(cmd::kCopy));
  EXPECT_FALSE(Enabled(cmd::kSelectNone));
  EXPECT_FALSE(Enabled(cmd::kPaste));

  target.anySelected = true;
  target.paused = false;
  States().MapFocused();
  EXPECT_TRUE(Enabled(cmd::kCopy));
  EXPECT_TRUE(Enabled(cmd::kSelectNone));
  EXPECT_TRUE(Enabled(cmd::kPaste));

  target.readOnly = true;
  States().MapFocused();
  EXPECT_FALSE(Enabled(cmd::kCut));
  EXPECT_FALSE(Enabled(cmd::kPaste));
  // Read-only turns off Cut and Paste, but Copy leaves the map unchanged and keeps following the
  // selection.
  EXPECT_TRUE(Enabled(cmd::kCopy));
}

TEST_F(CommandStatesTest, RubberBandSwitchesEditingOffOnlyWhenEditingIsBarred) {
  States().RubberBandFinished();
  // The whole map is checked, so the rule must not even enable anything when editing is allowed.
  EXPECT_TRUE(sink.enabledState.empty());
  target.running = true;
  target.paused = true;
  States().RubberBandFinished();
  // A paused run does not bar editing, so nothing is touched; once paused is false while running
  // stays true, the three commands go off.
  EXPECT_TRUE(sink.enabledState.empty());
  target.paused = false;
  States().RubberBandFinished();
  EXPECT_FALSE(Enabled(cmd::kCut));
  EXPECT_FALSE(Enabled(cmd::kPaste));
  EXPECT_FALSE(Enabled(cmd::kDelete));
}

TEST_F(CommandStatesTest, FocusOfTheOtherViews) {
  target.focus = FocusedView::kOutput;
  States().OutputFocused();
  // Output can be selected and copied but not changed, so Cut and Paste go off while Copy and
  // Select All are on.
  EXPECT_FALSE(Enabled(cmd::kCut));
  EXPECT_TRUE(Enabled(cmd::kCopy));
  EXPECT_FALSE(Enabled(cmd::kPaste));
  EXPECT_TRUE(Enabled(cmd::kSelectAll));

  target.focus = FocusedView::kSequenceEditor;
  States().SequenceEditorFocused();
  EXPECT_TRUE(Enabled(cmd::kPaste));
  EXPECT_TRUE(Enabled(cmd::kCut));
  EXPECT_TRUE(Enabled(cmd::kInsertUnitAttack));
  EXPECT_TRUE(Enabled(cmd::kMoveItemDown));
  States().SequenceEditorBlurred();
  // The insert and jump commands belong to the sequence editor alone, so they go off as soon as it
  // loses the focus.
  EXPECT_FALSE(Enabled(cmd::kInsertUnitAttack));
  EXPECT_FALSE(Enabled(cmd::kJumpToSelected));

  States().PropertyGridFocused();
  EXPECT_FALSE(Enabled(cmd::kDelete));
}

TEST_F(CommandStatesTest, UnitActionsAndSequenceCommandsInTheirOrder) {
  sink.EnableUnitActions(true);
  // The exact order of the calls is checked, and it is not sorted: 20078 comes before 20077.
  EXPECT_EQ(sink.order, (std::vector<int>{20076, 20078, 20077, 20080, 20081, 20082, 20083, 20084,
                                          20085, 20086, 20087}));
  // Without this, order would still start with the eleven unit actions.
  sink.Clear();
  sink.EnableSeqEditorCmds(false);
  // Compares the sequence of ids only; the false passed in is not asserted here.
  EXPECT_EQ(sink.order, (std::vector<int>{20044, 20043, 20050, 20054, 20055, 20063, 20062, 20061}));
}

TEST_F(CommandStatesTest, StartSetsConfigurationStartupSelectionAndStoppedRun) {
  target.configChangeable = false;
  target.startupFile = true;
  target.allowedModes = 1;
  // Applies several rules in one call: the fixed configuration, the startup file, the absent
  // selection and the stopped run. Run is on because allowedModes is nonzero.
  States().Start();
  EXPECT_FALSE(Enabled(cmd::kEditConfig));
  EXPECT_FALSE(Enabled(cmd::kNewMap));
  EXPECT_FALSE(Enabled(cmd::kOpenMap));
  EXPECT_FALSE(Enabled(cmd::kJumpToSelected));
  EXPECT_TRUE(Enabled(cmd::kRun));
  EXPECT_FALSE(Enabled(cmd::kAbort));
  EXPECT_EQ(palette, false);
}

TEST_F(CommandStatesTest, UnavailableCommandsStayDisabledWhateverTheRules) {
  // Both commands would otherwise be enabled below, the run view by the start of a run and Paste
  // by the pause, so a false result can only come from this set.
  target.unavailable = {cmd::kSeqRunView, cmd::kPaste};
  States().RunStateSwitched(true);
  EXPECT_FALSE(Enabled(cmd::kSeqRunView));
  States().PauseStateSwitched(true);
  EXPECT_FALSE(Enabled(cmd::kPaste));
  EXPECT_TRUE(Enabled(cmd::kRun));
  States().DisableUnavailable({cmd::kCopy, cmd::kSeqRunView});
  EXPECT_FALSE(Enabled(cmd::kSeqRunView));
}

}  // namespace
}  // namespace vkn::test
