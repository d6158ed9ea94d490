// Playing the unit sequences: one action per unit-timer tick in run mode 2, and the shots a
// step-by-step run in real time collects for the user to inspect before they are released.
// The map control provides what the steps need through SequenceHost.
#pragma once

#include <cstdint>
#include <string>

#include "model/unit_list.h"

namespace vkn {

class SequenceModel;
class Unit;
class Units;

class SequenceHost {
 public:
  virtual ~SequenceHost() = default;
  virtual int RunMode() const = 0;
  virtual bool RunInProgress() const = 0;  // running or paused
  virtual bool RunPaused() const = 0;
  virtual std::int32_t MapTime() const = 0;
  // Begins a turn (counter, map time, gauges, log line); it loads the next turn into the current
  // sequence through DispNextTurn.
  virtual void NewTurn() = 0;
  // The attacks of the turn modes, without a target; they return once the shot has landed.
  virtual void UnitAttackAction(const std::string& indexName) = 0;
  virtual void TeamAttackAction(const std::string& indexName) = 0;
  // The real-time unit decision; it does not wait for the shot.
  virtual void DecideUnit(Unit& unit) = 0;
  virtual void Alert(const std::string& message) = 0;
  virtual void WriteLn(const std::string& line) = 0;
  virtual void ShowSequencePane() = 0;
  virtual Units& UnitCollection() = 0;
  virtual UnitList& ActiveUnits() = 0;
};

// One tick of run mode 2. False when the run mode is not 2 or no run is in progress (the caller
// alerts then). The action is played even when its mark says disabled: only moving forward skips
// disabled actions.
bool SequenceStep(SequenceModel& sequences, SequenceHost& host);

// Each unit-timer tick of a step-by-step run in real time: a "UnitAttack" action for every enabled
// unit of the active units that is ready to fire (a unit already listed is not listed twice); when
// anything is listed, the alert that pauses the run and the sequence pane.
void CollectStepActions(SequenceModel& sequences, SequenceHost& host);

// When the run continues: the decision of every listed unit, in order, skipping disabled actions
// and other types; a key naming no unit is logged and skipped. Then the list is emptied.
void ReleaseStepActions(SequenceModel& sequences, SequenceHost& host);

}  // namespace vkn
