// The scroll state the engine's window utilities keep on a picture, shown on a Qt scroll bar, and
// the scroll request a Qt bar's action stands for. The map picture and the texture palette both
// scroll this way.
#pragma once

#include "platform/window.h"

class QScrollBar;

namespace vkn {

// A Windows scroll bar's state on a Qt bar: the thumb runs min .. max - page + 1.
void ShowScrollInfo(QScrollBar* bar, const plat::ScrollInfo& info);

// The scroll request (plat::SB_*) of a QAbstractSlider action; -1 for none.
int ScrollRequestOf(int sliderAction);

}  // namespace vkn
