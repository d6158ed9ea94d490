// The outgoing events of a map control, in their dispatch order. A host derives from MapEvents
// and overrides what it handles; the rest do nothing. Events are raised synchronously and a host
// may call back into the map control from any of them (CancelEvent among others).
#pragma once

namespace vkn {

class Team;
class Unit;
class Weapon;

class MapEvents {
 public:
  virtual ~MapEvents() = default;

  // 1: a gauge of unit changed (also after DamageUnit).
  virtual void UnitGaugeChange(Unit& /*unit*/, int /*gIndex*/) {}
  // 2: unit left the map.
  virtual void UnitEliminated(Unit& /*unit*/) {}
  // 3: a new turn begins in a turn mode.
  virtual void NewTurn(int /*turnCount*/) {}
  // 4: a scripted turn: the host issues the turn's attacks.
  virtual void Sequence(int /*turnCount*/) {}
  // 5 (cancellable): unit has no target; the host sets unit's Target from targets.
  virtual void SelectTarget(Unit& /*unit*/, Team& /*targets*/) {}
  // 6 (cancellable): the host names the attacker through teamUnits.Attacker.
  virtual void SelectAttacker(Team& /*teamUnits*/, int /*actionCount*/) {}
  // 7 (cancellable): sender is about to fire.
  virtual void Fire(Unit& /*sender*/) {}
  // 8: a shot of sender's weapon reaches target, range cells from the point of impact.
  virtual void Impact(int /*range*/, Unit& /*sender*/, Unit& /*target*/, Weapon& /*weapon*/) {}
  // 9 (cancellable): a run starts.
  virtual void Run() {}
  // 10: a run pauses.
  virtual void Pause() {}
  // 11: a paused run continues.
  virtual void Continue() {}
  // 12: a run has ended.
  virtual void Abort() {}
  // 13: a new map was set up for the host to fill.
  virtual void NewMap() {}
  // 14: a configuration was applied to the map.
  virtual void ConfigChanged() {}
  // 15: the configuration editor is about to open.
  virtual void ConfigEdit() {}
};

}  // namespace vkn
