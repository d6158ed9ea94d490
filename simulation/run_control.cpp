#include "simulation/run_control.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/settings.h"
#include "base/strings.h"
#include "model/occupancy.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapons.h"
#include "simulation/attack.h"
#include "simulation/battle_log.h"
#include "simulation/gauge_timers.h"
#include "simulation/sequence_model.h"
#include "simulation/simulation_map.h"

namespace vkn {
namespace {

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void RequireInterval(std::int32_t ms) {
  if (ms < 0) throw VknError(kErrInvalidValue, "Invalid property value");
}

}  // namespace

RunControl::RunControl(SimulationMap& map)
    : map_(map), timers_(map.Platform().timers), behaviour_(*this) {
  if (const plat::SettingsStore* store = map.Platform().settings) {
    sleepLimit_ = settings::ReadInt(*store, settings::kSleepLimit);
    keepUnits_ = settings::ReadBool(*store, settings::kKeepUnits);
    gaugeTimerEvents_ = settings::ReadBool(*store, settings::kGaugeTimerEvents);
  }
  CreateTimers();
}

RunControl::~RunControl() {
  // The timers go first: none of their callbacks may run into a half-destroyed control.
  timTime_.reset();
  timUnits_.reset();
  timGauges_.clear();
  timQueryEnd_.reset();
  behaviour_.ReleaseRecords();
  if (targets_) targets_->List().Clear();
}

// --- Timers ------------------------------------------------------------------------------------

void RunControl::CreateTimers() {
  if (!timers_) return;
  const plat::SettingsStore* store = map_.Platform().settings;
  auto intervalSetting = [store](const settings::Slot& slot) {
    return store ? settings::ReadInt(*store, slot) : kDefaultTimerInterval;
  };
  timTime_ = timers_->CreateTimer([this] { TimeTick(); });
  timTime_->SetInterval(intervalSetting(settings::kTimerInterval));
  timUnits_ = timers_->CreateTimer([this] { UnitsTick(); });
  timUnits_->SetInterval(intervalSetting(settings::kUnitTimerInterval));
  timQueryEnd_ = timers_->CreateTimer([this] { QueryEndTick(); });
  timQueryEnd_->SetInterval(kQueryEndInterval);
  SyncGaugeTimers();
}

// One gauge timer per unit gauge of the configuration; the first exists with the control.
void RunControl::SyncGaugeTimers() {
  if (!timers_) return;
  const std::size_t wanted = static_cast<std::size_t>(std::max(1, map_.UnitGaugeCount()));
  if (timGauges_.size() > wanted) timGauges_.resize(wanted);
  const plat::SettingsStore* store = map_.Platform().settings;
  while (timGauges_.size() < wanted) {
    const int index = static_cast<int>(timGauges_.size());
    auto timer = timers_->CreateTimer([this, index] { GaugeTimerTick(index); });
    timer->SetInterval(
        store ? settings::ReadInt(*store, settings::Indexed(settings::kGaugeTimerInterval, index))
              : kDefaultTimerInterval);
    timGauges_.push_back(std::move(timer));
  }
}

plat::Timer* RunControl::GaugeTimer(int index) {
  SyncGaugeTimers();
  if (index < 0 || static_cast<std::size_t>(index) >= timGauges_.size()) {
    throw VknError(kErrOutOfRange, "Subscript out of range");
  }
  return timGauges_[static_cast<std::size_t>(index)].get();
}

std::int32_t RunControl::TimerInterval() const {
  return timTime_ ? timTime_->Interval() : 0;
}

void RunControl::SetTimerInterval(std::int32_t ms) {
  RequireInterval(ms);
  if (timTime_) timTime_->SetInterval(ms);
}

std::int32_t RunControl::UnitTimerInterval() const {
  return timUnits_ ? timUnits_->Interval() : 0;
}

void RunControl::SetUnitTimerInterval(std::int32_t ms) {
  RequireInterval(ms);
  if (timUnits_) timUnits_->SetInterval(ms);
}

std::int32_t RunControl::GaugeTimerInterval(int index) {
  if (RunMode() != kRunModeRealTime) return 0;
  return GaugeTimerIntervalAt(index);
}

void RunControl::SetGaugeTimerInterval(int index, std::int32_t ms) {
  if (RunMode() != kRunModeRealTime) return;
  SetGaugeTimerIntervalAt(index, ms);
}

int RunControl::GaugeTimerCount() {
  SyncGaugeTimers();
  return static_cast<int>(timGauges_.size());
}

std::int32_t RunControl::GaugeTimerIntervalAt(int index) {
  if (!timers_) return 0;
  return GaugeTimer(index)->Interval();
}

void RunControl::SetGaugeTimerIntervalAt(int index, std::int32_t ms) {
  RequireInterval(ms);
  if (timers_) GaugeTimer(index)->SetInterval(ms);
}

void RunControl::SetTimers(bool on) {
  if (!timers_) return;
  if (timUnits_->Interval() == 0) timUnits_->SetInterval(kDefaultTimerInterval);
  timUnits_->SetEnabled(on);
  timTime_->SetEnabled(on);
  if (map_.UnitGaugeCount() < 1) return;
  SyncGaugeTimers();
  for (auto& timer : timGauges_) {
    if (timer->Interval() == 0) timer->SetInterval(kDefaultTimerInterval);
    timer->SetEnabled(on && RunMode() == kRunModeRealTime);
  }
}

// --- Run state ---------------------------------------------------------------------------------

bool RunControl::InProgress() const {
  return map_.RunInfo().running;
}
bool RunControl::IsPaused() const {
  return map_.RunInfo().paused;
}
bool RunControl::StepByStep() const {
  return map_.RunInfo().stepByStep;
}
std::int32_t RunControl::Now() const {
  return map_.State().MapTime;
}
void RunControl::ResetIdleTime() {
  map_.RunInfo().idleTime = 0;
}
int RunControl::RunMode() const {
  return map_.RunMode();
}

void RunControl::Run(bool stepByStep) {
  if (RunMode() == 0) return;
  map_.RunInfo().stepByStep = stepByStep;
  map_.ViewHost().SelectPointerTool();
  if (vkn::Alerts* alerts = map_.GetAlerts()) alerts->Bubble().Close();
  if (!InProgress()) {
    StartRun();
  } else if (IsPaused()) {
    ContinueRun();
  }
}

void RunControl::StartRun() {
  // A run that is still ending (Abort waits for its end) would tear down the new one.
  if (InProgress() || ending_ || !map_.HasMap()) return;
  ++serial_;
  SetRunningState(true);
  RunFields& run = map_.RunInfo();
  run.running = true;
  run.paused = false;
  SetCursor(plat::CursorShape::Wait);
  map_.ClearCancel();
  run.turnCount = 0;
  map_.State().MapTime = 0;
  run.idleTime = 0;
  SaveStateForReset();
  behaviour_.ReserveRecords();
  targets_ = std::make_shared<Team>();
  targets_->SetName("Targets");
  map_.Log().Clear();
  WriteLn(log_line::RunStarted());
  map_.ClearCancel();
  map_.Events().Run();
  if (map_.CancelRequested()) {
    Abort();
    return;
  }
  SetCursor(plat::CursorShape::Arrow);
  if (InProgress()) SetTimers(true);
}

void RunControl::SaveStateForReset() {
  map_.SavedMapData() = map_.MapData();
  map_.Weapons().SaveAll();
  map_.Units().SaveAll();
  resetPoint_ = map_.Teams().Neutrals();
}

// Only a run on the map shown now has saved what a reset goes back to: restoring before any run,
// or after another map came, would overwrite the weapons and map data with blanks or strangers.
bool RunControl::HasResetPoint() {
  const TeamPtr saved = resetPoint_.lock();
  return saved && saved == map_.Teams().Neutrals();
}

void RunControl::ContinueRun() {
  if (!InProgress() || !IsPaused()) return;
  SetPausedState(false);
  WriteLn(log_line::Continued());
  map_.RunInfo().paused = false;
  map_.Events().Continue();
  if (!InProgress() || IsPaused()) return;
  if (RunMode() == kRunModeRealTime) ReleaseStepActions(map_.Sequences(), *this);
  if (InProgress() && !IsPaused()) SetTimers(true);
}

void RunControl::Pause(const std::string& reason) {
  if (!InProgress()) return;
  SetPausedState(true);
  // "Paused: why", or just "Paused" for a pause without a reason.
  map_.ShowStatus(kPanelMain, reason.empty() ? LoadString(kIdStatusPaused)
                                             : LoadString(kIdStatusPaused) + ": " + reason);
  SetTimers(false);
  map_.RunInfo().paused = true;
  WriteLn(log_line::Paused(reason));
  map_.Events().Pause();
}

void RunControl::Abort() {
  if (!InProgress()) return;
  SetCursor(plat::CursorShape::Wait);
  RunFields& run = map_.RunInfo();
  run.running = false;
  run.paused = false;
  map_.ClearCancel();
  ending_ = true;
  SetTimers(false);
  if (vkn::Alerts* alerts = map_.GetAlerts()) alerts->Bubble().Close();
  if (timQueryEnd_) {
    timQueryEnd_->SetInterval(kQueryEndInterval);
    timQueryEnd_->SetEnabled(true);
  }
  while (targets_) {
    // Should nothing be able to fire the end any more, the run ends here rather than never.
    if (!timQueryEnd_ || !timQueryEnd_->Enabled()) {
      EndRun();
      break;
    }
    timers_->ProcessPendingMessages();
  }
}

void RunControl::QueryEndTick() {
  timQueryEnd_->SetEnabled(false);
  EndRun();
}

void RunControl::EndRun() {
  if (!targets_) return;  // ended already
  SetCursor(plat::CursorShape::Wait);
  RunFields& run = map_.RunInfo();
  run.running = false;
  run.paused = false;
  SetRunningState(false);
  map_.ClearCancel();
  SetTimers(false);
  WriteLn(log_line::RunEnded());
  map_.Events().Abort();
  behaviour_.ReleaseRecords();
  targets_->List().Clear();
  targets_.reset();
  map_.Sequences().ClearCurrentSeq();
  ending_ = false;
  if (keepUnits_) {
    map_.ViewHost().ResetAllEnabled(true);
  } else {
    ResetAll();
  }
  SetCursor(plat::CursorShape::Arrow);
}

void RunControl::ResetAll() {
  if (InProgress()) {
    const int before = resets_;
    Abort();
    if (resets_ != before) return;  // the end of the run has reset the map already
  }
  if (!map_.HasMap()) return;
  ++resets_;
  MapViewHost& view = map_.ViewHost();
  view.ShowMapView(false);
  MapState& state = map_.State();
  if (state.Occupancy) {
    const std::size_t cells = 3 * static_cast<std::size_t>(state.MapWidth) * state.MapHeight;
    std::fill(state.Occupancy, state.Occupancy + cells, nullptr);
    NoteOccupancyChanged();
  }
  map_.ActiveUnits().Clear();
  map_.Teams().ClearUnitLists();
  if (HasResetPoint()) {
    std::vector<std::int32_t>& data = map_.MapData();
    const std::vector<std::int32_t>& saved = map_.SavedMapData();
    std::copy_n(saved.begin(), std::min(saved.size(), data.size()), data.begin());
    map_.Weapons().RestoreAll();
  }
  RestoreUnits();
  map_.Refresh(false, false);
  view.RefreshGrid();
  view.ShowMapView(true);
  view.ResetAllEnabled(false);
  WriteLn(log_line::MapReset());
}

// The units re-enter the map one by one; the map is painted once afterwards.
void RunControl::RestoreUnits() {
  const bool bulk = map_.BulkPlacement();
  map_.SetBulkPlacement(true);
  try {
    map_.Units().RestoreAll();
  } catch (...) {
    map_.SetBulkPlacement(bulk);
    throw;
  }
  map_.SetBulkPlacement(bulk);
}

void RunControl::SetRunningState(bool running) {
  map_.RunInfo().running = running;
  MapViewHost& view = map_.ViewHost();
  view.RunStateChanged(running, IsPaused());
  if (vkn::Alerts* alerts = map_.GetAlerts()) alerts->Blinker().Stop();
  map_.ShowStatus(kPanelMain, LoadString(running ? kIdStatusRunning : kIdStatusStopped));
  map_.SetRunStateWord(running ? kIdRunStateRunning : kIdRunStateStopped);
  view.RefreshToolbox();
}

void RunControl::SetPausedState(bool paused) {
  map_.RunInfo().paused = paused;
  if (!paused) {
    if (vkn::Alerts* alerts = map_.GetAlerts()) alerts->Blinker().Stop();
  }
  map_.ViewHost().RunStateChanged(InProgress(), paused);
  map_.ShowStatus(kPanelMain, LoadString(paused ? kIdStatusPaused : kIdStatusRunning));
  map_.SetRunStateWord(paused ? kIdRunStatePaused : kIdRunStateRunning);
  // Units caught between cells show as at rest, with their bars and marks, while the run holds.
  if (paused) map_.PaintView();
}

void RunControl::SetCursor(plat::CursorShape shape) {
  if (plat::CursorService* cursor = map_.Platform().cursor) cursor->SetCursor(shape);
}

// --- Ticks -------------------------------------------------------------------------------------

void RunControl::CountIdleTime(int suffixId) {
  RunFields& run = map_.RunInfo();
  run.idleTime = WrappingAdd(run.idleTime, map_.TimeStep());
  if (sleepLimit_ > 0 && run.idleTime > sleepLimit_) {
    run.idleTime = 0;
    Alert(LoadString(kIdIdlePrefix) + " " + std::to_string(sleepLimit_ / 1000) + " " +
          LoadString(suffixId));
  }
}

void RunControl::TimeTick() {
  if (!InProgress()) return;
  if (RunMode() == kRunModeRealTime) {
    MapState& state = map_.State();
    state.MapTime = WrappingAdd(state.MapTime, map_.TimeStep());
    CountIdleTime(kIdIdleRealTimeSuffix);
  }
  if (InProgress()) behaviour_.StepMissiles();
}

void RunControl::UnitsTick() {
  if (!InProgress()) return;
  switch (RunMode()) {
    case kRunModeRealTime:
      if (StepByStep() || IsPaused()) {
        CollectStepActions(map_.Sequences(), *this);
      } else {
        RealTimeDecisions();
      }
      break;
    case kRunModeSequence:
      SequenceTick();
      break;
    case kRunModeScripted:
      ScriptedTurnTick();
      break;
    default:
      break;
  }
}

namespace {

// A hint for the parts of a unit that its decision reads: the object's start (and the reference
// counts just before it, where a unit made with its counts keeps them), its engine record and
// its team, weapon and target.
void PrefetchDecision(const Unit& unit) {
  const char* start = reinterpret_cast<const char*>(&unit);
  const char* state = reinterpret_cast<const char*>(&unit.GetState());
  __builtin_prefetch(start - 16);
  __builtin_prefetch(start);
  __builtin_prefetch(state);
  __builtin_prefetch(state + 64);
  __builtin_prefetch(state + 128);
  __builtin_prefetch(&unit.GetTeam());
  __builtin_prefetch(&unit.Target());
}

// The units of a large crowd lie far apart in memory, and the copy writes their reference counts
// one after another, each waiting for its line: the units some entries on are asked for ahead,
// far enough for a line from main memory to arrive while the copy takes the entries between.
void CopyActive(const UnitList& active, std::vector<UnitPtr>& units) {
  units.reserve(static_cast<std::size_t>(active.Count()));
  const auto end = active.end();
  constexpr std::ptrdiff_t kAhead = 24;
  for (auto it = active.begin(); it != end; ++it) {
    if (end - it > kAhead && (it + kAhead)->item) {
      __builtin_prefetch(reinterpret_cast<const char*>((it + kAhead)->item.get()) - 16, 1);
    }
    units.push_back(it->item);
  }
}

}  // namespace

void RunControl::RealTimeDecisions() {
  // Decisions raise events that may eliminate units or end the run: walk a copy. The units two
  // places on are asked for while one decides.
  std::vector<UnitPtr> units;
  CopyActive(map_.ActiveUnits(), units);
  constexpr std::size_t kAhead = 2;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!InProgress()) return;
    if (i + kAhead < units.size() && units[i + kAhead]) PrefetchDecision(*units[i + kAhead]);
    behaviour_.DecideUnit(*units[i]);
  }
}

// A tick that paused the run (a break, an alert raised by the host) leaves the timer off: the
// run's continuation switches it on again.
void RunControl::SequenceTick() {
  timUnits_->SetEnabled(false);
  SequenceModel& sequences = map_.Sequences();
  if (!SequenceStep(sequences, *this)) Alert(LoadString(kIdRunError));
  if (sequences.BreakHere() || StepByStep()) {
    ShowSequencePane();
    Alert(LoadString(kIdSequenceBreak));
  } else if (InProgress() && !IsPaused()) {
    timUnits_->SetEnabled(true);
  }
}

void RunControl::ScriptedTurnTick() {
  timUnits_->SetEnabled(false);
  const std::uint64_t serial = serial_;
  BeginTurn();
  if (InProgress() && serial == serial_) map_.Events().Sequence(map_.RunInfo().turnCount);
  timUnits_->SetEnabled(InProgress() && !IsPaused());
}

void RunControl::GaugeTimerTick(int index) {
  if (!InProgress() || RunMode() != kRunModeRealTime) return;
  GaugeTick(*this, index);
}

void RunControl::BeginTurn() {
  vkn::NewTurn(*this);
}

// --- Waiting, sequences, log -------------------------------------------------------------------

void RunControl::Pump() {
  if (timers_) timers_->ProcessPendingMessages();
}

void RunControl::UnitAttackAction(const std::string& indexName) {
  vkn::UnitAttackAction(*this, Variant(indexName));
}

void RunControl::TeamAttackAction(const std::string& indexName) {
  vkn::TeamAttackAction(*this, Variant(indexName));
}

void RunControl::Alert(const std::string& message) {
  map_.Alert(message);
}

void RunControl::WriteLn(const std::string& line) {
  map_.WriteLn(line);
}

void RunControl::ShowSequencePane() {
  map_.ViewHost().ShowSequencePane();
}

Units& RunControl::UnitCollection() {
  return map_.Units();
}

UnitList& RunControl::ActiveUnits() {
  return map_.ActiveUnits();
}

}  // namespace vkn
