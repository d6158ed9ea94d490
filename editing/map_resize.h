// Resizing a map: where the old cells land in the new size for each anchor, and which units
// would no longer fit.
#pragma once

#include <cstdint>
#include <vector>

#include "model/unit.h"
#include "model/unit_list.h"

namespace vkn {

class EditingMap;

// The part of the map that stays where it is: a corner or the centre.
enum class ResizeAnchor { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCenter };

// How far every old cell moves: (0, 0) for the top-left anchor; with the centre, half the
// change (rounded towards the top-left).
CellPoint ResizeOffset(std::int32_t oldWidth, std::int32_t oldHeight, std::int32_t width,
                       std::int32_t height, ResizeAnchor anchor);

// The units whose cells, moved by offset, are not all within width x height, in map order.
std::vector<UnitPtr> UnitsOutside(EditingMap& map, std::int32_t width, std::int32_t height,
                                  CellPoint offset);

}  // namespace vkn
