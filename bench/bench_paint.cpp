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
#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "model/unit.h"
#include "model/units.h"

namespace {

constexpr int kMapCells = 255;
constexpr int kCellPixels = 32;
constexpr int kUnits = 10000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

// The populated map in a headless session; a prompt (nobody expects one) is printed and cancelled.
class PaintedMap {
 public:
  PaintedMap() {
    session_ =
        std::make_unique<vkn::Session>(vkn::SessionOptions{}, &std::cerr, "unexpected prompt: ");
    session_->Start();
    map_ = &session_->Map();
    map_->SetupMap(kMapCells, kMapCells, kCellPixels, kCellPixels, vkn::kRunModeRealTime);
    for (int y = 0; y < kMapCells; ++y) {
      for (int x = 0; x < kMapCells; ++x) map_->SetTileTexture(x, y, 257 + (x % 8));
    }
    PlaceUnits();
    map_->ResizeView(kViewWidth, kViewHeight);
  }
  ~PaintedMap() {
    session_.reset();
    vkn::ProcessState::Instance().Reset();
  }

  vkn::VKNMap& Map() { return *map_; }
  int EnabledUnits() const { return enabled_; }
  bool Sound() { return session_->Machine().answeringPrompts.MessageCount() == 0; }

 private:
  // Cell k * 65025 / 10000 for unit k: an even spread with no two units in one cell.
  void PlaceUnits() {
    map_->SetBulkPlacement(true);
    const int cells = kMapCells * kMapCells;
    for (int k = 0; k < kUnits; ++k) {
      const int cell = static_cast<int>(static_cast<std::int64_t>(k) * cells / kUnits);
      vkn::UnitPtr unit = map_->Units().Add(cell % kMapCells, cell / kMapCells, 1, 1, 1);
      if (unit->Enabled() && unit->GaugeCount() == 2) ++enabled_;
    }
    map_->SetBulkPlacement(false);
  }

  std::unique_ptr<vkn::Session> session_;
  vkn::VKNMap* map_ = nullptr;
  int enabled_ = 0;
};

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
