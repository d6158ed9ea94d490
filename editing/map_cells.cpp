/*
 * Follows a mouse position from view pixels to a map pixel, from there to a cell, and on to the
 * units in that cell's layers, then words the result for display. MapPixelAt clamps to the map and
 * MapCellAt builds on it, so the cells handed to OccupantsOf by that path are on the map.
 */
#include "editing/map_cells.h"

#include <algorithm>

#include "model/occupancy.h"

namespace vkn {
namespace {

UnitPtr OccupantOf(const MapState& map, int layer, CellPoint cell) {
  void* occupant = OccupantAt(map, layer, cell.x, cell.y);
  // The occupancy entry is an untyped pointer; shared_from_this makes the caller a co-owner of the
  // unit.
  return occupant ? static_cast<Unit*>(occupant)->shared_from_this() : nullptr;
}

std::string NameOf(const UnitPtr& unit) {
  return unit ? unit->Name() : std::string();
}

int MapSpan(int cells, int cellSize) {
  // At least 1, so the upper clamp bound in MapPixelAt never drops below 0.
  return std::max(1, cells) * std::max(1, cellSize);
}

}  // namespace

bool CellOccupants::Contains(const Unit* unit) const {
  return unit && (sub.get() == unit || ground.get() == unit || air.get() == unit);
}

bool CellOccupants::AnySelected() const {
  for (const UnitPtr& unit : {sub, ground, air}) {
    if (unit && unit->Selected()) return true;
  }
  return false;
}

gdi::POINT MapPixelAt(const MapState& map, int x, int y) {
  // With 10 cells of 32 pixels the range is 0 to 319, so pixel 330 becomes 319 and lands in cell
  // 9.
  return {std::clamp(x + map.ViewX, 0, MapSpan(map.MapWidth, map.CellWidth) - 1),
          std::clamp(y + map.ViewY, 0, MapSpan(map.MapHeight, map.CellHeight) - 1)};
}

CellPoint MapCellAt(const MapState& map, int x, int y) {
  const gdi::POINT pixel = MapPixelAt(map, x, y);
  return {pixel.x / std::max(1, map.CellWidth), pixel.y / std::max(1, map.CellHeight)};
}

CellOccupants OccupantsOf(const MapState& map, CellPoint cell) {
  return {OccupantOf(map, OccupancyLayer(1), cell), OccupantOf(map, OccupancyLayer(2), cell),
          OccupantOf(map, OccupancyLayer(4), cell)};
}

std::string OccupantsTooltip(const CellOccupants& units) {
  std::string text;
  for (const UnitPtr& unit : {units.sub, units.ground, units.air}) {
    if (!unit) continue;
    if (!text.empty()) text += ", ";
    text += unit->Name();
  }
  return text;
}

std::string OccupantsByLayer(const CellOccupants& units) {
  return NameOf(units.air) + "/" + NameOf(units.ground) + "/" + NameOf(units.sub);
}

std::string CellPositionText(CellPoint cell) {
  return std::to_string(cell.x) + ", " + std::to_string(cell.y);
}

}  // namespace vkn
