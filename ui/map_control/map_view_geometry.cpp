#include "ui/map_control/map_view_geometry.h"

#include <algorithm>

#include "model/occupancy.h"

namespace vkn {
namespace {

int Limit(int value, int count) {
  return std::clamp(value, 0, std::max(0, count - 1));
}

// Floor division: a pixel left of the origin belongs to no cell >= 0.
int CellOf(int pixel, int size) {
  if (size <= 0) return 0;
  return pixel >= 0 ? pixel / size : -1;
}

}  // namespace

CellPoint CellAtViewPixel(const MapState& map, int x, int y) {
  return {Limit(CellOf(x + map.ViewX, map.CellWidth), map.MapWidth),
          Limit(CellOf(y + map.ViewY, map.CellHeight), map.MapHeight)};
}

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

std::string UnitNamesAt(const MapState& map, CellPoint cell) {
  std::string names;
  for (int layer = 0; layer < 3; ++layer) {
    const auto* unit = static_cast<const Unit*>(OccupantAt(map, layer, cell.x, cell.y));
    if (!unit) continue;
    if (!names.empty()) names += ", ";
    names += unit->Name();
  }
  return names;
}

std::string PositionText(CellPoint cell) {
  return std::to_string(cell.x) + ", " + std::to_string(cell.y);
}

}  // namespace vkn
