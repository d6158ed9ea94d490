// Location tests and unit visibility on the largest map: 255 x 255 cells with 10,000 units.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/vkneng.h"

namespace {

// Builds a crowded map in memory and times two engine calls on it: MAPTestLocation for square
// blocks of cells, and MAPGetVisUnits with the full unit list. BigMap fills tiles, occupancy and
// units and hands map_ raw pointers to them. Each benchmark builds its map before its loop, so the
// setup is not timed, and fixed seeds repeat the same layout.
constexpr int kCells = 255;
constexpr int kUnits = 10000;

// map_ points into the vectors, and occupancy_ and list_ into units_, so none may be resized once
// filled.
class BigMap {
 public:
  BigMap()
      : tiles_(static_cast<size_t>(kCells) * kCells),
        occupancy_(3 * static_cast<size_t>(kCells) * kCells, nullptr),
        units_(kUnits) {
    map_.MapWidth = map_.MapHeight = kCells;
    map_.CellWidth = map_.CellHeight = 32;
    map_.Tiles = tiles_.data();
    map_.Occupancy = occupancy_.data();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> cell(0, kCells - 1);
    for (size_t i = 0; i < tiles_.size(); i += 13) tiles_[i].Wall = 1;
    const int32_t kinds[] = {1, 2, 4};
    for (int i = 0; i < kUnits; ++i) {
      UnitState& u = units_[static_cast<size_t>(i)];
      u.X = cell(rng);
      u.Y = cell(rng);
      u.Width = u.Height = 1 + i % 2;
      u.Right = u.X + u.Width;
      u.Bottom = u.Y + u.Height;
      u.UnitType = kinds[i % 3];
      u.Enabled = i % 10 != 0 ? -1 : 0;
      Enter(u);
      list_.push_back(&u);
    }
    map_.UnitList = list_.data();
    map_.UnitCount = kUnits;
    // A 1920 x 1080 view in the middle of the map.
    map_.ViewX = 100 * 32;
    map_.ViewY = 100 * 32;
    MAPUpdVisRect(&map_, nullptr, 1920, 1080, 1, 1);
  }
  MapState* map() { return &map_; }

 private:
  // Kinds 1, 2 and 4 take layers 0, 1 and 2. A 2 x 2 unit at cell 254 reaches past the edge, hence
  // the clipping; where units of one layer overlap, the later one stays.
  void Enter(UnitState& u) {
    const int layer = u.UnitType == 1 ? 0 : (u.UnitType == 2 ? 1 : 2);
    for (int y = u.Y; y < u.Bottom && y < kCells; ++y) {
      for (int x = u.X; x < u.Right && x < kCells; ++x) {
        // Kind 2 at x 3, y 2 lands at (1 * 255 + 2) * 255 + 3 = 65538.
        occupancy_[(static_cast<size_t>(layer) * kCells + static_cast<size_t>(y)) * kCells +
                   static_cast<size_t>(x)] = &u;
      }
    }
  }

  MapState map_{};
  std::vector<Tile> tiles_;
  std::vector<void*> occupancy_;
  std::vector<UnitState> units_;
  std::vector<UnitState*> list_;
};

// Block size from the argument; places cycle through a fixed pseudo-random list.
void BM_TestLocation(benchmark::State& state) {
  BigMap big;
  const int32_t size = static_cast<int32_t>(state.range(0));
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> cell(0, kCells - size);
  std::vector<int32_t> places(4096);
  // Both parts stay below 256: 10 and 20 pack to 2580, which p >> 8 and p & 255 split again.
  for (auto& p : places) p = cell(rng) * 256 + cell(rng);
  const int32_t kinds[] = {1, 2, 4};
  size_t i = 0;
  int32_t free = 0;
  for (auto _ : state) {
    const int32_t p = places[i & 4095];
    free += MAPTestLocation(big.map(), p >> 8, p & 255, size, size, kinds[i % 3]);
    ++i;
  }
  benchmark::DoNotOptimize(free);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TestLocation)->Arg(1)->Arg(2)->Arg(4);

void BM_GetVisUnits(benchmark::State& state) {
  BigMap big;
  for (auto _ : state) {
    MAPGetVisUnits(big.map(), 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
  // Elapsed time over units handled: 20 us for a pass is 2e-9 s per unit.
  state.counters["ns_per_unit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kUnits,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetVisUnits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
