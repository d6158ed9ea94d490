// The unit's side of walking: destination and next cell in its engine record; the map control
// launches and steps the walk.
#include "model/map_context.h"
#include "model/unit.h"

namespace vkn {
namespace {

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

void Unit::MoveTo(std::int32_t xDest, std::int32_t yDest) {
  if (!Enabled() || (xDest == state_.X && yDest == state_.Y)) return;
  state_.XDest = xDest;
  state_.YDest = yDest;
  state_.XNext = xDest;
  state_.YNext = yDest;
  if (!IsMoving() && !isTemplate_ && header_.map) header_.map->LaunchMovement(*this);
}

void Unit::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  if (IsMoving()) {
    MoveTo(WrappingAdd(state_.XDest, dx), WrappingAdd(state_.YDest, dy));
  } else {
    MoveTo(WrappingAdd(state_.X, dx), WrappingAdd(state_.Y, dy));
  }
}

void Unit::StopMoving() {
  state_.XDest = state_.XNext;
  state_.YDest = state_.YNext;
}

}  // namespace vkn
