// Where the mouse is on the mini-map, in cells, and the view origin that centres the map picture
// on a cell. (The cell under the mouse on the map picture itself is editing/map_cells.h.) Plain
// functions of the map record, so the widgets stay thin.
#pragma once

#include "engine/vkneng.h"
#include "model/unit.h"

namespace vkn {

// The cell under mini-map pixel (x, y), the map drawn MiniOffsetX to the right; coordinates left
// of or above the map count as its first column or row, limited to the map.
CellPoint CellAtMiniPixel(const MapState& map, int x, int y);

// The view origin that centres the view on cell: (column - visible columns / 2) x cell width and
// likewise for rows; the map control keeps it within the map.
CellPoint OriginCentredOn(const MapState& map, CellPoint cell);

}  // namespace vkn
