/*
 * Translates Qt key codes and modifiers into Windows virtual-key codes and the accelerator table's
 * shift bits. The event overload of VirtualKeyOf extracts the keypad flag and calls the other one,
 * which tries the keypad codes first, then the letter, digit and function key ranges, then single
 * keys. A result of 0 means the key has no code here.
 */
#include "ui/menus/virtual_keys.h"

#include <QKeyEvent>

#include "ui/menus/accelerator_table.h"

namespace vkn {
namespace {

int KeypadKey(int qtKey) {
  // Keypad 5 gives 96 + 5 = 101, while the main row's 5 gives '0' + 5 = 53.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
      return 110;
    case Qt::Key_Slash:
      return 111;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyOf(int qtKey, bool keypad) {
  if (keypad) {
    // Keypad keys without a code of their own, such as Enter or the arrows, fall through to the
    // common codes below.
    if (int key = KeypadKey(qtKey)) return key;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // F10 gives 112 + 9 = 121, which equals kKeyF10.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    // Qt reports Shift+Tab as Backtab; the Shift itself is still told by ShiftStateOf.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Menu:
      return 93;
    // The main keyboard's "=+" and "-_" keys (the keypad's have their own codes above).
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return 187;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 189;
    default:
      return 0;
  }
}

int VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

// Modifiers other than these three, such as the keypad flag, leave the state unchanged.
int ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  int state = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) state |= kShiftKey;
  if (modifiers.testFlag(Qt::ControlModifier)) state |= kCtrlKey;
  if (modifiers.testFlag(Qt::AltModifier)) state |= kAltKey;
  return state;
}

}  // namespace vkn
