// File dialog filters: the NUL-separated description/pattern pairs of the resources in the name
// filter syntax of Qt ("Maps (*.vkm *.xml)").
#pragma once

#include <string>
#include <vector>

namespace plat {

// One Qt name filter per complete pair, in order; a trailing description without a pattern is
// dropped. "*.*" means every file, as it does in the resources.
std::vector<std::string> ToQtNameFilters(const std::string& filter);

}  // namespace plat
