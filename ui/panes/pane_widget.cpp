/*
 * Arranges and paints one pane and turns mouse input into signals. Interior() works out the part
 * rectangles afresh from the current size, font, title and flags; painting, hit tests and
 * LayoutParts() call it, so they agree without a cache to keep current. A left press chooses a
 * gesture, moves carry it on, and a release or a move without the left button ends it. Moving,
 * docking and hiding the pane are left to the receivers of the signals.
 */
#include "ui/panes/pane_widget.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "base/strings.h"
#include "ui/panes/pane_theme.h"

namespace vkn {
namespace {

constexpr int kIdHideTooltip = 131;

// Clears just the Tab bit: Qt::StrongFocus becomes Qt::ClickFocus, so the widget still takes focus
// from a click.
void DropTabStop(QWidget* widget) {
  widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(widget->focusPolicy() & ~Qt::TabFocus));
}

}  // namespace

PaneWidget::PaneWidget(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("picPane%1").arg(index));
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  // Qt then leaves the background alone, so paintEvent() has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaneWidget::SetTitle(const QString& title) {
  title_ = title;
  setWindowTitle(title);
  update();
}

void PaneWidget::SetContent(QWidget* content) {
  if (content_ == content) return;
  // The old widget is hidden but stays a child of this pane until someone reparents or deletes it.
  if (content_) content_->hide();
  content_ = content;
  if (content_) {
    content_->setParent(this);
    DropTabStop(content_);
    // setParent() leaves a reparented widget hidden, so it has to be shown again.
    content_->show();
  }
  LayoutParts();
}

void PaneWidget::SetToolbar(QWidget* toolbar) {
  if (toolbar_ == toolbar) return;
  if (toolbar_) toolbar_->hide();
  toolbar_ = toolbar;
  if (toolbar_) {
    toolbar_->setParent(this);
    DropTabStop(toolbar_);
    toolbar_->show();
  }
  LayoutParts();
}

void PaneWidget::SetBordered(bool bordered) {
  bordered_ = bordered;
  LayoutParts();
}

void PaneWidget::SetFloating(bool floating) {
  if (floating_ == floating) return;
  floating_ = floating;
  LayoutParts();
}

void PaneWidget::SetActive(bool active) {
  if (look_active_ == active) return;
  look_active_ = active;
  update(TitleRect());
}

void PaneWidget::SetDropTarget(bool target) {
  if (dropTarget_ == target) return;
  dropTarget_ = target;
  update(TitleRect());
}

int PaneWidget::CaptionHeight() const {
  return PaneTheme::CaptionHeight(PaneTheme::TitleFont(font()));
}

QRect PaneWidget::Inside() const {
  const int f = Frame();
  return rect().adjusted(f, f, -f, -f);
}

PaneInterior PaneWidget::Interior() const {
  const QRect inside = Inside();
  PaneInteriorInput in;
  in.width = inside.width();
  in.height = inside.height();
  in.captionHeight = CaptionHeight();
  in.toolbarHeight = toolbar_ ? toolbar_->sizeHint().height() : -1;
  in.bordered = bordered_;
  in.titleTextWidth = QFontMetrics(PaneTheme::TitleFont(font())).horizontalAdvance(title_);
  PaneInterior out = ComputePaneInterior(in);
  // ComputePaneInterior() is given sizes without an origin, so its rectangles are shifted past the
  // frame: by 3 both ways when floating, by 0 when docked. A rectangle left out of this list would
  // miss the shift.
  for (PaneRect* r : {&out.title, &out.hideButton, &out.toolbar, &out.content, &out.border}) {
    r->x += inside.x();
    r->y += inside.y();
  }
  return out;
}

namespace {

QRect ToQRect(const PaneRect& r) {
  return QRect(r.x, r.y, r.w, r.h);
}

}  // namespace

QRect PaneWidget::TitleRect() const {
  return ToQRect(Interior().title);
}

QRect PaneWidget::HideButtonRect() const {
  return ToQRect(Interior().hideButton);
}

// Has to run after a change of size, frame, border, toolbar or content: the two child widgets keep
// their old geometry until then.
void PaneWidget::LayoutParts() {
  const PaneInterior interior = Interior();
  if (toolbar_) toolbar_->setGeometry(ToQRect(interior.toolbar));
  if (content_) content_->setGeometry(ToQRect(interior.content));
  update();
}

// --- Painting ----------------------------------------------------------------------------------

void PaneWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const PaneInterior interior = Interior();
  TitleLook look;
  look.active = look_active_;
  look.dropTarget = dropTarget_;
  look.hideHover = hideHover_;
  look.hidePushed = hidePushed_;

  // An empty body looks like an empty list, not like a hole in the control.
  painter.fillRect(rect(), pal.color(QPalette::Base));
  if (floating_) {
    // The title colour goes everywhere and the inside is filled over it, which leaves the 3-pixel
    // frame. The default TitleLook keeps focus and hover from recolouring it.
    painter.fillRect(rect(), PaneTheme::TitleBackground(pal, TitleLook{}));
    painter.fillRect(Inside(), pal.color(QPalette::Base));
    painter.setPen(PaneTheme::FloatingBorder(pal));
    // drawRect() with a one-pixel pen covers one pixel more than the width and height; without the
    // cut the right and bottom lines would fall outside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  PaneTheme::PaintTitle(painter, pal, PaneTheme::TitleFont(font()), ToQRect(interior.title),
                        ToQRect(interior.hideButton), title_, look, !interior.bordered);
  if (interior.bordered) {
    painter.setPen(PaneTheme::Border(pal));
    painter.drawRect(ToQRect(interior.border).adjusted(0, 0, -1, -1));
  }
}

void PaneWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutParts();
}

void PaneWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (content_ && content_->isVisible()) content_->setFocus(event->reason());
}

bool PaneWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const PaneInterior interior = Interior();
    QString tip;
    if (ToQRect(interior.hideButton).contains(help->pos())) {
      tip = QString::fromStdString(LoadString(kIdHideTooltip));
    } else if (ToQRect(interior.title).contains(help->pos()) && interior.titleTooltip) {
      tip = title_;
    }
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

// --- Mouse gestures ----------------------------------------------------------------------------

Qt::Edges PaneWidget::FrameEdges(const QPoint& p) const {
  Qt::Edges edges;
  if (!floating_) return edges;
  const int f = kFloatingFrame;
  // In a pane 200 wide, x 0 to 2 is the left edge and 197 to 199 the right. A corner sets two
  // edges: (1, 1) gives left and top.
  if (p.x() < f) edges |= Qt::LeftEdge;
  if (p.x() >= width() - f) edges |= Qt::RightEdge;
  if (p.y() < f) edges |= Qt::TopEdge;
  if (p.y() >= height() - f) edges |= Qt::BottomEdge;
  return edges;
}

void PaneWidget::UpdateHover(const QPoint& point) {
  const bool hover = HideButtonRect().contains(point);
  if (hover != hideHover_) {
    hideHover_ = hover;
    update(HideButtonRect());
  }
  const Qt::Edges edges = FrameEdges(point);
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    const bool falling = (edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
    setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
  } else if (horizontal) {
    setCursor(Qt::SizeHorCursor);
  } else if (vertical) {
    setCursor(Qt::SizeVerCursor);
  } else {
    unsetCursor();
  }
}

void PaneWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() != Qt::LeftButton) return;
  // Moves are measured from this starting point and geometry, not from the last move, so clamped
  // steps don't add up to an error. Global coordinates hold still while the pane itself moves.
  pressGlobal_ = event->globalPosition().toPoint();
  pressGeometry_ = geometry();
  // The hide button is tested before the title, so a point inside both counts as the button.
  if (const Qt::Edges edges = FrameEdges(pos)) {
    gesture_ = Gesture::kResize;
    resizeEdges_ = edges;
  } else if (HideButtonRect().contains(pos)) {
    gesture_ = Gesture::kHideButton;
    hidePushed_ = true;
    update(HideButtonRect());
  } else if (TitleRect().contains(pos)) {
    gesture_ = Gesture::kTitle;
    emit TitlePressed(index_);
  }
}

void PaneWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const QPoint global = event->globalPosition().toPoint();
  // Without the left button the release went elsewhere, and the old gesture must not go on with
  // the next moves.
  if (!(event->buttons() & Qt::LeftButton)) gesture_ = Gesture::kNone;
  switch (gesture_) {
    case Gesture::kNone:
      UpdateHover(pos);
      return;
    case Gesture::kTitle:
      if (global == pressGlobal_) return;
      // The first real movement settles the kind of drag; later moves reach the default case and
      // go on with it. A press without movement sends no drag signals.
      gesture_ = floating_ ? Gesture::kFloatMove : Gesture::kDockDrag;
      if (gesture_ == Gesture::kDockDrag) setCursor(Qt::DragMoveCursor);
      break;
    case Gesture::kHideButton: {
      const bool inside = HideButtonRect().contains(pos);
      if (inside != hidePushed_) {
        hidePushed_ = inside;
        update(HideButtonRect());
      }
      return;
    }
    case Gesture::kResize: {
      const QPoint d = global - pressGlobal_;
      QRect r = pressGeometry_;
      // Only the dragged edge moves, and it stops at the opposite one: QRect's right is left +
      // width - 1, so with left 100 and right 149 a drag of +80 gives min(180, 149) = 149, one
      // pixel wide.
      if (resizeEdges_ & Qt::LeftEdge) r.setLeft(std::min(r.left() + d.x(), r.right()));
      if (resizeEdges_ & Qt::RightEdge) r.setRight(std::max(r.right() + d.x(), r.left()));
      if (resizeEdges_ & Qt::TopEdge) r.setTop(std::min(r.top() + d.y(), r.bottom()));
      if (resizeEdges_ & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + d.y(), r.top()));
      emit FloatingResizeRequested(index_, r);
      return;
    }
    default:
      break;
  }
  if (gesture_ == Gesture::kFloatMove) {
    emit FloatingMoveRequested(index_, pressGeometry_.topLeft() + (global - pressGlobal_));
  } else if (gesture_ == Gesture::kDockDrag) {
    emit DockDragMoved(index_, global);
  }
}

void PaneWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    if (TitleRect().contains(pos) && !HideButtonRect().contains(pos)) {
      emit MenuRequested(index_, event->globalPosition().toPoint());
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const Gesture gesture = gesture_;
  // Reset before the signals go out, so a slot that moves or hides the pane finds no gesture
  // running. Floating moves and resizes need nothing here, as their last move already sent the
  // result.
  gesture_ = Gesture::kNone;
  if (gesture == Gesture::kDockDrag) {
    unsetCursor();
    emit DockDragEnded(index_, event->globalPosition().toPoint());
  } else if (gesture == Gesture::kHideButton) {
    const bool inside = HideButtonRect().contains(pos);
    hidePushed_ = false;
    update(HideButtonRect());
    if (inside) emit HideRequested(index_);
  }
}

void PaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() != Qt::LeftButton) return;
  if (!TitleRect().contains(pos) || HideButtonRect().contains(pos)) return;
  // Keeps moves made before the second release from dragging the pane that was just toggled.
  gesture_ = Gesture::kNone;
  emit ToggleDockRequested(index_);
}

void PaneWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // No move event reports the mouse outside, so the highlight is cleared here.
  if (hideHover_) {
    hideHover_ = false;
    update(HideButtonRect());
  }
}

}  // namespace vkn
