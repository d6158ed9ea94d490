// The state a batch run stopped in, as JSON: map time, turns, run state and, for every unit of
// the map in collection order, its name, enabled flag, pieces, cell and gauge values.
#pragma once

#include <string>

namespace vkn {
class VKNMap;
}

namespace vkn::cli {

// One object over several lines (one line per unit), ending with a line break.
std::string RunSummaryJson(VKNMap& map);

}  // namespace vkn::cli
