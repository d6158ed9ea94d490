/*
 * Flattens a menu tree into a map from command id to enabled and checked flags, which the lookups
 * and setters then use in place of the tree. Load rebuilds the map; later setter calls change
 * entries but add none. CommandsOf walks the same kind of tree for the ids alone.
 */
#include "ui/menus/main_menu_states.h"

#include <algorithm>

namespace vkn {
namespace {

void Collect(const std::vector<MenuItem>& items, std::vector<int>& ids) {
  for (const MenuItem& item : items) {
    if (item.popup) {
      // The shared list goes through the recursion, so 5, popup(7, 5), 9 yields 5, 7, 9.
      Collect(item.items, ids);
    } else if (item.command != 0 && std::find(ids.begin(), ids.end(), item.command) == ids.end()) {
      ids.push_back(item.command);
    }
  }
}

}  // namespace

std::vector<int> CommandsOf(const std::vector<MenuItem>& items) {
  std::vector<int> ids;
  Collect(items, ids);
  return ids;
}

void MainMenuStates::Load(const std::vector<MenuItem>& mainMenu) {
  // Needed before Add, whose try_emplace would otherwise leave the states of an earlier menu in
  // place.
  states_.clear();
  Add(mainMenu);
}

// A command that stands twice takes the state of its first item, as a lookup by command does.
void MainMenuStates::Add(const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.popup) {
      Add(item.items);
    } else if (item.command != 0) {
      states_.try_emplace(item.command, State{!item.grayed, item.checked});
    }
  }
}

bool MainMenuStates::Enabled(int id) const {
  auto it = states_.find(id);
  return it != states_.end() && it->second.enabled;
}

bool MainMenuStates::Checked(int id) const {
  auto it = states_.find(id);
  return it != states_.end() && it->second.checked;
}

void MainMenuStates::SetEnabled(int id, bool enabled) {
  if (auto it = states_.find(id); it != states_.end()) it->second.enabled = enabled;
}

void MainMenuStates::SetChecked(int id, bool checked) {
  if (auto it = states_.find(id); it != states_.end()) it->second.checked = checked;
}

}  // namespace vkn
