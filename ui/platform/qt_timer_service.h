// Timers on the wall clock through QTimer, for the editor's user-interface thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/services.h"

namespace plat {

class QtTimerService : public TimerService {
 public:
  // Longest time one ProcessPendingMessages call waits for an event to arrive.
  static constexpr int kMaxWaitMs = 20;

  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;
  // Runs the events that are due, waiting up to kMaxWaitMs for one to arrive, so a wait loop
  // sleeps in the event dispatcher instead of spinning. Without an application object it returns.
  void ProcessPendingMessages() override;
  std::int64_t NowMs() const override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace plat
