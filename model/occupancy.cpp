/*
 * Reads and writes the grid of unit addresses, whose layers lie one after another in a single
 * array. Writers clip their rectangle to the map and bump one revision shared by all grids; the
 * reader checks its bounds instead. The grid does not own the units it points to.
 */
#include "model/occupancy.h"

#include <algorithm>
#include <cstddef>

#include "model/revision.h"

namespace vkn {
namespace {

Revision& GridRevision() {
  static Revision revision;
  return revision;
}

bool ClipToMap(const MapState& map, const VKN_RECT& in, VKN_RECT* out) {
  out->left = std::max(in.left, 0);
  out->top = std::max(in.top, 0);
  out->right = std::min(in.right, map.MapWidth);
  out->bottom = std::min(in.bottom, map.MapHeight);
  // False without a grid or when nothing is left: columns 8 to 12 on a map 8 wide clip to 8 and 8,
  // an empty span.
  return map.Occupancy && out->left < out->right && out->top < out->bottom;
}

size_t CellIndex(const MapState& map, int layer, std::int32_t x, std::int32_t y) {
  size_t w = static_cast<size_t>(map.MapWidth);
  size_t h = static_cast<size_t>(map.MapHeight);
  // On a map 10 wide and 5 high, cell (3, 2) of layer 1 is 50 + 20 + 3 = 73.
  return static_cast<size_t>(layer) * w * h + static_cast<size_t>(y) * w + static_cast<size_t>(x);
}

}  // namespace

int OccupancyLayer(std::int32_t unitType) {
  return VKN_OccupancyLayer(unitType);
}

void* OccupantAt(const MapState& map, int layer, std::int32_t x, std::int32_t y) {
  if (!map.Occupancy || layer < 0 || layer > 2) return nullptr;
  if (x < 0 || y < 0 || x >= map.MapWidth || y >= map.MapHeight) return nullptr;
  return map.Occupancy[CellIndex(map, layer, x, y)];
}

void FillOccupancy(MapState& map, const VKN_RECT& rect, int layer, void* unit) {
  VKN_RECT r;
  if (layer < 0 || layer > 2 || !ClipToMap(map, rect, &r)) return;
  GridRevision().Bump();
  for (std::int32_t y = r.top; y < r.bottom; ++y) {
    for (std::int32_t x = r.left; x < r.right; ++x)
      map.Occupancy[CellIndex(map, layer, x, y)] = unit;
  }
}

void ClearOccupancy(MapState& map, const VKN_RECT& rect, int layer, const void* unit) {
  VKN_RECT r;
  if (layer < 0 || layer > 2 || !ClipToMap(map, rect, &r)) return;
  GridRevision().Bump();
  for (std::int32_t y = r.top; y < r.bottom; ++y) {
    for (std::int32_t x = r.left; x < r.right; ++x) {
      void*& cell = map.Occupancy[CellIndex(map, layer, x, y)];
      // Another unit may have been written here since, and its entry must stay.
      if (cell == unit) cell = nullptr;
    }
  }
}

std::uint64_t OccupancyRevision() {
  return GridRevision().Value();
}

void NoteOccupancyChanged() {
  GridRevision().Bump();
}

}  // namespace vkn
