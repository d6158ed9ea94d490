/*
 * Keeps a duplicate-free list of map paths in memory and mirrors it to numbered settings slots
 * when it changes. The constructor reads the slots, Add and Remove edit the list and call Save,
 * and ShowRecentMaps copies the list onto menu actions. Changing the list does not refresh a menu
 * by itself.
 */
#include "ui/menus/recent_maps.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <filesystem>

#include "ui/commands/command_ids.h"
#include "ui/menus/command_menu.h"

namespace vkn {

RecentMaps::RecentMaps(plat::SettingsStore* store) : store_(store) {
  if (!store_) return;
  for (int n = 1; n <= kCount; ++n) {
    const std::string path =
        settings::ReadText(*store_, settings::Indexed(settings::kRecentMap, n));
    // Gaps and repeats close up: slots a, empty, a, b load as a, b.
    if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
      paths_.push_back(path);
    }
  }
}

void RecentMaps::Add(const std::string& path) {
  if (path.empty()) return;
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kCount) paths_.resize(kCount);
  Save();
}

void RecentMaps::Remove(const std::string& path) {
  const auto it = std::find(paths_.begin(), paths_.end(), path);
  if (it == paths_.end()) return;
  paths_.erase(it);
  Save();
}

void RecentMaps::Save() {
  if (!store_) return;
  for (int n = 1; n <= kCount; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // Slots past the end are blanked, or a removed path would come back at the next load.
    settings::WriteText(*store_, settings::Indexed(settings::kRecentMap, n),
                        i < paths_.size() ? paths_[i] : std::string());
  }
}

std::string RecentMapCaption(int index, const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  // A "&" of the name is no mnemonic.
  std::string escaped;
  for (char c : name) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  // Index 0 with "R&D.vkm" gives "&1 R&&D.vkm".
  return "&" + std::to_string(index + 1) + " " + escaped;
}

void ShowRecentMaps(CommandMenu& menu, const RecentMaps& recent) {
  const std::vector<std::string>& paths = recent.Paths();
  // Walks the command range rather than the list, so items left over from a longer list get
  // hidden.
  for (int i = 0; i <= cmd::kRecentMapLast - cmd::kRecentMapFirst; ++i) {
    const bool used = i < static_cast<int>(paths.size());
    for (QAction* action : menu.ActionsOf(cmd::kRecentMapFirst + i)) {
      action->setVisible(used);
      if (!used) continue;
      const std::string& path = paths[static_cast<std::size_t>(i)];
      action->setText(QString::fromStdString(RecentMapCaption(i, path)));
      action->setToolTip(QString::fromStdString(path));
      action->setStatusTip(QString::fromStdString(path));
    }
  }
}

}  // namespace vkn
