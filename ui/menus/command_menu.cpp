/*
 * Builds a tree of Qt menus from a list of items, with a nested CommandMenu for each popup. The
 * items, children and actions are filled in step, so one position indexes all three, and a null
 * child marks a separator or plain item. Lookups by command walk the whole tree and may find
 * several actions, since a command can stand in more than one place.
 */
#include "ui/menus/command_menu.h"

#include <QAction>
#include <QMenu>

#include "ui/menus/command_qicons.h"

namespace vkn {

CommandMenu::CommandMenu(const std::string& title, const std::vector<MenuItem>& items)
    : title_(title), items_(items), menu_(std::make_unique<QMenu>()) {
  menu_->setTitle(QString::fromStdString(title));
  // Tooltips of menus are not shown by default; the items' texts say enough.
  for (const MenuItem& item : items_) {
    if (item.separator) {
      children_.push_back(nullptr);
      actions_.push_back(menu_->addSeparator());
      continue;
    }
    if (item.popup) {
      auto child = std::make_unique<CommandMenu>(item.text, item.items);
      // addMenu does not take ownership of the QMenu; the child object keeps it, so the child must
      // be stored.
      QAction* action = menu_->addMenu(child->Popup());
      action->setEnabled(!item.grayed);
      actions_.push_back(action);
      children_.push_back(std::move(child));
      continue;
    }
    QAction* action = menu_->addAction(QString::fromStdString(item.text));
    action->setData(item.command);
    // Only items checked from the start are checkable here; SetChecked makes others so when first
    // needed.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(!item.grayed && item.command != 0);
    actions_.push_back(action);
    children_.push_back(nullptr);
  }
  // Registered once the items are in place; sub-menus have already registered themselves in their
  // own constructors.
  handle_ = plat::RegisterMenu(this);
}

CommandMenu::~CommandMenu() {
  plat::UnregisterMenu(handle_);
  // Sub-menus go first: the parent's actions refer to their QMenus.
  menu_->clear();
  children_.clear();
}

std::string CommandMenu::ItemText(int position) const {
  if (position < 0 || position >= ItemCount()) return {};
  return items_[static_cast<std::size_t>(position)].text;
}

plat::HMENU CommandMenu::SubMenu(int position) const {
  const CommandMenu* child = Child(position);
  return child ? child->Handle() : 0;
}

CommandMenu* CommandMenu::Child(int position) const {
  if (position < 0 || position >= ItemCount()) return nullptr;
  return children_[static_cast<std::size_t>(position)].get();
}

QList<QAction*> CommandMenu::ActionsOf(int id) const {
  QList<QAction*> found;
  // 0 means no command, and matching it would collect the plain items that lack one.
  if (id == 0) return found;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (children_[i]) {
      found += children_[i]->ActionsOf(id);
    } else if (!items_[i].separator && items_[i].command == id) {
      found.push_back(actions_[i]);
    }
  }
  return found;
}

bool CommandMenu::SetEnabled(int id, bool enabled) {
  const QList<QAction*> actions = ActionsOf(id);
  for (QAction* action : actions) action->setEnabled(enabled);
  return !actions.isEmpty();
}

bool CommandMenu::SetChecked(int id, bool checked) {
  const QList<QAction*> actions = ActionsOf(id);
  for (QAction* action : actions) {
    // Qt ignores setChecked(true) on an action that is not checkable. Unchecking later leaves it
    // checkable.
    if (checked) action->setCheckable(true);
    action->setChecked(checked);
  }
  return !actions.isEmpty();
}

void CommandMenu::SetBitmaps(const std::vector<std::string_view>& imageList) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (children_[i]) {
      children_[i]->SetBitmaps(imageList);
    } else if (items_[i].command != 0) {
      const QIcon icon = CommandQIcon(imageList, items_[i].command);
      // A command without a picture keeps whatever icon its action had.
      if (!icon.isNull()) actions_[i]->setIcon(icon);
    }
  }
}

bool CommandMenu::Holds(const QMenu* menu) const {
  if (menu == menu_.get()) return true;
  for (const auto& child : children_) {
    if (child && child->Holds(menu)) return true;
  }
  return false;
}

QList<QMenu*> CommandMenu::AllMenus() const {
  QList<QMenu*> menus{menu_.get()};
  for (const auto& child : children_) {
    if (child) menus += child->AllMenus();
  }
  return menus;
}

}  // namespace vkn
