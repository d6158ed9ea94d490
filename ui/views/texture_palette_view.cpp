#include "ui/views/texture_palette_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <initializer_list>
#include <utility>

#include "editing/texture_palette.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/scroll_info_bar.h"

namespace vkn {

TexturePaletteView::TexturePaletteView(TexturePalette& palette, QWidget* parent)
    : QAbstractScrollArea(parent), palette_(palette) {
  setObjectName("picTextures");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { BarAction(plat::ScrollBar::Horizontal, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { BarAction(plat::ScrollBar::Vertical, action); });
  const QPointer<TexturePaletteView> view(this);
  palette_.SetChangedHandler([view] {
    if (view) view->viewport()->update();
  });
  palette_.Picture().SetScrollSink([view] {
    if (view) view->SyncScrollBars();
  });
}

TexturePaletteView::~TexturePaletteView() = default;

void TexturePaletteView::SyncScrollBars() {
  if (syncing_) return;
  syncing_ = true;
  const MapPicture& picture = palette_.Picture();
  for (auto [bar, which] : {std::pair{horizontalScrollBar(), plat::ScrollBar::Horizontal},
                            std::pair{verticalScrollBar(), plat::ScrollBar::Vertical}}) {
    ShowScrollInfo(bar, picture.GetScrollInfo(which));
  }
  syncing_ = false;
}

void TexturePaletteView::SyncBufferSize() {
  if (resizing_) return;
  resizing_ = true;
  // Showing or hiding a bar resizes the viewport once more.
  for (int pass = 0; pass < 3; ++pass) {
    const QSize size = viewport()->size();
    const BackBuffer& buffer = palette_.Buffer();
    if (buffer.Width() == size.width() && buffer.Height() == size.height()) break;
    palette_.Resize(size.width(), size.height());
  }
  resizing_ = false;
}

void TexturePaletteView::BarAction(plat::ScrollBar which, int action) {
  const int request = ScrollRequestOf(action);
  if (request < 0) return;
  QScrollBar* bar =
      which == plat::ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  if (request == plat::SB_THUMBTRACK) {
    palette_.Picture().SetScrollPos(which, bar->sliderPosition(), false);
  }
  palette_.Scroll(which, request);
  bar->setSliderPosition(palette_.Picture().GetScrollInfo(which).pos);
}

void TexturePaletteView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintBuffer(painter, palette_.Buffer(), event->rect(), palette().color(QPalette::Button));
}

void TexturePaletteView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SyncBufferSize();
}

void TexturePaletteView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    palette_.Press(at.x(), at.y());
  }
  event->accept();
}

void TexturePaletteView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    palette_.Move(at.x(), at.y());
  }
  event->accept();
}

void TexturePaletteView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    palette_.Release(at.x(), at.y());
  } else if (event->button() == Qt::RightButton) {
    OpenMenu(at);
  }
  event->accept();
}

void TexturePaletteView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Menu && !event->isAutoRepeat()) {
    OpenMenu(QPoint(0, 0));
    event->accept();
    return;
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

void TexturePaletteView::OpenMenu(QPoint at) {
  if (popup_) popup_(TexturePalette::kContextPopup, at);
}

}  // namespace vkn
