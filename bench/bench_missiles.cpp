// Cost of one map-time tick with many things in flight, against the bare pixel copies it needs.
//
// BM_RunMissiles4: 1,000 visible 16 x 16 records on a 1920 x 1080 colour view, each erased,
// moved, saved and drawn per call. BM_RawBlitFloor: the same three 16 x 16 copies per record as
// row-wise memcpy on plain pixel arrays, the floor any implementation must pay.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace {

// Times MAPRunMissiles4 on a screen full of moving records, and beside it a plain memcpy version
// of the same erase, save and draw copies. Flight owns the screen, the sprite, the records and one
// back buffer per record; its Tick makes the engine call. Both benchmarks take their start
// positions from StartX and StartY and restart every kStepsPerLap steps with the clock paused, so
// they copy blocks over the same range of places.
constexpr int kScreenW = 1920;
constexpr int kScreenH = 1080;
constexpr int kImage = 16;
constexpr int kRecords = 1000;
// Steps between restarts: records move one pixel right per step and must stay inside the view.
constexpr int kStepsPerLap = 256;

// The modulus is 1920 - 16 - 256 - 1 = 1647, so a record starts at 1646 at most; after 256 steps
// its right edge is at 1918, still inside the row.
int StartX(int i) {
  return (i * 97) % (kScreenW - kImage - kStepsPerLap - 1);
}
int StartY(int i) {
  return (i * 61) % (kScreenH - kImage);
}

// Owns a DC and the bitmap selected into it. The destructor puts the old object back first, since
// by GDI's rules a bitmap must not be deleted while selected. Copying is disabled because two
// owners would release the same handles.
struct MemoryDC {
  gdi::HDC dc = nullptr;
  gdi::HBITMAP bitmap = nullptr;
  gdi::HGDIOBJ old = nullptr;
  MemoryDC(int w, int h, uint32_t fill) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    dc = gdi::CreateCompatibleDC(nullptr);
    bitmap = gdi::CreateBitmapFromPixels(w, h, px.data());
    old = gdi::SelectObject(dc, bitmap);
  }
  ~MemoryDC() {
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
};

class Flight {
 public:
  Flight() : screen_(kScreenW, kScreenH, 0x204060) {
    map_.ViewRight = kScreenW;
    map_.ViewBottom = kScreenH;
    std::vector<uint32_t> px(kImage * kImage, 0xFF0000);
    gdi::HBITMAP picture = gdi::CreateBitmapFromPixels(kImage, kImage, px.data());
    sprite_.ImageWidth = kImage;
    sprite_.ImageHeight = kImage;
    SPRSetImage(&sprite_, picture);
    gdi::DeleteObject(picture);
    for (int i = 0; i < kRecords; ++i)
      backs_.push_back(std::make_unique<MemoryDC>(kImage, kImage, 0));
    // Restart indexes records_ and takes each DC from backs_, so both must be filled before it
    // runs.
    records_.resize(kRecords);
    Restart();
  }
  ~Flight() { SPRDestroyCache(&sprite_); }

  // Clears each record completely, so the DC and sprite pointers have to be set again each time.
  void Restart() {
    for (int i = 0; i < kRecords; ++i) {
      MissileState& m = records_[static_cast<size_t>(i)];
      m = MissileState{};
      m.IsMissile = -1;
      m.PixelX = StartX(i);
      m.PixelY = StartY(i);
      // Farther than the 256 pixels of a lap, so a record is restarted before it arrives.
      m.TargetPixelX = m.PixelX + 1000;
      m.TargetPixelY = m.PixelY;
      m.StepX = 1;
      m.Speed = 1;
      m.ImageWidth = kImage;
      m.ImageHeight = kImage;
      m.Visible = 1;
      m.BackDC = backs_[static_cast<size_t>(i)]->dc;
      m.Sprite = &sprite_;
    }
  }
  void Tick() { MAPRunMissiles4(&map_, records_.data(), kRecords, screen_.dc); }

 private:
  MapState map_{};
  MemoryDC screen_;
  SpriteState sprite_{};
  std::vector<std::unique_ptr<MemoryDC>> backs_;
  std::vector<MissileState> records_;
};

void BM_RunMissiles4(benchmark::State& state) {
  Flight flight;
  int steps = 0;
  for (auto _ : state) {
    if (++steps == kStepsPerLap) {
      state.PauseTiming();
      flight.Restart();
      steps = 0;
      state.ResumeTiming();
    }
    flight.Tick();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RunMissiles4)->Unit(benchmark::kMicrosecond);

// Strides count pixels, not bytes, as they are added to uint32_t pointers.
void CopyBlock(uint32_t* dst, int dstStride, const uint32_t* src, int srcStride) {
  for (int row = 0; row < kImage; ++row) {
    std::memcpy(dst + row * dstStride, src + row * srcStride, kImage * sizeof(uint32_t));
  }
}

void BM_RawBlitFloor(benchmark::State& state) {
  std::vector<uint32_t> screen(static_cast<size_t>(kScreenW) * kScreenH, 0x204060);
  std::vector<uint32_t> backs(static_cast<size_t>(kRecords) * kImage * kImage, 0);
  std::vector<uint32_t> sprite(kImage * kImage, 0xFF0000);
  std::vector<int> xs(kRecords), ys(kRecords);
  auto restart = [&] {
    for (int i = 0; i < kRecords; ++i) {
      xs[static_cast<size_t>(i)] = StartX(i);
      ys[static_cast<size_t>(i)] = StartY(i);
    }
  };
  restart();
  auto at = [&](int i) {
    return screen.data() + static_cast<size_t>(ys[static_cast<size_t>(i)]) * kScreenW +
           xs[static_cast<size_t>(i)];
  };
  auto back = [&](int i) { return backs.data() + static_cast<size_t>(i) * kImage * kImage; };
  int steps = 0;
  for (auto _ : state) {
    if (++steps == kStepsPerLap) {
      state.PauseTiming();
      restart();
      steps = 0;
      state.ResumeTiming();
    }
    // Three separate passes: every record is erased before any background is saved, and all are
    // saved before any is drawn. In a single pass, a record overlapping another would save its
    // neighbour's sprite as background and leave it behind on the next erase.
    for (int i = kRecords - 1; i >= 0; --i) CopyBlock(at(i), kScreenW, back(i), kImage);
    for (int i = kRecords - 1; i >= 0; --i) {
      // The step comes between erase and save, so at(i) is the old place above and the new one
      // from here on.
      ++xs[static_cast<size_t>(i)];
      CopyBlock(back(i), kImage, at(i), kScreenW);
    }
    for (int i = kRecords - 1; i >= 0; --i) CopyBlock(at(i), kScreenW, sprite.data(), kImage);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RawBlitFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
