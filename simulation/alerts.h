// Alerts of a running engagement: the bubble that slides up from the bottom right corner of the
// control, stays while its countdown runs and slides down again; the blinker of the status bar's
// "Main" panel; and Alert, which pauses a run and shows both. All of it is state driven by timers
// of the platform; the views draw what the state says.
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace vkn {

// The status bar's "Main" panel as alerts and the blinker use it.
class MainPanel {
 public:
  virtual ~MainPanel() = default;
  virtual std::string MainText() const = 0;
  virtual void SetMainText(const std::string& text) = 0;
};

class StatusBlinker {
 public:
  static constexpr int kInterval = 1000;

  StatusBlinker(plat::TimerService& timers, MainPanel& panel);

  void Start();
  void Stop();
  // A click on the status bar: stop, and show the blinked text again if the panel is blank.
  void StopAndRestore();
  bool Running() const { return timer_->Enabled(); }
  const std::string& StoredText() const { return stored_; }

 private:
  void Tick();

  MainPanel& panel_;
  std::string stored_;
  std::unique_ptr<plat::Timer> timer_;
};

enum class BubblePhase { Hidden, Up, Stay, Down };

class AlertBubbleListener {
 public:
  virtual ~AlertBubbleListener() = default;
  // Shown, hidden, moved, or new text or countdown.
  virtual void BubbleChanged() {}
  // Flash the bubble window once (on, then off).
  virtual void BubbleFlash() {}
};

class AlertBubble {
 public:
  static constexpr int kSlideInterval = 50;
  static constexpr int kStayInterval = 1000;
  static constexpr int kRiseStep = 40;
  static constexpr int kFallStep = 20;
  static constexpr int kCountdownMax = 8;  // seconds the bubble stays up

  explicit AlertBubble(plat::TimerService& timers);

  void SetListener(AlertBubbleListener* listener) { listener_ = listener; }
  // Sizes in pixels of the control and of the bubble window.
  void SetControlSize(int width, int height);
  void SetBubbleSize(int width, int height);

  // Shows message: a hidden bubble starts its slide up from just below the control's bottom
  // edge; a visible one flashes and keeps its place. Either way the countdown is full again.
  void Show(const std::string& message);
  // The close label, the start of a run and Abort: hidden at once.
  void Close();
  // A bubble with the focus does not count down while it stays; losing the focus resumes it.
  void SetFocused(bool focused);

  bool Visible() const { return phase_ != BubblePhase::Hidden; }
  BubblePhase Phase() const { return phase_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Where the bubble stays: its bottom edge on the control's.
  int RestingTop() const { return controlHeight_ - height_; }
  const std::string& Text() const { return text_; }
  const std::string& Caption() const { return caption_; }
  // The caption of the close label.
  static std::string CloseLabelText();
  int Countdown() const { return countdown_; }
  int CountdownMax() const { return kCountdownMax; }
  bool Focused() const { return focused_; }
  const plat::Timer& Timer() const { return *timer_; }

 private:
  void Tick();
  void TickUp();
  void TickStay();
  void TickDown();
  void EnterPhase(BubblePhase phase, int interval);
  void Changed();

  AlertBubbleListener* listener_ = nullptr;
  std::unique_ptr<plat::Timer> timer_;
  BubblePhase phase_ = BubblePhase::Hidden;
  int controlWidth_ = 0, controlHeight_ = 0;
  int width_ = 240, height_ = 100;
  int left_ = 0, top_ = 0;
  std::string text_;
  std::string caption_;
  int countdown_ = 0;
  bool focused_ = false;
};

// Where the bubble's parts sit when it has the given size.
struct BubbleRect {
  int left, top, width, height;
};
struct BubbleLayout {
  BubbleRect message, closeLabel, countdownBar;
};
BubbleLayout LayoutBubble(int width, int height, int messageLeftMargin, int closeLabelHeight,
                          int barWidth, int barHeight);

// What Alert needs of the run control.
class AlertRun {
 public:
  virtual ~AlertRun() = default;
  virtual bool RunInProgress() const = 0;  // running or paused
  virtual void PauseRun(const std::string& reason) = 0;
};

class Alerts {
 public:
  Alerts(plat::TimerService& timers, MainPanel& panel);

  // Starts the blinker, pauses a run in progress, shows a message that is not empty in the bubble,
  // and puts the message (also an empty one) into panel "Main".
  void Alert(const std::string& message, AlertRun& run);

  AlertBubble& Bubble() { return bubble_; }
  StatusBlinker& Blinker() { return blinker_; }

 private:
  MainPanel& panel_;
  StatusBlinker blinker_;
  AlertBubble bubble_;
};

}  // namespace vkn
