// The edit history's undo against the edit it takes back: a paint stroke over 10,000 cells
// (100 x 100, laid with the ground tool through the map view's gestures) and the deletion of
// 5,000 selected units. Each undo should stay within three times the edit's own time.
//
// BM_PaintStroke / BM_UndoPaintStroke: the stroke from press to release (the cells recorded, the
// tiles set, the picture refreshed), and the undo of such a stroke.
// BM_DeleteUnits / BM_UndoDeleteUnits: Delete on 5,000 selected units of 10,000 (every other
// one, so that the undo puts each back between others), and its undo.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "editing/map_view_controller.h"
#include "model/units.h"

namespace {

constexpr int kCell = 8;

class EditBench {
 public:
  EditBench() {
    session_ = std::make_unique<vkn::Session>();
    session_->Start();
    map_ = &session_->Map();
    map_->SetupMap(255, 255, kCell, kCell, 0);
    map_->ResizeView(1024, 1024);
    controller_ = std::make_unique<vkn::MapViewController>(*map_);
    controller_->Tools().Rebuild();
  }
  ~EditBench() {
    controller_.reset();
    session_.reset();
    vkn::ProcessState::Instance().Reset();
  }

  vkn::VKNMap& Map() { return *map_; }
  vkn::MapViewController& Ctl() { return *controller_; }

  // 100 x 100 cells with the ground tool, frame `column` of the first row.
  void Stroke(int column) {
    controller_->Palette().SetSelection({column, 0, column + 1, 1});
    for (std::size_t i = 0; i < controller_->Tools().Items().size(); ++i) {
      if (controller_->Tools().Items()[i].key == "TGround") controller_->Tools().Click(int(i));
    }
    const int first = kCell / 2, last = 99 * kCell + kCell / 2;
    controller_->MousePress(first, first, vkn::kButtonLeft, 0);
    controller_->MouseMove(last / 2, last / 2, vkn::kButtonLeft, 0);
    controller_->MouseMove(last, last, vkn::kButtonLeft, 0);
    controller_->MouseRelease(last, last, vkn::kButtonLeft, 0);
  }

  // 10,000 units in rows; every other one selected.
  void Populate() {
    map_->SetBulkPlacement(true);
    for (int i = 0; i < 10000; ++i) map_->Units().Add(i % 200, i / 200, 1, 1, 2);
    map_->SetBulkPlacement(false);
    map_->History().Clear();
  }
  void SelectEveryOther() {
    vkn::UnitList& selection = map_->SelectionList();
    selection.Clear();
    int i = 0;
    for (const vkn::UnitPtr& unit : map_->Units().List().Items()) {
      if (i++ % 2 != 0) continue;
      unit->SetSelected(true);
      selection.Add(unit, unit->Name());
    }
  }

 private:
  std::unique_ptr<vkn::Session> session_;
  vkn::VKNMap* map_ = nullptr;
  std::unique_ptr<vkn::MapViewController> controller_;
};

void BM_PaintStroke(benchmark::State& state) {
  EditBench bench;
  int column = 0;
  for (auto _ : state) {
    bench.Stroke(column);  // another frame each time: every cell changes
    column = (column + 1) % 4;
    state.PauseTiming();
    bench.Map().History().Clear();
    state.ResumeTiming();
  }
  state.counters["cells"] = 10000;
}
BENCHMARK(BM_PaintStroke)->Unit(benchmark::kMillisecond);

void BM_UndoPaintStroke(benchmark::State& state) {
  EditBench bench;
  int column = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench.Stroke(column);
    column = (column + 1) % 4;
    state.ResumeTiming();
    bench.Map().History().Undo();
    state.PauseTiming();
    bench.Map().History().Clear();
    state.ResumeTiming();
  }
  state.counters["cells"] = 10000;
}
BENCHMARK(BM_UndoPaintStroke)->Unit(benchmark::kMillisecond);

void BM_DeleteUnits(benchmark::State& state) {
  EditBench bench;
  bench.Populate();
  for (auto _ : state) {
    state.PauseTiming();
    bench.SelectEveryOther();
    state.ResumeTiming();
    bench.Ctl().Editor().Delete();
    state.PauseTiming();
    bench.Map().History().Undo();  // the same map for the next round
    bench.Map().History().Clear();
    state.ResumeTiming();
  }
  state.counters["units"] = 5000;
}
BENCHMARK(BM_DeleteUnits)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoDeleteUnits(benchmark::State& state) {
  EditBench bench;
  bench.Populate();
  for (auto _ : state) {
    state.PauseTiming();
    bench.SelectEveryOther();
    bench.Ctl().Editor().Delete();
    state.ResumeTiming();
    bench.Map().History().Undo();
    state.PauseTiming();
    bench.Map().History().Clear();
    state.ResumeTiming();
  }
  state.counters["units"] = 5000;
}
BENCHMARK(BM_UndoDeleteUnits)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
