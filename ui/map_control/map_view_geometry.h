// Where the mouse is on the map picture and on the mini-map, in cells; what the picture's tooltip
// names there. Plain functions of the map record, so the widgets stay thin.
#pragma once

#include <string>

#include "engine/vkneng.h"
#include "model/unit.h"

namespace vkn {

// The cell under view pixel (x, y): (pixel + view origin) / cell size, limited to the map.
CellPoint CellAtViewPixel(const MapState& map, int x, int y);

// The cell under mini-map pixel (x, y), the map drawn MiniOffsetX to the right; coordinates left
// of or above the map count as its first column or row, limited to the map.
CellPoint CellAtMiniPixel(const MapState& map, int x, int y);

// The view origin that centres the view on cell: (column - visible columns / 2) x cell width and
// likewise for rows; the map control keeps it within the map.
CellPoint OriginCentredOn(const MapState& map, CellPoint cell);

// Names of the units in cell, sub-surface first, then ground, then air, joined by ", ".
std::string UnitNamesAt(const MapState& map, CellPoint cell);

// "column, row", as the "Pos" panel shows it.
std::string PositionText(CellPoint cell);

}  // namespace vkn
