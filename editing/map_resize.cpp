/*
 * Works out, before a map changes size, how far its old cells move for the chosen anchor and which
 * units would then stick out. Nothing is changed here.
 */
#include "editing/map_resize.h"

#include "editing/editing_map.h"
#include "model/units.h"

namespace vkn {
namespace {

// From 10 to 13 cells the centre moves by 1, leaving 2 new cells on the far side; from 13 to 10 it
// moves by -1, as the division truncates towards zero.
std::int32_t Shift(std::int32_t before, std::int32_t after, bool far, bool centre) {
  // With the centre, the odd cell of a change goes to (or comes from) the right and the bottom.
  if (centre) return (after - before) / 2;
  return far ? after - before : 0;
}

}  // namespace

CellPoint ResizeOffset(std::int32_t oldWidth, std::int32_t oldHeight, std::int32_t width,
                       std::int32_t height, ResizeAnchor anchor) {
  const bool right = anchor == ResizeAnchor::kTopRight || anchor == ResizeAnchor::kBottomRight;
  const bool bottom = anchor == ResizeAnchor::kBottomLeft || anchor == ResizeAnchor::kBottomRight;
  const bool centre = anchor == ResizeAnchor::kCenter;
  return {Shift(oldWidth, width, right, centre), Shift(oldHeight, height, bottom, centre)};
}

std::vector<UnitPtr> UnitsOutside(EditingMap& map, std::int32_t width, std::int32_t height,
                                  CellPoint offset) {
  std::vector<UnitPtr> outside;
  if (!map.HasMap()) return outside;
  for (const auto& entry : map.Units()) {
    const Unit& unit = *entry.item;
    const std::int32_t x = unit.X() + offset.x, y = unit.Y() + offset.y;
    // Far edges are exclusive: a unit at 8 with width 2 still fits a width of 10.
    if (x < 0 || y < 0 || x + unit.Width() > width || y + unit.Height() > height) {
      outside.push_back(entry.item);
    }
  }
  return outside;
}

}  // namespace vkn
