// The host of a batch run: the standalone host's handlers (first candidate as target, an impact
// costs gauge 0 the weapon's attribute 0), a scripted turn answered by an attack of every active
// unit in list order, every battle-log line printed as it is written, and the reason of the
// pause that stops the run; gauge changes and shots go to a trace when one is set.
#pragma once

#include <ostream>
#include <string>

#include "control/standard_host.h"
#include "simulation/battle_log.h"
#include "tools/vkncli_trace.h"

namespace vkn::cli {

class RunHost : public StandardHost, public BattleLogListener {
 public:
  // Made before the control and kept until it is gone: the control holds it as its listener.
  explicit RunHost(std::ostream& out) : out_(out) {}
  RunHost(const RunHost&) = delete;
  RunHost& operator=(const RunHost&) = delete;

  // Binds the handlers to the control and starts printing its log.
  void Attach(VKNMap& map);
  // Writes gauge changes and shots to trace from now on (not owned; it must outlive the run).
  void TraceTo(Trace& trace) { trace_ = &trace; }

  // MapEvents
  void Sequence(int turnCount) override;
  void Pause() override;
  void UnitGaugeChange(Unit& unit, int gIndex) override;
  void Fire(Unit& sender) override;

  // BattleLogListener
  void LineAppended(int index) override;

  bool PauseSeen() const { return pauseSeen_; }
  // The reason of the last pause (the alert message or the argument of Pause).
  const std::string& PauseReason() const { return pauseReason_; }

 private:
  std::ostream& out_;
  VKNMap* map_ = nullptr;
  Trace* trace_ = nullptr;
  std::string lastLine_;
  bool pauseSeen_ = false;
  std::string pauseReason_;
};

}  // namespace vkn::cli
