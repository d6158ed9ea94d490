// The maps the user opened or saved lately, newest first, kept in the settings store
// ("RecentMap1" to "RecentMap4" in section "Settings"), and their items in the File menu.
#pragma once

#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/services.h"

namespace vkn {

class CommandMenu;

namespace settings {
inline constexpr Key kRecentMap{kSection, "RecentMap", Type::Text, ""};
}  // namespace settings

class RecentMaps {
 public:
  static constexpr int kCount = 4;

  // Reads the list from store, which may be null (nothing is kept then).
  explicit RecentMaps(plat::SettingsStore* store);

  const std::vector<std::string>& Paths() const { return paths_; }
  // path goes to the front (from wherever it stood), the oldest beyond kCount drops out.
  void Add(const std::string& path);
  void Remove(const std::string& path);

 private:
  void Save();

  plat::SettingsStore* store_;
  std::vector<std::string> paths_;
};

// "&1 ford.vkm": the number as the mnemonic, then the file's name (its folder is the tip).
std::string RecentMapCaption(int index, const std::string& path);

// The items of the recent-map commands in menu show the list; those without a map are hidden.
void ShowRecentMaps(CommandMenu& menu, const RecentMaps& recent);

}  // namespace vkn
