// Automatic gauge changes by the gauge timers in real time and per turn, the turn itself, and the
// idle alarm.
#include <gtest/gtest.h>

#include <algorithm>

#include "simulation/battle_log.h"
#include "simulation/gauge_timers.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

using GaugeTimerTest = RunTest;

// Map time moves 100 per tick here, so the 25 ticks cover map times 100 to 2500.
TEST_F(GaugeTimerTest, TheFirstIncreaseIsDueAtOnceThenAfterEachInterval) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  GaugePtr hp = unit->Gauges(0);
  // The arguments are maximum 100, value 50, vital, interval 1000, increment 5, and the limits 0
  // and 100 between which the increase works.
  hp->Define(100, 50, true, 1000, 5, 0, 100);
  map().Run(false);
  std::vector<std::pair<std::int32_t, std::int32_t>> rises;  // map time, value
  std::int32_t last = hp->Value();
  for (int tick = 0; tick < 25; ++tick) {
    Ticks(1);
    if (hp->Value() != last) rises.emplace_back(map().MapTime(), hp->Value());
    last = hp->Value();
  }
  // The first rise comes with the first tick and not after a full interval. The next ones count
  // from it: 100 + 1000 = 1100, then 2100. A fourth would come at 3100, after the last tick.
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {100, 55}, {1100, 60}, {2100, 65}};
  EXPECT_EQ(rises, expected);
  map().Abort();
}

TEST_F(GaugeTimerTest, GaugeTimersCheckEveryTimerIntervalAndOnlyInRealTime) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  GaugePtr mp = unit->Gauges(1);
  // A gauge interval of 1 has always run out by the next check, so the value shows how often the
  // gauge is looked at.
  mp->Define(100, 10, false, 1, 1, 0, 100);
  map().SetGaugeTimerInterval(1, 300);
  map().Run(false);
  Ticks(9);
  EXPECT_EQ(mp->Value(), 13);  // at 300, 600 and 900
  map().Abort();
  // The mode can only change between runs, as writes during a run are ignored. Abort has also put
  // the value back to 10, so the second run counts from there: nine turns give 19.
  map().SetRunMode(4);
  map().Run(false);
  Ticks(9);
  EXPECT_EQ(mp->Value(), 10 + 9);  // one per turn, none by the timer
  map().Abort();
}

TEST_F(GaugeTimerTest, SilentChangesRaiseNoEventsAndReportedOnesAreLogged) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  unit->Gauges(1)->Define(100, 10, false, 1000, 5, 0, 100);
  map().Run(false);
  // Clearing the log after Run leaves only what the tick itself raises to be counted.
  events().log.clear();
  Ticks(1);
  EXPECT_EQ(unit->Gauges(1)->Value(), 15);
  EXPECT_EQ(events().Count("UnitGaugeChange U 1"), 0);
  map().Abort();
  // Reporting is off until it is switched on here, which is why the first run changed the value
  // without an event. The second run makes the same change from 10 to 15 and differs only in the
  // event and the log line.
  map().Runner().SetGaugeTimerEvents(true);
  map().Run(false);
  events().log.clear();
  Ticks(1);
  EXPECT_EQ(unit->Gauges(1)->Value(), 15);  // restored at the end of the last run
  EXPECT_EQ(events().Count("UnitGaugeChange U 1"), 1);
  EXPECT_EQ(LinesEqual("U: MP = 15/100"), 1);
  map().Abort();
}

TEST_F(GaugeTimerTest, ADrainingVitalGaugeReportsTheValueFirstThenEliminates) {
  Begin();
  map().Runner().SetGaugeTimerEvents(true);
  UnitPtr unit = AddUnit("U", 5, 5);
  // One step of -10 takes the value from 10 to exactly 0. The lower limit of -1 lies below that,
  // so it does not hold the drain back.
  unit->Gauges(0)->Define(100, 10, true, 100, -10, -1, 1000);
  map().Run(false);
  Ticks(1);
  EXPECT_EQ(unit->Gauges(0)->Value(), 0);
  EXPECT_FALSE(unit->Enabled());
  auto change = std::find(events().log.begin(), events().log.end(), "UnitGaugeChange U 0");
  auto gone = std::find(events().log.begin(), events().log.end(), "UnitEliminated U");
  // Both entries have to be found before their places are compared: a missing elimination would
  // give end(), and the order check would then pass without proving anything.
  ASSERT_NE(change, events().log.end());
  ASSERT_NE(gone, events().log.end());
  EXPECT_LT(change, gone);
  EXPECT_EQ(LinesEqual("U: HP = 0/100"), 1);
  map().Abort();
}

TEST_F(GaugeTimerTest, SeveralUnitsEliminatedInOneTickAreAllHandled) {
  Begin();
  std::vector<UnitPtr> units;
  for (int i = 0; i < 4; ++i) {
    // The units stand at columns 0, 2, 4 and 6, so none takes another's cell. Each falls from 5
    // past zero in the same step.
    units.push_back(AddUnit("U" + std::to_string(i), i * 2, 3));
    units.back()->Gauges(0)->Define(100, 5, true, 100, -10, -1, 1000);
  }
  map().Run(false);
  Ticks(1);
  for (const UnitPtr& u : units) EXPECT_FALSE(u->Enabled()) << u->Name();
  // Each elimination takes a unit off the active list while the gauges are being walked. Four in a
  // row would show a neighbour being skipped when the list closes up.
  EXPECT_EQ(map().ActiveUnits().Count(), 0);
  EXPECT_EQ(EventsStartingWith("UnitEliminated"), 4);
  map().Abort();
}

// Resting gauges are passed over without a reference to their units; the walk must still see
// what a host's reply to an earlier unit changes further on, and not what it changes behind.
TEST_F(GaugeTimerTest, AHostReplyDuringTheTickActsOnTheUnitsStillToCome) {
  Begin();
  map().Runner().SetGaugeTimerEvents(true);
  // The units are walked in the order they are added, so the names tell where each one stands
  // relative to the one that triggers the reply.
  UnitPtr before = AddUnit("Before", 1, 1);
  UnitPtr acting = AddUnit("Acting", 2, 1);
  UnitPtr after = AddUnit("After", 3, 1);
  UnitPtr disabled = AddUnit("Disabled", 4, 1);
  for (const UnitPtr& u : {before, after, disabled})
    u->Gauges(1)->Define(100, 10, false, 0, 0, 0, 100);
  acting->Gauges(1)->Define(100, 10, false, 1000, 5, 0, 100);
  bool replied = false;
  events().onEvent = [&](const std::string& e) {
    // The flag lets the reply act once only, on the first change of the acting unit.
    if (e != "UnitGaugeChange Acting 1" || replied) return;
    replied = true;
    // From here on these gauges would rise by 5 as soon as they are looked at, so 15 or 10 tells
    // whether the walk still came past the unit.
    for (const UnitPtr& u : {before, after, disabled})
      u->Gauges(1)->Define(100, 10, false, 1000, 5, 0, 100);
    disabled->SetEnabled(false);  // leaves the active list
  };
  map().Run(false);
  Ticks(1);
  ASSERT_TRUE(replied);
  EXPECT_EQ(acting->Gauges(1)->Value(), 15);
  EXPECT_EQ(after->Gauges(1)->Value(), 15);   // still to come: ticked in the same walk
  EXPECT_EQ(before->Gauges(1)->Value(), 10);  // already passed
  EXPECT_EQ(disabled->Gauges(1)->Value(), 10);  // no longer active
  map().Abort();
}

TEST_F(GaugeTimerTest, AGaugeAtItsUpperLimitStopsUntilMovedBackInside) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  GaugePtr mp = unit->Gauges(1);
  // The value goes 18, 19, 20 in two ticks, and the other three ticks leave it at the limit.
  mp->Define(100, 18, false, 100, 1, 0, 20);
  map().Run(false);
  Ticks(5);
  EXPECT_EQ(mp->Value(), 20);
  // The stop is not permanent: from 15, two ticks give 17.
  mp->SetValue(15);
  Ticks(2);
  EXPECT_EQ(mp->Value(), 17);
  map().Abort();
}

TEST_F(GaugeTimerTest, PerTurnIncreasesCompareTheIntervalWithMapTime) {
  Begin({.runMode = 4, .timeStep = 500});
  UnitPtr unit = AddUnit("U", 5, 5);
  // With 500 of map time per turn, an interval of 1000 is due at 500, 1500 and 2500, which are
  // turns 1, 3 and 5. The other gauge's interval of 500 is due on each turn.
  unit->Gauges(0)->Define(1000, 100, false, 1000, 1, 0, 1000);
  unit->Gauges(1)->Define(1000, 100, false, 500, 1, 0, 1000);
  std::vector<std::int32_t> hpAtTurn, mpAtTurn;
  events().onEvent = [&](const std::string& e) {
    // Searching backwards from position 0 matches only at the start, so this is a test for the
    // prefix. The values are read inside the event, and 101 on the first turn shows that the
    // gauges rise before the turn is announced.
    if (e.rfind("NewTurn ", 0) != 0) return;
    hpAtTurn.push_back(unit->Gauges(0)->Value());
    mpAtTurn.push_back(unit->Gauges(1)->Value());
  };
  map().Run(false);
  Ticks(6);
  EXPECT_EQ(hpAtTurn, (std::vector<std::int32_t>{101, 101, 102, 102, 103, 103}));
  EXPECT_EQ(mpAtTurn, (std::vector<std::int32_t>{101, 102, 103, 104, 105, 106}));
  map().Abort();
}

TEST_F(GaugeTimerTest, TurnsReportFromTheLastGaugeDownAndRaiseNewTurnThenSequence) {
  Begin({.runMode = 4});
  map().Runner().SetGaugeTimerEvents(true);
  UnitPtr unit = AddUnit("U", 5, 5);
  unit->Gauges(0)->Define(100, 50, false, 1, 1, 0, 100);
  unit->Gauges(1)->Define(100, 50, false, 1, 1, 0, 100);
  map().Run(false);
  events().log.clear();
  Ticks(1);
  // The whole log is compared, so an additional event fails the test as well as a wrong order.
  const std::vector<std::string> expected = {"UnitGaugeChange U 1", "UnitGaugeChange U 0",
                                             "NewTurn 1", "Sequence 1"};
  EXPECT_EQ(events().log, expected);
  map().Abort();
}

TEST_F(GaugeTimerTest, TheThirdTurnLogsItsNumberAndMapTime) {
  Begin({.runMode = 4, .timeStep = 500});
  map().Run(false);
  Ticks(3);
  EXPECT_EQ(map().TurnCount(), 3);
  EXPECT_EQ(map().MapTime(), 1500);
  // The line is put together by hand here and by log_line::NewTurn below. Both have to match the
  // same entry, which ties the helper to the literal text.
  EXPECT_EQ(LinesEqual(LoadString(kIdNewTurn) + "3 (t=1500)--------"), 1);
  EXPECT_EQ(LinesEqual(log_line::NewTurn(3, 1500)), 1);
  map().Abort();
}

TEST_F(GaugeTimerTest, RealTimeHasNoTurnsAndMapTimeGrowsPerTick) {
  Begin();
  map().Run(false);
  Ticks(7);
  EXPECT_EQ(map().TurnCount(), 0);
  EXPECT_EQ(map().MapTime(), 700);
  map().Abort();
}

// The closing words of the alarm differ between real time and the turn modes, so each mode carries
// the string it should end with.
struct IdleCase {
  int runMode;
  int suffixId;
};

class IdleAlarmTest : public RunTest, public ::testing::WithParamInterface<IdleCase> {};

// Fifty steps of 100 make 5000, which equals the limit and does not yet pause. Only the step that
// goes past the limit does.
TEST_P(IdleAlarmTest, TheFiftyFirstQuietStepPausesTheRun) {
  const IdleCase& c = GetParam();
  Begin({.runMode = c.runMode, .timeStep = 100});
  map().Runner().SetSleepLimit(5000);
  map().Run(false);
  Ticks(50);
  EXPECT_EQ(map().RunState(), kRunRunning);
  EXPECT_EQ(map().RunInfo().idleTime, 5000);
  Ticks(1);
  EXPECT_EQ(map().RunState(), kRunPaused);
  // The message gives the limit in seconds: 5000 ms is written as 5.
  const std::string alert = LoadString(kIdIdlePrefix) + " " + "5" + " " + LoadString(c.suffixId);
  EXPECT_EQ(Lines().back(), "[\"] " + alert);
  // The pause sets the count back to zero, so a continued run starts a new quiet period.
  EXPECT_EQ(map().RunInfo().idleTime, 0);
  // Paused, the run plays no further turn and advances no time.
  const std::int32_t at = map().MapTime();
  Ticks(5);
  EXPECT_EQ(map().MapTime(), at);
  map().Abort();
}

INSTANTIATE_TEST_SUITE_P(Modes, IdleAlarmTest,
                         ::testing::Values(IdleCase{1, kIdIdleRealTimeSuffix},
                                           IdleCase{4, kIdIdleTurnSuffix},
                                           IdleCase{2, kIdIdleTurnSuffix}));

TEST_F(GaugeTimerTest, AShotResetsTheIdleTime) {
  Begin();
  map().Runner().SetSleepLimit(5000);
  WeaponPtr gun = AddWeapon("Gun", 1);
  // A shot each 3000 ms keeps the quiet time below the limit of 5000, although the 100 ticks last
  // 10000 ms, twice that limit.
  gun->SetInterval(3000);
  AddUnit("S", 5, 5, nullptr, gun);
  AddUnit("T", 6, 5);
  map().Run(false);
  Ticks(100);
  EXPECT_EQ(map().RunState(), kRunRunning);
  map().Abort();
}

TEST_F(GaugeTimerTest, ASleepLimitOfZeroSwitchesTheAlarmOff) {
  Begin();
  map().Runner().SetSleepLimit(0);
  map().Run(false);
  // This is 30000 ms without any activity, far beyond the limit used in the other tests.
  Ticks(300);
  EXPECT_EQ(map().RunState(), kRunRunning);
  map().Abort();
}

}  // namespace
}  // namespace vkn::test
