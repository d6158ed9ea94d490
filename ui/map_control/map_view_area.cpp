#include "ui/map_control/map_view_area.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "control/vknmap.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_view_geometry.h"

namespace vkn {
namespace {

// The scroll request a Qt slider action stands for; -1 for none.
int RequestOf(int action) {
  switch (action) {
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

// A Windows scroll bar's state on a Qt bar: the thumb runs min .. max - page + 1.
void ShowScrollInfo(QScrollBar* bar, const plat::ScrollInfo& info) {
  const int last = info.page > 0 ? info.max - info.page + 1 : info.max;
  bar->setRange(info.min, std::max(info.min, last));
  bar->setPageStep(std::max(1, info.page));
  bar->setValue(info.pos);
}

}  // namespace

MapViewArea::MapViewArea(VKNMap& map, QWidget* parent)
    : QAbstractScrollArea(parent), map_(map), background_(ToQColor(kDefaultMapColor)) {
  setObjectName("PicMap");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // Every pixel comes from the buffer: no background erase, no flicker.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { BarAction(plat::ScrollBar::Horizontal, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { BarAction(plat::ScrollBar::Vertical, action); });
}

void MapViewArea::SyncScrollBars() {
  if (syncing_) return;
  syncing_ = true;
  const MapPicture& picture = map_.Picture();
  for (auto [bar, which] : {std::pair{horizontalScrollBar(), plat::ScrollBar::Horizontal},
                            std::pair{verticalScrollBar(), plat::ScrollBar::Vertical}}) {
    // Not blocked: the area shows or hides a bar on its range signal.
    ShowScrollInfo(bar, picture.GetScrollInfo(which));
  }
  syncing_ = false;
}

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

void MapViewArea::BarAction(plat::ScrollBar which, int action) {
  const int request = RequestOf(action);
  if (request < 0) return;
  QScrollBar* bar =
      which == plat::ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  if (request == plat::SB_THUMBTRACK) {
    // The thumb's place is the tracking position the window utilities read.
    map_.Picture().SetScrollPos(which, bar->sliderPosition(), false);
  }
  Scroll(which, request);
  bar->setSliderPosition(map_.Picture().GetScrollInfo(which).pos);
}

void MapViewArea::Scroll(plat::ScrollBar bar, int request) {
  if (!map_.HasMap() || !map_.Engine().UIScrollProc) return;
  const unsigned message = bar == plat::ScrollBar::Horizontal ? plat::WM_HSCROLL : plat::WM_VSCROLL;
  map_.Engine().UIScrollProc(map_.ViewHandle(), message, request, 0, map_.CellWidth(),
                             map_.CellHeight());
  const MapPicture& picture = map_.Picture();
  map_.SetViewPos(picture.GetScrollInfo(plat::ScrollBar::Horizontal).pos,
                  picture.GetScrollInfo(plat::ScrollBar::Vertical).pos);
  // A position the view could not take is put back on the bar.
  SyncScrollBars();
}

void MapViewArea::SyncBufferSize() {
  if (resizing_) return;
  resizing_ = true;
  // Laying the view out may show or hide a bar, which resizes the viewport once more.
  for (int pass = 0; pass < 3; ++pass) {
    const QSize size = viewport()->size();
    const BackBuffer& buffer = map_.Picture().View();
    if (buffer.Width() == size.width() && buffer.Height() == size.height()) break;
    map_.ResizeView(size.width(), size.height());
  }
  resizing_ = false;
}

void MapViewArea::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintBuffer(painter, map_.Picture().View(), event->rect(), background_);
}

void MapViewArea::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SyncBufferSize();
}

void MapViewArea::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) ReportPosition(event->position().toPoint());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void MapViewArea::ReportPosition(const QPoint& viewPixel) {
  if (!map_.HasMap()) return;
  const CellPoint cell = CellAtViewPixel(map_.State(), viewPixel.x(), viewPixel.y());
  viewport()->setToolTip(QString::fromStdString(UnitNamesAt(map_.State(), cell)));
  map_.ShowStatus(kPanelPos, PositionText(cell));
}

void MapViewArea::ScrollViewBy(int dx, int dy) {
  const MapState& state = map_.State();
  map_.SetViewPos(state.ViewX + dx, state.ViewY + dy);
}

void MapViewArea::keyPressEvent(QKeyEvent* event) {
  if (!map_.HasMap()) return QAbstractScrollArea::keyPressEvent(event);
  const BackBuffer& view = map_.Picture().View();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Up:
      return ScrollViewBy(0, -map_.CellHeight());
    case Qt::Key_Down:
      return ScrollViewBy(0, map_.CellHeight());
    case Qt::Key_PageUp:
      return ScrollViewBy(0, -view.Height());
    case Qt::Key_PageDown:
      return ScrollViewBy(0, view.Height());
    case Qt::Key_Left:
      return ScrollViewBy(shift ? -view.Width() : -map_.CellWidth(), 0);
    case Qt::Key_Right:
      return ScrollViewBy(shift ? view.Width() : map_.CellWidth(), 0);
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

// A wheel notch scrolls the system's number of lines; with Shift (or a sideways wheel) across.
void MapViewArea::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const bool across = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
  wheelRemainder_ += delta.x() != 0 ? delta.x() : delta.y();
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
  const int lines = notches * QApplication::wheelScrollLines();
  const plat::ScrollBar bar = across ? plat::ScrollBar::Horizontal : plat::ScrollBar::Vertical;
  for (int i = 0; i < std::abs(lines); ++i) {
    Scroll(bar, lines > 0 ? plat::SB_LINEUP : plat::SB_LINEDOWN);
  }
  event->accept();
}

}  // namespace vkn
