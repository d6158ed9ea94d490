// How long an attack order of the turn modes waits for its shot, and the cancel flag around the
// events that may be cancelled.
#include <gtest/gtest.h>

#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

class AttackWaitTest : public RunTest {
 protected:
  // A shooter S with a projectile weapon and a target T seven cells away, in scripted turns,
  // with no turn of its own during the test.
  void Armed() {
    Begin({.runMode = 4});
    AddUnit("S", 5, 5, map().Teams().Add("A"), AddWeapon("Gun", 10, true));
    AddUnit("T", 12, 5, map().Teams().Add("B"));
    map().SetUnitTimerInterval(1000000);
  }
};

struct PausedShotCase {
  const char* name;
  bool stepByStep;    // the stepping alert pauses the run before the shot
  bool pauseInFire;   // the host pauses the run while handling Fire
};

class PausedShotTest : public AttackWaitTest,
                       public ::testing::WithParamInterface<PausedShotCase> {};

// A paused run moves no projectile: the order returns at once and the shot lands once the run
// continues.
TEST_P(PausedShotTest, OrderReturnsWhileTheRunIsPausedAndTheShotLandsOnContinue) {
  const PausedShotCase c = GetParam();
  Armed();
  if (c.pauseInFire) {
    events().onEvent = [&](const std::string& e) {
      if (e == "Fire S") map().Pause("hold");
    };
  }
  map().Run(c.stepByStep);
  map().UnitAttack(Variant(std::string("S")), Variant(std::string("T")));
  EXPECT_EQ(map().RunState(), kRunPaused);
  EXPECT_EQ(events().Count("Fire S"), 1);
  EXPECT_FALSE(map().Runner().Behaviour().Missiles().Empty());
  EXPECT_EQ(events().Count("Impact 0 S T"), 0);

  events().onEvent = nullptr;
  map().Run(false);
  ASSERT_TRUE(clock().RunUntil([&] { return events().Count("Impact 0 S T") == 1; }, 5000));
  EXPECT_TRUE(map().Runner().Behaviour().Missiles().Empty());
  map().Abort();
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, PausedShotTest,
    ::testing::Values(PausedShotCase{"SteppingAlert", true, false},
                      PausedShotCase{"HostPausesInFire", false, true}),
    [](const ::testing::TestParamInfo<PausedShotCase>& info) { return info.param.name; });

TEST_F(AttackWaitTest, HostAbortingInFireEndsTheWait) {
  Armed();
  events().onEvent = [&](const std::string& e) {
    if (e == "Fire S") map().Abort();
  };
  map().Run(false);
  map().UnitAttack(Variant(std::string("S")), Variant(std::string("T")));
  EXPECT_EQ(map().RunState(), kRunStopped);
  EXPECT_EQ(events().Count("Abort"), 1);
  EXPECT_EQ(events().Count("Impact 0 S T"), 0);
}

// A shot of MissileSpeed 5 at a target seven cells right and one down: its sideways step is 0,
// so it passed beside the target for ever and the order never returned.
TEST_F(AttackWaitTest, SlowShotBesideItsLineLandsAndTheOrderReturns) {
  Armed();
  map().Weapons().Item("Gun")->SetMissileSpeed(5);
  map().Units().Item("T")->SetPos(12, 6);
  map().Run(false);
  map().UnitAttack(Variant(std::string("S")), Variant(std::string("T")));
  EXPECT_EQ(events().Count("Impact 0 S T"), 1);
  EXPECT_TRUE(map().Runner().Behaviour().Missiles().Empty());
  map().Abort();
}

// A host that stops the map-time timer while its shot is in flight: the order stops waiting with
// a line in the log, the run goes on, and the shot lands once the timer runs again.
TEST_F(AttackWaitTest, WaitThatSeesNothingMoveGivesUpWithALogLine) {
  Armed();
  events().onEvent = [&](const std::string& e) {
    if (e == "Fire S") map().SetTimerInterval(0);
  };
  map().Run(false);
  map().UnitAttack(Variant(std::string("S")), Variant(std::string("T")));
  events().onEvent = nullptr;
  EXPECT_EQ(LinesEqual("(!) S: " + LoadString(163)), 1);
  EXPECT_EQ(map().RunState(), kRunRunning);
  EXPECT_EQ(events().Count("Impact 0 S T"), 0);
  EXPECT_FALSE(map().Runner().Behaviour().Missiles().Empty());
  map().SetTimerInterval(100);
  ASSERT_TRUE(clock().RunUntil([&] { return events().Count("Impact 0 S T") == 1; }, 5000));
  map().Abort();
}

// --- The cancel flag -------------------------------------------------------------------------

TEST_F(AttackWaitTest, CancelOutsideAnEventDoesNotCancelTheNextRun) {
  Armed();
  map().CancelEvent();
  map().Run(false);
  EXPECT_EQ(map().RunState(), kRunRunning);
  EXPECT_EQ(events().Count("Abort"), 0);
  map().Abort();
}

TEST_F(AttackWaitTest, AbortClearsTheCancelFlag) {
  Armed();
  map().Run(false);
  map().CancelEvent();
  map().Abort();
  EXPECT_FALSE(map().CancelRequested());
}

TEST_F(AttackWaitTest, CancelledSelectTargetKeepsTheUnitFromAttackingThisTime) {
  ControlOptions control;
  control.configuration = RunConfiguration(false);
  control_ = &Start(control);
  map().SetRunMode(1);
  map().SetTimeStep(100);
  UnitPtr shooter = AddUnit("S", 5, 5, map().Teams().Add("A"), AddWeapon("Gun", 3));
  UnitPtr target = AddUnit("T", 6, 5, map().Teams().Add("B"));
  bool cancel = true;
  events().onEvent = [&](const std::string& e) {
    if (e != "SelectTarget S") return;
    shooter->SetTarget(target);
    if (cancel) map().CancelEvent();
  };
  map().Run(false);
  Ticks(1);
  EXPECT_EQ(events().Count("SelectTarget S"), 1);
  EXPECT_EQ(events().Count("Fire S"), 0);
  // The answer stays: the next decision shoots at it without asking again.
  cancel = false;
  Ticks(1);
  EXPECT_EQ(events().Count("SelectTarget S"), 1);
  EXPECT_EQ(events().Count("Fire S"), 1);
  map().Abort();
}

}  // namespace
}  // namespace vkn::test
