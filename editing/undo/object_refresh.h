// What the views show again after a step on a weapon, team, template or sprite.
#pragma once

#include "editing/editing_map.h"

namespace vkn {

// The tree's folders when objects came, went or were renamed; the toolbox; the grid, or with
// wholeMap the map's picture, tree and grid together (the map's refresh redraws the grid too).
inline void RefreshAfterObjectStep(EditingMap& map, bool folders, bool wholeMap) {
  if (folders) map.ViewHost().RefreshObjectFolders();
  map.ViewHost().RefreshToolbox();
  if (wholeMap) {
    map.Refresh(true, false);
  } else {
    map.ViewHost().RefreshGrid();
  }
}

}  // namespace vkn
