// The one question the standalone host asks when its window is closed. The control's own way
// out (an OK for a run in progress, then Yes or No for the changes) cannot be called off; the
// window's close can: Cancel keeps the window, the map and the run as they were.
#pragma once

namespace vkn {

class VKNMap;

// Asks whether to save (Yes, No, Cancel) when the map has changes, or whether to end the run
// (OK, Cancel) when only a run is in progress, then ends the run and saves or drops the changes
// as answered. True when the window may close; false on Cancel or when the save did not happen.
bool ConfirmWindowClose(VKNMap& map);

}  // namespace vkn
