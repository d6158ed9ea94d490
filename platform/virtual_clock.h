// A timer service on a virtual clock, for tests and headless runs: nothing waits, time jumps to the
// next due timer. Timers fire in the order of their due times, ties in the order of creation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/services.h"

namespace plat {

class VirtualClockTimerService : public TimerService {
 public:
  VirtualClockTimerService();
  ~VirtualClockTimerService() override;

  // Timers may outlive the service; nothing fires them then.
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;
  // Same as FireNext. When no timer can fire it returns at once without advancing, so a loop
  // "while (!done) ProcessPendingMessages();" only ends when a timer brings done about; where
  // that is not certain, loop on FireNext()'s result or use RunUntil.
  void ProcessPendingMessages() override;
  std::int64_t NowMs() const override { return Now(); }

  std::int64_t Now() const;
  // Fires, in order, every tick due up to the target time (re-armed timers included), then sets
  // the clock to it. Times in the past leave the clock where it is; a callback that pumps
  // messages may carry the clock past the target.
  void AdvanceBy(std::int64_t milliseconds);
  void AdvanceTo(std::int64_t milliseconds);
  // Fires ticks until done() holds or limitMs of virtual time have passed; true when done() holds.
  bool RunUntil(const std::function<bool()>& done, std::int64_t limitMs);
  // Advances to the next due tick and fires it; false (and no advance) when no timer can fire.
  // A timer is not fired again from inside its own callback (a callback that pumps messages).
  bool FireNext();
  // Timers that can fire: enabled, with an interval > 0.
  int EnabledTimerCount() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace plat
