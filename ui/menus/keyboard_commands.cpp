/*
 * Gates accelerator keys on the main menu's stored item states, and matches Alt keys to menu bar
 * titles by comparing upper-cased mnemonics.
 */
#include "ui/menus/keyboard_commands.h"

#include <cctype>

namespace vkn {

bool TranslateAccelerator(const AcceleratorTable& table, const MainMenuStates& menu, int keyCode,
                          int shiftState, const std::function<void(int)>& doCommand) {
  const int command = table.Find(keyCode, shiftState);
  if (command == 0 || !menu.Enabled(command)) return false;
  if (doCommand) doCommand(command);
  return true;
}

char MnemonicOf(const std::string& caption) {
  // Stopping one short of the end means a trailing "&" gives no mnemonic; "A && &b" gives 'B'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

int MenuBarButtonForKey(const std::vector<std::string>& titles, int keyCode) {
  // The range test comes first because std::isalnum is undefined for negative values other than
  // EOF.
  if (keyCode <= 0 || keyCode > 127 || !std::isalnum(keyCode)) return -1;
  const char key = static_cast<char>(std::toupper(keyCode));
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (MnemonicOf(titles[i]) == key) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace vkn
