// A plain list of units: the active units, the selection, a team's members.
#pragma once

#include "model/keyed_list.h"

namespace vkn {

class Unit;
using UnitList = KeyedList<Unit>;
using UnitPtr = std::shared_ptr<Unit>;

}  // namespace vkn
