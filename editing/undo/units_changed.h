// Changing units in place as a step (their properties, gauges, names, team or weapon): the units
// recorded before and after. Each way, the units as they are now leave and the recorded ones come
// back at the same places, so a renamed unit is found under the name it has at that moment.
#pragma once

#include <vector>

#include "editing/undo/undo_command.h"
#include "editing/undo/unit_records.h"

namespace vkn {

class UnitsChanged : public UndoCommand {
 public:
  UnitsChanged(int nameId, std::vector<UnitRecord> before, std::vector<UnitRecord> after)
      : nameId_(nameId), before_(std::move(before)), after_(std::move(after)) {}

  int NameId() const override { return nameId_; }
  void Undo(EditingMap& map) override { Swap(map, after_, before_); }
  void Redo(EditingMap& map) override { Swap(map, before_, after_); }
  std::size_t Bytes() const override { return RecordBytes(before_) + RecordBytes(after_); }

 private:
  static void Swap(EditingMap& map, const std::vector<UnitRecord>& now,
                   const std::vector<UnitRecord>& wanted) {
    RemoveRecordedUnits(map, now);
    // They become the selection, which the grid then shows in place of the units it lost.
    RestoreUnits(map, wanted, true);
  }

  int nameId_;
  std::vector<UnitRecord> before_;
  std::vector<UnitRecord> after_;
};

}  // namespace vkn
