// The keyboard's way to commands: accelerators, which run a command only while its main-menu
// item is enabled, and the menu bar's Alt mnemonics and F10.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/menus/accelerator_table.h"
#include "ui/menus/main_menu_states.h"

namespace vkn {

inline constexpr int kKeyF10 = 121;
inline constexpr int kKeyApps = 93;

// Runs the command bound to the key through doCommand when the main menu holds it enabled; true
// (handled) then. No binding, or an absent or disabled item: false, and the key goes on.
bool TranslateAccelerator(const AcceleratorTable& table, const MainMenuStates& menu, int keyCode,
                          int shiftState, const std::function<void(int)>& doCommand);

// The mnemonic of a caption: the character after a single "&" ("&&" is a literal "&"),
// upper-cased for ASCII letters; 0 when there is none.
char MnemonicOf(const std::string& caption);

// The position of the menu bar button whose mnemonic is the key (an ASCII letter or digit key
// code), or -1.
int MenuBarButtonForKey(const std::vector<std::string>& titles, int keyCode);

}  // namespace vkn
