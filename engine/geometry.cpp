// Map geometry: cell rectangles on screen, the location test, the visible cell rectangle and
// unit visibility.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/geometry_internal.h"
#include "engine/math_internal.h"
#include "engine/unit_walk_internal.h"
#include "engine/vkneng.h"

using vkneng_detail::WrapAdd;
using vkneng_detail::WrapMul;
using vkneng_detail::WrapSub;

namespace {

constexpr int kGroundLayer = 1;

// One axis of the visible cell rectangle: one cell of margin beyond the view on both sides,
// clipped to the map. A cell size of 0 or less shows no cell rather than dividing by it.
void VisibleSpan(int32_t viewStart, int32_t viewEnd, int32_t cellSize, int32_t cells,
                 int32_t* first, int32_t* pastLast) {
  if (cellSize <= 0) {
    *first = 0;
    *pastLast = 0;
    return;
  }
  // 64-bit so that the margin cannot overflow at the extremes; division truncates towards zero.
  const int64_t lo = int64_t{viewStart} / cellSize - 1;
  const int64_t hi = int64_t{viewEnd} / cellSize + 1;
  *first = static_cast<int32_t>(std::max<int64_t>(0, lo));
  *pastLast = static_cast<int32_t>(std::min<int64_t>(cells, hi));
}

// The view frame on the mini-map; drawn by inversion, so a second drawing removes it.
void DrawViewFrame(const MapState& map, VKN_HANDLE miniDC) {
  const int32_t m = map.MiniCellSize;
  const VKN_RECT r{WrapMul(map.VisLeft, m), WrapMul(map.VisTop, m), WrapMul(map.VisRight, m),
                   WrapMul(map.VisBottom, m)};
  MAPDrawSelRect(&r, miniDC, WrapSub(0, map.MiniOffsetX), 0);
}

bool Intersects(const UnitState& u, const MapState& map) {
  const int32_t left = std::max(u.X, map.VisLeft);
  const int32_t right = std::min(u.Right, map.VisRight);
  const int32_t top = std::max(u.Y, map.VisTop);
  const int32_t bottom = std::min(u.Bottom, map.VisBottom);
  return left < right && top < bottom;
}

}  // namespace

namespace vkneng_detail {

bool BlockIsFree(const MapState& map, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind,
                 const void* self) {
  const int layer = VKN_OccupancyLayer(kind);
  if (layer < 0) return false;
  if (x < 0 || y < 0 || int64_t{x} + w > map.MapWidth || int64_t{y} + h > map.MapHeight) {
    return false;
  }
  if (w <= 0 || h <= 0) return true;
  // No grid means no map: nothing can be placed.
  if (map.Occupancy == nullptr || (layer == kGroundLayer && map.Tiles == nullptr)) return false;

  const size_t width = static_cast<size_t>(map.MapWidth);
  void* const* cells =
      map.Occupancy + static_cast<size_t>(layer) * width * static_cast<size_t>(map.MapHeight);
  for (int32_t row = y; row < y + h; ++row) {
    const size_t base = static_cast<size_t>(row) * width;
    for (int32_t col = x; col < x + w; ++col) {
      const void* occupant = cells[base + static_cast<size_t>(col)];
      if (occupant != nullptr && occupant != self) return false;
      if (layer == kGroundLayer && map.Tiles[base + static_cast<size_t>(col)].Wall != 0) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace vkneng_detail

VKNENG_API int32_t MAPGetCellRect(MapState* map, VKN_RECT* out, int32_t x, int32_t y, int32_t w,
                                  int32_t h) {
  if (map == nullptr || out == nullptr) return 0;
  out->left = WrapSub(WrapMul(x, map->CellWidth), map->ViewX);
  out->top = WrapSub(WrapMul(y, map->CellHeight), map->ViewY);
  out->right = WrapAdd(out->left, WrapMul(w, map->CellWidth));
  out->bottom = WrapAdd(out->top, WrapMul(h, map->CellHeight));
  return 0;
}

VKNENG_API int32_t MAPTestLocation(MapState* map, int32_t x, int32_t y, int32_t w, int32_t h,
                                   int32_t kind) {
  if (map == nullptr) return 0;
  return vkneng_detail::BlockIsFree(*map, x, y, w, h, kind, nullptr) ? 1 : 0;
}

VKNENG_API int32_t MAPUpdVisRect(MapState* map, VKN_HANDLE miniDC, int32_t viewW, int32_t viewH,
                                 int32_t updX, int32_t updY) {
  if (map == nullptr) return 0;
  if (miniDC != nullptr) DrawViewFrame(*map, miniDC);
  if (updX != 0) {
    map->ViewRight = WrapAdd(map->ViewX, viewW);
    VisibleSpan(map->ViewX, map->ViewRight, map->CellWidth, map->MapWidth, &map->VisLeft,
                &map->VisRight);
  }
  if (updY != 0) {
    map->ViewBottom = WrapAdd(map->ViewY, viewH);
    VisibleSpan(map->ViewY, map->ViewBottom, map->CellHeight, map->MapHeight, &map->VisTop,
                &map->VisBottom);
  }
  if (miniDC != nullptr) DrawViewFrame(*map, miniDC);
  return 0;
}

VKNENG_API int32_t MAPGetVisUnits(MapState* map, int32_t showDisabled) {
  if (map == nullptr || map->UnitList == nullptr) return 0;
  for (int32_t i = 0; i < map->UnitCount; ++i) {
    vkneng_detail::PrefetchUnitAhead(map->UnitList, i, map->UnitCount);
    UnitState* u = map->UnitList[i];
    if (u == nullptr) continue;
    u->Visible = 0;
    if ((u->Enabled != 0 || showDisabled != 0) && Intersects(*u, *map)) u->Visible = 1;
  }
  return 0;
}
