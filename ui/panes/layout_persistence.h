// SaveLayout and RestoreLayout: the panes, the dock sites and the action palette's position in
// the settings section of a UI profile ("Pane0" ... "Pane6", "DockSites", "ActionKeys"), and
// the status bar's visibility read back with them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/services.h"
#include "ui/panes/pane_layout.h"

namespace vkn {

// What a restore asks of the editor beyond the panes; any of them may be empty.
struct LayoutRestoreHooks {
  std::function<void(bool)> showStatusBar;
  // The property grid and the sequence editor learn that the map has started.
  std::function<void()> mapStarted;
  // With simulation tools on, the run state is switched to not running at the end.
  std::function<void()> stopRun;
};

void SaveLayout(const PaneLayout& layout, plat::SettingsStore& store, std::int32_t profile);

// Into a layout whose records are at their start values and whose panes are hidden; the
// control is laid out again at the end.
void RestoreLayout(PaneLayout& layout, const plat::SettingsStore& store, std::int32_t profile,
                   const LayoutRestoreHooks& hooks = {});

}  // namespace vkn
