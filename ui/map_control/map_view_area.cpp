#include "ui/map_control/map_view_area.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "control/vknmap.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_view_input.h"

namespace vkn {

MapViewArea::MapViewArea(VKNMap& map, QWidget* parent)
    : BufferScrollArea(parent),
      map_(map),
      input_(std::make_unique<MapViewInput>(map, *this, zoom_)),
      background_(ToQColor(kDefaultMapColor)) {
  setObjectName("PicMap");
  viewport()->setMouseTracking(true);
}

MapViewArea::~MapViewArea() = default;

void MapViewArea::InvalidateRect(const gdi::RECT& rect) {
  if (zoom_.Actual()) {
    viewport()->update(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
  } else {
    viewport()->update(ViewportRect(zoom_, rect.left, rect.top, rect.right, rect.bottom));
  }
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

QSize MapViewArea::BufferSizeFor(QSize viewport) const {
  QSize size(zoom_.BufferExtent(viewport.width()), zoom_.BufferExtent(viewport.height()));
  if (zoom_.Actual()) return size;
  // Zoomed out the viewport may show more than the map; the buffer needs no more than the map
  // (the rest is the background), which bounds its memory at the smallest scale. One pixel more:
  // the scroll range ends one pixel past the map, and a view of the map's size would scroll.
  if (map_.HasMap()) {
    const MapState& s = map_.State();
    size = size.boundedTo(QSize(s.MapWidth * s.CellWidth + 1, s.MapHeight * s.CellHeight + 1));
  }
  // Whole blocks of the scale, so that every part of the buffer is scaled alike.
  const int den = zoom_.Current().den;
  return QSize((size.width() + den - 1) / den * den, (size.height() + den - 1) / den * den);
}

void MapViewArea::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintBuffer(painter, Buffer(), event->rect(), Background(), zoom_);
}

void MapViewArea::SetZoomLevel(int level, QPoint anchor) {
  if (input_->Controller().GestureActive()) return;
  const MapState& s = map_.State();
  const int mapX = s.ViewX + zoom_.ToBuffer(anchor.x());
  const int mapY = s.ViewY + zoom_.ToBuffer(anchor.y());
  if (!zoom_.SetLevel(level)) return;
  SyncBufferSize();
  if (map_.HasMap()) {
    map_.SetViewPos(mapX - zoom_.ToBuffer(anchor.x()), mapY - zoom_.ToBuffer(anchor.y()));
  }
  SyncScrollBars();
  viewport()->update();
  emit ZoomChanged();
}

QPoint MapViewArea::ZoomAnchor() const {
  const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
  if (viewport()->rect().contains(mouse)) return mouse;
  return viewport()->rect().center();
}

void MapViewArea::FollowMapSize() {
  if (zoom_.Actual() || resizeQueued_) return;
  const QSize wanted = BufferSizeFor(viewport()->size());
  const BackBuffer& buffer = Buffer();
  if (wanted == QSize(buffer.Width(), buffer.Height())) return;
  resizeQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        resizeQueued_ = false;
        SyncBufferSize();
        viewport()->update();
      },
      Qt::QueuedConnection);
}

void MapViewArea::ZoomIn() {
  SetZoomLevel(zoom_.Level() + 1, ZoomAnchor());
}

void MapViewArea::ZoomOut() {
  SetZoomLevel(zoom_.Level() - 1, ZoomAnchor());
}

void MapViewArea::ZoomActual() {
  SetZoomLevel(MapZoom::kActualLevel, ZoomAnchor());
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

// A wheel notch scrolls the system's number of lines; with Shift (or a sideways wheel) across;
// with Ctrl it zooms one step at the mouse.
void MapViewArea::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    zoomRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    const int steps = zoomRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    zoomRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) SetZoomLevel(zoom_.Level() + steps, event->position().toPoint());
    event->accept();
    return;
  }
  wheelRemainder_ += delta.x() != 0 ? delta.x() : delta.y();
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
  const int lines = notches * QApplication::wheelScrollLines();
  if (lines != 0) input_->Wheel(lines, delta.x() != 0, event->modifiers());
  event->accept();
}

}  // namespace vkn
