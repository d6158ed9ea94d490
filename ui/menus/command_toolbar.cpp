/*
 * Keeps one QAction per command apart from the order in which they show. Build creates the
 * actions, records the definition and passes it to Arrange, which can run again with another order
 * without recreating buttons. Separators and empty buttons are made anew for each arrangement. A
 * click on a button comes out as CommandTriggered with its id.
 */
#include "ui/menus/command_toolbar.h"

#include <QAction>

#include "base/strings.h"
#include "ui/menus/command_qicons.h"

namespace vkn {

CommandToolbar::CommandToolbar(const QString& name, std::vector<std::string_view> imageList,
                               QWidget* parent)
    : QToolBar(name, parent), imageList_(std::move(imageList)) {
  setObjectName(name);
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void CommandToolbar::RemoveAll() {
  // Command buttons only leave the toolbar here and live on in buttons_; the fillers are deleted.
  // actions() returns its list by value, so removing inside the loop does not disturb it.
  for (QAction* action : actions()) removeAction(action);
  for (QAction* filler : fillers_) delete filler;
  fillers_.clear();
}

void CommandToolbar::Build(const std::vector<MenuItem>& definition) {
  RemoveAll();
  for (auto& [id, action] : buttons_) delete action;
  buttons_.clear();
  definition_.clear();
  for (const MenuItem& item : definition) {
    if (item.separator) {
      definition_.push_back(ToolbarEntry::Separator());
    } else if (item.command != 0) {
      // A command listed twice gets one button, at its first place, because buttons_ holds one
      // action per id.
      if (!HasPicture(imageList_, item.command) || buttons_.count(item.command)) continue;
      auto* action = new QAction(CommandQIcon(imageList_, item.command), QString(), this);
      const QString text = QString::fromStdString(LoadString(item.command));
      action->setText(text);
      action->setToolTip(text);
      action->setStatusTip(text);
      action->setData(item.command);
      action->setCheckable(item.checked);
      action->setEnabled(!item.grayed);
      const int id = item.command;
      // The id is captured by value, since the definition's item may be gone when the button is
      // clicked.
      connect(action, &QAction::triggered, this, [this, id] { emit CommandTriggered(id); });
      buttons_[id] = action;
      definition_.push_back(ToolbarEntry::Button(id));
    } else if (!item.popup) {
      definition_.push_back(ToolbarEntry::Placeholder());
    }
  }
  Arrange(definition_);
}

QAction* CommandToolbar::Button(int id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

std::vector<int> CommandToolbar::ButtonIds() const {
  std::vector<int> ids;
  // Hidden buttons are listed too.
  for (const ToolbarEntry& entry : arrangement_) {
    if (entry.kind == ToolbarEntry::Kind::kButton) ids.push_back(entry.command);
  }
  return ids;
}

bool CommandToolbar::SetButtonEnabled(int id, bool enabled) {
  QAction* action = Button(id);
  if (!action) return false;
  action->setEnabled(enabled);
  return true;
}

bool CommandToolbar::SetButtonChecked(int id, bool checked) {
  QAction* action = Button(id);
  if (!action) return false;
  if (checked) action->setCheckable(true);
  action->setChecked(checked);
  return true;
}

ToolbarArrangement CommandToolbar::Arrangement() const {
  // Returned as a copy, so the result can go back into Arrange, which clears arrangement_ before
  // reading its argument.
  return arrangement_;
}

void CommandToolbar::Arrange(const ToolbarArrangement& arrangement) {
  RemoveAll();
  arrangement_.clear();
  for (const ToolbarEntry& entry : arrangement) {
    switch (entry.kind) {
      case ToolbarEntry::Kind::kSeparator:
        fillers_.push_back(addSeparator());
        break;
      case ToolbarEntry::Kind::kPlaceholder: {
        auto* empty = new QAction(this);
        empty->setEnabled(false);
        addAction(empty);
        fillers_.push_back(empty);
        break;
      }
      case ToolbarEntry::Kind::kButton: {
        QAction* action = Button(entry.command);
        // An id without a button is skipped, and continue also passes over the push_back below,
        // keeping it out of arrangement_.
        if (!action) continue;
        addAction(action);
        action->setVisible(!entry.hidden);
        break;
      }
    }
    arrangement_.push_back(entry);
  }
  // Buttons the arrangement leaves out stay on the toolbar, hidden, so that they keep their
  // state and can be shown again.
  for (auto& [id, action] : buttons_) {
    // With buttons 10, 20 and 30 and an arrangement of 30, 10, button 20 is added last and
    // recorded as hidden.
    if (actions().contains(action)) continue;
    addAction(action);
    action->setVisible(false);
    arrangement_.push_back(ToolbarEntry::Button(id, true));
  }
}

}  // namespace vkn
