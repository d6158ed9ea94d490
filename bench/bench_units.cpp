// Cost of one unit-timer tick in real time with automatic target choice: armed units of two teams
// spread at random over a 255 x 255 map (all three layers), weapons of range 3 that hit at once.
// Each tick every active unit decides; most have nobody in range and search anew every tick.
//
// BM_UnitsTick: the tick as the control runs it, N = 500, 2,000, 8,000 active units.
// BM_FirstTargetGrid / BM_FirstTargetWalk: only the target search of every active unit, through
// the occupancy grid and by the plain walk of the active list (the same answers).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "simulation/run_control.h"
#include "simulation/target_search.h"

namespace {

constexpr char kConfig[] =
    "<VornakConfig Name=\"Bench\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<WeaponAttr Name=\"Damage\" Tip=\"\" /></VornakConfig>";

// One control with a running engagement of `units` active units; each Tick is one unit tick.
class Engagement {
 public:
  explicit Engagement(int units) {
    vkn::SessionOptions options;
    options.configurationText = kConfig;
    session_ = std::make_unique<vkn::Session>(options);
    session_->Start();
    map_ = &session_->Map();
    map_->SetupMap(255, 255, 32, 32, vkn::kRunModeRealTime);
    map_->SetTimeStep(100);
    Populate(units);
    // Only the unit timer ticks: map time and stepping stay out of the measurement.
    map_->SetTimerInterval(1 << 30);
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
  void Populate(int units) {
    vkn::WeaponPtr gun = map_->Weapons().Add("Gun", 3);
    gun->SetSprite(nullptr);
    gun->SetInterval(0);
    vkn::TeamPtr teams[] = {map_->Teams().Add("A"), map_->Teams().Add("B")};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 254);
    const int kinds[] = {1, 2, 4};
    map_->SetBulkPlacement(true);
    for (int made = 0; map_->ActiveUnits().Count() < units; ++made) {
      vkn::UnitPtr unit = map_->Units().Add(cell(random), cell(random), 1, 1, kinds[made % 3]);
      if (!unit->Enabled()) continue;  // the cell was taken: another one is drawn
      unit->SetTeam(teams[made % 2]);
      unit->SetWeapon(gun);
    }
    map_->SetBulkPlacement(false);
  }

  std::unique_ptr<vkn::Session> session_;
  vkn::VKNMap* map_ = nullptr;
};

void BM_UnitsTick(benchmark::State& state) {
  Engagement engagement(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engagement.Tick();
    state.PauseTiming();
    engagement.Map().Log().Clear();  // the shots' lines would pile up over the iterations
    state.ResumeTiming();
  }
  state.counters["active"] = engagement.Map().ActiveUnits().Count();
}
BENCHMARK(BM_UnitsTick)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

template <bool kGrid>
void BM_FirstTarget(benchmark::State& state) {
  Engagement engagement(static_cast<int>(state.range(0)));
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
