#include "ui/map_control/buffer_scroll_area.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <initializer_list>
#include <utility>

#include "editing/map_picture.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/scroll_info_bar.h"

namespace vkn {

BufferScrollArea::BufferScrollArea(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Every pixel comes from the buffer: no background erase, no flicker.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { BarAction(plat::ScrollBar::Horizontal, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { BarAction(plat::ScrollBar::Vertical, action); });
}

void BufferScrollArea::SyncScrollBars() {
  if (syncing_) return;
  syncing_ = true;
  const MapPicture& picture = ScrolledPicture();
  for (auto [bar, which] : {std::pair{horizontalScrollBar(), plat::ScrollBar::Horizontal},
                            std::pair{verticalScrollBar(), plat::ScrollBar::Vertical}}) {
    // Not blocked: the area shows or hides a bar on its range signal.
    ShowScrollInfo(bar, picture.GetScrollInfo(which));
  }
  syncing_ = false;
}

void BufferScrollArea::SyncBufferSize() {
  if (resizing_) return;
  resizing_ = true;
  // Resizing the buffer may show or hide a bar, which resizes the viewport once more.
  for (int pass = 0; pass < 3; ++pass) {
    const QSize size = BufferSizeFor(viewport()->size());
    const BackBuffer& buffer = Buffer();
    if (buffer.Width() == size.width() && buffer.Height() == size.height()) break;
    ResizeBuffer(size.width(), size.height());
  }
  resizing_ = false;
}

void BufferScrollArea::BarAction(plat::ScrollBar which, int action) {
  const int request = ScrollRequestOf(action);
  if (request < 0) return;
  QScrollBar* bar =
      which == plat::ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  if (request == plat::SB_THUMBTRACK) {
    // The thumb's place is the tracking position the window utilities read.
    ScrolledPicture().SetScrollPos(which, bar->sliderPosition(), false);
  }
  ScrollRequest(which, request);
  bar->setSliderPosition(ScrolledPicture().GetScrollInfo(which).pos);
}

void BufferScrollArea::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintBuffer(painter, Buffer(), event->rect(), Background());
}

void BufferScrollArea::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SyncBufferSize();
}

}  // namespace vkn
