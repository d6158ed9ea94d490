// Map drawing against its floor: a full-HD view of 32 x 32 textured cells is painted by
// MAPDrawTextures; the floor is one memcpy per pixel row of the same picture size, timed in the
// same loop (counters memcpy_us and x_memcpy). Texture sets: 0 an unmasked set of noise, 1 the
// built-in set drawn with its mask as the control draws it by default, 2 the built-in set
// without mask.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_floor.h"
#include "document/builtin_pictures.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace {

constexpr int kViewW = 1920;
constexpr int kViewH = 1080;
constexpr int kCell = 32;
constexpr int kCols = (kViewW + kCell - 1) / kCell;  // 60
constexpr int kRows = (kViewH + kCell - 1) / kCell;  // 34, the last one cut by the view

// A memory DC over a colour bitmap.
struct Surface {
  Surface(int w, int h) {
    dc = gdi::CreateCompatibleDC(nullptr);
    bitmap = gdi::CreateBitmap(w, h, 32);
    old = gdi::SelectObject(dc, bitmap);
  }
  ~Surface() {
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);
  }
  gdi::HDC dc;
  gdi::HBITMAP bitmap;
  gdi::HGDIOBJ old;
};

enum TextureSet { kNoise = 0, kBuiltinMasked = 1, kBuiltinPlain = 2 };

// A map of textured cells drawn from a texture set of 32 x 32 frames: 8 x 8 frames of noise, or
// the control's built-in 8 x 4 set.
struct TexturedMap {
  explicit TexturedMap(int cols, int rows, bool walls = false, TextureSet set = kNoise)
      : tiles(size_t(cols) * rows) {
    const bool builtin = set != kNoise;
    const int frameRows = builtin ? vkn::kTextureRows : 8;
    std::mt19937 random(7);
    for (Tile& t : tiles) {
      t.Texture = (int(random() % frameRows) + 1) * 256 + int(random() % 8) + 1;
      t.Wall = walls && random() % 4 == 0;
    }
    map.MapWidth = cols;
    map.MapHeight = rows;
    map.CellWidth = map.CellHeight = kCell;
    map.Tiles = tiles.data();
    map.MapColor = 0x206020;
    MAPCreateBrushes(&map);

    gdi::HBITMAP picture = nullptr;
    if (builtin) {
      picture = vkn::CreateBitmapFromPicture(vkn::BuiltinTexturePicture(kCell, kCell));
    } else {
      std::vector<std::uint32_t> pixels(8 * kCell * 8 * kCell);
      for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFF;
      picture = gdi::CreateBitmapFromPixels(8 * kCell, 8 * kCell, pixels.data());
    }
    textures.ImageWidth = textures.ImageHeight = kCell;
    textures.UseMask = set == kBuiltinMasked ? -1 : 0;
    textures.MaskColor = vkn::kBuiltinMaskPixel;
    SPRSetImage(&textures, static_cast<gdi::HGDIOBJ>(picture));
    gdi::DeleteObject(picture);
  }
  ~TexturedMap() {
    SPRDestroyCache(&textures);
    MAPDestroyBrushes(&map);
  }
  std::vector<Tile> tiles;
  MapState map{};
  SpriteState textures{};
};

void BM_DrawTexturesFullHD(benchmark::State& state) {
  const auto set = static_cast<TextureSet>(state.range(0));
  const bool grid = state.range(1) != 0;
  TexturedMap m(kCols, kRows, grid, set);
  m.map.ShowGrid = grid ? -1 : 0;
  Surface view(kViewW, kViewH);
  const VKN_RECT cells{0, 0, kCols, kRows};
  vkn::bench::RowCopy memcpyRows(kViewW, kViewH);
  vkn::bench::Floor floor;
  for (auto _ : state) {
    floor.Step(state, memcpyRows, [&] {
      MAPDrawTextures(&m.map, &cells, static_cast<gdi::HGDIOBJ>(view.dc), &m.textures);
      benchmark::ClobberMemory();
    });
  }
  floor.Report(state, "memcpy");
  state.SetBytesProcessed(state.iterations() * int64_t(kViewW) * kViewH * 4);
}
BENCHMARK(BM_DrawTexturesFullHD)
    ->ArgNames({"set", "grid"})
    ->Args({kNoise, 0})
    ->Args({kNoise, 1})
    ->Args({kBuiltinMasked, 0})
    ->Args({kBuiltinMasked, 1})
    ->Args({kBuiltinPlain, 0})
    ->Unit(benchmark::kMicrosecond);

// The floor alone: the same number of pixels copied one row at a time.
void BM_MemcpyRowsFullHD(benchmark::State& state) {
  vkn::bench::RowCopy memcpyRows(kViewW, kViewH);
  for (auto _ : state) memcpyRows();
  state.SetBytesProcessed(state.iterations() * int64_t(kViewW) * kViewH * 4);
}
BENCHMARK(BM_MemcpyRowsFullHD)->Unit(benchmark::kMicrosecond);

// A crowded view: units with sprites, team lines and two gauge bars each.
void BM_DrawUnits(benchmark::State& state) {
  const int count = int(state.range(0));
  TexturedMap m(kCols, kRows);
  std::vector<VKN_COLOR> colours{0x00C000, 0xC00000};
  m.map.GaugeCount = 2;
  m.map.GaugeColors = colours.data();
  m.map.GaugeHeight = 3;
  m.map.GaugeTopSpacing = 4;
  MAPCreateBrushes(&m.map);
  const size_t n = static_cast<size_t>(count);
  std::vector<UnitState> units(n);
  std::vector<GaugeState> gauges(n * 2);
  std::vector<GaugeState*> gaugeList(n * 2);
  std::vector<UnitState*> list(n);
  for (int i = 0; i < count; ++i) {
    UnitState& u = units[size_t(i)];
    u.PixelLeft = (i % kCols) * kCell;
    u.PixelTop = (i / kCols % (kRows - 1)) * kCell;
    u.PixelWidth = u.PixelHeight = kCell;
    u.Enabled = u.Visible = -1;
    u.Selected = i % 7 == 0 ? -1 : 0;
    u.Color = 0x0000FF;
    u.Sprite = &m.textures;
    for (int g = 0; g < 2; ++g) {
      gauges[size_t(i) * 2 + g] = GaugeState{};
      gauges[size_t(i) * 2 + g].Max = 100;
      gauges[size_t(i) * 2 + g].Value = 37 + g * 20;
      gaugeList[size_t(i) * 2 + g] = &gauges[size_t(i) * 2 + g];
    }
    u.Gauges = &gaugeList[size_t(i) * 2];
    list[size_t(i)] = &u;
  }
  m.map.UnitList = list.data();
  m.map.UnitCount = count;
  Surface view(kViewW, kViewH);
  for (auto _ : state) {
    MAPDrawUnits(&m.map, static_cast<gdi::HGDIOBJ>(view.dc), 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrawUnits)->Arg(500)->Unit(benchmark::kMicrosecond);

// The largest mini-map: 255 x 255 cells at 1 pixel each.
void BM_DrawMiniMap(benchmark::State& state) {
  TexturedMap m(255, 255, true);
  std::vector<void*> occupancy(3 * 255 * 255);
  for (size_t i = 0; i < occupancy.size(); i += 13) occupancy[i] = &m;
  m.map.Occupancy = occupancy.data();
  m.map.MiniCellSize = 1;
  m.map.VisRight = 60;
  m.map.VisBottom = 34;
  Surface mini(255, 255);
  for (auto _ : state) {
    MAPDrawMiniMap(&m.map, static_cast<gdi::HGDIOBJ>(mini.dc));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawMiniMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
