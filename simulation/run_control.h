// Run control of a map control: the run states (stopped, running, paused), the simulation timers
// and their intervals, map time and turns, the idle alarm, and the orderly end of a run. It owns
// the unit behaviour (decisions, missiles, movement) and hands the sequence player and the alerts
// what they need of a run.
//
// Events are raised synchronously and a host may call back from any of them (Abort from inside
// Impact among others), so every step that follows an event asks again whether the run goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/team.h"
#include "platform/services.h"
#include "simulation/alerts.h"
#include "simulation/sequence_play.h"
#include "simulation/unit_behaviour.h"

namespace vkn {

class SimulationMap;

// String ids of the run's texts.
enum RunStringId : int {
  kIdStatusStopped = 141,
  kIdStatusRunning = 143,
  kIdStatusPaused = 144,
  kIdRunError = 153,
  kIdIdlePrefix = 154,
  kIdIdleTurnSuffix = 155,
  kIdIdleRealTimeSuffix = 156,
  kIdStepAttack = 157,
  kIdSequenceBreak = 158,
  kIdTurnBreak = 3208
};

inline constexpr int kDefaultTimerInterval = 100;
inline constexpr int kQueryEndInterval = 500;

class RunControl : public AlertRun, public SequenceHost {
 public:
  explicit RunControl(SimulationMap& map);
  ~RunControl() override;
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // --- Public members of the map control ------------------------------------------------------
  void Run(bool stepByStep);
  void Pause(const std::string& reason);
  // Returns once the run has fully ended (the Abort event raised, records released, the map
  // reset unless KeepUnits); messages are processed meanwhile.
  void Abort();
  void ResetAll();

  // Timer intervals in milliseconds. Negative values raise 380.
  std::int32_t TimerInterval() const;
  void SetTimerInterval(std::int32_t ms);
  std::int32_t UnitTimerInterval() const;
  void SetUnitTimerInterval(std::int32_t ms);
  // Only while the run mode is 1: otherwise reads give 0 and writes are ignored. An index
  // without a gauge timer raises 9.
  std::int32_t GaugeTimerInterval(int index);
  void SetGaugeTimerInterval(int index, std::int32_t ms);
  // The gauge timers whatever the run mode (the options dialog): one per unit gauge of the
  // configuration, at least one.
  int GaugeTimerCount();
  std::int32_t GaugeTimerIntervalAt(int index);
  void SetGaugeTimerIntervalAt(int index, std::int32_t ms);

  // Settings of runs (read from the settings store when the control is made).
  std::int32_t SleepLimit() const { return sleepLimit_; }
  void SetSleepLimit(std::int32_t ms) { sleepLimit_ = ms; }
  bool KeepUnits() const { return keepUnits_; }
  void SetKeepUnits(bool on) { keepUnits_ = on; }
  bool GaugeTimerEvents() const { return gaugeTimerEvents_; }
  void SetGaugeTimerEvents(bool on) { gaugeTimerEvents_ = on; }

  // --- For the other parts of the simulation --------------------------------------------------
  SimulationMap& Map() { return map_; }
  UnitBehaviour& Behaviour() { return behaviour_; }
  // The target candidates of the run; none once the run has fully ended.
  const TeamPtr& Targets() const { return targets_; }
  bool InProgress() const;  // running, paused or not
  bool IsPaused() const;
  bool StepByStep() const;
  // Counts the runs started: a caller that raised an event sees whether the run it worked for is
  // still the one in progress (a host may end it and start another from the handler).
  std::uint64_t Serial() const { return serial_; }
  std::int32_t Now() const;  // map time
  void ResetIdleTime();
  // Begins a turn of a turn mode.
  void BeginTurn();
  // Adds a time step to the idle time and pauses the run with the idle alert when the sleep
  // limit is passed; suffix is the string id closing the alert text.
  void CountIdleTime(int suffixId);
  // True while the timer service can let other work run (needed to wait for a shot).
  bool CanPump() const { return timers_ != nullptr; }
  void Pump();
  // Milliseconds of the clock the timers run on; 0 without timers.
  std::int64_t ClockMs() const { return timers_ ? timers_->NowMs() : 0; }

  // --- AlertRun ----------------------------------------------------------------------------------
  bool RunInProgress() const override { return InProgress(); }
  void PauseRun(const std::string& reason) override { Pause(reason); }

  // --- SequenceHost ------------------------------------------------------------------------------
  int RunMode() const override;
  bool RunPaused() const override { return IsPaused(); }
  std::int32_t MapTime() const override { return Now(); }
  void NewTurn() override { BeginTurn(); }
  void UnitAttackAction(const std::string& indexName) override;
  void TeamAttackAction(const std::string& indexName) override;
  void DecideUnit(Unit& unit) override { behaviour_.DecideUnit(unit); }
  void Alert(const std::string& message) override;
  void WriteLn(const std::string& line) override;
  void ShowSequencePane() override;
  Units& UnitCollection() override;
  UnitList& ActiveUnits() override;

 private:
  void CreateTimers();
  void SyncGaugeTimers();
  plat::Timer* GaugeTimer(int index);
  void StartRun();
  void ContinueRun();
  void EndRun();
  void SetTimers(bool on);
  void SetRunningState(bool running);
  void SetPausedState(bool paused);
  void SetCursor(plat::CursorShape shape);
  void SaveStateForReset();
  bool HasResetPoint();
  void RestoreUnits();

  void TimeTick();
  void UnitsTick();
  void RealTimeDecisions();
  void SequenceTick();
  void ScriptedTurnTick();
  void GaugeTimerTick(int index);
  void QueryEndTick();

  SimulationMap& map_;
  plat::TimerService* timers_;
  UnitBehaviour behaviour_;
  std::unique_ptr<plat::Timer> timTime_;
  std::unique_ptr<plat::Timer> timUnits_;
  std::vector<std::unique_ptr<plat::Timer>> timGauges_;
  std::unique_ptr<plat::Timer> timQueryEnd_;
  TeamPtr targets_;
  // The neutral team of the map whose state the last run saved: it identifies that map.
  std::weak_ptr<Team> resetPoint_;
  // Between Abort and the end of EndRun: the old run is still ending, no new one may start.
  bool ending_ = false;
  std::uint64_t serial_ = 0;
  int resets_ = 0;
  std::int32_t sleepLimit_ = 20000;
  bool keepUnits_ = false;
  bool gaugeTimerEvents_ = false;
};

}  // namespace vkn
