#include "simulation/attack.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "base/errors.h"
#include "base/strings.h"
#include "model/occupancy.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "simulation/battle_log.h"
#include "simulation/run_control.h"
#include "simulation/simulation_map.h"

namespace vkn {
namespace {

constexpr std::int32_t kLayerBits[] = {1, 2, 4};  // sub-surface, ground, air

// The change that takes value down by amount, kept within 0 .. max: the engine adds in 32 bits,
// where a large amount would wrap round and empty (or fill) the gauge the wrong way.
std::int32_t ClampedChange(std::int32_t value, std::int32_t max, std::int32_t amount) {
  const std::int64_t wanted =
      std::clamp<std::int64_t>(std::int64_t{value} - amount, 0, std::max<std::int32_t>(max, 0));
  return static_cast<std::int32_t>(wanted - value);
}

// Impact for every unit standing in cell (i, j) in a layer the weapon reaches. False once the
// run has ended.
bool ImpactCell(RunControl& run, std::int32_t i, std::int32_t j, std::int32_t range, Unit& attacker,
                Weapon& weapon, std::uint64_t serial) {
  SimulationMap& map = run.Map();
  for (int layer = 0; layer < 3; ++layer) {
    if ((weapon.Targets() & kLayerBits[layer]) == 0) continue;
    auto* occupant = static_cast<Unit*>(OccupantAt(map.State(), layer, i, j));
    if (!occupant) continue;
    const UnitPtr hit = occupant->weak_from_this().lock();
    if (!hit) continue;
    map.Events().Impact(range, attacker, *hit, weapon);
    if (!run.InProgress() || run.Serial() != serial) return false;
  }
  return true;
}

bool IsPositionText(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A unit by name or by position in the map's units. A sequence action carries its key as text:
// a number that names no unit stands for a position.
UnitPtr LookUpUnit(SimulationMap& map, const Variant& key) {
  if (const auto* name = std::get_if<std::string>(&key)) {
    if (IsPositionText(*name) && !map.Units().List().KeyExists(*name)) {
      return map.Units().Item(std::stoi(*name));
    }
    return map.Units().Item(*name);
  }
  if (const auto* position = std::get_if<std::int32_t>(&key)) return map.Units().Item(*position);
  if (const auto* number = std::get_if<double>(&key)) {
    return map.Units().Item(static_cast<int>(*number));
  }
  throw VknError(kErrKeyNotFound, "Key not found");
}

TeamPtr LookUpTeam(SimulationMap& map, const Variant& key) {
  if (const auto* name = std::get_if<std::string>(&key)) {
    if (name->empty()) return map.Teams().Neutrals();
    return map.Teams().Item(*name);
  }
  if (const auto* position = std::get_if<std::int32_t>(&key)) return map.Teams().Item(*position);
  if (const auto* number = std::get_if<double>(&key)) {
    return map.Teams().Item(static_cast<int>(*number));
  }
  throw VknError(kErrKeyNotFound, "Key not found");
}

std::string KeyText(const Variant& key) {
  if (const auto* name = std::get_if<std::string>(&key)) return *name;
  if (const auto* position = std::get_if<std::int32_t>(&key)) return std::to_string(*position);
  if (const auto* number = std::get_if<double>(&key)) return std::to_string(*number);
  return {};
}

bool Given(const Variant& v) {
  return !std::holds_alternative<std::monostate>(v);
}

// A wait for the shot gives up when nothing in flight gets anywhere: stepping passes that move
// nothing, no pass for long on the timers' clock (a map-time timer switched off or set to 0), or
// pumps that neither fire a timer nor let the clock go on. Every record reaches its target in a
// bounded number of steps, so a wait that sees none of these ends with the shot landed.
constexpr std::uint64_t kStallPasses = 16;
constexpr std::int64_t kStallMs = 10000;
constexpr int kIdlePumps = 1000;

// False when the wait gave up with records still in flight.
bool WaitForRecords(RunControl& run) {
  UnitBehaviour& behaviour = run.Behaviour();
  std::uint64_t progress = behaviour.ProgressingPasses();
  std::uint64_t passesAtProgress = behaviour.Passes();
  std::int64_t clockAtProgress = run.ClockMs();
  int idlePumps = 0;
  while (run.InProgress() && !run.IsPaused() && !behaviour.Missiles().Empty()) {
    const std::uint64_t passesBefore = behaviour.Passes();
    const std::int64_t clockBefore = run.ClockMs();
    run.Pump();
    const std::int64_t clock = run.ClockMs();
    if (behaviour.ProgressingPasses() != progress) {
      progress = behaviour.ProgressingPasses();
      passesAtProgress = behaviour.Passes();
      clockAtProgress = clock;
      idlePumps = 0;
      continue;
    }
    idlePumps = behaviour.Passes() == passesBefore && clock == clockBefore ? idlePumps + 1 : 0;
    const std::int64_t patience =
        std::max<std::int64_t>(kStallMs, std::int64_t{4} * run.TimerInterval());
    if (behaviour.Passes() - passesAtProgress >= kStallPasses ||
        clock - clockAtProgress > patience || idlePumps >= kIdlePumps) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ResolveImpact(RunControl& run, std::int32_t x, std::int32_t y, Unit& attacker, Unit* aimed,
                   Weapon& weapon) {
  SimulationMap& map = run.Map();
  const std::uint64_t serial = run.Serial();
  const UnitPtr keepAttacker = attacker.weak_from_this().lock();
  const std::shared_ptr<Weapon> keepWeapon = weapon.weak_from_this().lock();
  run.WriteLn(log_line::ShotLanded(attacker.Name()));
  if (!weapon.CanMissTarget() && aimed && aimed->Enabled()) {
    const UnitPtr keepAimed = aimed->weak_from_this().lock();
    map.Events().Impact(0, attacker, *aimed, weapon);
    if (!run.InProgress() || run.Serial() != serial) return;
  }
  const std::int32_t splash = weapon.SplashRange();
  if (splash < 0) return;
  const MapState& state = map.State();
  // In 64 bits and clipped to the map: a huge splash range covers the whole map.
  const std::int64_t left = std::max<std::int64_t>(0, std::int64_t{x} - splash);
  const std::int64_t right = std::min<std::int64_t>(state.MapWidth - 1, std::int64_t{x} + splash);
  const std::int64_t top = std::max<std::int64_t>(0, std::int64_t{y} - splash);
  const std::int64_t bottom = std::min<std::int64_t>(state.MapHeight - 1, std::int64_t{y} + splash);
  for (std::int64_t i = left; i <= right; ++i) {
    for (std::int64_t j = top; j <= bottom; ++j) {
      const std::int64_t range = std::max(std::abs(x - i), std::abs(y - j));
      if (!ImpactCell(run, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j),
                      static_cast<std::int32_t>(std::min<std::int64_t>(range, INT32_MAX)), attacker,
                      weapon, serial)) {
        return;
      }
    }
  }
}

void DamageUnit(SimulationMap& map, Unit& unit, int gIndex, std::int32_t amount) {
  const GaugePtr gauge = unit.Gauges(gIndex);
  if (!gauge) throw VknError(kErrOutOfRange, "Subscript out of range");
  const UnitPtr keep = unit.weak_from_this().lock();
  if (gauge->IncreaseSilently(ClampedChange(gauge->Value(), gauge->Max(), amount))) {
    unit.LoseIndividual(gIndex);
  }
  map.RedrawGauge(unit, gIndex);
  if (map.Running()) {
    std::string name;
    try {
      name = map.Configuration().UnitGaugeName(gIndex);
    } catch (const VknError&) {
      // a unit with more gauges than the configuration names: the line goes without the name
    }
    map.WriteLn(log_line::GaugeChanged(unit.Name(), name, gauge->Value(), gauge->Max()));
  }
  if (map.HasMap()) {
    UnitList& selection = map.SelectionList();
    if (selection.Count() == 1 && selection.Item(1).get() == &unit) map.ViewHost().RefreshGrid();
  }
  map.Events().UnitGaugeChange(unit, gIndex);
}

void UnitAttackAction(RunControl& run, const Variant& indexName, const Variant& target) {
  if (run.RunMode() == kRunModeRealTime || !run.InProgress()) return;
  SimulationMap& map = run.Map();
  UnitPtr unit;
  try {
    unit = LookUpUnit(map, indexName);
    if (Given(target)) unit->SetTarget(LookUpUnit(map, target));
  } catch (const VknError&) {
    return;
  }
  if (!unit) return;
  if (run.StepByStep() && unit->Target()) {
    const TeamPtr& team = unit->GetTeam();
    run.Alert(LoadString(kIdStepAttack) + ": " + unit->Name() + "(" + (team ? team->Name() : "") +
              ") va attaquer " + unit->Target()->Name());
  }
  run.Behaviour().DecideUnit(*unit);
  // Inside a stepping pass (a handler of Impact) the shot cannot land before the pass returns.
  // A paused run moves nothing, so the shot lands only once the run continues: waiting for it
  // would hold the caller until then (for good, when it is the host's own call).
  if (run.Behaviour().Stepping() || !run.CanPump()) return;
  // The run goes on as it is: what is in flight lands whenever it gets there.
  if (!WaitForRecords(run) && run.InProgress()) run.WriteLn(log_line::ShotStuck(unit->Name()));
}

void TeamAttackAction(RunControl& run, const Variant& indexName, const Variant& target) {
  if (run.RunMode() == kRunModeRealTime || !run.InProgress()) return;
  SimulationMap& map = run.Map();
  TeamPtr team;
  try {
    team = LookUpTeam(map, indexName);
  } catch (const VknError&) {
  }
  if (!team) {
    run.WriteLn(log_line::UnitNotFound(KeyText(indexName)));
    return;
  }
  // An answer left over from an earlier turn is no answer to this one; and an answer kept after
  // it was used would tie the team and its unit to each other for good.
  team->Attacker.reset();
  const std::uint64_t serial = run.Serial();
  map.ClearCancel();
  map.Events().SelectAttacker(*team, 1);
  const AttackerKey answer = std::move(team->Attacker);
  team->Attacker.reset();
  if (!run.InProgress() || run.Serial() != serial || map.CancelRequested()) return;
  // The unit stored in the team's list under that key; a unit given itself must be one of them.
  UnitPtr attacker = answer.Unit();
  if (answer.IsName()) {
    const UnitPtr* member = team->List().Find(answer.Name());
    attacker = member ? *member : nullptr;
  }
  if (!attacker || team->List().PositionOf(attacker.get()) == 0 || attacker->Index() == 0) {
    const bool neutral = team == map.Teams().Neutrals();
    const std::string key = answer.IsName() ? answer.Name() : attacker ? attacker->Name() : "";
    run.WriteLn(log_line::UnitNotFound((neutral ? LoadString(kIdNeutralTeam) : team->Name()) +
                                       (answer ? "." + key : "")));
    return;
  }
  UnitAttackAction(run, Variant(static_cast<std::int32_t>(attacker->Index())), target);
}

}  // namespace vkn
