// The units of a running engagement: how a unit decides to fire (target, range, firing
// interval), how a shot or a walk is launched, and the stepping of everything in flight through
// the engine, one call per tick for the whole array.
#pragma once

#include <cstdint>

#include "engine/vkneng.h"
#include "simulation/missile_list.h"
#include "simulation/target_search.h"

namespace vkn {

class RunControl;
class Unit;

// Whether target is enabled, of a kind src's weapon can hit, and its cells meet src's range
// rectangle. False when src has no weapon.
bool IsUnitInRange(const Unit& src, const Unit& target);

class UnitBehaviour {
 public:
  explicit UnitBehaviour(RunControl& run) : run_(run) {}
  UnitBehaviour(const UnitBehaviour&) = delete;
  UnitBehaviour& operator=(const UnitBehaviour&) = delete;

  // The decision of one unit: keep or choose a target, Fire, record and launch the shot (or
  // resolve it at once for a weapon without sprite). True when the unit fired.
  bool DecideUnit(Unit& unit);
  // A projectile of unit at target, or (isMissile false, target 0) the walk of unit towards its
  // destination. Nothing unless a run is in progress, nor for a unit that is moving already.
  void LaunchRecord(Unit& unit, bool isMissile, Unit* target);
  // One stepping pass (every map-time tick).
  void StepMissiles();
  // A run's start: room for a record of every active unit, which the first tick, where every
  // unit chooses a target and fires, fills at once.
  void ReserveRecords();
  // The end of a run: every record is released, last first.
  void ReleaseRecords();

  MissileList& Missiles() { return missiles_; }
  // A stepping pass is under way: whatever its events start cannot land before it returns.
  bool Stepping() const { return steppingDepth_ > 0; }
  // Stepping passes so far, and those of them in which a record moved or arrived: a wait for
  // the records sees whether they are getting anywhere.
  std::uint64_t Passes() const { return passes_; }
  std::uint64_t ProgressingPasses() const { return progressingPasses_; }

 private:
  void InvalidateSteppedImages();
  void CountPass();
  bool Decide(Unit& unit);
  // The unit's target after steps 4 and 5 of the decision, or none when it does not fire.
  UnitPtr ChooseTarget(Unit& unit, const TargetQuery& query);
  UnitPtr AskHostForTarget(Unit& unit, const TargetQuery& query);
  void Fire(Unit& unit, const UnitPtr& target);
  // The next leg of a record; for a moving unit also its logical move to the next cell. True
  // when the leg was set up.
  bool Reaim(MissileState& record, Unit& mover);
  void MoveToNextCell(Unit& mover);
  void LandProjectile(int index);
  // True when the walk goes on.
  bool ArriveAtCell(int index);

  RunControl& run_;
  MissileList missiles_;
  TargetFinder finder_;
  int steppingDepth_ = 0;
  bool storesMissing_ = false;  // records were launched while there was no picture
  std::uint64_t passes_ = 0;
  std::uint64_t progressingPasses_ = 0;
};

}  // namespace vkn
