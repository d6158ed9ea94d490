// The transient marks of Show Selection on the map picture. The other operations on the selection
// are the map editor's (editing/map_editor.h).
#pragma once

#include <vector>

#include "model/unit.h"
#include "platform/gdi.h"

namespace vkn {

class VKNMap;

// Scrolls the view so that the first selected unit is in the middle, repaints, then draws a
// 6 x 6 mark (fill inside a frame) on each selected unit's top-left corner; the marks last until
// the next repaint. Returns the marks' rectangles in view pixels; none without a selection.
std::vector<gdi::RECT> ShowSelectionMarks(VKNMap& map, gdi::COLORREF fill, gdi::COLORREF frame);
// The same for the given units (the object tree locates a team or a unit list this way).
std::vector<gdi::RECT> ShowUnitMarks(VKNMap& map, const std::vector<UnitPtr>& units,
                                     gdi::COLORREF fill, gdi::COLORREF frame);

}  // namespace vkn
