// The occupancy grid of the map record: three layers (sub-surface, ground, air) of cells that
// hold the address of the Unit object covering them, or 0.
#pragma once

#include <cstdint>

#include "engine/vkneng.h"

namespace vkn {

// Layer of a unit kind: 1 -> 0, 2 -> 1, 4 -> 2; -1 for any other kind.
int OccupancyLayer(std::int32_t unitType);

// The occupant of cell (x, y) of layer, or 0 (also outside the map or without a grid).
void* OccupantAt(const MapState& map, int layer, std::int32_t x, std::int32_t y);

// Writes unit into the cells of rect (clipped to the map) in layer.
void FillOccupancy(MapState& map, const VKN_RECT& rect, int layer, void* unit);

// Clears the cells of rect in layer that hold unit; cells of other units are left alone.
void ClearOccupancy(MapState& map, const VKN_RECT& rect, int layer, const void* unit);

// A number naming the state of every occupancy grid of the process, for those that keep what
// they read from a grid: another one after each FillOccupancy and ClearOccupancy, and after
// NoteOccupancyChanged, which whoever writes a grid otherwise (clears it, makes it anew) calls.
std::uint64_t OccupancyRevision();
void NoteOccupancyChanged();

}  // namespace vkn
