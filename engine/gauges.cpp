// Gauge arithmetic: clamping, the Active rule and the automatic increment timer of one gauge.
#include "engine/math_internal.h"
#include "engine/vkneng.h"

using vkneng_detail::WrapAdd;

namespace {

// The codes combine as bits: 1 for a redraw, 2 for an emptied vital gauge, 3 for both.
constexpr int32_t kRedraw = 1;
constexpr int32_t kRedrawEmptied = 3;
constexpr int32_t kEmptiedSilently = 2;

// Active is a stored result, so whatever changes one of its five inputs must call this afterwards.
// Both limits are exclusive: with limits 0 and 100, a value of 0 or 100 switches the timer off.
void UpdateActive(GaugeState* g) {
  const bool on = g->Interval > 0 && g->Increment != 0 && g->IncrLowerLimit < g->Value &&
                  g->Value < g->IncrUpperLimit;
  g->Active = on ? 1 : 0;
}

// The maximum is applied before the floor, so a negative maximum ends at 0.
int32_t ClampMaxThenZero(int32_t v, int32_t max) {
  if (v > max) v = max;
  if (v < 0) v = 0;
  return v;
}

// Tests the state, not the change: a vital gauge already at 0 is reported again by a further
// silent decrease.
bool EmptiedVital(const GaugeState* g) {
  return g->Value == 0 && g->Vital != 0;
}

// True when the timer has fallen due; then it is advanced.
bool TakeDueIncrease(GaugeState* g, int32_t now) {
  if (g->Active == 0 || now < g->NextTimer) return false;
  g->LastTimer = now;
  // Counts from now, not from the missed due time: due at 100 with Interval 50 but called at 130,
  // the next is 180, and lost time is not made up.
  g->NextTimer = WrapAdd(now, g->Interval);
  return true;
}

int32_t AddSilently(GaugeState* g, int32_t amount) {
  g->PrevValue = g->Value;
  g->Value = ClampMaxThenZero(WrapAdd(g->Value, amount), g->Max);
  UpdateActive(g);
  return EmptiedVital(g) ? 1 : 0;
}

}  // namespace

VKNENG_API int32_t GAUSetVital(GaugeState* g, int32_t vital) {
  if (g == nullptr) return 0;
  // Vital is no input of the Active rule, so no update follows.
  g->Vital = vital;
  return 0;
}

VKNENG_API int32_t GAUSetValue(GaugeState* g, int32_t value) {
  if (g == nullptr) return 0;
  g->PrevValue = g->Value;
  int32_t result = kRedraw;
  // The maximum test comes first: a value at or above a maximum of 0 or less is not "emptied".
  if (value >= g->Max) {
    g->Value = g->Max;
  } else if (value > 0) {
    g->Value = value;
  } else {
    g->Value = 0;
    if (g->Vital != 0) result = kRedrawEmptied;
  }
  UpdateActive(g);
  return result;
}

VKNENG_API int32_t GAUSetMax(GaugeState* g, int32_t max) {
  if (g == nullptr) return 0;
  g->Max = max;
  // Storing the value again applies the new maximum: lowering Max to 40 at Value 70 gives Value 40
  // and PrevValue 70.
  return GAUSetValue(g, g->Value);
}

VKNENG_API int32_t GAUSetInterval(GaugeState* g, int32_t interval) {
  if (g == nullptr) return 0;
  // NextTimer stays as it was, so a new interval counts only from the next due increase.
  g->Interval = interval;
  UpdateActive(g);
  return 0;
}

VKNENG_API int32_t GAUSetIncrement(GaugeState* g, int32_t increment) {
  if (g == nullptr) return 0;
  g->Increment = increment;
  UpdateActive(g);
  return 0;
}

VKNENG_API int32_t GAUSetIncrLowerLimit(GaugeState* g, int32_t limit) {
  if (g == nullptr) return 0;
  g->IncrLowerLimit = limit;
  UpdateActive(g);
  return 0;
}

VKNENG_API int32_t GAUSetIncrUpperLimit(GaugeState* g, int32_t limit) {
  if (g == nullptr) return 0;
  g->IncrUpperLimit = limit;
  UpdateActive(g);
  return 0;
}

VKNENG_API int32_t GAURTIncrease(GaugeState* g, int32_t now) {
  if (g == nullptr || !TakeDueIncrease(g, now)) return 0;
  // GAUSetValue re-evaluates Active, so a step from 95 to an upper limit of 100 ends the
  // increments.
  return GAUSetValue(g, WrapAdd(g->Value, g->Increment));
}

VKNENG_API int32_t GAURTIncreaseNoEvent(GaugeState* g, int32_t now) {
  if (g == nullptr || !TakeDueIncrease(g, now)) return 0;
  return AddSilently(g, g->Increment);
}

VKNENG_API int32_t GAUIncreaseNoEvent(GaugeState* g, int32_t amount) {
  if (g == nullptr) return 0;
  return AddSilently(g, amount);
}

VKNENG_API int32_t GAUNewTurn(GaugeState* g, int32_t now, int32_t silent) {
  if (g == nullptr || !TakeDueIncrease(g, now)) return 0;
  if (silent == 0) return GAUSetValue(g, WrapAdd(g->Value, g->Increment));
  AddSilently(g, g->Increment);
  // AddSilently's 1 would read as a redraw here, so the emptied state is tested again and returned
  // as 2.
  return EmptiedVital(g) ? kEmptiedSilently : 0;
}
