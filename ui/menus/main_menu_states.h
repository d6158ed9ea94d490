// Which commands stand in the main menu and whether their items are enabled and checked: what
// an accelerator needs to know before it runs a command, without asking any widget.
#pragma once

#include <map>
#include <vector>

#include "base/language_library.h"

namespace vkn {

class MainMenuStates {
 public:
  // The items of the main menu (its sub-menus included) as the resource gives them.
  void Load(const std::vector<MenuItem>& mainMenu);
  void Clear() { states_.clear(); }

  bool Contains(int id) const { return states_.count(id) != 0; }
  // Absent commands count as disabled.
  bool Enabled(int id) const;
  bool Checked(int id) const;
  // Ignored for commands the main menu lacks.
  void SetEnabled(int id, bool enabled);
  void SetChecked(int id, bool checked);

 private:
  struct State {
    bool enabled = true;
    bool checked = false;
  };
  void Add(const std::vector<MenuItem>& items);

  std::map<int, State> states_;
};

// Collects the command ids of a menu tree, in order, each once.
std::vector<int> CommandsOf(const std::vector<MenuItem>& items);

}  // namespace vkn
