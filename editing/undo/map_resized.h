// Resizing the map as a step: the sizes before and after, how far the cells moved, the units the
// new size left out and the tiles it cut off. Undone, the map takes its old size back, the cut
// tiles and the units return.
#pragma once

#include <vector>

#include "editing/undo/tile_edit.h"
#include "editing/undo/undo_command.h"
#include "editing/undo/unit_records.h"
#include "model/unit.h"

namespace vkn {

struct MapResize {
  std::int32_t width = 0, height = 0;        // before
  std::int32_t newWidth = 0, newHeight = 0;  // after
  CellPoint offset{0, 0};                    // where old cell (0, 0) lands
};

class MapResized : public UndoCommand {
 public:
  MapResized(MapResize resize, std::vector<UnitRecord> removed, std::vector<TileChange> cut)
      : resize_(resize), removed_(std::move(removed)), cut_(std::move(cut)) {}

  int NameId() const override;
  void Undo(EditingMap& map) override;
  void Redo(EditingMap& map) override;
  std::size_t Bytes() const override;

  // The tiles of the map that fall outside the new size (index in the old map, tile before).
  static std::vector<TileChange> CutTiles(EditingMap& map, const MapResize& resize);

 private:
  MapResize resize_;
  std::vector<UnitRecord> removed_;
  std::vector<TileChange> cut_;
};

}  // namespace vkn
