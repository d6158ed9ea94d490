// The standalone window's caption: the map's name with a mark while it has unsaved changes, then
// the program's name ("Ford* - Vornakon Preview"); the program's name alone without a map.
#pragma once

#include <string>

namespace vkn {

std::string WindowCaption(const std::string& mapName, bool modified, const std::string& program);

}  // namespace vkn
