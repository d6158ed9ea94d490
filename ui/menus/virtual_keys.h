// Qt key events in the key codes and shift states of accelerator tables.
#pragma once

#include <Qt>

class QKeyEvent;

namespace vkn {

// The virtual key code of a Qt key (keypad keys when keypad is set); 0 for keys without one.
int VirtualKeyOf(int qtKey, bool keypad = false);
int VirtualKeyOf(const QKeyEvent& event);
// Shift 1, Ctrl 2, Alt 4, summed.
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace vkn
