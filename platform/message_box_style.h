// What a message box style asks for: its buttons (as answers, in the order shown), its icon, the
// default answer and the answer that closing or Escape gives. Shared by every prompt service.
#pragma once

#include <vector>

#include "platform/services.h"

namespace plat {

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

std::vector<int> MessageBoxButtons(int style);  // unknown button codes show OK only
MessageBoxIcon MessageBoxIconOf(int style);
int MessageBoxDefaultAnswer(int style);  // DEFBUTTON2/3 past the last button give the first
// Cancel where offered, else the answer that does least: No, Abort, and OK for a lone OK button.
int MessageBoxCancelAnswer(int style);

}  // namespace plat
