/*
 * Keeps the picture twice: image_ at its natural size and shown_ scaled to the widget. Painting
 * and colour lookup both read shown_, so the reported colour is that of the pixel on screen.
 * Scaling starts from image_ each time, so repeated resizing does not add up losses.
 */
#include "ui/dialogs/sprite_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace vkn {

SpritePreview::SpritePreview(QWidget* parent) : QWidget(parent) {
  setObjectName("imgTexture");
  setCursor(Qt::CrossCursor);
  // Without tracking, Qt sends move events only while a button is held, and the colour would not
  // follow the mouse.
  setMouseTracking(true);
}

void SpritePreview::SetImage(QImage image) {
  image_ = std::move(image);
  shown_ = image_.isNull() ? QImage() : image_.scaled(size());
  update();
}

QColor SpritePreview::ColorAt(QPoint at) const {
  if (!shown_.isNull() && shown_.rect().contains(at)) return shown_.pixelColor(at);
  return palette().color(backgroundRole());
}

void SpritePreview::paintEvent(QPaintEvent*) {
  if (shown_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

void SpritePreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!image_.isNull()) shown_ = image_.scaled(size());
}

void SpritePreview::mouseMoveEvent(QMouseEvent* event) {
  emit ColorUnderMouse(ColorAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void SpritePreview::mouseReleaseEvent(QMouseEvent* event) {
  // Qt delivers the release to the widget that took the press, even when the mouse has left it;
  // such a release is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // The colour is the one under the mouse now, as a move just before would have shown it.
    emit ColorUnderMouse(ColorAt(event->position().toPoint()));
    emit Clicked();
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace vkn
