// Location test shared by the geometry exports and the unit moves.
#pragma once

#include <cstdint>

#include "engine/vkneng.h"

namespace vkneng_detail {

// True when a unit of `kind` fits the w x h block at (x, y): inside the map, no occupant in its
// layer and, for ground units, no wall. Occupancy cells holding `self` count as free, so a mover
// is not refused by its own cells; pass 0 to treat every occupant as taken.
bool BlockIsFree(const MapState& map, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind,
                 const void* self);

}  // namespace vkneng_detail
