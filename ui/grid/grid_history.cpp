#include "ui/grid/grid_history.h"

#include <memory>

#include "control/vknmap.h"
#include "editing/undo/undo_names.h"
#include "editing/undo/units_changed.h"

namespace vkn {

GridChangeRecorder::GridChangeRecorder(VKNMap& map, const GridObject& object) : map_(map) {
  if (map.Running() || !map.HasMap()) return;
  if (object.kind == GridKind::kUnit && object.unit) units_ = {object.unit};
  if (object.kind == GridKind::kUnits) units_ = object.units.List().Items();
  before_ = RecordUnits(map, units_);
}

void GridChangeRecorder::Commit() {
  if (before_.empty()) return;
  std::vector<UnitRecord> after = RecordUnits(map_, units_);
  bool same = after.size() == before_.size();
  for (std::size_t i = 0; same && i < after.size(); ++i) {
    same = after[i].text == before_[i].text && after[i].position == before_[i].position;
  }
  if (same) return;
  map_.History().Push(
      std::make_unique<UnitsChanged>(kIdUndoChangeProperty, std::move(before_), std::move(after)));
  before_.clear();
}

}  // namespace vkn
