// Deleting or cutting units as a step: the units taken off, recorded as they were right before.
// Undone, they come back at their places and selected.
#pragma once

#include <vector>

#include "editing/undo/undo_command.h"
#include "editing/undo/unit_records.h"

namespace vkn {

class UnitsRemoved : public UndoCommand {
 public:
  UnitsRemoved(int nameId, std::vector<UnitRecord> units)
      : nameId_(nameId), units_(std::move(units)) {}

  int NameId() const override { return nameId_; }
  void Undo(EditingMap& map) override { RestoreUnits(map, units_, true); }
  void Redo(EditingMap& map) override { RemoveRecordedUnits(map, units_); }
  std::size_t Bytes() const override { return RecordBytes(units_); }

 private:
  int nameId_;
  std::vector<UnitRecord> units_;
};

}  // namespace vkn
