// The automatic changes of unit gauges during a run: by the gauge timers in real time, once per
// turn in the turn modes, and how a change is reported.
#pragma once

#include <cstdint>

namespace vkn {

class RunControl;
class Unit;

// String id of the new-turn line.
inline constexpr int kIdNewTurn = 162;

// Result bits of an engine gauge change.
enum GaugeChangeBits : std::int32_t { kGaugeValueSet = 1, kGaugeExhausted = 2 };

// One tick of gauge timer index (real time only): the timed increase of gauge index of every
// active unit, reported when GaugeTimerEvents is on, silent otherwise.
void GaugeTick(RunControl& run, int index);

// Acts on the result bits of a gauge change of unit: bit 1 logs (during a run), redraws the bar
// and raises UnitGaugeChange; bit 2 costs the unit an individual.
void ReportGaugeChange(Unit& unit, int index, std::int32_t flags);

// Begins a turn: counter and map time, the log line, the per-turn increase of every gauge of
// every active unit, the next turn of the sequence, the idle alarm, a break, the NewTurn event.
void NewTurn(RunControl& run);

}  // namespace vkn
