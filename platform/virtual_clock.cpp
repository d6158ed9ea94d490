#include "platform/virtual_clock.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace plat {

namespace {

struct TimerRecord {
  std::uint64_t order = 0;  // creation order, breaks ties between equal due times
  int interval = 0;
  bool enabled = false;
  std::int64_t due = 0;
  bool running = false;  // inside its own callback
  std::function<void()> onTick;

  bool Armed() const { return enabled && interval > 0; }
};

}  // namespace

// Owned jointly by the service and its timers, so either may go first.
struct VirtualClockTimerService::Core {
  std::int64_t now = 0;
  std::uint64_t nextOrder = 0;
  // Shared with each timer, so a record destroyed from inside its callback lives until it returns.
  std::vector<std::shared_ptr<TimerRecord>> timers;

  // A timer whose callback is still running (it pumps messages) is not fired again inside it,
  // as Qt does not either.
  std::shared_ptr<TimerRecord> NextDue() const {
    std::shared_ptr<TimerRecord> best;
    for (const auto& t : timers) {
      if (!t->Armed() || t->running) continue;
      if (!best || t->due < best->due || (t->due == best->due && t->order < best->order)) best = t;
    }
    return best;
  }

  // No iterator is held across the callback: it may create or destroy timers.
  void Fire(std::shared_ptr<TimerRecord> t) {
    now = std::max(now, t->due);
    // A timer that fell behind (its callback pumped for long) fires once, not a burst of ticks.
    t->due += t->interval;
    if (t->due < now) t->due = now + t->interval;
    t->running = true;
    if (t->onTick) t->onTick();
    t->running = false;
  }
};

namespace {

class VirtualTimer : public Timer {
 public:
  VirtualTimer(std::shared_ptr<VirtualClockTimerService::Core> core, std::function<void()> onTick)
      : core_(std::move(core)), record_(std::make_shared<TimerRecord>()) {
    record_->order = core_->nextOrder++;
    record_->onTick = std::move(onTick);
    core_->timers.push_back(record_);
  }
  ~VirtualTimer() override {
    auto& list = core_->timers;
    list.erase(std::remove(list.begin(), list.end(), record_), list.end());
  }

  void SetInterval(int milliseconds) override {
    record_->interval = std::max(0, milliseconds);
    Restart();
  }
  int Interval() const override { return record_->interval; }
  void SetEnabled(bool enabled) override {
    if (enabled == record_->enabled) return;
    record_->enabled = enabled;
    Restart();
  }
  bool Enabled() const override { return record_->enabled; }

 private:
  void Restart() { record_->due = core_->now + record_->interval; }

  std::shared_ptr<VirtualClockTimerService::Core> core_;
  std::shared_ptr<TimerRecord> record_;
};

}  // namespace

VirtualClockTimerService::VirtualClockTimerService() : core_(std::make_shared<Core>()) {}

VirtualClockTimerService::~VirtualClockTimerService() = default;

std::unique_ptr<Timer> VirtualClockTimerService::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<VirtualTimer>(core_, std::move(onTick));
}

void VirtualClockTimerService::ProcessPendingMessages() {
  FireNext();
}

std::int64_t VirtualClockTimerService::Now() const {
  return core_->now;
}

void VirtualClockTimerService::AdvanceBy(std::int64_t milliseconds) {
  if (milliseconds <= 0) return;
  std::int64_t limit = std::numeric_limits<std::int64_t>::max() - core_->now;
  AdvanceTo(core_->now + std::min(milliseconds, limit));
}

void VirtualClockTimerService::AdvanceTo(std::int64_t milliseconds) {
  if (milliseconds <= core_->now) return;
  RunUntil([] { return false; }, milliseconds - core_->now);
}

bool VirtualClockTimerService::RunUntil(const std::function<bool()>& done, std::int64_t limitMs) {
  std::int64_t room = std::numeric_limits<std::int64_t>::max() - core_->now;
  std::int64_t deadline = core_->now + std::clamp<std::int64_t>(limitMs, 0, room);
  while (!done()) {
    std::shared_ptr<TimerRecord> next = core_->NextDue();
    if (!next || next->due > deadline) {
      core_->now = std::max(core_->now, deadline);
      return done();
    }
    core_->Fire(next);
  }
  return true;
}

bool VirtualClockTimerService::FireNext() {
  std::shared_ptr<TimerRecord> next = core_->NextDue();
  if (!next) return false;
  core_->Fire(next);
  return true;
}

int VirtualClockTimerService::EnabledTimerCount() const {
  return static_cast<int>(std::count_if(core_->timers.begin(), core_->timers.end(),
                                        [](const auto& t) { return t->Armed(); }));
}

}  // namespace plat
