// Changing a window's frame flags in place.
#pragma once

#include <Qt>

class QWidget;

namespace vkn {

// New flags = (old AND NOT remove) OR add. Qt hides a window whose flags change; a visible one is
// shown again where it was, at its size.
void SetWindowStyle(QWidget* window, Qt::WindowFlags add, Qt::WindowFlags remove);

}  // namespace vkn
