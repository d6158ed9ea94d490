// What a shot does when it lands, and the attack orders of the turn modes. The control decides no
// damage itself: it tells the host which units a shot touches (Impact), and the host lowers
// gauges through DamageUnit, which may cost the unit an individual or eliminate it.
#pragma once

#include <cstdint>
#include <string>

#include "model/variant.h"

namespace vkn {

class RunControl;
class Team;
class Unit;
class SimulationMap;
class Weapon;

// String ids of the attack texts.
enum AttackStringId : int { kIdNeutralTeam = 2334 };

// A shot of attacker's weapon landed on cell (x, y): Impact for the aimed unit (unless the weapon
// can miss), then for every unit in the splash area, column by column, row by row, layer by layer
// (sub-surface, ground, air) as the weapon's Targets allow. Stops as soon as the run has ended.
void ResolveImpact(RunControl& run, std::int32_t x, std::int32_t y, Unit& attacker, Unit* aimed,
                   Weapon& weapon);

// Lowers gauge gIndex of unit by amount (a negative amount raises it), within 0 .. Max. An
// emptied vital gauge costs the unit an individual. A gauge index the unit does not have raises 9
// and changes nothing.
void DamageUnit(SimulationMap& map, Unit& unit, int gIndex, std::int32_t amount);

// The attack orders of the turn modes (nothing in real time or outside a run). A unit named by
// name or position makes its decision and the order returns once its shot has landed (or the run is
// paused); a Team names its attacker in SelectAttacker. An unknown unit ends the order silently; an
// unknown team, or one whose answer names none of its units, is skipped with a log line. The empty
// name stands for the neutral team.
void UnitAttackAction(RunControl& run, const Variant& indexName, const Variant& target = {});
void TeamAttackAction(RunControl& run, const Variant& indexName, const Variant& target = {});

}  // namespace vkn
