// Cost of one full repaint of a 1920 x 1080 map view: the control fills the back buffer, draws
// the textures of every visible cell and then every visible unit with its gauges (PaintView).
// The map is 255 x 255 cells of 32 x 32 pixels, every tile textured, with 10,000 enabled 1 x 1
// units spread evenly over it and the standard configuration's two gauges on each.
//
// BM_PaintViewOrigin / BM_PaintViewCentre: the view at map pixel (0,0) and centred on the map.
// BM_CopyViewRows: a plain copy of the same 1920 x 1080 x 4 bytes row by row, as a yardstick;
// the repaints time it in their own run too (counters memcpy_us and x_memcpy).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_floor.h"
#include "bench/painted_map.h"
#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "model/unit.h"
#include "model/units.h"

namespace {

using vkn::bench::kCellPixels;
using vkn::bench::kMapCells;
using vkn::bench::kUnits;
using vkn::bench::kViewHeight;
using vkn::bench::kViewWidth;
using vkn::bench::PaintedMap;

void PaintAt(benchmark::State& state, int viewX, int viewY) {
  PaintedMap painted;
  vkn::VKNMap& map = painted.Map();
  map.SetViewPos(viewX, viewY);
  if (!painted.Sound() || painted.EnabledUnits() != kUnits || !map.ViewBitmap() ||
      map.ViewX() != viewX || map.ViewY() != viewY) {
    state.SkipWithError("the map could not be set up as intended");
    return;
  }
  vkn::bench::RowCopy memcpyRows(kViewWidth, kViewHeight);
  vkn::bench::Floor floor;
  for (auto _ : state) {
    floor.Step(state, memcpyRows, [&] {
      map.PaintView();
      benchmark::ClobberMemory();
    });
  }
  floor.Report(state, "memcpy");
  const MapState& s = map.State();
  state.counters["cells"] = (s.VisRight - s.VisLeft) * (s.VisBottom - s.VisTop);
  state.counters["units"] = painted.EnabledUnits();
  int visible = 0;
  for (const auto& entry : map.Units()) visible += entry.item->StateAddress()->Visible != 0;
  state.counters["visible"] = visible;
}

void BM_PaintViewOrigin(benchmark::State& state) {
  PaintAt(state, 0, 0);
}
BENCHMARK(BM_PaintViewOrigin)->Unit(benchmark::kMicrosecond);

void BM_PaintViewCentre(benchmark::State& state) {
  const int mapPixels = kMapCells * kCellPixels;
  PaintAt(state, (mapPixels - kViewWidth) / 2, (mapPixels - kViewHeight) / 2);
}
BENCHMARK(BM_PaintViewCentre)->Unit(benchmark::kMicrosecond);

void BM_CopyViewRows(benchmark::State& state) {
  vkn::bench::RowCopy memcpyRows(kViewWidth, kViewHeight);
  for (auto _ : state) memcpyRows();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kViewWidth * 4 *
                          kViewHeight);
}
BENCHMARK(BM_CopyViewRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
