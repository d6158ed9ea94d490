// Texts of the map editor by string id.
#pragma once

namespace vkn {

enum EditingStringId : int {
  kIdEditReady = 141,        // "Main" after a selection and for the Pointer tool
  kIdEditAttackArmed = 145,  // "Main" while the Attack order waits for its cell
  kIdEditGoArmed = 165,      // "Main" while the Go order waits for its cell
  kIdEditGoTo = 166,         // "Main" after a Go order, before the cell
  kIdEditTarget = 167,       // the Attack order's status and log line
  kIdEditNoRoom = 168,       // a new unit does not fit where it was drawn
  kIdToolPointer = 4001,     // 4001 .. 4010: the toolbox items in list order
  kIdToolAirUnit = 4010,
  kIdToolFill = 4011,
  kIdEditSticky = 4020,
  kIdResizeRemovesUnits = 4230,  // the question before a resize that removes units: the list,
  kIdResizeQuestion = 4231,      // then this    // appended to "Main" when a tool is made sticky
  kIdToolboxTitle = 20022        // the toolbox pane's title
};

}  // namespace vkn
