// Changing what the property grid shows: a text typed into a row, or an entry chosen in a row's
// list, applied to the objects of a change (every unit of a collection, or the one object
// shown). Errors are raised as VknError and leave the objects as they were wherever the objects'
// own setters allow it.
#pragma once

#include <string>

#include "ui/grid/grid_object.h"
#include "ui/grid/row_field.h"

namespace vkn {

class VKNMap;

// A number as a number row takes it: an integer or a decimal number in the text-to-number rule.
// A text that is not numeric raises 380.
double NumericValue(const std::string& text);

// Applies text to the row of every target; editor is the row's editor kind (a number row
// refuses text that is not numeric). "Name" is applied only when there is exactly one target.
void CommitText(const GridObject& object, const RowField& row, int editor, const std::string& text);

// Applies entry `index` (text `text`) of the row's list to every target. The list entries are
// the ones ListChoices gives; lists of objects start with the entry that stands for none.
void CommitChoice(const GridObject& object, const RowField& row, int index, const std::string& text,
                  VKNMap& map);

}  // namespace vkn
