// Cost of one unit-timer tick in real time with automatic target choice: armed units of two teams
// in all three layers, weapons of range 3.
//
// arms:0 — weapons that hit at once and do no damage, the units spread at random over a 255 x 255
// map: most have nobody in range and search anew every tick.
// arms:1 — weapons with a sprite (the built-in shot) that do damage through the standalone host's
// rule: shots fly, land a few ticks later and eliminate units. The map grows with the crowd (a
// quarter of the places taken), so that every unit meets the same neighbourhood; the map-time
// timer steps the shots on the same 100 ms as the unit timer.
//
// BM_FirstTick: the first tick of a run, in which every unit chooses its first target, each
// iteration a new run (its making not timed). BM_UnitsTick: the ticks after it, N = 500, 2,000,
// 8,000 active units. BM_FirstTargetGrid / BM_FirstTargetWalk: only the target search of every
// active unit, through the occupancy grid and by the plain walk of the active list (the same
// answers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "control/process_state.h"
#include "control/session.h"
#include "control/standard_host.h"
#include "control/vknmap.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "simulation/run_control.h"
#include "simulation/target_search.h"

namespace {

enum Arms { kInstant = 0, kMissiles = 1 };

constexpr char kInstantConfig[] =
    "<VornakConfig Name=\"Bench\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<WeaponAttr Name=\"Damage\" Tip=\"\" /></VornakConfig>";
constexpr char kMissileConfig[] =
    "<VornakConfig Name=\"Bench\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<UnitGauge Name=\"HP\" Tip=\"\" /><WeaponAttr Name=\"Damage\" Tip=\"\" /></VornakConfig>";

// One control with a running engagement of `units` active units; each Tick is one unit tick.
class Engagement {
 public:
  Engagement(int units, Arms arms) {
    vkn::SessionOptions options;
    options.configurationText = arms == kInstant ? kInstantConfig : kMissileConfig;
    if (arms == kMissiles) options.events = &host_;
    session_ = std::make_unique<vkn::Session>(options);
    session_->Start();
    map_ = &session_->Map();
    if (arms == kMissiles) host_.Attach(*map_);
    const int side = arms == kInstant ? 255 : static_cast<int>(std::ceil(std::sqrt(units / 0.75)));
    map_->SetupMap(side, side, 32, 32, vkn::kRunModeRealTime);
    map_->SetTimeStep(100);
    Populate(units, arms, side);
    // With shots that hit at once, only the unit timer ticks: map time and stepping stay out.
    map_->SetTimerInterval(arms == kInstant ? 1 << 30 : 100);
    map_->SetUnitTimerInterval(100);
    session_->StartRun();
  }
  ~Engagement() {
    session_->StopRun();
    session_.reset();
    vkn::ProcessState::Instance().Reset();
  }

  void Tick() { session_->Clock().AdvanceBy(100); }
  vkn::VKNMap& Map() { return *map_; }

 private:
  void Populate(int units, Arms arms, int side) {
    vkn::WeaponPtr gun = map_->Weapons().Add("Gun", 3);
    if (arms == kInstant) {
      gun->SetSprite(nullptr);
      gun->SetInterval(0);
    } else {
      gun->SetMissileSpeed(8);
      gun->SetInterval(500);
      gun->SetData(0, 40);  // three hits eliminate a unit
    }
    vkn::TeamPtr teams[] = {map_->Teams().Add("A"), map_->Teams().Add("B")};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, side - 1);
    const int kinds[] = {1, 2, 4};
    map_->SetBulkPlacement(true);
    for (int made = 0; map_->ActiveUnits().Count() < units; ++made) {
      vkn::UnitPtr unit = map_->Units().Add(cell(random), cell(random), 1, 1, kinds[made % 3]);
      if (!unit->Enabled()) continue;  // the cell was taken: another one is drawn
      unit->SetTeam(teams[made % 2]);
      unit->SetWeapon(gun);
      if (arms == kMissiles) {
        const vkn::GaugePtr health = unit->Gauges(0);
        health->SetMax(100);
        health->SetValue(100);
        health->SetVital(true);
      }
    }
    map_->SetBulkPlacement(false);
  }

  vkn::StandardHost host_;  // the listener outlives the session
  std::unique_ptr<vkn::Session> session_;
  vkn::VKNMap* map_ = nullptr;
};

void BM_FirstTick(benchmark::State& state) {
  const auto arms = static_cast<Arms>(state.range(0));
  const int units = static_cast<int>(state.range(1));
  int active = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engagement = std::make_unique<Engagement>(units, arms);
    state.ResumeTiming();
    engagement->Tick();
    state.PauseTiming();
    active = engagement->Map().ActiveUnits().Count();
    engagement.reset();
    state.ResumeTiming();
  }
  state.counters["active_after"] = active;
}
BENCHMARK(BM_FirstTick)
    ->ArgNames({"arms", "units"})
    ->ArgsProduct({{kInstant, kMissiles}, {500, 2000, 8000}})
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);

// Ticks 2 to 201 of a run: with missiles, shots in flight, landing and eliminating units.
void BM_UnitsTick(benchmark::State& state) {
  const auto arms = static_cast<Arms>(state.range(0));
  Engagement engagement(static_cast<int>(state.range(1)), arms);
  engagement.Tick();
  for (auto _ : state) {
    engagement.Tick();
    state.PauseTiming();
    engagement.Map().Log().Clear();  // the shots' lines would pile up over the iterations
    state.ResumeTiming();
  }
  state.counters["active"] = engagement.Map().ActiveUnits().Count();
}
BENCHMARK(BM_UnitsTick)
    ->ArgNames({"arms", "units"})
    ->ArgsProduct({{kInstant, kMissiles}, {500, 2000, 8000}})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

template <bool kGrid>
void BM_FirstTarget(benchmark::State& state) {
  Engagement engagement(static_cast<int>(state.range(0)), kInstant);
  vkn::VKNMap& map = engagement.Map();
  vkn::TargetFinder finder;
  const vkn::Team* neutrals = map.Teams().Neutrals().get();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const auto& entry : map.ActiveUnits()) {
      const vkn::TargetQuery query = vkn::QueryFor(*entry.item, neutrals);
      const vkn::UnitPtr target = kGrid ? finder.First(map.State(), map.ActiveUnits(), query)
                                        : vkn::FirstCandidateByWalk(map.ActiveUnits(), query);
      found += target ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["with_target"] = found;
}
BENCHMARK_TEMPLATE(BM_FirstTarget, true)
    ->Name("BM_FirstTargetGrid")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FirstTarget, false)
    ->Name("BM_FirstTargetWalk")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
