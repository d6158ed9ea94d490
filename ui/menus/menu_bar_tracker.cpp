/*
 * A small state machine: Opened arms it, MenuSelect adjusts which arrows may switch, and KeyDown
 * or MouseMoved answers with the next menu's command.
 */
#include "ui/menus/menu_bar_tracker.h"

#include "ui/commands/command_ids.h"

namespace vkn {

void MenuBarTracker::Opened(int position) {
  open_ = position;
  onTopLevel_ = true;
  rightMaySwitch_ = true;
}

std::optional<int> MenuBarTracker::KeyDown(int keyCode, int buttonCount) {
  if (open_ < 0 || buttonCount <= 0) return std::nullopt;
  int step = 0;
  if (keyCode == kKeyLeft && onTopLevel_) step = -1;
  if (keyCode == kKeyRight && rightMaySwitch_) step = 1;
  if (step == 0) return std::nullopt;
  switchedByKeyboard_ = true;
  // Adding buttonCount keeps the left operand from going negative: with 5 buttons, Left from 0
  // gives (5 + 0 - 1) % 5 = 4.
  return cmd::kOpenMenuFirst + (buttonCount + open_ + step) % buttonCount;
}

std::optional<int> MenuBarTracker::MouseMoved(gdi::POINT point, int hitButton, int offsetY,
                                              int buttonCount) {
  // A repeated position is no movement, so it must not clear switchedByKeyboard_.
  if (lastMouse_ && lastMouse_->x == point.x && lastMouse_->y == point.y) return std::nullopt;
  switchedByKeyboard_ = false;
  lastMouse_ = point;
  if (hitButton < 0 || hitButton >= buttonCount || hitButton == open_ || offsetY <= 0 ||
      open_ < 0) {
    return std::nullopt;
  }
  open_ = -1;
  return cmd::kOpenMenuFirst + hitButton;
}

void MenuBarTracker::MenuSelect(bool inOpenedMenu, bool opensEnabledSubmenu) {
  if (open_ < 0) return;
  // Not tied to depth: Right may switch from inside a sub-menu, Left may not.
  rightMaySwitch_ = !opensEnabledSubmenu;
  onTopLevel_ = inOpenedMenu;
}

}  // namespace vkn
