/*
 * Wraps one engine gauge record: most changes go through the engine's function table, and Notify
 * turns the result codes of the event path into calls on the map and the owning unit. Writes of
 * the value, whether direct, by rate, by amount or by Define, meet in SetValueNotify. The silent
 * and real-time variants hand their result to the caller instead. Without a map and unit from
 * Attach the record still changes, but nobody is told.
 */
#include "model/gauge.h"

#include <cmath>
#include <limits>

#include "base/errors.h"
#include "model/data_block.h"
#include "model/map_context.h"
#include "model/unit.h"

namespace vkn {
namespace {

// The stored form of a set flag in Vital and Active; the getters accept any non-zero value.
constexpr std::int32_t kTrue = -1;

// Takes a sum already formed in 64 bits, where two 32-bit operands cannot overflow: 2147483600 +
// 100 comes back as 2147483647.
std::int32_t Saturate(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// A new gauge: full at 100, vital, without automatic increase (so not active). Copied whole,
// which costs less than writing its fields one by one.
constexpr GaugeState NewGaugeState() {
  // Fields not set below stay zero, among them Interval and Increment, which keeps the gauge
  // inactive.
  GaugeState state{};
  state.Max = 100;
  state.Value = 100;
  state.Vital = kTrue;
  state.IncrUpperLimit = std::numeric_limits<std::int32_t>::max();
  return state;
}
constexpr GaugeState kNewGaugeState = NewGaugeState();

}  // namespace

Gauge::Gauge(const EngineApi& engine) : engine_(&engine), state_(kNewGaugeState) {}

// The engine's code is handled here, so a new maximum can cause a redraw or the loss of an
// individual. The setters for interval, increment and limits notify nothing.
void Gauge::SetMax(std::int32_t max) {
  Notify(engine_->GAUSetMax(&state_, max));
}

void Gauge::SetVital(bool vital) {
  state_.Vital = vital ? kTrue : 0;
  if (vital && state_.Value == 0 && map_ && unit_) {
    // Held for the reason given in Notify: the loss may drop the last references to the gauge and
    // its unit while this call still runs.
    auto self = weak_from_this().lock();
    auto owner = unit_->weak_from_this().lock();
    unit_->LoseIndividual(index_);
  }
}

void Gauge::SetInterval(std::int32_t interval) {
  engine_->GAUSetInterval(&state_, interval);
}
void Gauge::SetIncrement(std::int32_t increment) {
  engine_->GAUSetIncrement(&state_, increment);
}
void Gauge::SetIncrLowerLimit(std::int32_t limit) {
  engine_->GAUSetIncrLowerLimit(&state_, limit);
}
void Gauge::SetIncrUpperLimit(std::int32_t limit) {
  engine_->GAUSetIncrUpperLimit(&state_, limit);
}

float Gauge::Rate() const {
  double max = state_.Max == 0 ? 1.0 : static_cast<double>(state_.Max);
  return static_cast<float>(static_cast<double>(state_.Value) / max);
}

void Gauge::SetRate(float rate) {
  // Rounds down, also below zero: a rate of 0.5 with a Max of 75 gives 37.5 and sets 37.
  double product = std::floor(static_cast<double>(rate) * static_cast<double>(state_.Max));
  // NaN fails both comparisons and so raises as well; the check must precede the cast, which is
  // undefined for a value out of range.
  if (!(product >= -2147483648.0 && product <= 2147483647.0)) {
    throw VknError(kErrOverflow, "Overflow");
  }
  SetValueNotify(static_cast<std::int32_t>(product));
}

std::string Gauge::GetString() const {
  return std::to_string(state_.Value) + "/" + std::to_string(state_.Max);
}

void Gauge::Increase(std::int32_t amount) {
  SetValueNotify(Saturate(static_cast<std::int64_t>(state_.Value) + amount));
}

void Gauge::Decrease(std::int32_t amount) {
  // Widened before the subtraction, so even an amount of -2147483648, which has no 32-bit
  // negation, is handled.
  SetValueNotify(Saturate(static_cast<std::int64_t>(state_.Value) - amount));
}

// Without a value the gauge starts full, so a max of 50 alone gives 50/50. The timers and the
// saved copy are left alone.
void Gauge::Define(std::int32_t max, std::optional<std::int32_t> value, bool vital,
                   std::int32_t interval, std::int32_t increment,
                   std::optional<std::int32_t> incrLowerLimit,
                   std::optional<std::int32_t> incrUpperLimit) {
  state_.Max = max;
  state_.Value = value.value_or(max);
  state_.Vital = vital ? kTrue : 0;
  state_.IncrLowerLimit = incrLowerLimit.value_or(0);
  state_.IncrUpperLimit = incrUpperLimit.value_or(std::numeric_limits<std::int32_t>::max());
  state_.Increment = increment;
  state_.Interval = interval;
  // The value is written once more through the engine, after the other fields are in place, so
  // that the engine works on the complete new record and its code reaches Notify.
  SetValueNotify(state_.Value);
}

void Gauge::SaveState() {
  if (saved_) {
    *saved_ = state_;
  } else {
    saved_ = std::make_unique<GaugeState>(state_);
  }
}

// A gauge added after a run started has nothing saved and restores to its defaults.
void Gauge::RestoreState() {
  // Copies the record without notifying; the saved copy stays for further restores.
  state_ = saved_ ? *saved_ : kNewGaugeState;
  RecomputeActive();
}

// Touches only the two timer fields; the value and the Active flag stay as they are.
void Gauge::ResetTimers() {
  state_.NextTimer = 0;
  state_.LastTimer = std::numeric_limits<std::int32_t>::min();
}

void Gauge::SetValueNotify(std::int32_t value) {
  Notify(engine_->GAUSetValue(&state_, value));
}

bool Gauge::IncreaseSilently(std::int32_t amount) {
  return engine_->GAUIncreaseNoEvent(&state_, amount) != 0;
}

std::int32_t Gauge::RealTimeIncrease(std::int32_t now) {
  return engine_->GAURTIncrease(&state_, now);
}

bool Gauge::RealTimeIncreaseSilently(std::int32_t now) {
  return engine_->GAURTIncreaseNoEvent(&state_, now) != 0;
}

void Gauge::NewTurn(std::int32_t now, bool silent) {
  // The silent flag goes to the engine as 1 or 0, and the returned code is handled in either case.
  Notify(engine_->GAUNewTurn(&state_, now, silent ? 1 : 0));
}

void Gauge::RecomputeActive() {
  const GaugeState& g = state_;
  // Both limits are exclusive: with limits 0 and 100, a positive interval and a non-zero
  // increment, values 1 to 99 are active while 0 and 100 are not.
  bool active = g.Interval > 0 && g.Increment != 0 && g.IncrLowerLimit < g.Value &&
                g.Value < g.IncrUpperLimit;
  state_.Active = active ? kTrue : 0;
}

void Gauge::Notify(std::int32_t code) {
  if (!map_ || !unit_) return;
  // A host answering the change may remove the unit, which detaches this gauge and may drop the
  // last references to both: keep them alive until the code is handled.
  auto self = weak_from_this().lock();
  auto owner = unit_->weak_from_this().lock();
  if (code & 1) map_->GaugeChanged(*unit_, index_);
  // Map and unit are tested again because GaugeChanged may have detached the gauge. A code of 3
  // does both steps, unless the first one removed the unit.
  if ((code & 2) && map_ && unit_) unit_->LoseIndividual(index_);
}

}  // namespace vkn
