// The entries of the property grid's list editors.
#pragma once

#include <string>
#include <vector>

namespace vkn {

struct GridTexts;
class VKNMap;

// Yes/no, units, weapons, sprites, target kinds, teams or movement kinds for editor kinds 2 to 8;
// nothing for the other kinds. Lists of objects start with the entry that stands for none (the
// neutral team for teams).
std::vector<std::string> ListChoices(int editor, VKNMap& map, const GridTexts& texts);

}  // namespace vkn
