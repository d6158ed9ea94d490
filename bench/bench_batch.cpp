// Throughput of a batch: runs of a 20-unit engagement (ten rifles against ten cannons, each run
// opened from its file, played 3,000 ticks under the stochastic rule) per wall second, on J
// processes. The runs are spread by seed, so J processes should give close to J times the
// throughput of one as long as J stays within the cores. Counter runs_per_s.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "control/batch.h"

namespace {

vkn::BatchSettings Engagement() {
  const auto data = std::filesystem::path(__FILE__).parent_path() / "data";
  vkn::BatchSettings settings;
  settings.mapPath = (data / "engagement20.vkm").string();
  settings.configPath = (data / "engagement20.vkf").string();
  settings.ticks = 3000;
  settings.hitChanceAttribute = "Accuracy";
  settings.damageAttribute = "Damage";
  return settings;
}

void BM_Batch(benchmark::State& state) {
  const vkn::BatchSettings settings = Engagement();
  if (const auto refused = vkn::CheckBatch(settings)) {
    state.SkipWithError(refused->c_str());
    return;
  }
  const int jobs = static_cast<int>(state.range(0));
  const int runs = static_cast<int>(state.range(1));
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const auto outcomes = vkn::PlayBatch(settings, seed, runs, jobs);
    seed += static_cast<std::uint32_t>(runs);
    for (const auto& outcome : outcomes) {
      if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
    }
    benchmark::DoNotOptimize(outcomes.data());
  }
  state.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * runs,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Batch)
    ->ArgNames({"jobs", "runs"})
    ->Args({1, 200})
    ->Args({2, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One run in this process, for the per-run cost against spawning vkncli run (bench_cli_run).
void BM_BatchRun(benchmark::State& state) {
  const vkn::BatchSettings settings = Engagement();
  std::uint32_t seed = 1;
  for (auto _ : state) {
    auto outcome = vkn::PlayBatchRun(settings, seed++);
    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_BatchRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
