// What the selection commands do to the map's units: select all or none, remove, make templates,
// stop or step the selected units, and mark them on the map picture. Plain functions of the map
// control, so that they need no widget; the map editor's gestures select the same way.
#pragma once

#include <vector>

#include "platform/gdi.h"

namespace vkn {

class VKNMap;

// Every unit of the map, in collection order, becomes the selection; the map is repainted.
void SelectAllUnits(VKNMap& map);
void UnselectAllUnits(VKNMap& map);
// The selected units leave the map (raises 385 while a run is in progress, before any is
// removed); the map is refreshed and marked changed.
void RemoveSelectedUnits(VKNMap& map);
// A template of each selected unit's size, kind and name, with the unit's properties. A name the
// templates cannot take is reported in an error box and the template is named by the collection.
void MakeTemplatesFromSelection(VKNMap& map);
void StopSelectedUnits(VKNMap& map);
void MoveSelectedUnits(VKNMap& map, int dx, int dy);

// Scrolls the view so that the first selected unit is in the middle, repaints, then draws a
// 6 x 6 mark (fill inside a frame) on each selected unit's top-left corner; the marks last until
// the next repaint. Returns the marks' rectangles in view pixels; none without a selection.
std::vector<gdi::RECT> ShowSelectionMarks(VKNMap& map, gdi::COLORREF fill, gdi::COLORREF frame);

}  // namespace vkn
