// Cost of one full repaint of a 1920 x 1080 map view at a zoom: the control paints the map
// pixels the view shows into its back buffer at their own size (PaintView), then the widget's
// paint shows that buffer scaled on the 1920 x 1080 viewport (PaintBuffer at the zoom). The map
// is the paint benchmarks' map (bench/painted_map.h), the view centred on it.
//
// BM_PaintZoomed/level: level of the zoom ladder (0 = 1/8, 2 = 1/4, 6 = 100 %, 10 = 4x, 12 = 8x);
//   counters: the buffer's pixels, and the share of the time the widget's part took.
// BM_ShowZoomed/level: the widget's part alone, the buffer painted once before.
// Zoomed in, the buffer is smaller and the engine paints less; the display's scaling is what
// zoom adds. Zoomed out, the buffer (no larger than the map) grows with the square of 1 / zoom.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "bench/painted_map.h"
#include "control/vknmap.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_zoom.h"

namespace {

using vkn::bench::kCellPixels;
using vkn::bench::kMapCells;
using vkn::bench::kViewHeight;
using vkn::bench::kViewWidth;

struct ZoomedView {
  explicit ZoomedView(int level) : screen(kViewWidth, kViewHeight, QImage::Format_RGB32) {
    zoom.SetLevel(level);
    vkn::VKNMap& map = painted.Map();
    const int mapPixels = kMapCells * kCellPixels;
    const int width = std::min(zoom.BufferExtent(kViewWidth), mapPixels);
    const int height = std::min(zoom.BufferExtent(kViewHeight), mapPixels);
    map.ResizeView(width, height);
    map.SetViewPos((mapPixels - width) / 2, (mapPixels - height) / 2);
  }
  bool Sound() {
    const vkn::BackBuffer& buffer = painted.Map().Picture().View();
    return painted.Sound() && buffer.Bitmap() &&
           buffer.Width() == std::min(zoom.BufferExtent(kViewWidth), kMapCells * kCellPixels);
  }
  void Show() {
    QPainter painter(&screen);
    vkn::PaintBuffer(painter, painted.Map().Picture().View(), screen.rect(), Qt::black, zoom);
  }

  vkn::bench::PaintedMap painted;
  vkn::MapZoom zoom;
  QImage screen;
};

void BM_PaintZoomed(benchmark::State& state) {
  ZoomedView view(static_cast<int>(state.range(0)));
  if (!view.Sound()) {
    state.SkipWithError("the map could not be set up as intended");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration shown{};
  for (auto _ : state) {
    view.painted.Map().PaintView();
    const auto t0 = Clock::now();
    view.Show();
    shown += Clock::now() - t0;
    benchmark::DoNotOptimize(view.screen.constBits());
  }
  const vkn::BackBuffer& buffer = view.painted.Map().Picture().View();
  state.counters["buffer_px"] = static_cast<double>(buffer.Width()) * buffer.Height();
  state.counters["show_us"] = benchmark::Counter(
      std::chrono::duration<double, std::micro>(shown).count(), benchmark::Counter::kAvgIterations);
  state.SetLabel(view.zoom.PercentText());
}
BENCHMARK(BM_PaintZoomed)->Arg(0)->Arg(2)->Arg(6)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_ShowZoomed(benchmark::State& state) {
  ZoomedView view(static_cast<int>(state.range(0)));
  if (!view.Sound()) {
    state.SkipWithError("the map could not be set up as intended");
    return;
  }
  view.painted.Map().PaintView();
  for (auto _ : state) {
    view.Show();
    benchmark::DoNotOptimize(view.screen.constBits());
  }
  state.SetLabel(view.zoom.PercentText());
}
BENCHMARK(BM_ShowZoomed)->Arg(0)->Arg(2)->Arg(6)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // QPainter needs a GUI application; the offscreen platform needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
