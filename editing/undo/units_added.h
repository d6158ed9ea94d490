// Creating or pasting units as a step: the units made, recorded as they were right after.
#pragma once

#include <vector>

#include "editing/undo/undo_command.h"
#include "editing/undo/unit_records.h"

namespace vkn {

class UnitsAdded : public UndoCommand {
 public:
  UnitsAdded(int nameId, std::vector<UnitRecord> units)
      : nameId_(nameId), units_(std::move(units)) {}

  int NameId() const override { return nameId_; }
  void Undo(EditingMap& map) override { RemoveRecordedUnits(map, units_); }
  void Redo(EditingMap& map) override { RestoreUnits(map, units_, true); }
  std::size_t Bytes() const override { return RecordBytes(units_); }

 private:
  int nameId_;
  std::vector<UnitRecord> units_;
};

}  // namespace vkn
