// The virtual clock: firing order, re-arming, restarts, and timers changed from their own ticks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/virtual_clock.h"

namespace {

using plat::Timer;
using plat::VirtualClockTimerService;

// Timers that log "name@time" on each tick.
class ClockTest : public ::testing::Test {
 protected:
  // Builds a timer whose callback holds its own copy of the name, so it outlives the argument. The
  // interval is set before enabling, so the first period counts with the right length from the
  // clock's present time. The returned reference stays good when timers_ grows: the vector moves
  // the unique_ptrs, not the timers they own.
  Timer& Add(const std::string& name, int interval, bool enabled = true) {
    timers_.push_back(clock_.CreateTimer(
        [this, name] { log_.push_back(name + "@" + std::to_string(clock_.Now())); }));
    Timer& t = *timers_.back();
    t.SetInterval(interval);
    t.SetEnabled(enabled);
    return t;
  }

  // Declared first and so destroyed last: the timers in timers_ go while their service still
  // exists.
  VirtualClockTimerService clock_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::string> log_;
};

TEST_F(ClockTest, FiresInTimeOrderThenCreationOrder) {
  Add("slow", 30);
  Add("fast", 10);
  Add("mid", 15);
  // Three timers are due at 30. The tie goes by creation, so slow comes first although fast has
  // the shorter interval.
  clock_.AdvanceTo(30);
  EXPECT_EQ(log_, (std::vector<std::string>{"fast@10", "mid@15", "fast@20", "slow@30", "fast@30",
                                            "mid@30"}));
  EXPECT_EQ(clock_.Now(), 30);
  EXPECT_EQ(clock_.NowMs(), 30);
}

TEST_F(ClockTest, ReArmsAtDuePlusIntervalWhenTheClockJumps) {
  Add("a", 100);
  // One jump of 250 covers two periods. Each tick sees its own due time in Now, not 250, and the
  // 50 left over count towards the tick at 300.
  clock_.AdvanceBy(250);
  EXPECT_EQ(log_, (std::vector<std::string>{"a@100", "a@200"}));
  EXPECT_EQ(clock_.Now(), 250);
  clock_.AdvanceBy(50);
  EXPECT_EQ(log_.back(), "a@300");
}

TEST_F(ClockTest, IntervalChangeRestartsThePeriodFromNow) {
  Timer& a = Add("a", 100);
  clock_.AdvanceTo(70);
  a.SetInterval(50);  // due at 120, not at 100 or 50
  clock_.AdvanceTo(200);
  // 70 + 50 gives 120, then 170; the next, 220, lies past the end at 200.
  EXPECT_EQ(log_, (std::vector<std::string>{"a@120", "a@170"}));
}

TEST_F(ClockTest, EnablingRestartsButEnablingAgainDoesNot) {
  Timer& a = Add("a", 100, false);
  clock_.AdvanceTo(40);
  a.SetEnabled(true);
  clock_.AdvanceTo(90);
  a.SetEnabled(true);  // already on: the period goes on
  clock_.AdvanceTo(140);
  // Enabled at 40, so due at 140. Had the second call at 90 restarted the period, the tick would
  // have moved to 190 and the log would be empty.
  EXPECT_EQ(log_, (std::vector<std::string>{"a@140"}));
}

TEST_F(ClockTest, IntervalZeroOrDisabledNeverFires) {
  Add("zero", 0);
  Add("off", 10, false);
  EXPECT_EQ(clock_.EnabledTimerCount(), 0);
  // False means there was nothing to fire. Loops that pump with FireNext rely on this to end when
  // no timer is armed.
  EXPECT_FALSE(clock_.FireNext());
  clock_.AdvanceTo(1000);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ClockTest, ProcessPendingMessagesWithNoTimerEnabledDoesNotAdvance) {
  Add("off", 10, false);
  clock_.AdvanceTo(5);
  clock_.ProcessPendingMessages();
  EXPECT_EQ(clock_.Now(), 5);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ClockTest, DisablingInsideItsOwnTickMakesItOneShot) {
  std::unique_ptr<Timer> queryEnd;
  int ticks = 0;
  // The variable is declared before the timer is made because the callback refers to it; by the
  // first tick it holds the timer.
  queryEnd = clock_.CreateTimer([&] {
    ++ticks;
    queryEnd->SetEnabled(false);
  });
  queryEnd->SetInterval(500);
  queryEnd->SetEnabled(true);
  // Ten periods long, so a re-arm that overrode the disabling inside the tick would show as more
  // than one tick.
  clock_.AdvanceTo(5000);
  EXPECT_EQ(ticks, 1);
}

// The Abort pattern: pump until a one-shot timer has ended the run.
TEST_F(ClockTest, WaitLoopOnProcessPendingMessagesEndsWhenTheTimerFires) {
  bool ended = false;
  std::unique_ptr<Timer> queryEnd = clock_.CreateTimer([&] {
    queryEnd->SetEnabled(false);
    ended = true;
  });
  Add("time", 100);
  clock_.AdvanceTo(30);
  queryEnd->SetInterval(500);
  queryEnd->SetEnabled(true);
  while (!ended) clock_.ProcessPendingMessages();
  // Started at 30 with 500 to run. The loop ends only because each pump moves the clock on to a
  // due timer; on a clock that stood still it would spin for ever.
  EXPECT_EQ(clock_.Now(), 530);
  EXPECT_EQ(log_.size(), 5u);  // time ticks at 100 .. 500 ran while waiting
}

TEST_F(ClockTest, EnablingAnotherTimerInsideATick) {
  // Gets its interval while still off, so the later SetEnabled alone starts the 25. A restart at
  // each tick of starter would push the due time to 55, past the end of the test.
  Timer& later = Add("later", 25, false);
  std::unique_ptr<Timer> starter = clock_.CreateTimer([&] { later.SetEnabled(true); });
  starter->SetInterval(10);
  starter->SetEnabled(true);
  clock_.AdvanceTo(35);
  // Enabled at 10 (due 35); enabling again at 20 and 30 changes nothing.
  EXPECT_EQ(log_, (std::vector<std::string>{"later@35"}));
}

TEST_F(ClockTest, DestroyingItselfInsideItsTickIsSafe) {
  std::unique_ptr<Timer> self;
  std::string captured = "kept alive while running";
  std::string seen;
  self = clock_.CreateTimer([&self, &seen, captured] {
    // Destroys the timer whose callback is running. After the callback returns, the service must
    // not re-arm or otherwise touch it.
    self.reset();
    seen = captured;  // the callback's own state must outlive the reset
  });
  self->SetInterval(10);
  self->SetEnabled(true);
  // Shows that the clock goes on with its other timers after one has vanished in mid tick.
  Add("other", 15);
  clock_.AdvanceTo(40);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(seen, captured);
  EXPECT_EQ(log_, (std::vector<std::string>{"other@15", "other@30"}));
}

TEST_F(ClockTest, DestroyingAnotherDueTimerInsideATickStopsIt) {
  std::unique_ptr<Timer> victim;
  // Reads victim when it ticks, not when it is made, so it may be created before victim is filled.
  // Being created first also puts it first in the tie at 10.
  std::unique_ptr<Timer> killer = clock_.CreateTimer([&] { victim.reset(); });
  victim = clock_.CreateTimer([&] { log_.push_back("victim"); });
  killer->SetInterval(10);
  killer->SetEnabled(true);
  victim->SetInterval(10);  // due at the same time, after the killer (created later)
  victim->SetEnabled(true);
  // At 10 both are due and the killer runs first. The victim must drop out of the pass already
  // under way, not just out of later ones.
  clock_.AdvanceTo(50);
  EXPECT_EQ(victim, nullptr);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ClockTest, CreatingTimersInsideATick) {
  std::vector<std::unique_ptr<Timer>> spawned;
  std::unique_ptr<Timer> spawner = clock_.CreateTimer([&] {
    // Adds a timer while the service is in the middle of firing one, so its own list of timers has
    // to stand growing during a tick.
    spawned.push_back(clock_.CreateTimer([&] { log_.push_back("child"); }));
    spawned.back()->SetInterval(5);
    spawned.back()->SetEnabled(true);
  });
  spawner->SetInterval(10);
  spawner->SetEnabled(true);
  clock_.AdvanceTo(20);
  // Children made at 10 and 20; the first ticks at 15 and 20 (before the second exists).
  EXPECT_EQ(spawned.size(), 2u);
  // The second child, made at 20, is due at 25, after the end; both log entries come from the
  // first child.
  EXPECT_EQ(log_.size(), 2u);
}

// A unit attack waits, pumping, until its projectile has landed; the map-time timer keeps
// stepping meanwhile, and the waiting timer is not fired again inside itself.
TEST_F(ClockTest, PumpingInsideATickRunsOtherTimersButNotItself) {
  int steps = 0;
  std::unique_ptr<Timer> time = clock_.CreateTimer([&] {
    ++steps;
    log_.push_back("time@" + std::to_string(clock_.Now()));
  });
  std::unique_ptr<Timer> units;
  units = clock_.CreateTimer([&] {
    log_.push_back("attack@" + std::to_string(clock_.Now()));
    // One step has run by 15, so landing is 4, and the nested pump has to run time at 20, 30 and
    // 40. FireNext returning false would also end the loop, so it cannot hang when no timer is
    // left.
    int landing = steps + 3;
    while (steps < landing && clock_.FireNext()) {
    }
    log_.push_back("landed@" + std::to_string(clock_.Now()));
    units->SetEnabled(false);
  });
  time->SetInterval(10);
  time->SetEnabled(true);
  units->SetInterval(15);  // due again at 30, while it still waits
  units->SetEnabled(true);
  clock_.AdvanceTo(60);
  EXPECT_EQ(log_, (std::vector<std::string>{"time@10", "attack@15", "time@20", "time@30", "time@40",
                                            "landed@40", "time@50", "time@60"}));
}

TEST_F(ClockTest, TimerThatFellBehindFiresOnceThenKeepsItsPeriodFromNow) {
  std::vector<std::int64_t> fired;
  auto fast = clock_.CreateTimer([] {});
  fast->SetInterval(1);
  std::unique_ptr<Timer> slow = clock_.CreateTimer([&] {
    fired.push_back(clock_.Now());
    if (fired.size() == 1) {
      fast->SetEnabled(true);
      // Keeps slow inside its first tick from 10 to 55 by firing fast every 1.
      while (clock_.Now() < 55 && clock_.FireNext()) {
      }
      fast->SetEnabled(false);
    }
  });
  slow->SetInterval(10);
  slow->SetEnabled(true);
  clock_.AdvanceTo(70);
  // The periods of slow at 20, 30, 40 and 50 pass while it is busy. One tick at 55 stands for all
  // of them, and the next counts from there: 65, then 75, which is past the end.
  EXPECT_EQ(fired, (std::vector<std::int64_t>{10, 55, 65}));
}

TEST_F(ClockTest, RunUntilStopsAtThePredicateOrTheLimit) {
  int ticks = 0;
  auto t = clock_.CreateTimer([&] { ++ticks; });
  t->SetInterval(100);
  t->SetEnabled(true);
  EXPECT_TRUE(clock_.RunUntil([&] { return ticks == 3; }, 10000));
  EXPECT_EQ(clock_.Now(), 300);
  // The limit is a span from the present time, not a point on the clock: 300 + 250 ends at 550,
  // with ticks at 400 and 500 on the way.
  EXPECT_FALSE(clock_.RunUntil([&] { return ticks == 100; }, 250));
  EXPECT_EQ(clock_.Now(), 550);
  EXPECT_EQ(ticks, 5);
}

TEST(VirtualClock, TimersMayOutliveTheService) {
  std::unique_ptr<Timer> t;
  {
    VirtualClockTimerService clock;
    t = clock.CreateTimer([] {});
    t->SetInterval(10);
    t->SetEnabled(true);
  }
  // The service has gone with the inner scope. The timer must still take calls and keep its
  // settings without reaching for it.
  t->SetEnabled(false);
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(t->Interval(), 10);
}

}  // namespace
