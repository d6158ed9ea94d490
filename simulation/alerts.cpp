/*
 * Moves the alert bubble and blinks the status panel, each from the ticks of its own timer. The
 * bubble goes from Hidden through Up, Stay and Down back to Hidden; EnterPhase sets phase,
 * interval and timer together, and Changed tells the listener to look again. The blinker keeps its
 * text in stored_ while the panel is blank. Alerts::Alert sets both going for one message.
 */
#include "simulation/alerts.h"

#include "base/strings.h"

namespace vkn {
namespace {

constexpr int kBubbleCaption = 173;
constexpr int kCloseLabel = 131;

}  // namespace

// --- Blinker -------------------------------------------------------------------------------------

StatusBlinker::StatusBlinker(plat::TimerService& timers, MainPanel& panel)
    : panel_(panel), timer_(timers.CreateTimer([this] { Tick(); })) {
  timer_->SetInterval(kInterval);
}

void StatusBlinker::Start() {
  timer_->SetInterval(kInterval);
  timer_->SetEnabled(true);
}

void StatusBlinker::Stop() {
  timer_->SetEnabled(false);
}

// Only a blank panel gets the stored text: a panel showing text shows a newer message than the
// one stored at the last blink.
void StatusBlinker::StopAndRestore() {
  // Read before Stop, because Running asks the very timer that Stop switches off.
  bool wasRunning = Running();
  Stop();
  if (wasRunning && panel_.MainText().empty()) panel_.SetMainText(stored_);
}

// A shown text is stored and blanked, and the next tick puts it back. A message set by others in
// the meantime is not lost: the panel is then not blank, so that message is what gets stored.
void StatusBlinker::Tick() {
  std::string shown = panel_.MainText();
  if (!shown.empty()) {
    stored_ = shown;
    panel_.SetMainText({});
  } else {
    panel_.SetMainText(stored_);
  }
}

// --- Bubble --------------------------------------------------------------------------------------

AlertBubble::AlertBubble(plat::TimerService& timers)
    : timer_(timers.CreateTimer([this] { Tick(); })) {}

std::string AlertBubble::CloseLabelText() {
  return LoadString(kCloseLabel);
}

void AlertBubble::SetControlSize(int width, int height) {
  controlWidth_ = width;
  controlHeight_ = height;
}

void AlertBubble::SetBubbleSize(int width, int height) {
  width_ = width;
  height_ = height;
  Changed();
}

// With a control of 800 x 600 and a bubble of 240 x 100, a hidden bubble starts at left 560, top
// 600 and will rest at top 500.
void AlertBubble::Show(const std::string& message) {
  if (Visible()) {
    if (listener_) listener_->BubbleFlash();
    // A bubble on its way down comes back up, from where it is, so the new message is read.
    if (phase_ == BubblePhase::Down) EnterPhase(BubblePhase::Up, kSlideInterval);
  } else {
    left_ = controlWidth_ - width_;
    top_ = controlHeight_;
    EnterPhase(BubblePhase::Up, kSlideInterval);
  }
  text_ = message;
  countdown_ = kCountdownMax;
  caption_ = LoadString(kBubbleCaption);
  Changed();
}

void AlertBubble::Close() {
  timer_->SetEnabled(false);
  if (phase_ == BubblePhase::Hidden) return;
  phase_ = BubblePhase::Hidden;
  Changed();
}

void AlertBubble::SetFocused(bool focused) {
  focused_ = focused;
  if (focused) {
    // Only a staying bubble is halted here. A rising one finishes its climb and is halted by
    // TickUp; a falling one goes on down.
    if (phase_ == BubblePhase::Stay) {
      timer_->SetEnabled(false);
      countdown_ = kCountdownMax;
      Changed();
    }
  } else if (Visible() && !timer_->Enabled()) {
    timer_->SetEnabled(true);
  }
}

void AlertBubble::EnterPhase(BubblePhase phase, int interval) {
  phase_ = phase;
  timer_->SetInterval(interval);
  timer_->SetEnabled(true);
}

void AlertBubble::Tick() {
  switch (phase_) {
    case BubblePhase::Up:
      TickUp();
      break;
    case BubblePhase::Stay:
      TickStay();
      break;
    case BubblePhase::Down:
      TickDown();
      break;
    case BubblePhase::Hidden:
      timer_->SetEnabled(false);
      break;
  }
}

// The last step lands exactly on the resting place; a bubble already at or above it (a control
// that shrank, a bubble as tall as the control) settles there too rather than rising for ever.
void AlertBubble::TickUp() {
  // With the control 600 high and the bubble 100, top goes 600, 560, 520 and then straight to 500,
  // since 520 is within one step of the rest.
  if (top_ > RestingTop() + kRiseStep) {
    top_ -= kRiseStep;
    Changed();
    return;
  }
  top_ = RestingTop();
  EnterPhase(BubblePhase::Stay, kStayInterval);
  // This must follow EnterPhase, which has just switched the timer on.
  if (focused_) timer_->SetEnabled(false);
  Changed();
  if (listener_) listener_->BubbleFlash();
}

void AlertBubble::TickStay() {
  if (--countdown_ <= 0) {
    countdown_ = 0;
    EnterPhase(BubblePhase::Down, kSlideInterval);
  }
  Changed();
}

void AlertBubble::TickDown() {
  top_ += kFallStep;
  // The bubble has to pass the edge, not just reach it: from 500 in a control 600 high, the fifth
  // tick gives 600 and the sixth, at 620, hides it.
  if (top_ > controlHeight_) {
    timer_->SetEnabled(false);
    phase_ = BubblePhase::Hidden;
  }
  Changed();
}

void AlertBubble::Changed() {
  if (listener_) listener_->BubbleChanged();
}

BubbleLayout LayoutBubble(int width, int height, int messageLeftMargin, int closeLabelHeight,
                          int barWidth, int barHeight) {
  BubbleLayout layout{};
  // The margin is taken off both sides: width 240 and margin 10 leave 220 for the message.
  layout.message = {messageLeftMargin, 0, width - 2 * messageLeftMargin, height};
  layout.closeLabel = {0, height - closeLabelHeight, width, closeLabelHeight};
  layout.countdownBar = {0, height - barHeight, barWidth, barHeight};
  return layout;
}

// --- Alert ---------------------------------------------------------------------------------------

Alerts::Alerts(plat::TimerService& timers, MainPanel& panel)
    : panel_(panel), blinker_(timers, panel), bubble_(timers) {}

void Alerts::Alert(const std::string& message, AlertRun& run) {
  blinker_.Start();
  if (run.RunInProgress()) run.PauseRun(message);
  if (!message.empty()) bubble_.Show(message);
  // Written last, so the message replaces any text that pausing the run put in the panel.
  panel_.SetMainText(message);
}

}  // namespace vkn
