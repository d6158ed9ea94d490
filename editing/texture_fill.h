// The cells a fill reaches: from a start cell, every cell joined to it through edges (not
// corners) by cells of the same texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/vkneng.h"
#include "model/unit.h"

namespace vkn {

// Indices (y * MapWidth + x) in the order the walk meets them; none for a start outside the map.
std::vector<std::int32_t> ConnectedSameTexture(const MapState& map, CellPoint start);

// The frame code a texture selection lays at (x, y) when its top-left frame lies at origin:
// the frames repeat over the map as painting repeats them over a rectangle.
std::int32_t TiledFrameCode(const VKN_RECT& selection, CellPoint origin, std::int32_t x,
                            std::int32_t y);

// The one-frame selection of a frame code (column, row, column + 1, row + 1); false for 0 or a
// code outside the texture set's columns x rows.
bool FrameOfCode(std::int32_t code, int columns, int rows, VKN_RECT* frame);

}  // namespace vkn
