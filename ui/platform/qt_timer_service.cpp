#include "ui/platform/qt_timer_service.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace plat {
namespace {

// What the QTimer's slot needs; shared so the slot can finish after its timer was destroyed.
struct TickState {
  std::function<void()> onTick;
  bool firing = false;
};

class QtTimer : public Timer {
 public:
  explicit QtTimer(std::function<void()> onTick)
      : timer_(new QTimer), state_(std::make_shared<TickState>()) {
    state_->onTick = std::move(onTick);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [state = state_] {
      auto keep = state;
      keep->firing = true;
      if (keep->onTick) keep->onTick();
      keep->firing = false;
    });
  }
  ~QtTimer() override {
    timer_->stop();
    QObject::disconnect(timer_, nullptr, nullptr, nullptr);
    // Deleting a QTimer inside its own timeout is left to the event loop.
    if (state_->firing) {
      timer_->deleteLater();
    } else {
      delete timer_;
    }
  }

  void SetInterval(int milliseconds) override {
    interval_ = milliseconds > 0 ? milliseconds : 0;
    Apply();
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
  }
  bool Enabled() const override { return enabled_; }

 private:
  // A QTimer with interval 0 would fire whenever the loop is idle; ours never fires then.
  void Apply() {
    if (enabled_ && interval_ > 0) {
      timer_->start(interval_);  // restarts the period
    } else {
      timer_->stop();
    }
  }

  QTimer* timer_;
  std::shared_ptr<TickState> state_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace

std::unique_ptr<Timer> QtTimerService::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<QtTimer>(std::move(onTick));
}

void QtTimerService::ProcessPendingMessages() {
  if (!QCoreApplication::instance()) return;
  // WaitForMoreEvents alone could block for good when nothing else is scheduled: the wake-up
  // timer bounds the wait.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(kMaxWaitMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::int64_t QtTimerService::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

}  // namespace plat
