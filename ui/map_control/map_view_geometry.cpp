/*
 * Turns a mini-map pixel into a map cell, and a cell into the view origin that centres it, with
 * integer arithmetic alone.
 */
#include "ui/map_control/map_view_geometry.h"

#include <algorithm>

namespace vkn {
namespace {

// For count 0 the upper bound stays 0, since std::clamp needs low <= high.
int Limit(int value, int count) {
  return std::clamp(value, 0, std::max(0, count - 1));
}

}  // namespace

CellPoint CellAtMiniPixel(const MapState& map, int x, int y) {
  const int scale = std::max(1, map.MiniCellSize);
  const int mx = std::max(0, x - map.MiniOffsetX);
  const int my = std::max(0, y);
  return {Limit(mx / scale, map.MapWidth), Limit(my / scale, map.MapHeight)};
}

CellPoint OriginCentredOn(const MapState& map, CellPoint cell) {
  const int columns = map.VisRight - map.VisLeft;
  const int rows = map.VisBottom - map.VisTop;
  return {(cell.x - columns / 2) * map.CellWidth, (cell.y - rows / 2) * map.CellHeight};
}

}  // namespace vkn
