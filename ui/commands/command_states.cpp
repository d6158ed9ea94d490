/*
 * Translates moments such as a run starting or a view gaining the focus into enabled states of
 * commands. Nearly all of them go through Enable or the group calls of filter_, which turns an
 * enable into a disable for unavailable commands. Nothing is remembered here: facts are read
 * afresh on each call, and where calls overlap the last one wins.
 */
#include "ui/commands/command_states.h"

#include <utility>

#include "ui/commands/command_ids.h"

namespace vkn {

namespace {
// Serves both as the run mode's value and as its bit in AllowedModes: allowed modes 3 contain it
// (3 & 2 = 2), allowed modes 1 do not (1 & 2 = 0).
constexpr int kSequenceRunMode = 2;
}  // namespace

CommandStates::CommandStates(CommandStateSink& sink, const CommandFacts& facts,
                             RunStateEffects effects)
    : filter_(sink, facts), facts_(facts), effects_(std::move(effects)) {}

void CommandStates::Start() {
  Enable(cmd::kEditConfig, facts_.ConfigChangeable());
  if (facts_.StartupFileSet()) {
    Enable(cmd::kNewMap, false);
    Enable(cmd::kOpenMap, false);
  }
  SelectionRule(false);
  filter_.EnableSeqEditorCmds(false);
  // Comes last and may replace states set above; New and Open stay off because it checks the
  // start-up file as well.
  if (facts_.SimulationTools()) RunStateSwitched(false);
}

void CommandStates::DisableUnavailable(const std::vector<int>& ids) {
  for (int id : ids) {
    // Only ever disables; available commands keep their present state.
    if (!facts_.Available(id)) Enable(id, false);
  }
}

void CommandStates::RunStateSwitched(bool running) {
  if (facts_.SimulationTools()) {
    Enable(cmd::kRun, facts_.AllowedModes() > 0 && !running);
    Enable(cmd::kRunStep, facts_.AllowedModes() > 0 && !running);
    Enable(cmd::kPause, running);
    Enable(cmd::kResetAll, running);
    Enable(cmd::kAbort, running);
  }
  // Only the sequence mode has a default sequence to make; a map without that mode (run mode 0
  // included) offers none.
  Enable(cmd::kMakeDefSequence, !running && facts_.RunMode() == kSequenceRunMode &&
                                    (facts_.AllowedModes() & kSequenceRunMode) != 0);
  Enable(cmd::kSeqRunView, running);
  // Each effect is tested first, since calling an empty std::function throws.
  if (effects_.doCommand) effects_.doCommand(running ? cmd::kSeqRunView : cmd::kSeqEditView);
  if (!facts_.ReadOnly()) {
    // A start-up file keeps New and Open off even when no run is going on.
    const bool free = !running && !facts_.StartupFileSet();
    Enable(cmd::kNewMap, free);
    Enable(cmd::kOpenMap, free);
    for (int id :
         {int(cmd::kSaveMap), int(cmd::kSaveMapAs), int(cmd::kPaste), int(cmd::kMakeTemplates),
          int(cmd::kToolbarDropDown), int(cmd::kAddWeapon), int(cmd::kAddTeam),
          int(cmd::kAddTemplate), int(cmd::kAddSprite), int(cmd::kMapOptions)}) {
      Enable(id, !running);
    }
    SelectionRule(!running);
  }
  if (facts_.ConfigChangeable()) Enable(cmd::kEditConfig, !running);
  if (effects_.showActionPalette) effects_.showActionPalette(running);
  filter_.EnableUnitActions(running);
}

// While paused, Run and Run Step come back on and the unit actions go off; resuming reverses both.
void CommandStates::PauseStateSwitched(bool paused) {
  Enable(cmd::kPause, !paused);
  Enable(cmd::kRun, paused);
  Enable(cmd::kRunStep, paused);
  Enable(cmd::kPaste, paused);
  filter_.EnableUnitActions(!paused);
}

void CommandStates::RunModeSet(int mode) {
  Enable(cmd::kRun, mode != 0);
  Enable(cmd::kRunStep, mode != 0);
  Enable(cmd::kMakeDefSequence, mode == kSequenceRunMode);
}

void CommandStates::RunFinished(bool keepUnits) {
  // With keepUnits false the state of Reset is left as it was.
  if (keepUnits) Enable(cmd::kResetAll, true);
}

void CommandStates::SimulationReset() {
  Enable(cmd::kResetAll, false);
}

void CommandStates::MapFocused() {
  SelectionRule(facts_.AnyUnitSelected());
  // Replaces what the rule just set for Cut, so this line has to follow it.
  Enable(cmd::kCut, !facts_.ReadOnly());
  Enable(cmd::kPaste, !facts_.ReadOnly() && !facts_.Paused());
}

void CommandStates::RubberBandFinished() {
  if (!facts_.ReadOnly() && !(facts_.Running() && !facts_.Paused())) return;
  Enable(cmd::kCut, false);
  Enable(cmd::kPaste, false);
  Enable(cmd::kDelete, false);
}

void CommandStates::PropertyGridFocused() {
  SelectionRule(false);
}

void CommandStates::ObjectTreeFocused() {
  SelectionRule(false);
}

void CommandStates::OutputFocused() {
  SelectionRule(false);
  // Must follow the rule, which has just switched Copy off.
  Enable(cmd::kCopy, true);
  Enable(cmd::kPaste, false);
  Enable(cmd::kSelectAll, true);
}

void CommandStates::SequenceEditorFocused() {
  filter_.EnableSeqEditorCmds(true);
  Enable(cmd::kPaste, true);
  SelectionRule(true);
}

void CommandStates::SequenceEditorBlurred() {
  filter_.EnableSeqEditorCmds(false);
}

void CommandStates::DeletedOnMap() {
  SelectionRule(false);
}

void CommandStates::SelectionRule(bool value) {
  Enable(cmd::kCut, value);
  Enable(cmd::kCopy, value);
  Enable(cmd::kDelete, value);
  // The focus is read at the time of the call: a true value from the sequence editor enables Cut,
  // Copy and Delete but leaves these three off.
  const bool onMap = value && facts_.Focus() == FocusedView::kMapView;
  Enable(cmd::kShowSelection, onMap);
  Enable(cmd::kSelectNone, onMap);
  Enable(cmd::kMakeTemplates, onMap && !facts_.Running());
}

}  // namespace vkn
