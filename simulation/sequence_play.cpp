#include "simulation/sequence_play.h"

#include <vector>

#include "base/errors.h"
#include "base/strings.h"
#include "model/unit.h"
#include "model/units.h"
#include "simulation/battle_log.h"
#include "simulation/sequence_model.h"

namespace vkn {
namespace {

constexpr int kSequenceRunMode = 2;
constexpr int kNeutralTeamName = 2334;
constexpr int kStepActionsCollected = 157;

bool Listed(const SequenceModel& sequences, const std::string& text) {
  for (int i = 1; i <= sequences.Count(kCurrentSequence); ++i) {
    if (sequences.ItemText(kCurrentSequence, i) == text) return true;
  }
  return false;
}

}  // namespace

// The action moves on whenever the run goes on, paused or not: an attack that paused the run (a
// stepping alert, a host's Alert) has been played, and must not be played again on continuing.
bool SequenceStep(SequenceModel& sequences, SequenceHost& host) {
  if (host.RunMode() != kSequenceRunMode || !host.RunInProgress()) return false;
  if (sequences.EndOfTurn()) {
    host.NewTurn();
    return true;
  }
  std::string type = sequences.GetActionType();
  std::string key = sequences.GetCurrentKey();
  if (type == kActionUnitAttack) {
    host.UnitAttackAction(key);
  } else if (type == kActionTeamAttack) {
    if (key == LoadString(kNeutralTeamName)) key.clear();
    host.TeamAttackAction(key);
  }
  if (host.RunInProgress()) sequences.MoveForward();
  return true;
}

void CollectStepActions(SequenceModel& sequences, SequenceHost& host) {
  for (const UnitPtr& unit : host.ActiveUnits().Items()) {
    try {
      if (!unit || !unit->Enabled() || !unit->UpdateReadyToFire(host.MapTime())) continue;
      std::string text = ActionText(kActionUnitAttack, unit->Name());
      if (!Listed(sequences, text)) sequences.AddToCurrentSeq(unit->Name(), kActionUnitAttack);
    } catch (const VknError&) {
      // one unit that cannot be listed does not stop the others
    }
  }
  if (sequences.Count(kCurrentSequence) == 0) return;
  host.Alert(LoadString(kStepActionsCollected));
  host.ShowSequencePane();
}

void ReleaseStepActions(SequenceModel& sequences, SequenceHost& host) {
  // The decisions raise events whose handlers may change the list: walk a copy.
  std::vector<SequenceAction> actions;
  for (int i = 1; i <= sequences.Count(kCurrentSequence); ++i) {
    actions.push_back(sequences.Item(kCurrentSequence, i));
  }
  for (const SequenceAction& action : actions) {
    if (!host.RunInProgress()) break;
    if (action.mark == kMarkDisabled) continue;
    ActionParts parts = SplitAction(action.text);
    if (parts.type != kActionUnitAttack) continue;
    UnitPtr unit;
    try {
      unit = host.UnitCollection().Item(parts.key);
    } catch (const VknError&) {
    }
    if (!unit) {
      host.WriteLn(log_line::UnitNotFound(parts.key));
      continue;
    }
    host.DecideUnit(*unit);
  }
  sequences.ClearCurrentSeq();
}

}  // namespace vkn
