/*
 * Shows the map's mini-map buffer and turns left presses and drags into moves of the main view.
 * The buffer follows the widget's size on each resize, and painting takes its picture from it. A
 * mouse position becomes a cell, then a view origin, which goes to the map.
 */
#include "ui/map_control/mini_map_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "control/vknmap.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_view_geometry.h"

namespace vkn {

MiniMapView::MiniMapView(VKNMap& map, QWidget* parent) : QWidget(parent), map_(map) {
  setObjectName("PicMiniMap");
  // Qt does not erase the background first, so paintEvent must cover each exposed pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MiniMapView::SyncBufferSize() {
  const BackBuffer& buffer = map_.Picture().Mini();
  if (buffer.Width() == width() && buffer.Height() == height()) return;
  map_.ResizeMiniMap(width(), height());
}

void MiniMapView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintBuffer(painter, map_.Picture().Mini(), event->rect(), palette().color(QPalette::Window));
}

void MiniMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SyncBufferSize();
}

void MiniMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) CentreViewAt(event->position().toPoint());
}

void MiniMapView::mouseMoveEvent(QMouseEvent* event) {
  // In a move event button() is NoButton; the held set in buttons() tells a drag.
  if (event->buttons() & Qt::LeftButton) CentreViewAt(event->position().toPoint());
}

void MiniMapView::CentreViewAt(const QPoint& point) {
  if (!map_.HasMap()) return;
  const CellPoint cell = CellAtMiniPixel(map_.State(), point.x(), point.y());
  const CellPoint origin = OriginCentredOn(map_.State(), cell);
  map_.SetViewPos(origin.x, origin.y);
}

}  // namespace vkn
