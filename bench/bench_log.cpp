// The battle log of a long run while its pane is shown: each line becomes the selection. The
// time per line must not grow with the lines already written.
#include <benchmark/benchmark.h>

#include "simulation/battle_log.h"

namespace {

void BM_WriteLnShownLog(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vkn::BattleLog log;
    log.SetVisible(true);
    for (int i = 0; i < lines; ++i) log.WriteLn("Unit12: Health = 75/100");
    benchmark::DoNotOptimize(log.Count());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_WriteLnShownLog)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
