// Run states, run modes, Abort and reset through the map control's public interface.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "simulation/battle_log.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

using RunControlTest = RunTest;

TEST_F(RunControlTest, RunModeOutsideTheAllowedModesBecomesZeroAndCannotRun) {
  ControlOptions options;
  // This configuration does not allow mode 4, so the write below is turned into 0 instead of
  // raising an error.
  options.configuration = RunConfiguration(true, 3);
  VKNMap& map = StartMap(options);
  map.SetRunMode(4);
  EXPECT_EQ(map.RunMode(), 0);
  map.Run(false);
  EXPECT_EQ(map.RunState(), kRunStopped);
  EXPECT_EQ(controls_.back()->events.Count("Run"), 0);
}

TEST_F(RunControlTest, RunModeAtDesignTimeRaises387) {
  ControlOptions options;
  options.configuration = RunConfiguration(true);
  options.userMode = false;
  VKNMap& map = StartMap(options);
  // The number of the error is checked as well as its type, which EXPECT_THROW alone would not do.
  try {
    map.SetRunMode(1);
    FAIL() << "no error";
  } catch (const VknError& e) {
    EXPECT_EQ(e.Number(), kErrRunModeAtDesign);
  }
}

TEST_F(RunControlTest, RunModeWritesWhileRunningAreIgnored) {
  VKNMap& map = Begin();
  map.Run(false);
  map.SetRunMode(2);
  // The mode is still the 1 that the run was started with.
  EXPECT_EQ(map.RunMode(), 1);
  map.Abort();
}

TEST_F(RunControlTest, CancelledRunIsStoppedWhenRunReturnsAndAbortFollows) {
  VKNMap& map = Begin();
  events().onEvent = [&](const std::string& e) {
    if (e == "Run") map.CancelEvent();
  };
  map.Run(false);
  // No tick is needed in between: the abort has finished by the time Run returns to its caller.
  EXPECT_EQ(map.RunState(), kRunStopped);
  EXPECT_EQ(events().Count("Abort"), 1);
  // No timer was left running by the cancelled run.
  EXPECT_EQ(clock().EnabledTimerCount(), 0);
  EXPECT_EQ(Lines().back(), log_line::MapReset());
}

TEST_F(RunControlTest, RunStatesFollowRunPauseContinueAbort) {
  VKNMap& map = Begin();
  EXPECT_EQ(map.RunState(), kRunStopped);
  map.Run(false);
  EXPECT_EQ(map.RunState(), kRunRunning);
  map.Pause("why");
  EXPECT_EQ(map.RunState(), kRunPaused);
  // A pause is marked in the log with a quotation mark in brackets and followed by its reason, and
  // continuing writes an arrow.
  EXPECT_EQ(Lines().back(), "[\"] why");
  map.Run(false);
  EXPECT_EQ(map.RunState(), kRunRunning);
  EXPECT_EQ(Lines().back(), "[>]");
  map.Abort();
  EXPECT_EQ(map.RunState(), kRunStopped);
  const std::vector<std::string> expected = {"Run", "Pause", "Continue", "Abort"};
  // The log also holds other events, so only the four that describe the run's state are compared.
  std::vector<std::string> runEvents;
  for (const std::string& e : events().log) {
    if (e == "Run" || e == "Pause" || e == "Continue" || e == "Abort") runEvents.push_back(e);
  }
  EXPECT_EQ(runEvents, expected);
}

TEST_F(RunControlTest, ThePausedPanelGivesTheReasonWhenThereIsOne) {
  VKNMap& map = Begin();
  for (const auto& [reason, panel] :
       {std::pair<std::string, std::string>{"", LoadString(kIdStatusPaused)},
        std::pair<std::string, std::string>{"Breakpoint",
                                            LoadString(kIdStatusPaused) + ": Breakpoint"}}) {
    // In the second round the run is still paused from the first, so this call continues it. Both
    // panel texts therefore come from one run.
    map.Run(false);
    map.Pause(reason);
    EXPECT_EQ(map.MainPanelText(), panel) << reason;
  }
  map.Abort();
}

TEST_F(RunControlTest, RunLogOpensWithTheStartLineAfterClearing) {
  VKNMap& map = Begin();
  // Written before the run so that it would be the first line if starting did not clear the log.
  map.WriteLn("old line");
  map.Run(false);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().front(), log_line::RunStarted());
  map.Abort();
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  // The end of the run is logged before the reset that follows it.
  EXPECT_EQ(lines[lines.size() - 2], log_line::RunEnded());
  EXPECT_EQ(lines.back(), log_line::MapReset());
}

TEST_F(RunControlTest, PauseAbortAndContinueOutsideTheirStatesDoNothing) {
  VKNMap& map = Begin();
  map.Pause("x");
  map.Abort();
  EXPECT_EQ(events().Count("Pause"), 0);
  EXPECT_EQ(events().Count("Abort"), 0);
  map.Run(false);
  map.Run(false);  // running, not paused: only the stepping flag
  EXPECT_EQ(events().Count("Continue"), 0);
  map.Abort();
}

TEST_F(RunControlTest, RunStepWhileGoingOnlySetsSteppingForTheNextTick) {
  VKNMap& map = Begin();
  WeaponPtr gun = AddWeapon("Gun", 3);
  TeamPtr a = map.Teams().Add("A");
  TeamPtr b = map.Teams().Add("B");
  AddUnit("Shooter", 5, 5, a, gun);
  AddUnit("Victim", 6, 5, b);
  map.Run(false);
  // The call does not pause by itself. It only sets the flag, and the next tick acts on it.
  map.Run(true);
  EXPECT_EQ(map.RunState(), kRunRunning);
  Ticks(1);
  // The unit timer collected the ready unit and paused instead of deciding.
  EXPECT_EQ(map.RunState(), kRunPaused);
  EXPECT_EQ(events().Count("Fire Shooter"), 0);
  EXPECT_EQ(map.Sequences().Count(kCurrentSequence), 1);
  // Continuing releases the collected shot.
  map.Run(false);
  // The shot is fired inside Run, before any further tick, and the current sequence is emptied
  // with it.
  EXPECT_EQ(events().Count("Fire Shooter"), 1);
  EXPECT_EQ(map.Sequences().Count(kCurrentSequence), 0);
  map.Abort();
}

TEST_F(RunControlTest, AbortReturnsOnlyAfterTheRunHasEnded) {
  VKNMap& map = Begin();
  map.Run(false);
  // Abort lets the clock go on until the run has wound down, which takes at least one interval of
  // the query for its end.
  const std::int64_t before = clock().Now();
  map.Abort();
  EXPECT_GE(clock().Now() - before, kQueryEndInterval);
  EXPECT_EQ(events().log.back(), "Abort");
  EXPECT_EQ(map.Runner().Targets(), nullptr);
}

TEST_F(RunControlTest, RunCannotStartWhileTheLastOneIsEnding) {
  VKNMap& map = Begin();
  // The Abort event comes while the run is still winding down. A Run called from inside it has to
  // be refused, so the Run event stays at one.
  events().onEvent = [&](const std::string& e) {
    if (e == "Abort") map.Run(false);
  };
  map.Run(false);
  map.Abort();
  EXPECT_EQ(map.RunState(), kRunStopped);
  EXPECT_EQ(events().Count("Run"), 1);
}

TEST_F(RunControlTest, ResetAllRestoresUnitsMapDataAndRemovesRunTimeUnits) {
  VKNMap& map = Begin();
  // The map value 7 and the gauge value 80 are what the run's start saves and what ResetAll must
  // bring back, not the values the unit was created with.
  map.SetData(0, 7);
  UnitPtr unit = AddUnit("Walker", 2, 2);
  unit->Gauges(0)->SetValue(80);
  // Without this, Abort would reset the map itself and there would be nothing left for ResetAll to
  // show.
  map.Runner().SetKeepUnits(true);
  map.Run(false);
  map.SetData(0, 9);
  unit->Gauges(0)->SetValue(30);
  unit->SetPos(10, 10);
  // Added while the run is going, so the unit is marked as belonging to the run only. It outlives
  // Abort here but not the reset, which takes the count from 2 to 1.
  UnitPtr extra = AddUnit("Extra", 20, 20);
  EXPECT_TRUE(extra->RunTimeOnly());
  map.Abort();
  // Kept as the run left them.
  EXPECT_EQ(unit->X(), 10);
  EXPECT_EQ(unit->Gauges(0)->Value(), 30);
  EXPECT_EQ(map.Units().Count(), 2);
  map.ResetAll();
  EXPECT_EQ(unit->X(), 2);
  EXPECT_EQ(unit->Y(), 2);
  EXPECT_EQ(unit->Gauges(0)->Value(), 80);
  EXPECT_EQ(map.Data(0), 7);
  EXPECT_EQ(map.Units().Count(), 1);
  EXPECT_TRUE(unit->Enabled());
  EXPECT_EQ(map.ActiveUnits().Count(), 1);
  EXPECT_EQ(Lines().back(), log_line::MapReset());
}

TEST_F(RunControlTest, WithoutKeepUnitsTheEndOfARunResetsTheMap) {
  VKNMap& map = Begin();
  UnitPtr unit = AddUnit("Walker", 2, 2);
  map.Run(false);
  unit->SetPos(12, 3);
  // Here the end of the run does the reset, so the unit is back without a call to ResetAll.
  map.Abort();
  EXPECT_EQ(unit->X(), 2);
  EXPECT_EQ(unit->Y(), 2);
  EXPECT_EQ(LinesEqual(log_line::MapReset()), 1);
}

TEST_F(RunControlTest, ResetAllDuringARunAbortsAndResetsOnce) {
  VKNMap& map = Begin();
  map.Run(false);
  // The abort already resets the map as it ends. A single reset line in the log shows that it is
  // not done a second time.
  map.ResetAll();
  EXPECT_EQ(map.RunState(), kRunStopped);
  EXPECT_EQ(events().Count("Abort"), 1);
  EXPECT_EQ(LinesEqual(log_line::MapReset()), 1);
}

TEST_F(RunControlTest, ResetAllBeforeAnyRunKeepsWeaponsAndMapData) {
  VKNMap& map = Begin();
  map.SetData(0, 7);
  WeaponPtr gun = AddWeapon("Gun", 4, true, 2);
  UnitPtr unit = AddUnit("U", 3, 3, nullptr, gun);
  // No run has saved anything yet, so a reset that restored regardless would overwrite these
  // values with empty ones.
  map.ResetAll();
  EXPECT_EQ(map.Data(0), 7);
  EXPECT_EQ(gun->MaxRange(), 4);
  EXPECT_EQ(gun->Targets(), 2);
  EXPECT_NE(gun->GetSprite(), nullptr);
  EXPECT_TRUE(unit->Enabled());
  EXPECT_EQ(unit->X(), 3);
}

TEST_F(RunControlTest, TimerIntervalsReadAndWriteTheTimers) {
  VKNMap& map = Begin();
  EXPECT_EQ(map.TimerInterval(), 100);
  EXPECT_EQ(map.UnitTimerInterval(), 100);
  map.SetTimerInterval(250);
  // Zero is accepted and reads back as zero while the map is stopped, whereas a negative interval
  // raises an error.
  map.SetUnitTimerInterval(0);
  EXPECT_EQ(map.TimerInterval(), 250);
  EXPECT_EQ(map.UnitTimerInterval(), 0);
  EXPECT_THROW(map.SetTimerInterval(-1), VknError);
  map.Run(false);
  EXPECT_EQ(map.UnitTimerInterval(), 100);  // forced at switch-on
  map.Abort();
}

TEST_F(RunControlTest, GaugeTimerIntervalOnlyInRealTime) {
  VKNMap& map = Begin();
  EXPECT_EQ(map.GaugeTimerInterval(1), 100);
  map.SetGaugeTimerInterval(1, 300);
  EXPECT_EQ(map.GaugeTimerInterval(1), 300);
  // Gauges are numbered from 0 and there are two here, so 2 is the first number out of range.
  EXPECT_THROW(map.GaugeTimerInterval(2), VknError);
  map.SetRunMode(4);
  // Outside real time the interval reads as 0 and writes are dropped. The 50 is lost, and the 300
  // set earlier shows again once the mode is back at 1.
  EXPECT_EQ(map.GaugeTimerInterval(1), 0);
  map.SetGaugeTimerInterval(1, 50);
  map.SetRunMode(1);
  EXPECT_EQ(map.GaugeTimerInterval(1), 300);
}

TEST_F(RunControlTest, IntervalsComeFromTheSettings) {
  // The settings are written before Begin because the control takes its intervals from them when
  // it starts. Gauge 0 has no entry and keeps 100.
  settings().Write("Vornak", "Settings", "TimerInterval", "40");
  settings().Write("Vornak", "Settings", "UnitTimerInterval", "70");
  settings().Write("Vornak", "Settings", "GaugeTimerInterval1", "900");
  VKNMap& map = Begin();
  EXPECT_EQ(map.TimerInterval(), 40);
  EXPECT_EQ(map.UnitTimerInterval(), 70);
  EXPECT_EQ(map.GaugeTimerInterval(0), 100);
  EXPECT_EQ(map.GaugeTimerInterval(1), 900);
}

TEST_F(RunControlTest, AlertDuringARunPausesItWithTheReason) {
  VKNMap& map = Begin();
  map.Run(false);
  map.Alert("Look");
  EXPECT_EQ(map.RunState(), kRunPaused);
  EXPECT_EQ(Lines().back(), "[\"] Look");
  // The panel shows the bare text of the alert, without the word for paused that Pause puts in
  // front of its reason.
  EXPECT_EQ(view().Panel(kPanelMain), "Look");
  map.Abort();
}

TEST_F(RunControlTest, TwoControlsRunIndependentlyInOneProcess) {
  VKNMap& first = Begin();
  ControlOptions options;
  options.configuration = RunConfiguration(true);
  ControlUnderTest& other = Start(options);
  VKNMap& second = *other.map;
  second.SetRunMode(1);
  // The same ten ticks give 10 x 50 = 500 here and 10 x 100 = 1000 on the first map, so a shared
  // step or map time would show.
  second.SetTimeStep(50);
  first.Run(false);
  second.Run(false);
  Ticks(10);
  EXPECT_EQ(first.MapTime(), 1000);
  EXPECT_EQ(second.MapTime(), 500);
  first.Abort();
  EXPECT_EQ(first.RunState(), kRunStopped);
  EXPECT_EQ(second.RunState(), kRunRunning);
  // Both times are read after the abort, because Abort itself lets the common clock run on and the
  // second map advances with it.
  const std::int32_t before = second.MapTime();
  const std::int32_t firstEnd = first.MapTime();
  Ticks(2);
  EXPECT_GT(second.MapTime(), before);
  EXPECT_EQ(first.MapTime(), firstEnd);
  second.Abort();
  EXPECT_EQ(other.events.Count("Abort"), 1);
  EXPECT_EQ(events().Count("Abort"), 1);
}

}  // namespace
}  // namespace vkn::test
