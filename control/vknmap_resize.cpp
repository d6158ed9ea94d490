// Resizing the map in place: the tiles and the occupancy grid made anew at the new size, and the
// units moved with their cells.
#include <vector>

#include "base/errors.h"
#include "control/vknmap.h"
#include "model/occupancy.h"
#include "model/units.h"

namespace vkn {

void VKNMap::ResizeMap(std::int32_t width, std::int32_t height, CellPoint offset) {
  RequireMap();
  if (width < 1 || width > 255 || height < 1 || height > 255) {
    throw VknError(kErrInvalidValue, "Invalid property value");
  }
  if (Running()) return;
  const std::int32_t oldWidth = state_.MapWidth, oldHeight = state_.MapHeight;
  PaintHold hold(*this);

  // Off the old grid first: enabling a unit again places it on the new one.
  std::vector<UnitPtr> units = Units().List().Items();
  std::vector<bool> enabled;
  enabled.reserve(units.size());
  for (const UnitPtr& unit : units) {
    enabled.push_back(unit->Enabled());
    unit->SetEnabled(false);
  }

  std::vector<Tile> tiles(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < oldHeight; ++y) {
    for (std::int32_t x = 0; x < oldWidth; ++x) {
      const std::int32_t nx = x + offset.x, ny = y + offset.y;
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      tiles[static_cast<std::size_t>(ny) * width + nx] =
          tiles_[static_cast<std::size_t>(y) * oldWidth + x];
    }
  }
  tiles_ = std::move(tiles);
  occupancy_.assign(3 * tiles_.size(), nullptr);
  NoteOccupancyChanged();
  state_.MapWidth = width;
  state_.MapHeight = height;
  state_.Tiles = tiles_.data();
  state_.Occupancy = occupancy_.data();

  bulkPlacement_ = true;
  for (std::size_t i = 0; i < units.size(); ++i) {
    PlaceUnit(*units[i], units[i]->X() + offset.x, units[i]->Y() + offset.y);
    units[i]->SetEnabled(enabled[i]);
  }
  bulkPlacement_ = false;
  miniPainted_ = false;
  LayoutView();
  Refresh(true, true);
}

}  // namespace vkn
