// What lies under the mouse on the map picture: the cell, the units of its three layers, and the
// texts the picture shows for them.
#pragma once

#include <string>

#include "engine/vkneng.h"
#include "model/unit.h"

namespace vkn {

// The units standing in one cell, by layer; each may be empty.
struct CellOccupants {
  UnitPtr sub;
  UnitPtr ground;
  UnitPtr air;

  bool Contains(const Unit* unit) const;
  bool AnySelected() const;
};

// The cell under view pixel (x, y): (pixel + view origin) / cell size, kept within the map.
CellPoint MapCellAt(const MapState& map, int x, int y);

// The map pixel under view pixel (x, y), kept within the map.
gdi::POINT MapPixelAt(const MapState& map, int x, int y);

CellOccupants OccupantsOf(const MapState& map, CellPoint cell);

// The tooltip: the names of the units, sub-surface first, then ground, then air, joined by ", ".
std::string OccupantsTooltip(const CellOccupants& units);

// The Attack order's status: the names of the air, ground and sub-surface units joined by "/",
// empty names for empty layers.
std::string OccupantsByLayer(const CellOccupants& units);

// "column, row", as the "Pos" panel shows it.
std::string CellPositionText(CellPoint cell);

}  // namespace vkn
