#include "ui/map_control/map_view_area.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "control/vknmap.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_view_input.h"

namespace vkn {

MapViewArea::MapViewArea(VKNMap& map, QWidget* parent)
    : BufferScrollArea(parent),
      map_(map),
      input_(std::make_unique<MapViewInput>(map, *this)),
      background_(ToQColor(kDefaultMapColor)) {
  setObjectName("PicMap");
  viewport()->setMouseTracking(true);
}

MapViewArea::~MapViewArea() = default;

void MapViewArea::InvalidateRect(const gdi::RECT& rect) {
  viewport()->update(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
}

void MapViewArea::InvalidateAll() {
  viewport()->update();
}

void MapViewArea::SetBackground(gdi::COLORREF color) {
  background_ = ToQColor(color);
  viewport()->update();
}

void MapViewArea::Scroll(plat::ScrollBar bar, int request) {
  input_->Scroll(bar, request);
  // A position the view could not take is put back on the bar.
  SyncScrollBars();
}

MapPicture& MapViewArea::ScrolledPicture() {
  return map_.Picture();
}

const BackBuffer& MapViewArea::Buffer() const {
  return map_.Picture().View();
}

void MapViewArea::ResizeBuffer(int width, int height) {
  map_.ResizeView(width, height);
}

void MapViewArea::mousePressEvent(QMouseEvent* event) {
  input_->MousePress(*event);
  event->accept();
}

void MapViewArea::mouseMoveEvent(QMouseEvent* event) {
  input_->MouseMove(*event);
  event->accept();
}

void MapViewArea::mouseReleaseEvent(QMouseEvent* event) {
  input_->MouseRelease(*event);
  event->accept();
}

void MapViewArea::keyPressEvent(QKeyEvent* event) {
  if (input_->KeyPress(*event)) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MapViewArea::keyReleaseEvent(QKeyEvent* event) {
  if (input_->KeyRelease(*event)) {
    event->accept();
  } else {
    event->ignore();
  }
}

// A wheel notch scrolls the system's number of lines; with Shift (or a sideways wheel) across.
void MapViewArea::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  wheelRemainder_ += delta.x() != 0 ? delta.x() : delta.y();
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
  const int lines = notches * QApplication::wheelScrollLines();
  if (lines != 0) input_->Wheel(lines, delta.x() != 0, event->modifiers());
  event->accept();
}

}  // namespace vkn
