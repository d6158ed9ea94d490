// An event listener that writes every event it receives into a log, in order ("ConfigChanged",
// "UnitEliminated Unit1", ...), and runs an optional handler so that a test can act as a host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"
#include "simulation/map_events.h"

namespace vkn::test {

class RecordingEvents : public MapEvents {
 public:
  void UnitGaugeChange(Unit& unit, int gIndex) override {
    Record("UnitGaugeChange " + unit.Name() + " " + std::to_string(gIndex));
  }
  void UnitEliminated(Unit& unit) override { Record("UnitEliminated " + unit.Name()); }
  void NewTurn(int turnCount) override { Record("NewTurn " + std::to_string(turnCount)); }
  void Sequence(int turnCount) override { Record("Sequence " + std::to_string(turnCount)); }
  void SelectTarget(Unit& unit, Team&) override { Record("SelectTarget " + unit.Name()); }
  void SelectAttacker(Team& team, int) override { Record("SelectAttacker " + team.Name()); }
  void Fire(Unit& sender) override { Record("Fire " + sender.Name()); }
  void Impact(int range, Unit& sender, Unit& target, Weapon&) override {
    Record("Impact " + std::to_string(range) + " " + sender.Name() + " " + target.Name());
  }
  void Run() override { Record("Run"); }
  void Pause() override { Record("Pause"); }
  void Continue() override { Record("Continue"); }
  void Abort() override { Record("Abort"); }
  void NewMap() override { Record("NewMap"); }
  void ConfigChanged() override { Record("ConfigChanged"); }
  void ConfigEdit() override { Record("ConfigEdit"); }

  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : log) n += e == entry ? 1 : 0;
    return n;
  }

  std::vector<std::string> log;
  // Called after an event is logged, with its log entry.
  std::function<void(const std::string&)> onEvent;

 private:
  void Record(std::string entry) {
    log.push_back(entry);
    if (onEvent) onEvent(entry);
  }
};

}  // namespace vkn::test
