// The UI profile: the number of the menu resource, the accelerator table and the settings
// section of the editor's layout, chosen by whether the simulation tools are on and whether the
// map is read-only.
#pragma once

#include <cstdint>

namespace vkn {

class VKNMap;

inline constexpr std::int32_t kUiProfileSimulationEdit = 9001;
inline constexpr std::int32_t kUiProfileSimulationReadOnly = 9002;
inline constexpr std::int32_t kUiProfileEdit = 9003;
inline constexpr std::int32_t kUiProfileReadOnly = 9004;

// Simulation tools are on when the configuration allows a run mode or the configuration may be
// changed (Flags bit value 4), since a changed configuration may allow one.
bool SimulationToolsOn(std::int32_t allowedModes, std::int32_t flags);

std::int32_t UiProfile(bool simulationTools, bool readOnly);
// Of a control as it stands now: configuration, Flags and read-only state.
std::int32_t UiProfile(const VKNMap& map);

}  // namespace vkn
