// A new configuration applied to the map as a step: the rule sets before and after, the run mode
// the new one may drop, and the values that its shorter lists of gauges and attributes cut off
// units, templates, weapons and the map. Undone, the old rule set returns with those values;
// redone, the new one is applied again and cuts them off again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/configuration.h"
#include "editing/undo/undo_command.h"
#include "engine/vkneng.h"

namespace vkn {

class EditingMap;

// The gauges and attributes of one unit or template from the first index the new rule set
// drops: gauge firstGauge + i is gauges[i], attribute firstAttribute + i is attributes[i].
struct DroppedUnitValues {
  int position = 0;  // 1-based place in its collection
  std::string name;
  std::vector<GaugeState> gauges;
  std::vector<std::int32_t> attributes;
};

struct DroppedWeaponValues {
  int position = 0;
  std::string name;
  std::vector<std::int32_t> attributes;
};

class ConfigurationReplaced : public UndoCommand {
 public:
  // Taken from the map before next is applied to it.
  ConfigurationReplaced(EditingMap& map, const Configuration& next);

  int NameId() const override;
  void Undo(EditingMap& map) override;
  void Redo(EditingMap& map) override;
  std::size_t Bytes() const override;

 private:
  static void Apply(EditingMap& map, const Configuration& rules);
  void RestoreDropped(EditingMap& map) const;

  Configuration before_;
  Configuration after_;
  std::int32_t runMode_ = 0;
  int firstGauge_ = 0;
  int firstUnitAttribute_ = 0;
  int firstWeaponAttribute_ = 0;
  int firstMapAttribute_ = 0;
  std::vector<DroppedUnitValues> units_;
  std::vector<DroppedUnitValues> templates_;
  std::vector<DroppedWeaponValues> weapons_;
  std::vector<std::int32_t> mapValues_;
  std::vector<std::int32_t> savedMapValues_;
};

}  // namespace vkn
