/*
 * Draws a small sample of gauges in the chosen height, spacing and back colour: two back bars, the
 * second shifted down by the spacing, and a front bar over the first. Each setter repaints; height
 * and spacing also change the size hint.
 */
#include "ui/dialogs/gauge_preview.h"

#include <QPainter>
#include <algorithm>

#include "ui/map_control/buffer_image.h"

namespace vkn {
namespace {

constexpr int kMargin = 8;
constexpr int kBarWidth = 120;
// The front bar shows a gauge a little more than half full.
constexpr int kFrontWidth = kBarWidth * 3 / 5;
const QColor kFrontColor(192, 255, 192);

}  // namespace

GaugePreview::GaugePreview(QWidget* parent) : QWidget(parent) {
  setObjectName("picGaugePreview");
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void GaugePreview::SetGaugeHeight(int pixels) {
  height_ = pixels;
  updateGeometry();
  update();
}

void GaugePreview::SetGaugeTopSpacing(int pixels) {
  spacing_ = pixels;
  updateGeometry();
  update();
}

void GaugePreview::SetBackColor(gdi::COLORREF color) {
  backColor_ = color;
  update();
}

QRect GaugePreview::BackBar() const {
  return {kMargin, kMargin, kBarWidth, height_};
}

QRect GaugePreview::SecondBackBar() const {
  return {kMargin, kMargin + spacing_, kBarWidth, height_};
}

QRect GaugePreview::FrontBar() const {
  return {kMargin, kMargin, kFrontWidth, height_};
}

QSize GaugePreview::sizeHint() const {
  // QRect's right and bottom are the last pixels inside, hence the + 1: the width is 8 + 120 + 8 =
  // 136.
  const QRect all = BackBar().united(SecondBackBar());
  return {all.right() + 1 + kMargin, std::min(all.bottom() + 1 + kMargin, 200)};
}

void GaugePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = ToQColor(backColor_);
  painter.fillRect(BackBar(), back);
  painter.fillRect(SecondBackBar(), back);
  // Painted last, as it lies on top of the first back bar.
  painter.fillRect(FrontBar(), kFrontColor);
}

}  // namespace vkn
