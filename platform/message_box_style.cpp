/*
 * Unpacks a message box style: the low four bits choose the buttons, the next four the icon and
 * the next four the default button. The default and cancel answers are picked from the button
 * list, so they are always answers the box offers.
 */
#include "platform/message_box_style.h"

#include <algorithm>

namespace plat {

std::vector<int> MessageBoxButtons(int style) {
  switch (style & 0x0F) {
    case MB_OKCANCEL:
      return {ID_OK, ID_CANCEL};
    case MB_ABORTRETRYIGNORE:
      return {ID_ABORT, ID_RETRY, ID_IGNORE};
    case MB_YESNOCANCEL:
      return {ID_YES, ID_NO, ID_CANCEL};
    case MB_YESNO:
      return {ID_YES, ID_NO};
    case MB_RETRYCANCEL:
      return {ID_RETRY, ID_CANCEL};
    default:
      return {ID_OK};
  }
}

MessageBoxIcon MessageBoxIconOf(int style) {
  switch (style & 0xF0) {
    case MB_ICONERROR:
      return MessageBoxIcon::Error;
    case MB_ICONQUESTION:
      return MessageBoxIcon::Question;
    case MB_ICONWARNING:
      return MessageBoxIcon::Warning;
    case MB_ICONINFORMATION:
      return MessageBoxIcon::Information;
    default:
      return MessageBoxIcon::None;
  }
}

int MessageBoxDefaultAnswer(int style) {
  std::vector<int> buttons = MessageBoxButtons(style);
  // The field is a zero-based position: a yes/no style with 0x100 gives index 1, so No.
  std::size_t index = static_cast<std::size_t>((style & 0xF00) >> 8);
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxCancelAnswer(int style) {
  std::vector<int> buttons = MessageBoxButtons(style);
  // Tried in order of preference; a lone OK matches none of them and falls through to the first
  // button.
  for (int preferred : {ID_CANCEL, ID_NO, ID_ABORT}) {
    if (std::find(buttons.begin(), buttons.end(), preferred) != buttons.end()) return preferred;
  }
  return buttons.front();
}

}  // namespace plat
