// A yardstick timed beside the work it judges, in the same run, so that on a shared machine both
// meet the same load: every 16 iterations of the work the floor runs a block of its own while the
// benchmark's clock is paused (the first run of each block, which finds the caches full of the
// work's data, is not counted). Both are timed here too, on the wall clock and in the process's
// CPU time, to give their ratios as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace vkn::bench {

class Floor {
 public:
  // Runs work(), timed; every kBlock steps first a block of floor() with the clock paused and
  // one untimed work() to fill the caches again, so work must bear being repeated.
  template <class FloorFn, class WorkFn>
  void Step(benchmark::State& state, FloorFn&& floor, WorkFn&& work) {
    Run(
        state, floor, work, [] {}, false);
  }
  // The same with prepare() run, untimed, before every run of work().
  template <class FloorFn, class WorkFn, class PrepareFn>
  void Step(benchmark::State& state, FloorFn&& floor, WorkFn&& work, PrepareFn&& prepare) {
    Run(state, floor, work, prepare, true);
  }
  // Counters: "<name>_us" the floor's mean time, "x_<name>" the work's mean time in floors,
  // "x_<name>_min" the ratio of the fastest runs of each, the least disturbed by other load, and
  // "x_<name>_cpu" the ratio of their mean CPU times.
  void Report(benchmark::State& state, const std::string& name) const {
    if (steps_ == 0 || floorRuns_ == 0) return;
    const double floorUs = std::chrono::duration<double, std::micro>(floor_).count() / floorRuns_;
    const double workUs = std::chrono::duration<double, std::micro>(work_).count() / steps_;
    state.counters[name + "_us"] = floorUs;
    state.counters["x_" + name] = floorUs > 0 ? workUs / floorUs : 0;
    state.counters["x_" + name + "_min"] =
        floorMin_.count() > 0 ? static_cast<double>(workMin_.count()) / floorMin_.count() : 0;
    state.counters["x_" + name + "_cpu"] =
        floorCpu_ > 0 ? (workCpu_ / steps_) / (floorCpu_ / floorRuns_) : 0;
  }

 private:
  template <class FloorFn, class WorkFn, class PrepareFn>
  void Run(benchmark::State& state, FloorFn&& floor, WorkFn&& work, PrepareFn&& prepare,
           bool prepares) {
    if (steps_ % kBlock == 0) {
      state.PauseTiming();
      floor();
      for (int i = 0; i < kFloorRuns; ++i) {
        const double c0 = CpuSeconds();
        const auto f0 = Clock::now();
        floor();
        const auto took = Clock::now() - f0;
        floorCpu_ += CpuSeconds() - c0;
        floor_ += took;
        floorMin_ = std::min(floorMin_, took);
        ++floorRuns_;
      }
      prepare();
      work();
      state.ResumeTiming();
    }
    if (prepares) {
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
    }
    const double c0 = CpuSeconds();
    const auto w0 = Clock::now();
    work();
    const auto took = Clock::now() - w0;
    workCpu_ += CpuSeconds() - c0;
    work_ += took;
    workMin_ = std::min(workMin_, took);
    ++steps_;
  }
  using Clock = std::chrono::steady_clock;
  static double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  static constexpr int kBlock = 16;
  static constexpr int kFloorRuns = 4;
  Clock::duration floor_{}, work_{};
  Clock::duration floorMin_ = Clock::duration::max(), workMin_ = Clock::duration::max();
  double floorCpu_ = 0, workCpu_ = 0;
  std::int64_t steps_ = 0, floorRuns_ = 0;
};

// The floor of drawing a picture: its bytes copied one row at a time between two buffers.
class RowCopy {
 public:
  RowCopy(int width, int height)
      : row_(static_cast<std::size_t>(width)),
        height_(height),
        from_(row_ * static_cast<std::size_t>(height), 0x123456),
        to_(from_.size()) {}
  void operator()() {
    for (int y = 0; y < height_; ++y) {
      std::memcpy(to_.data() + y * row_, from_.data() + y * row_, row_ * sizeof(std::uint32_t));
    }
    benchmark::DoNotOptimize(to_.data());
    benchmark::ClobberMemory();
  }

 private:
  std::size_t row_;
  int height_;
  std::vector<std::uint32_t> from_, to_;
};

}  // namespace vkn::bench
