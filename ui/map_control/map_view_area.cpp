#include "ui/map_control/map_view_area.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <initializer_list>
#include <utility>

#include "control/vknmap.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_view_input.h"
#include "ui/map_control/scroll_info_bar.h"

namespace vkn {

MapViewArea::MapViewArea(VKNMap& map, QWidget* parent)
    : QAbstractScrollArea(parent),
      map_(map),
      input_(std::make_unique<MapViewInput>(map, *this)),
      background_(ToQColor(kDefaultMapColor)) {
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

MapViewArea::~MapViewArea() = default;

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
  const int request = ScrollRequestOf(action);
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
  input_->Scroll(bar, request);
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
