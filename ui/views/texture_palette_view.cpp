/*
 * Connects a TexturePalette to a scrolling Qt widget. The base class gets the palette's picture,
 * buffer, resizing and scrolling through the overrides, and left-button gestures go to the palette
 * in viewport pixels. Changes come back through two callbacks set in the constructor, one
 * repainting the viewport and the other updating the scroll bars.
 */
#include "ui/views/texture_palette_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "editing/texture_palette.h"

namespace vkn {

TexturePaletteView::TexturePaletteView(TexturePalette& palette, QWidget* parent)
    : BufferScrollArea(parent), palette_(palette) {
  setObjectName("picTextures");
  // The destructor does not take the callbacks back, so the palette may call them after the view
  // is gone; the guarded pointer is null by then and the call does nothing.
  const QPointer<TexturePaletteView> view(this);
  palette_.SetChangedHandler([view] {
    if (view) view->viewport()->update();
  });
  palette_.Picture().SetScrollSink([view] {
    if (view) view->SyncScrollBars();
  });
}

TexturePaletteView::~TexturePaletteView() = default;

MapPicture& TexturePaletteView::ScrolledPicture() {
  return palette_.Picture();
}

const BackBuffer& TexturePaletteView::Buffer() const {
  return palette_.Buffer();
}

void TexturePaletteView::ResizeBuffer(int width, int height) {
  palette_.Resize(width, height);
}

void TexturePaletteView::ScrollRequest(plat::ScrollBar bar, int request) {
  palette_.Scroll(bar, request);
}

QColor TexturePaletteView::Background() const {
  return palette().color(QPalette::Button);
}

void TexturePaletteView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    palette_.Press(at.x(), at.y());
  }
  event->accept();
}

void TexturePaletteView::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no single button, so the set of held buttons is tested.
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
  // A key held down also sends repeated releases; only the real one opens the menu.
  if (event->key() == Qt::Key_Menu && !event->isAutoRepeat()) {
    OpenMenu(std::nullopt);
    event->accept();
    return;
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

void TexturePaletteView::OpenMenu(std::optional<QPoint> at) {
  if (popup_) popup_(TexturePalette::kContextPopup, at);
}

}  // namespace vkn
