// Which rows of the property grid may be changed for the object shown.
#pragma once

#include "ui/grid/grid_object.h"
#include "ui/grid/row_field.h"

namespace vkn {

class Sprite;

// One of the two sprites every map has for new units and weapons.
bool IsDefaultSprite(Sprite& sprite);

// Whether the row (key parsed into row) offers an editor; nothing does while readOnly.
bool RowEditable(const GridObject& object, const RowField& row, bool readOnly);

}  // namespace vkn
