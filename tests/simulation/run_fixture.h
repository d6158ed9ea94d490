// The fixture of the run tests: a map control in user mode on the virtual clock with a
// configuration of two vital gauges (HP, MP) and two weapon attributes, every run mode allowed,
// and helpers that build armed units and play ticks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/strings.h"
#include "control/vknmap.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "simulation/run_control.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {

inline std::string RunConfiguration(bool autoChooseTarget, int allowedModes = 7) {
  return std::string("<VornakConfig Name=\"Runs\" AllowedRunModes=\"") +
         std::to_string(allowedModes) + "\" AutoChooseTarget=\"" +
         (autoChooseTarget ? "True" : "False") +
         "\">"
         "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" />"
         "<UnitGauge Name=\"MP\" Tip=\"\" Color=\"16744576\" />"
         "<WeaponAttr Name=\"Damage\" Tip=\"\" />"
         "<WeaponAttr Name=\"Kind\" Tip=\"\" />"
         "<MapAttr Name=\"Var\" Tip=\"\" />"
         "</VornakConfig>";
}

struct RunOptions {
  int runMode = 1;
  bool autoChooseTarget = true;
  int timeStep = 100;
};

class RunTest : public MapControlTest {
 protected:
  // A control with a 32 x 32 map in the given run mode.
  VKNMap& Begin(const RunOptions& options = {}) {
    ControlOptions control;
    control.configuration = RunConfiguration(options.autoChooseTarget);
    control_ = &Start(control);
    VKNMap& map = *control_->map;
    map.SetRunMode(options.runMode);
    map.SetTimeStep(options.timeStep);
    return map;
  }
  VKNMap& map() { return *control_->map; }
  RecordingEvents& events() { return control_->events; }
  RecordingViewHost& view() { return control_->view; }
  plat::VirtualClockTimerService& clock() { return services_.timers; }

  // A weapon of range maxRange that hits at once (no sprite) unless withSprite.
  WeaponPtr AddWeapon(const std::string& name, int maxRange, bool withSprite = false,
                      int targets = 7) {
    WeaponPtr weapon = map().Weapons().Add(name, maxRange);
    if (!withSprite) weapon->SetSprite(nullptr);
    weapon->SetTargets(targets);
    weapon->SetInterval(0);
    return weapon;
  }
  UnitPtr AddUnit(const std::string& name, int x, int y, const TeamPtr& team = nullptr,
                  const WeaponPtr& weapon = nullptr, int unitType = 2, int w = 1, int h = 1) {
    UnitPtr unit = map().Units().Add(x, y, w, h, unitType, name);
    if (team) unit->SetTeam(team);
    if (weapon) unit->SetWeapon(weapon);
    return unit;
  }

  // Virtual time in steps of the default timer interval.
  void Ticks(int n) { clock().AdvanceBy(static_cast<std::int64_t>(n) * 100); }

  std::vector<std::string> Lines() { return map().Log().Lines(); }
  int LinesEqual(const std::string& line) {
    int n = 0;
    for (const std::string& l : Lines()) n += l == line ? 1 : 0;
    return n;
  }
  int EventsStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& e : events().log) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  ControlUnderTest* control_ = nullptr;
};

}  // namespace vkn::test
