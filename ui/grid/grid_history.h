// A change made in the property grid as one step of the map's edit history: the map's units it
// goes to are recorded before the change and again after it.
#pragma once

#include <vector>

#include "editing/undo/unit_records.h"
#include "ui/grid/grid_object.h"

namespace vkn {

class VKNMap;

class GridChangeRecorder {
 public:
  // Made before the change; objects other than map units (templates, weapons, teams, sprites)
  // are not recorded.
  GridChangeRecorder(VKNMap& map, const GridObject& object);
  // After a change that went through: a step when the units differ from before.
  void Commit();

 private:
  VKNMap& map_;
  std::vector<UnitPtr> units_;
  std::vector<UnitRecord> before_;
};

}  // namespace vkn
