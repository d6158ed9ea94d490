// A batch of runs of one map: run k plays the map anew with seed first + k for the control's own
// generator and for the host's draws, so that a batch repeats exactly, whatever the number of
// processes it is spread over (fork, one pipe per process back to the caller).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/batch_host.h"
#include "control/map_setting.h"

namespace plat {
class LibraryLoader;
}

namespace vkn {

class VKNMap;

struct BatchSettings {
  std::string mapPath;
  std::string configPath;  // empty: the standard configuration
  bool acceptImport = false;
  // In the map's run mode: ticks of real time (default 1000) or turns (default 10).
  std::optional<std::int64_t> ticks;
  std::optional<std::int64_t> turns;
  // Weapon attributes by name; both empty: the standard rule.
  std::string hitChanceAttribute;
  std::string damageAttribute;
  // Set on the map, in this order, once it is read.
  std::vector<MapSetting> mapSettings;
  // Where the engine and language libraries are found; none: beside the program.
  plat::LibraryLoader* libraries = nullptr;
};

struct TeamOutcome {
  std::string name;
  int units = 0;           // enabled units left
  std::int64_t vital = 0;  // summed values of their vital gauges
};

struct RunOutcome {
  std::uint32_t seed = 0;
  std::int32_t mapTime = 0;
  std::int32_t turns = 0;
  std::int64_t shots = 0;
  std::int64_t hits = 0;
  std::vector<TeamOutcome> teams;  // in collection order
  std::string winner;              // the one team with units left, else empty
  std::string error;               // why the run could not be played; empty when it was
};

// What is left of every team of the map, in collection order.
std::vector<TeamOutcome> TeamOutcomes(VKNMap& map);
// The one team with units left; empty when none or several are.
std::string Winner(const std::vector<TeamOutcome>& teams);

// Checks that the map can be batched as set (it opens, runs, the limit fits its run mode, the
// attributes exist); the reason when not.
std::optional<std::string> CheckBatch(const BatchSettings& settings);

// One run with seed.
RunOutcome PlayBatchRun(const BatchSettings& settings, std::uint32_t seed);

// runs runs from seed first on jobs processes (1: in this one), in seed order. progress, when
// given, hears the number of runs done after each. An error of any run is in its outcome.
std::vector<RunOutcome> PlayBatch(const BatchSettings& settings, std::uint32_t first, int runs,
                                  int jobs, const std::function<void(int)>& progress = {});

}  // namespace vkn
