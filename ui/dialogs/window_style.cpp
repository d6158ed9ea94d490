/*
 * Swaps a window's flags; a flag named in both add and remove ends up set.
 */
#include "ui/dialogs/window_style.h"

#include <QWidget>

namespace vkn {

void SetWindowStyle(QWidget* window, Qt::WindowFlags add, Qt::WindowFlags remove) {
  if (!window) return;
  const Qt::WindowFlags flags = (window->windowFlags() & ~remove) | add;
  if (flags == window->windowFlags()) return;
  // Visibility and geometry are read first, because setWindowFlags hides the window.
  const bool visible = window->isVisible();
  const QRect geometry = window->geometry();
  window->setWindowFlags(flags);
  if (!visible) return;
  window->setGeometry(geometry);
  window->show();
}

}  // namespace vkn
