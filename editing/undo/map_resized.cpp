/*
 * Steps the map between two sizes, carrying along the tiles and units that do not fit the smaller
 * one.
 */
#include "editing/undo/map_resized.h"

#include "editing/editing_map.h"
#include "editing/undo/undo_names.h"

namespace vkn {

int MapResized::NameId() const {
  return kIdUndoResizeMap;
}

std::size_t MapResized::Bytes() const {
  return RecordBytes(removed_) + cut_.capacity() * sizeof(TileChange);
}

// Has to run before the resize, as it reads the old tiles. With width 4, new width 3 and offset
// -1, column 0 lands at -1 and is cut, while column 3 lands at 2 and stays.
std::vector<TileChange> MapResized::CutTiles(EditingMap& map, const MapResize& r) {
  std::vector<TileChange> cut;
  const Tile* tiles = map.Tiles();
  if (!tiles) return cut;
  for (std::int32_t y = 0; y < r.height; ++y) {
    for (std::int32_t x = 0; x < r.width; ++x) {
      const std::int32_t nx = x + r.offset.x, ny = y + r.offset.y;
      if (nx >= 0 && ny >= 0 && nx < r.newWidth && ny < r.newHeight) continue;
      const Tile& tile = tiles[y * r.width + x];
      if (tile.Texture == 0 && tile.Wall == 0 && tile.Z == 0) continue;  // a new cell is so too
      cut.push_back({y * r.width + x, tile, Tile{}});
    }
  }
  return cut;
}

// The negated offset moves the cells back. The size must return first, because the recorded
// indexes count in the old width.
void MapResized::Undo(EditingMap& map) {
  map.ResizeMap(resize_.width, resize_.height, {-resize_.offset.x, -resize_.offset.y});
  if (Tile* tiles = map.Tiles()) {
    for (const TileChange& change : cut_) tiles[change.index] = change.before;
  }
  RestoreUnits(map, removed_, false);
  map.Refresh(true, true);
}

void MapResized::Redo(EditingMap& map) {
  // Done before the resize, while the map still has its old size.
  RemoveRecordedUnits(map, removed_);
  map.ResizeMap(resize_.newWidth, resize_.newHeight, resize_.offset);
}

}  // namespace vkn
