// Dragging units to other cells as a step: each unit's name and its top-left cell before and
// after.
#pragma once

#include <string>
#include <vector>

#include "editing/undo/undo_command.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace vkn {

struct UnitMove {
  std::string name;
  CellPoint from;
  CellPoint to;
};

class UnitsMoved : public UndoCommand {
 public:
  explicit UnitsMoved(std::vector<UnitMove> moves) : moves_(std::move(moves)) {}

  int NameId() const override;
  void Undo(EditingMap& map) override { Apply(map, false); }
  void Redo(EditingMap& map) override { Apply(map, true); }
  std::size_t Bytes() const override;

  // Places units at their cells; every one is lifted off the map before any is put down, so that
  // units moving into each other's cells do not block one another. cells[i] is units[i]'s cell.
  static void PlaceAll(EditingMap& map, const std::vector<UnitPtr>& units,
                       const std::vector<CellPoint>& cells);

 private:
  void Apply(EditingMap& map, bool after) const;

  std::vector<UnitMove> moves_;
};

}  // namespace vkn
