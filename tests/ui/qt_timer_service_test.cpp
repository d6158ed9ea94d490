// Qt timers under a real event loop: they fire, honour interval 0, and survive being destroyed
// from their own tick. Waits are bounded by a count of pumps, never by the clock.
#include "ui/platform/qt_timer_service.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using plat::QtTimerService;
using plat::Timer;

constexpr int kMaxPumps = 500;  // 500 x 20 ms at most: ample for a 5 ms timer

template <typename Done>
bool PumpUntil(QtTimerService& service, Done done) {
  for (int i = 0; i < kMaxPumps && !done(); ++i) service.ProcessPendingMessages();
  return done();
}

TEST(QtTimerService, EnabledTimerFiresRepeatedly) {
  QtTimerService service;
  int ticks = 0;
  auto timer = service.CreateTimer([&] { ++ticks; });
  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 0);
  timer->SetInterval(5);
  timer->SetEnabled(true);
  EXPECT_TRUE(PumpUntil(service, [&] { return ticks >= 3; }));
  timer->SetEnabled(false);
  int stopped = ticks;
  for (int i = 0; i < 3; ++i) service.ProcessPendingMessages();
  EXPECT_EQ(ticks, stopped);
}

TEST(QtTimerService, IntervalZeroNeverFires) {
  QtTimerService service;
  int ticks = 0;
  auto timer = service.CreateTimer([&] { ++ticks; });
  timer->SetEnabled(true);  // a bare QTimer with interval 0 would fire on every pass
  for (int i = 0; i < 5; ++i) service.ProcessPendingMessages();
  EXPECT_EQ(ticks, 0);
}

TEST(QtTimerService, OneShotByDisablingInsideTheTick) {
  QtTimerService service;
  int ticks = 0;
  std::unique_ptr<Timer> queryEnd;
  queryEnd = service.CreateTimer([&] {
    queryEnd->SetEnabled(false);
    ++ticks;
  });
  queryEnd->SetInterval(5);
  queryEnd->SetEnabled(true);
  EXPECT_TRUE(PumpUntil(service, [&] { return ticks == 1; }));
  for (int i = 0; i < 3; ++i) service.ProcessPendingMessages();
  EXPECT_EQ(ticks, 1);
}

TEST(QtTimerService, DestroyingItselfInsideItsTickIsSafe) {
  QtTimerService service;
  bool fired = false;
  std::unique_ptr<Timer> self;
  self = service.CreateTimer([&] {
    self.reset();
    fired = true;
  });
  self->SetInterval(5);
  self->SetEnabled(true);
  EXPECT_TRUE(PumpUntil(service, [&] { return fired; }));
  EXPECT_EQ(self, nullptr);
  for (int i = 0; i < 3; ++i) service.ProcessPendingMessages();  // the deferred delete runs
}

TEST(QtTimerService, ClockDoesNotGoBackwards) {
  QtTimerService service;
  auto first = service.NowMs();
  service.ProcessPendingMessages();
  EXPECT_GE(service.NowMs(), first);
}

}  // namespace
