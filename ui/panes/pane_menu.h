// The pane menu `popPanes`: "Dock" with its entries floating, top, bottom, left and right
// (`mnuDockSide(0)` ... `mnuDockSide(4)`), and "Hide" (`mnuHidePane`). The entry of the pane's
// state is checked.
#pragma once

#include <QMenu>
#include <cstdint>

namespace vkn {

// What the user chose: a dock entry 0 ... 4, or hiding.
inline constexpr int kPaneMenuHide = 5;
inline constexpr int kPaneMenuNothing = -1;

class PaneMenu : public QMenu {
  Q_OBJECT

 public:
  // docked and side describe the pane the menu is for.
  PaneMenu(bool docked, std::int32_t side, QWidget* parent = nullptr);

  // The entry of each choice, for who reads the menu (0 ... 4 dock entries, kPaneMenuHide).
  QAction* Entry(int choice) const;
  // Opens at global; the choice, or kPaneMenuNothing when the menu was dismissed.
  int Choose(const QPoint& global);

 private:
  QAction* dockSides_[5] = {};
  QAction* hide_ = nullptr;
};

}  // namespace vkn
