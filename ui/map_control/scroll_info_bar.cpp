/*
 * Translates scrolling between Windows and Qt: state goes to the bar, and the bar's actions come
 * back as requests.
 */
#include "ui/map_control/scroll_info_bar.h"

#include <QScrollBar>
#include <algorithm>

namespace vkn {

void ShowScrollInfo(QScrollBar* bar, const plat::ScrollInfo& info) {
  // Qt's maximum is the last thumb position, not the last unit: max 99 with page 10 gives 90. A
  // page larger than the range would fall below min, hence the clamp.
  const int last = info.page > 0 ? info.max - info.page + 1 : info.max;
  bar->setRange(info.min, std::max(info.min, last));
  bar->setPageStep(std::max(1, info.page));
  bar->setValue(info.pos);
}

int ScrollRequestOf(int sliderAction) {
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub:
      return plat::SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
      return plat::SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return plat::SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return plat::SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
      return plat::SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return plat::SB_BOTTOM;
    case QAbstractSlider::SliderMove:
      return plat::SB_THUMBTRACK;
    default:
      return -1;
  }
}

}  // namespace vkn
