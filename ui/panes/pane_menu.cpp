/*
 * Builds the pane menu so that each entry carries its choice number as action data, which Choose
 * reads back after the menu closes.
 */
#include "ui/panes/pane_menu.h"

#include "base/strings.h"

namespace vkn {
namespace {

constexpr int kIdDock = 4101;
// Floating, top, bottom, left, right: the dock entries in side order.
constexpr int kIdDockSide[5] = {4102, 4103, 4104, 4105, 4106};
constexpr int kIdHide = 4107;

QString Text(int id) {
  return QString::fromStdString(LoadString(id));
}

}  // namespace

PaneMenu::PaneMenu(bool docked, std::int32_t side, QWidget* parent) : QMenu(parent) {
  setObjectName("popPanes");
  QMenu* dock = addMenu(Text(kIdDock));
  dock->setObjectName("mnuDockPane");
  for (int entry = 0; entry < 5; ++entry) {
    QAction* action = dock->addAction(Text(kIdDockSide[entry]));
    action->setObjectName(QStringLiteral("mnuDockSide%1").arg(entry));
    action->setCheckable(true);
    // A docked pane checks the entry equal to its side, so side 3 checks entry 3. A floating pane
    // checks entry 0, whatever side it remembers.
    action->setChecked(docked ? entry == side : entry == 0);
    action->setData(entry);
    dockSides_[entry] = action;
  }
  hide_ = addAction(Text(kIdHide));
  hide_->setObjectName("mnuHidePane");
  hide_->setData(kPaneMenuHide);
}

QAction* PaneMenu::Entry(int choice) const {
  if (choice == kPaneMenuHide) return hide_;
  return choice >= 0 && choice < 5 ? dockSides_[choice] : nullptr;
}

int PaneMenu::Choose(const QPoint& global) {
  // exec blocks until the menu closes and returns null when it was dismissed.
  QAction* chosen = exec(global);
  return chosen ? chosen->data().toInt() : kPaneMenuNothing;
}

}  // namespace vkn
