// The alert bubble `picBubble` on screen: a small box in the tooltip colours over the bottom right
// corner of the map picture, holding the message `lblBubble`, the countdown bar `pbBubble` and the
// close label `lblCloseBubble`. Where it stands, what it says and how much of its countdown is
// left is the AlertBubble's (its timer drives the slide up, the stay and the slide down); this view
// shows that state, tells the bubble the sizes of the picture and of itself, and reports clicks on
// the close label and whether the bubble has the focus.
#pragma once

#include <QFrame>
#include <memory>

#include "platform/services.h"
#include "simulation/alerts.h"

class QLabel;
class QProgressBar;

namespace vkn {

class AlertBubbleView : public QFrame, public AlertBubbleListener {
  Q_OBJECT

 public:
  static constexpr int kWidth = 260;
  static constexpr int kHeight = 104;
  static constexpr int kMessageMargin = 10;
  static constexpr int kBarWidth = 80;
  static constexpr int kBarHeight = 6;
  static constexpr int kFlashMilliseconds = 250;

  // control is the picture the bubble slides over (its parent); the flash is timed by timers. The
  // bubble must outlive the view or be let go first (Detach); the timers must outlive the view.
  AlertBubbleView(AlertBubble& bubble, plat::TimerService& timers, QWidget* control);
  ~AlertBubbleView() override;

  // The bubble goes before the view: the view stops listening and stays hidden.
  void Detach();

  QLabel* MessageLabel() const { return message_; }
  QLabel* CloseLabel() const { return close_; }
  // Where the close label's text stands, in the label's pixels: the part that takes the click.
  QRect CloseTextRect() const;
  QProgressBar* CountdownBar() const { return countdown_; }
  // Whether the flash of BubbleFlash is showing.
  bool Flashing() const { return flashing_; }

  // --- AlertBubbleListener ---
  void BubbleChanged() override;
  void BubbleFlash() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayOut();
  void FollowControl();

  AlertBubble* bubble_;
  QLabel* message_;
  QLabel* close_;
  QProgressBar* countdown_;
  std::unique_ptr<plat::Timer> flash_;
  bool flashing_ = false;
};

}  // namespace vkn
