// Gauge arithmetic of the engine: clamping order, the Active rule, timers and result codes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "engine/vkneng.h"

namespace {

// The braces zero the remaining fields, so Interval, Increment and both limits are 0 and the gauge
// starts inactive.
GaugeState Gauge(int32_t value, int32_t max, int32_t vital = 0) {
  GaugeState g{};
  g.Value = value;
  g.Max = max;
  g.Vital = vital;
  return g;
}

// An active gauge: Interval 1000, Increment `increment`, limits wide open, next increase at 5000.
GaugeState Ticking(int32_t value, int32_t max, int32_t increment, int32_t vital = 0) {
  GaugeState g = Gauge(value, max, vital);
  g.Interval = 1000;
  g.Increment = increment;
  g.IncrLowerLimit = INT32_MIN;
  g.IncrUpperLimit = INT32_MAX;
  g.LastTimer = 4000;
  g.NextTimer = 5000;
  // Set by hand because no setter runs here. It must agree with the Active rule, or the first call
  // that recomputes it would change the test's starting point.
  g.Active = 1;
  return g;
}

// Here max comes before value, the reverse of the order Gauge() takes. In wantResult, 1 is the
// plain answer and 3 means a vital gauge ended up empty.
struct SetValueCase {
  const char* name;
  int32_t max, value, vital, newValue;
  int32_t wantValue, wantResult;
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const SetValueCase& c, std::ostream* os) {
  *os << c.name;
}

class GaugeSetValue : public testing::TestWithParam<SetValueCase> {};

TEST_P(GaugeSetValue, ClampsAndReports) {
  const SetValueCase& c = GetParam();
  GaugeState g = Gauge(c.value, c.max, c.vital);
  EXPECT_EQ(GAUSetValue(&g, c.newValue), c.wantResult);
  EXPECT_EQ(g.Value, c.wantValue);
  // PrevValue takes the value held before the call, not the requested one, even when the request
  // is clamped.
  EXPECT_EQ(g.PrevValue, c.value);
  EXPECT_EQ(g.Max, c.max);
}

// The rows pin the order of the tests: the maximum comes before the empty check. With max 0,
// setting 0 counts as reaching the maximum and gives 1, not 3. With max -10, setting -3 is at or
// above it and stores -10, while -20 is below it, falls through to the empty case and stores 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GaugeSetValue,
    testing::Values(SetValueCase{"AboveMaxClampsToMax", 100, 100, 0, 150, 100, 1},
                    SetValueCase{"AtMax", 100, 50, 1, 100, 100, 1},
                    SetValueCase{"InsideRange", 100, 50, 1, 1, 1, 1},
                    SetValueCase{"NegativeEmptiesVital", 100, 50, 1, -5, 0, 3},
                    SetValueCase{"NegativeEmptiesNonVital", 100, 50, 0, -5, 0, 1},
                    SetValueCase{"ZeroEmptiesVital", 100, 50, 1, 0, 0, 3},
                    SetValueCase{"ZeroMaxTestedFirst", 0, 0, 1, 0, 0, 1},
                    SetValueCase{"NegativeMaxKeptWhenAtOrAbove", -10, 5, 1, -3, -10, 1},
                    SetValueCase{"BelowNegativeMaxEmpties", -10, 5, 1, -20, 0, 3},
                    SetValueCase{"MinimumValueEmpties", 100, 5, 1, INT32_MIN, 0, 3},
                    SetValueCase{"MaximumValueClamps", 100, 5, 1, INT32_MAX, 100, 1}),
    [](const testing::TestParamInfo<SetValueCase>& i) { return std::string(i.param.name); });

// Lowering the maximum puts the current value through the clamp: 80 does not fit under 50, so
// Value becomes 50 and PrevValue keeps the 80.
TEST(GaugeSetMax, ClampsTheValueToTheNewMaximum) {
  GaugeState g = Gauge(80, 100);
  EXPECT_EQ(GAUSetMax(&g, 50), 1);
  EXPECT_EQ(g.Max, 50);
  EXPECT_EQ(g.Value, 50);
  EXPECT_EQ(g.PrevValue, 80);
}

// The code depends on the resulting state, not on a change: Value stays 0, yet the vital gauge
// reports 3 once more.
TEST(GaugeSetMax, EmptyVitalGaugeReportsAgain) {
  GaugeState g = Gauge(0, 100, 1);
  EXPECT_EQ(GAUSetMax(&g, 200), 3);
  EXPECT_EQ(g.Value, 0);
}

TEST(GaugeSetMax, RaisingKeepsTheValue) {
  GaugeState g = Gauge(30, 100, 1);
  EXPECT_EQ(GAUSetMax(&g, 500), 1);
  EXPECT_EQ(g.Value, 30);
  // The record starts with PrevValue 0, so 30 shows that it is written even though Value did not
  // move.
  EXPECT_EQ(g.PrevValue, 30);
}

TEST(GaugeSetVital, StoresOnlyTheFlag) {
  GaugeState g = Gauge(0, 100);
  const GaugeState before = g;
  EXPECT_EQ(GAUSetVital(&g, -1), 0);
  EXPECT_EQ(g.Vital, -1);
  // Putting the old flag back lets the byte comparison cover the rest of the record. The flag
  // itself is stored as given, -1 and not 1.
  g.Vital = before.Vital;
  EXPECT_EQ(0, std::memcmp(&g, &before, sizeof g));
}

struct ActiveCase {
  const char* name;
  int32_t interval, increment, lower, upper, value;
  int32_t wantActive;
};
void PrintTo(const ActiveCase& c, std::ostream* os) {
  *os << c.name;
}

class GaugeActiveRule : public testing::TestWithParam<ActiveCase> {};

// The rule is applied by every setter with the values as they are after the change; building the
// gauge through the setters in both orders checks that each one recomputes it.
TEST_P(GaugeActiveRule, FollowsTheFields) {
  const ActiveCase& c = GetParam();
  GaugeState a = Gauge(c.value, INT32_MAX);
  // Starting from the opposite of the wanted state makes the test fail if Active is not recomputed
  // at all.
  a.Active = 1 - c.wantActive;
  GAUSetInterval(&a, c.interval);
  GAUSetIncrement(&a, c.increment);
  GAUSetIncrLowerLimit(&a, c.lower);
  GAUSetIncrUpperLimit(&a, c.upper);
  EXPECT_EQ(a.Active, c.wantActive);

  // The second gauge gets its fields by direct writes, so GAUSetValue alone has to bring Active up
  // to date. The maximum of INT32_MAX keeps the clamp from altering the value.
  GaugeState b = Gauge(0, INT32_MAX);
  b.Interval = c.interval;
  b.Increment = c.increment;
  b.IncrLowerLimit = c.lower;
  b.IncrUpperLimit = c.upper;
  b.Active = 1 - c.wantActive;
  GAUSetValue(&b, c.value);
  EXPECT_EQ(b.Active, c.wantActive);
}

// Active needs Interval above 0, Increment other than 0, and a value strictly between the limits.
// With limits 0 and 50, 49 is on and 50 is off. Both limits apply whatever the sign of the
// increment, and crossed limits such as 50 and 0 leave no value that qualifies.
INSTANTIATE_TEST_SUITE_P(
    Cases, GaugeActiveRule,
    testing::Values(ActiveCase{"ValueAtLowerLimitIsOff", 1000, 5, 0, INT32_MAX, 0, 0},
                    ActiveCase{"ValueAboveLowerLimitIsOn", 1000, 5, 0, INT32_MAX, 1, 1},
                    ActiveCase{"ValueAtUpperLimitIsOff", 1000, 5, 0, 50, 50, 0},
                    ActiveCase{"ValueBelowUpperLimitIsOn", 1000, 5, 0, 50, 49, 1},
                    ActiveCase{"ZeroIntervalIsOff", 0, 5, 0, 50, 10, 0},
                    ActiveCase{"NegativeIntervalIsOff", -1, 5, 0, 50, 10, 0},
                    ActiveCase{"ZeroIncrementIsOff", 1000, 0, 0, 50, 10, 0},
                    ActiveCase{"NegativeIncrementIsOn", 1000, -5, 0, 50, 10, 1},
                    ActiveCase{"CrossedLimitsAreOff", 1000, 5, 50, 0, 10, 0}),
    [](const testing::TestParamInfo<ActiveCase>& i) { return std::string(i.param.name); });

TEST(GaugeSetters, ReturnZeroAndLeaveTheTimers) {
  GaugeState g = Ticking(10, 100, 5);
  EXPECT_EQ(GAUSetInterval(&g, 250), 0);
  EXPECT_EQ(GAUSetIncrement(&g, -3), 0);
  EXPECT_EQ(GAUSetIncrLowerLimit(&g, 2), 0);
  EXPECT_EQ(GAUSetIncrUpperLimit(&g, 90), 0);
  // Changing Interval to 250 does not move the pending due time of 5000; the new length counts
  // only once an increase sets the next timer.
  EXPECT_EQ(g.LastTimer, 4000);
  EXPECT_EQ(g.NextTimer, 5000);
  EXPECT_EQ(g.Value, 10);
  EXPECT_EQ(g.Interval, 250);
  EXPECT_EQ(g.Increment, -3);
  EXPECT_EQ(g.IncrLowerLimit, 2);
  EXPECT_EQ(g.IncrUpperLimit, 90);
  EXPECT_EQ(g.Active, 1);
}

// The three timed increases share their gate: inactive or not yet due reports 0 and changes
// nothing.
enum class Timed { RT, RTNoEvent, TurnEvent, TurnSilent };

// Gives the timed calls one signature so the gate tests can run on each of them. The last argument
// of GAUNewTurn picks the path: 0 reports like GAURTIncrease, -1 is the silent form with its own
// codes.
int32_t RunTimed(Timed kind, GaugeState* g, int32_t now) {
  switch (kind) {
    case Timed::RT:
      return GAURTIncrease(g, now);
    case Timed::RTNoEvent:
      return GAURTIncreaseNoEvent(g, now);
    case Timed::TurnEvent:
      return GAUNewTurn(g, now, 0);
    case Timed::TurnSilent:
      return GAUNewTurn(g, now, -1);
  }
  // Reached only by a value outside the enum; -1 matches none of the result codes expected in
  // these tests.
  return -1;
}

class GaugeTimedGate : public testing::TestWithParam<Timed> {};

TEST_P(GaugeTimedGate, NotDueChangesNothing) {
  GaugeState g = Ticking(10, 100, 5);
  const GaugeState before = g;
  // One unit before NextTimer. The byte comparison also proves that PrevValue and the timers stay
  // untouched when the gate is shut.
  EXPECT_EQ(RunTimed(GetParam(), &g, 4999), 0);
  EXPECT_EQ(0, std::memcmp(&g, &before, sizeof g));
}

TEST_P(GaugeTimedGate, InactiveChangesNothing) {
  GaugeState g = Ticking(10, 100, 5);
  g.Active = 0;
  const GaugeState before = g;
  // 9000 is well past the due time of 5000, so only the cleared Active flag can hold the increase
  // back.
  EXPECT_EQ(RunTimed(GetParam(), &g, 9000), 0);
  EXPECT_EQ(0, std::memcmp(&g, &before, sizeof g));
}

// The due test is inclusive: at 5000 the step runs, LastTimer becomes the current time and
// NextTimer that time plus Interval, 6000.
TEST_P(GaugeTimedGate, DueAtNextTimerExactly) {
  GaugeState g = Ticking(10, 100, 5);
  RunTimed(GetParam(), &g, 5000);
  EXPECT_EQ(g.Value, 15);
  EXPECT_EQ(g.PrevValue, 10);
  EXPECT_EQ(g.LastTimer, 5000);
  EXPECT_EQ(g.NextTimer, 6000);
}

// The next due time is built from the call's time, 7321 + 1000 = 8321, not from the missed due
// time, which would give 6000.
TEST_P(GaugeTimedGate, LateIncreaseCountsFromNow) {
  GaugeState g = Ticking(10, 100, 5);
  RunTimed(GetParam(), &g, 7321);
  EXPECT_EQ(g.LastTimer, 7321);
  EXPECT_EQ(g.NextTimer, 8321);
}

TEST_P(GaugeTimedGate, ResetTimersMakeTheFirstIncreaseDueAtOnce) {
  GaugeState g = Ticking(10, 100, 5);
  g.NextTimer = 0;
  // The gate has to go by NextTimer: the time elapsed since this LastTimer, 0 minus INT32_MIN,
  // does not fit in 32 bits.
  g.LastTimer = INT32_MIN;
  RunTimed(GetParam(), &g, 0);
  EXPECT_EQ(g.Value, 15);
  EXPECT_EQ(g.NextTimer, 1000);
}

TEST_P(GaugeTimedGate, NextTimerWrapsAtInt32Max) {
  GaugeState g = Ticking(10, 100, 5);
  g.NextTimer = INT32_MAX - 10;
  RunTimed(GetParam(), &g, INT32_MAX - 10);
  EXPECT_EQ(g.LastTimer, INT32_MAX - 10);
  // INT32_MAX - 10 + 1000 is 990 past the largest value; the first of those steps lands on
  // INT32_MIN, leaving 989.
  EXPECT_EQ(g.NextTimer, INT32_MIN + 989);
}

// Active is recomputed after the new value is stored: 10 + 5 reaches the limit of 15, and a value
// at the limit is off.
TEST_P(GaugeTimedGate, ReachingTheUpperLimitSwitchesActiveOff) {
  GaugeState g = Ticking(10, 100, 5);
  g.IncrUpperLimit = 15;
  RunTimed(GetParam(), &g, 5000);
  EXPECT_EQ(g.Value, 15);
  EXPECT_EQ(g.Active, 0);
}

// The names are indexed by the enum's numeric value, so their order must follow the declaration of
// Timed.
std::string TimedName(const testing::TestParamInfo<Timed>& i) {
  static const char* const kNames[] = {"RT", "RTNoEvent", "TurnEvent", "TurnSilent"};
  return kNames[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(All, GaugeTimedGate,
                         testing::Values(Timed::RT, Timed::RTNoEvent, Timed::TurnEvent,
                                         Timed::TurnSilent),
                         TimedName);

// Here value comes before max, unlike in SetValueCase.
struct TimedResultCase {
  const char* name;
  Timed kind;
  int32_t value, max, increment, vital;
  int32_t wantValue, wantResult;
};
void PrintTo(const TimedResultCase& c, std::ostream* os) {
  *os << c.name;
}

class GaugeTimedResult : public testing::TestWithParam<TimedResultCase> {};

TEST_P(GaugeTimedResult, ValueAndCode) {
  const TimedResultCase& c = GetParam();
  GaugeState g = Ticking(c.value, c.max, c.increment, c.vital);
  EXPECT_EQ(RunTimed(c.kind, &g, 5000), c.wantResult);
  EXPECT_EQ(g.Value, c.wantValue);
  EXPECT_EQ(g.PrevValue, c.value);
}

// The code for an emptied vital gauge depends on the path: 3 from the event calls, 1 from
// GAURTIncreaseNoEvent and 2 from the silent turn. An ordinary step gives 1 on the event calls and
// 0 on the quiet ones. In the negative maximum rows 3 + 1 = 4 is cut to -5 and then raised to 0,
// whereas GAUSetValue keeps a negative maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, GaugeTimedResult,
    testing::Values(
        TimedResultCase{"RTRedraws", Timed::RT, 10, 100, 5, 1, 15, 1},
        TimedResultCase{"RTClampsToMax", Timed::RT, 98, 100, 5, 1, 100, 1},
        TimedResultCase{"RTEmptiesVital", Timed::RT, 7, 100, -10, 1, 0, 3},
        TimedResultCase{"RTEmptiesNonVital", Timed::RT, 7, 100, -10, 0, 0, 1},
        TimedResultCase{"RTNoEventQuiet", Timed::RTNoEvent, 10, 100, 5, 1, 15, 0},
        TimedResultCase{"RTNoEventClampsToMax", Timed::RTNoEvent, 98, 100, 5, 1, 100, 0},
        TimedResultCase{"RTNoEventEmptiesVital", Timed::RTNoEvent, 7, 100, -10, 1, 0, 1},
        TimedResultCase{"RTNoEventEmptiesNonVital", Timed::RTNoEvent, 7, 100, -10, 0, 0, 0},
        // A negative maximum: the maximum is applied first, then the floor of 0.
        TimedResultCase{"RTNoEventNegativeMaxGivesZero", Timed::RTNoEvent, 3, -5, 1, 1, 0, 1},
        TimedResultCase{"TurnEventRedraws", Timed::TurnEvent, 10, 100, 5, 1, 15, 1},
        TimedResultCase{"TurnEventEmptiesVital", Timed::TurnEvent, 7, 100, -10, 1, 0, 3},
        TimedResultCase{"TurnSilentQuiet", Timed::TurnSilent, 10, 100, 5, 1, 15, 0},
        TimedResultCase{"TurnSilentEmptiesVital", Timed::TurnSilent, 7, 100, -10, 1, 0, 2},
        TimedResultCase{"TurnSilentEmptiesNonVital", Timed::TurnSilent, 7, 100, -10, 0, 0, 0},
        TimedResultCase{"TurnSilentNegativeMaxGivesZero", Timed::TurnSilent, 3, -5, 1, 1, 0, 2}),
    [](const testing::TestParamInfo<TimedResultCase>& i) { return std::string(i.param.name); });

// Value + Increment wraps as 32-bit arithmetic: a huge step past INT32_MAX comes out negative
// and empties the gauge instead of filling it.
TEST(GaugeWrap, ValuePlusIncrementWrapsOnTheEventPath) {
  // INT32_MAX - 1 + 10 wraps to INT32_MIN + 8, which is below 0, so the vital gauge is emptied and
  // reports 3.
  GaugeState g = Ticking(INT32_MAX - 1, INT32_MAX, 10, 1);
  EXPECT_EQ(GAURTIncrease(&g, 5000), 3);
  EXPECT_EQ(g.Value, 0);
}

TEST(GaugeWrap, ValuePlusIncrementWrapsOnTheSilentPath) {
  GaugeState g = Ticking(INT32_MAX - 1, INT32_MAX, 10, 1);
  EXPECT_EQ(GAURTIncreaseNoEvent(&g, 5000), 1);
  EXPECT_EQ(g.Value, 0);
  // The wrap works downwards too: INT32_MIN + 5 - 10 comes out as INT32_MAX - 4, a large positive
  // value that fits under the maximum and is kept.
  GaugeState h = Gauge(INT32_MIN + 5, INT32_MAX, 0);
  EXPECT_EQ(GAUIncreaseNoEvent(&h, -10), 0);
  EXPECT_EQ(h.Value, INT32_MAX - 4);
}

// This call takes no time and applies its step at once, so the schedule of a running gauge stays
// as it was. 5 - 1000 is floored at 0.
TEST(GaugeIncreaseNoEvent, LargeDamageEmptiesAVitalGaugeAndLeavesTheTimers) {
  GaugeState g = Ticking(5, 100, 5, 1);
  EXPECT_EQ(GAUIncreaseNoEvent(&g, -1000), 1);
  EXPECT_EQ(g.Value, 0);
  EXPECT_EQ(g.PrevValue, 5);
  EXPECT_EQ(g.LastTimer, 4000);
  EXPECT_EQ(g.NextTimer, 5000);
}

// Active gates only the timed calls. Here Interval is 0, yet 40 + 100 is applied and cut to 100,
// and the later step of -100 empties the gauge and returns 1.
TEST(GaugeIncreaseNoEvent, WorksOnAnInactiveGauge) {
  GaugeState g = Gauge(40, 100, 1);
  EXPECT_EQ(GAUIncreaseNoEvent(&g, 100), 0);
  EXPECT_EQ(g.Value, 100);
  EXPECT_EQ(g.PrevValue, 40);
  EXPECT_EQ(GAUIncreaseNoEvent(&g, -100), 1);
  EXPECT_EQ(g.Value, 0);
  EXPECT_EQ(g.PrevValue, 100);
}

// A direct step can stop and restart the timed increase: 10 - 10 lands on the lower limit 0 and
// switches Active off, and adding 1 lifts the value above it and switches Active on again.
TEST(GaugeIncreaseNoEvent, RecomputesActive) {
  GaugeState g = Ticking(10, 100, 5);
  g.IncrLowerLimit = 0;
  GAUIncreaseNoEvent(&g, -10);
  EXPECT_EQ(g.Active, 0);
  GAUIncreaseNoEvent(&g, 1);
  EXPECT_EQ(g.Active, 1);
}

// A null record is accepted and gives 0, the same code as a call with nothing to report, so a
// caller cannot tell the two apart by the result.
TEST(GaugeNullRecord, EveryFunctionReturnsZero) {
  EXPECT_EQ(GAUSetVital(nullptr, 1), 0);
  EXPECT_EQ(GAUSetValue(nullptr, 1), 0);
  EXPECT_EQ(GAUSetMax(nullptr, 1), 0);
  EXPECT_EQ(GAUSetInterval(nullptr, 1), 0);
  EXPECT_EQ(GAUSetIncrement(nullptr, 1), 0);
  EXPECT_EQ(GAUSetIncrLowerLimit(nullptr, 1), 0);
  EXPECT_EQ(GAUSetIncrUpperLimit(nullptr, 1), 0);
  EXPECT_EQ(GAURTIncrease(nullptr, 1), 0);
  EXPECT_EQ(GAURTIncreaseNoEvent(nullptr, 1), 0);
  EXPECT_EQ(GAUIncreaseNoEvent(nullptr, 1), 0);
  EXPECT_EQ(GAUNewTurn(nullptr, 1, 0), 0);
}

}  // namespace
