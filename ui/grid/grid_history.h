// A change made in the property grid (or a rename in the object tree) as one step of the map's
// edit history: the object it goes to is recorded before the change and again after it. Map
// units are kept as units; a weapon, team, sprite, template or the map's attributes as that one
// object's values.
#pragma once

#include <optional>
#include <vector>

#include "editing/undo/object_values.h"
#include "editing/undo/undo_names.h"
#include "editing/undo/unit_records.h"
#include "ui/grid/grid_object.h"

namespace vkn {

class VKNMap;

class GridChangeRecorder {
 public:
  // Made before the change.
  GridChangeRecorder(VKNMap& map, const GridObject& object, int nameId = kIdUndoChangeProperty);
  // After a change that went through, once the map is marked changed: a step when the object
  // differs from before.
  void Commit();

 private:
  std::optional<ObjectValues> Values() const;

  VKNMap& map_;
  GridObject object_;
  int nameId_;
  std::vector<UnitPtr> units_;
  std::vector<UnitRecord> before_;
  std::optional<ObjectValues> beforeValues_;
};

}  // namespace vkn
