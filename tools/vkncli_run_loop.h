// Plays a run that has been started on the virtual clock, as fast as the machine allows, until
// its limit or until it pauses (any alert during a run pauses it).
#pragma once

#include <cstdint>

#include "platform/virtual_clock.h"

namespace vkn {
class VKNMap;
}

namespace vkn::cli {

enum class RunEnd {
  kLimit,    // the ticks or turns asked for have been played
  kPaused,   // a pause or an alert stopped it
  kStopped,  // the run ended by itself (a host aborted it)
  kStalled   // no timer is left to drive it
};

// Real time: ticks ticks of the map-time timer.
RunEnd PlayTicks(VKNMap& map, plat::VirtualClockTimerService& clock, std::int64_t ticks);
// Turn modes: until turn number turns has been played to its end.
RunEnd PlayTurns(VKNMap& map, plat::VirtualClockTimerService& clock, std::int64_t turns);

}  // namespace vkn::cli
