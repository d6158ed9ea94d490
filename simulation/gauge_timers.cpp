#include "simulation/gauge_timers.h"

#include <vector>

#include "base/strings.h"
#include "model/gauge.h"
#include "model/unit.h"
#include "simulation/battle_log.h"
#include "simulation/run_control.h"
#include "simulation/sequence_model.h"
#include "simulation/simulation_map.h"

namespace vkn {
namespace {

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The active units as they are now (see ActingSnapshot).
std::vector<UnitPtr> ActiveSnapshot(SimulationMap& map) {
  return map.ActiveUnits().Items();
}

// Whether the tick can do anything to the unit: a gauge that is not active takes no increase,
// reports nothing and is not redrawn.
bool MayAct(const Unit& unit, int index) {
  const Gauge* gauge = unit.GaugeAddress(index);
  return gauge != nullptr && gauge->IsActive() && unit.Enabled();
}

// The active units as they are from the first one the tick can act on: a unit that loses its
// last individual leaves the list while the walk goes on. Up to that one nothing can change the
// list, so the walk there needs no references: in a large crowd whose gauges rest, taking one per
// unit twice a tick was the most of a run.
std::vector<UnitPtr> ActingSnapshot(const UnitList& active, int index) {
  auto it = active.begin();
  const auto end = active.end();
  // The units lie far apart in memory: those a few entries on are asked for ahead.
  constexpr std::ptrdiff_t kAhead = 8;
  for (; it != end; ++it) {
    if (end - it > kAhead) (it + kAhead)->item->PrefetchGauge(index);
    if (MayAct(*it->item, index)) break;
  }
  std::vector<UnitPtr> rest;
  if (it == end) return rest;
  rest.reserve(static_cast<std::size_t>(end - it));
  for (; it != end; ++it) rest.push_back(it->item);
  return rest;
}

void SilentTick(SimulationMap& map, Unit& unit, Gauge& gauge, int index) {
  if (!gauge.IsActive()) return;
  if (gauge.RealTimeIncreaseSilently(map.MapTime())) unit.LoseIndividual(index);
  map.RedrawGauge(unit, index);
}

}  // namespace

void GaugeTick(RunControl& run, int index) {
  SimulationMap& map = run.Map();
  const std::uint64_t serial = run.Serial();
  const bool report = run.GaugeTimerEvents();
  for (const UnitPtr& unit : ActingSnapshot(map.ActiveUnits(), index)) {
    if (!run.InProgress() || run.Serial() != serial) return;
    if (!unit->Enabled()) continue;  // eliminated earlier in this tick
    const GaugePtr gauge = unit->Gauges(index);
    if (!gauge) continue;
    if (report) {
      ReportGaugeChange(*unit, index, gauge->RealTimeIncrease(map.MapTime()));
    } else {
      SilentTick(map, *unit, *gauge, index);
    }
  }
}

// The gauge's own reporting path: the map logs and redraws the set value and raises the event,
// an emptied vital gauge costs its unit an individual.
void ReportGaugeChange(Unit& unit, int index, std::int32_t flags) {
  if (const GaugePtr gauge = unit.Gauges(index)) gauge->Notify(flags);
}

void NewTurn(RunControl& run) {
  SimulationMap& map = run.Map();
  RunFields& fields = map.RunInfo();
  const std::uint64_t serial = run.Serial();
  fields.turnCount += 1;
  MapState& state = map.State();
  state.MapTime = WrappingAdd(state.MapTime, map.TimeStep());
  run.WriteLn(log_line::NewTurn(fields.turnCount, state.MapTime));
  const bool silent = !run.GaugeTimerEvents();
  for (const UnitPtr& unit : ActiveSnapshot(map)) {
    if (!run.InProgress() || run.Serial() != serial) return;
    if (unit->Enabled()) unit->NewTurn(state.MapTime, silent);
  }
  if (!run.InProgress() || run.Serial() != serial) return;
  SequenceModel& sequences = map.Sequences();
  sequences.DispNextTurn();
  run.CountIdleTime(kIdIdleTurnSuffix);
  if (!run.InProgress() || run.Serial() != serial) return;
  if (sequences.BreakHere()) run.Alert(LoadString(kIdTurnBreak));
  if (!run.InProgress() || run.Serial() != serial) return;
  map.Events().NewTurn(fields.turnCount);
}

}  // namespace vkn
