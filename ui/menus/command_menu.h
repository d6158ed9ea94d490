// A menu of the language library as a Qt popup menu: one QAction per item, carrying its command
// id, and a handle for every menu and sub-menu so that the engine's menu bar and the window
// system can name them. The menus and their handles live as long as the object.
#pragma once

#include <QList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/language_library.h"
#include "ui/platform/qt_window_system.h"

class QAction;
class QMenu;

namespace vkn {

class CommandMenu : public plat::QtMenu {
 public:
  CommandMenu(const std::string& title, const std::vector<MenuItem>& items);
  ~CommandMenu() override;
  CommandMenu(const CommandMenu&) = delete;
  CommandMenu& operator=(const CommandMenu&) = delete;

  plat::HMENU Handle() const { return handle_; }
  QMenu* Popup() const override { return menu_.get(); }

  // Positions count every item, separators included.
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  std::string ItemText(int position) const override;
  plat::HMENU SubMenu(int position) const override;
  // The sub-menu at position, or nullptr.
  CommandMenu* Child(int position) const;
  const std::vector<MenuItem>& Items() const { return items_; }

  // Every item of command id here and in the sub-menus; false when there is none.
  bool SetEnabled(int id, bool enabled);
  bool SetChecked(int id, bool checked);
  QList<QAction*> ActionsOf(int id) const;
  // The pictures of imageList on every item whose command has one.
  void SetBitmaps(const std::vector<std::string_view>& imageList);
  // Whether menu is this menu or one of its sub-menus.
  bool Holds(const QMenu* menu) const;
  // This menu and every sub-menu, parents first.
  QList<QMenu*> AllMenus() const;

 private:
  std::string title_;
  std::vector<MenuItem> items_;
  std::unique_ptr<QMenu> menu_;
  std::vector<std::unique_ptr<CommandMenu>> children_;  // by position; null for plain items
  std::vector<QAction*> actions_;                       // by position
  plat::HMENU handle_ = 0;
};

}  // namespace vkn
