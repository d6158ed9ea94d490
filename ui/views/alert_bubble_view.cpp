/*
 * Shows an AlertBubble as a frame on top of a control and passes user input back to it. The bubble
 * holds the state: as its listener, the view copies texts, countdown and position in
 * BubbleChanged, and reports sizes, focus and the closing click. Event filters on the control and
 * the close label supply the resizes and mouse events. Detach ends the link, after which bubble_
 * is null and the handlers leave the bubble alone.
 */
#include "ui/views/alert_bubble_view.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>

namespace vkn {
namespace {

QRect RectOf(const BubbleRect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}

}  // namespace

AlertBubbleView::AlertBubbleView(AlertBubble& bubble, plat::TimerService& timers, QWidget* control)
    : QFrame(control),
      bubble_(&bubble),
      message_(new QLabel(this)),
      close_(new QLabel(this)),
      countdown_(new QProgressBar(this)),
      flash_(timers.CreateTimer([this] {
        // The timer switches itself off, so each flash ends once.
        flash_->SetEnabled(false);
        flashing_ = false;
        update();
      })) {
  flash_->SetInterval(kFlashMilliseconds);
  setObjectName("picBubble");
  // A plain frame takes no focus, and the focus handlers below would not run on a click.
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setFrameShape(QFrame::NoFrame);

  message_->setObjectName("lblBubble");
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setForegroundRole(QPalette::ToolTipText);
  message_->setProperty("localizeFont", true);

  // Blue and underlined as a link; a click on its text closes the bubble.
  close_->setObjectName("lblCloseBubble");
  close_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  close_->setTextFormat(Qt::PlainText);
  QFont underlined = close_->font();
  underlined.setUnderline(true);
  close_->setFont(underlined);
  QPalette blue = close_->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  close_->setPalette(blue);
  close_->setContentsMargins(0, 0, 4, 1);
  // Without tracking, moves arrive only while a button is held, and the cursor would not change on
  // hovering.
  close_->setMouseTracking(true);
  close_->installEventFilter(this);

  countdown_->setObjectName("pbBubble");
  countdown_->setTextVisible(false);
  countdown_->setRange(0, bubble.CountdownMax());

  // An explicit hide keeps Qt from showing the view along with its parent.
  hide();
  resize(kWidth, kHeight);
  // Qt puts off the resize event of a hidden widget, so the first layout is done by hand.
  LayOut();
  control->installEventFilter(this);
  bubble.SetControlSize(control->width(), control->height());
  bubble.SetBubbleSize(kWidth, kHeight);
  // Set last, when the child widgets that BubbleChanged uses exist and both sizes are known to the
  // bubble.
  bubble.SetListener(this);
}

AlertBubbleView::~AlertBubbleView() {
  Detach();
}

// Must run while the bubble still exists; the destructor calls it too, and a second call does
// nothing. The pointer is cleared before hiding because losing the focus may call focusOutEvent.
void AlertBubbleView::Detach() {
  if (!bubble_) return;
  bubble_->SetListener(nullptr);
  bubble_ = nullptr;
  hide();
}

void AlertBubbleView::LayOut() {
  // The height depends on the label's text and font, which is why BubbleChanged lays out again
  // when the text changes.
  const int closeHeight = close_->sizeHint().height();
  const BubbleLayout layout =
      LayoutBubble(width(), height(), kMessageMargin, closeHeight, kBarWidth, kBarHeight);
  message_->setGeometry(RectOf(layout.message));
  close_->setGeometry(RectOf(layout.closeLabel));
  // The bar stands clear of the box's frame.
  countdown_->setGeometry(RectOf(layout.countdownBar).translated(5, -5));
  // The message keeps clear of the close line at the bottom.
  message_->setContentsMargins(0, 0, 0, closeHeight / 2);
}

// Right edge on the control's right edge, top where the bubble's slide has it.
void AlertBubbleView::FollowControl() {
  if (!bubble_ || !parentWidget()) return;
  // For a control 800 wide and a view 200 wide, the left edge is at 600.
  move(parentWidget()->width() - width(), bubble_->Top());
}

void AlertBubbleView::BubbleChanged() {
  if (!bubble_) return;
  if (!bubble_->Visible()) {
    hide();
    return;
  }
  setWindowTitle(QString::fromStdString(bubble_->Caption()));
  // The texts come from the language library, which loads after the view is made.
  const QString closeText = QString::fromStdString(AlertBubble::CloseLabelText());
  if (close_->text() != closeText) {
    close_->setText(closeText);
    LayOut();
  }
  message_->setText(QString::fromStdString(bubble_->Text()));
  countdown_->setValue(bubble_->Countdown());
  FollowControl();
  // isHidden asks about the view's own state, so show is not repeated merely because the control
  // is out of sight.
  if (isHidden()) show();
  raise();
}

// Once on, then off: the frame takes the highlight colour for a moment.
void AlertBubbleView::BubbleFlash() {
  flashing_ = true;
  update();
  // Switching off first covers a flash that comes while another is still showing.
  flash_->SetEnabled(false);
  flash_->SetEnabled(true);
}

// The label is wider than its text, and only the text acts as a link. The contents rectangle takes
// the label's margins into account, so the result matches what is drawn.
QRect AlertBubbleView::CloseTextRect() const {
  const QSize text = close_->fontMetrics().size(Qt::TextSingleLine, close_->text());
  return QStyle::alignedRect(close_->layoutDirection(), close_->alignment(), text,
                             close_->contentsRect());
}

bool AlertBubbleView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == close_) {
    if (event->type() == QEvent::MouseMove) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      close_->setCursor(CloseTextRect().contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && bubble_ &&
          CloseTextRect().contains(mouse->position().toPoint())) {
        bubble_->Close();
        // Stops the event here, since the click has been used; other events go on to the label.
        return true;
      }
    }
    return false;
  }
  if (watched == parentWidget() && event->type() == QEvent::Resize && bubble_) {
    bubble_->SetControlSize(parentWidget()->width(), parentWidget()->height());
    // The left edge depends on the control's width, so a visible bubble is moved at once.
    if (bubble_->Visible()) FollowControl();
  }
  return QFrame::eventFilter(watched, event);
}

void AlertBubbleView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  LayOut();
  // Reports only a size the bubble does not have yet.
  if (bubble_ && (bubble_->Width() != width() || bubble_->Height() != height())) {
    bubble_->SetBubbleSize(width(), height());
  }
}

void AlertBubbleView::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (bubble_) bubble_->SetFocused(true);
}

void AlertBubbleView::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  if (bubble_) bubble_->SetFocused(false);
}

void AlertBubbleView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QColor edge =
      flashing_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::ToolTipText);
  painter.setPen(QPen(edge, flashing_ ? 3 : 1));
  painter.setBrush(Qt::NoBrush);
  const int inset = flashing_ ? 1 : 0;
  // A pen draws on the line itself, so one pixel comes off the far sides. The 3-pixel flash pen is
  // centred one pixel further in: at a width of 100 its lines lie at 1 and 98 and cover 0 to 2 and
  // 97 to 99.
  painter.drawRect(rect().adjusted(inset, inset, -1 - inset, -1 - inset));
}

}  // namespace vkn
