// How a menu opened from the menu bar hands over to its neighbours: Left and Right switch to the
// previous and next menu (wrapping around), and the mouse moving onto another menu bar button
// opens that menu. The tracker only decides; the window cancels the open menu and queues the
// command it returns.
#pragma once

#include <optional>

#include "platform/gdi.h"

namespace vkn {

inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

class MenuBarTracker {
 public:
  // Main menu `position` opens from the bar.
  void Opened(int position);
  void Closed() { open_ = -1; }

  int OpenPosition() const { return open_; }
  bool OnTopLevel() const { return onTopLevel_; }
  bool RightMaySwitch() const { return rightMaySwitch_; }
  bool SwitchedByKeyboard() const { return switchedByKeyboard_; }

  // A key went down in the open menu. The command (25000 + menu position) to queue after the
  // menu is cancelled, when the key switches menus; the key is then consumed.
  std::optional<int> KeyDown(int keyCode, int buttonCount);
  // The mouse moved to point (owner's client coordinates); hitButton is the menu bar button
  // under it (-1 for none), offsetY the point's height within the bar, clipped at 0.
  std::optional<int> MouseMoved(gdi::POINT point, int hitButton, int offsetY, int buttonCount);
  // The highlighted item changed: whether its menu is the one opened from the bar, and whether
  // it opens a sub-menu that is enabled (then Right opens that instead of switching).
  void MenuSelect(bool inOpenedMenu, bool opensEnabledSubmenu);

 private:
  int open_ = -1;
  bool onTopLevel_ = false;
  bool rightMaySwitch_ = false;
  bool switchedByKeyboard_ = false;
  std::optional<gdi::POINT> lastMouse_;
};

}  // namespace vkn
