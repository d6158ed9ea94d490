// Units on the clipboard: plain text made of the map file's Unit elements, one after the other,
// so that units travel between maps and between controls with their names, links and gauges.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/unit_list.h"

namespace vkn {

class DocumentMap;

// Each unit's Unit element followed by one more CR LF; no enclosing element.
std::string UnitClipboardText(const std::vector<UnitPtr>& units);

// Puts the selected units, in selection order, on the clipboard and keeps the view's first
// visible cell as the paste origin. With nothing selected the clipboard keeps its content and
// false is returned.
bool CopyUnits(DocumentMap& map);

// Adds the units of text to the map, moved by how far the view scrolled since the copy, and makes
// them the selection. Text without Unit elements (prose, broken XML) changes nothing, the
// selection included. Refused on a read-only map and while a run is going on unpaused. Returns
// the number of units added.
int PasteUnitsText(DocumentMap& map, std::string_view text);
// PasteUnitsText of the clipboard's text.
int PasteUnits(DocumentMap& map);

}  // namespace vkn
