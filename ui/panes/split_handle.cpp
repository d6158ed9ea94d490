/*
 * Drags a splitter without moving the handle: a press lays the shared bar over it, moves slide the
 * bar alone, and the release passes the bar's coordinate to released_. The static dragging_ admits
 * one drag at a time, and mine_ marks the handle that has to clear it.
 */
#include "ui/panes/split_handle.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/panes/pane_theme.h"

namespace vkn {

bool SplitHandle::dragging_ = false;

SplitDragBar::SplitDragBar(QWidget* parent) : QWidget(parent) {
  setObjectName("fraSplitter");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void SplitDragBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), PaneTheme::DragBar(palette()));
}

SplitHandle::SplitHandle(SplitDragBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
  setObjectName("paneSplit");
  SetVertical(true);
}

SplitHandle::~SplitHandle() {
  if (mine_) dragging_ = false;
}

void SplitHandle::SetVertical(bool vertical) {
  vertical_ = vertical;
  setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void SplitHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || dragging_ || !bar_) return;
  dragging_ = mine_ = true;
  grab_ = Along(event->position().toPoint());
  // Without bounds_ both limits are the handle's own position.
  active_ = bounds_ ? bounds_() : DragBounds{Along(pos()), Along(pos())};
  bar_->setGeometry(geometry());
  bar_->show();
  bar_->raise();
}

void SplitHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!mine_ || !bar_) return;
  // The event position is relative to the resting handle: at x 200, grabbed at 1 and now at 31,
  // the bar goes to 200 + 31 - 1 = 230 before clamping.
  const int at = active_.Clamp(Along(pos()) + Along(event->position().toPoint()) - grab_);
  bar_->move(vertical_ ? QPoint(at, y()) : QPoint(x(), at));
}

void SplitHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (!mine_ || event->button() != Qt::LeftButton) return;
  const int at = bar_ ? Along(bar_->pos()) : Along(pos());
  // The drag is over before the callback runs, so the callback may hide or move handles.
  EndDrag();
  if (released_) released_(at);
}

void SplitHandle::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (mine_) EndDrag();
}

void SplitHandle::EndDrag() {
  if (bar_) bar_->hide();
  dragging_ = mine_ = false;
}

}  // namespace vkn
