/*
 * Turns a control's configuration, flags and read-only state into one of four layout numbers.
 */
#include "ui/commands/ui_profile.h"

#include "control/container.h"
#include "control/vknmap.h"

namespace vkn {

// Either condition is enough: modes 0 with flags 4 is on, modes 0 with flags 3 is off.
bool SimulationToolsOn(std::int32_t allowedModes, std::int32_t flags) {
  return allowedModes != 0 || (flags & kFlagChangeableConfig) != 0;
}

std::int32_t UiProfile(bool simulationTools, bool readOnly) {
  if (simulationTools) return readOnly ? kUiProfileSimulationReadOnly : kUiProfileSimulationEdit;
  return readOnly ? kUiProfileReadOnly : kUiProfileEdit;
}

std::int32_t UiProfile(const VKNMap& map) {
  return UiProfile(SimulationToolsOn(map.Configuration().AllowedModes(), map.Flags()),
                   map.ReadOnly());
}

}  // namespace vkn
