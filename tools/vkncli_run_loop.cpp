#include "tools/vkncli_run_loop.h"

#include <optional>

#include "control/vknmap.h"

namespace vkn::cli {
namespace {

std::optional<RunEnd> Interrupted(VKNMap& map) {
  if (!map.Running()) return RunEnd::kStopped;
  if (map.Paused()) return RunEnd::kPaused;
  return std::nullopt;
}

// Between two ticks of the unit timer a turn is over in mode 4; in mode 2 only once the current
// sequence has been played to its end (or to a NextTurn action).
bool TurnOver(VKNMap& map) {
  return map.RunMode() != kRunModeSequence || map.Sequences().EndOfTurn();
}

}  // namespace

// The map-time timer was switched on when the run started, so its k-th tick falls due k
// intervals later; ticks of other timers due at the same moment fire with it.
RunEnd PlayTicks(VKNMap& map, plat::VirtualClockTimerService& clock, std::int64_t ticks) {
  const std::int64_t interval = map.TimerInterval();
  const std::int64_t start = clock.Now();
  if (interval <= 0) return Interrupted(map).value_or(RunEnd::kStalled);
  for (std::int64_t k = 1; k <= ticks; ++k) {
    if (const auto end = Interrupted(map)) return *end;
    clock.AdvanceTo(start + k * interval);
  }
  return Interrupted(map).value_or(RunEnd::kLimit);
}

RunEnd PlayTurns(VKNMap& map, plat::VirtualClockTimerService& clock, std::int64_t turns) {
  while (true) {
    if (const auto end = Interrupted(map)) return *end;
    if (map.TurnCount() >= turns && TurnOver(map)) return RunEnd::kLimit;
    if (!clock.FireNext()) return RunEnd::kStalled;
  }
}

}  // namespace vkn::cli
