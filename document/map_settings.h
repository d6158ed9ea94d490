// The map's own settings that the map options dialog edits: taken from the map and given back
// as one change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi.h"

namespace vkn {

struct MapSettings {
  std::string title;
  std::string description;
  std::int32_t runMode = 0;
  std::int32_t timeStep = 0;  // simulated milliseconds per real-time tick or per turn
  gdi::COLORREF backColor = 0;
};

}  // namespace vkn
