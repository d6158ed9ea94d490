/*
 * Checks how a gauge's value moves within its limits, when it notifies the map, and when emptying
 * it costs the unit. The fixture adds one unit to a fresh map, takes its first gauge and clears
 * calls, so a test sees only the notices of its own steps. Several tests compare the order of
 * those notices as well as the final state. Others build a Gauge from the engine alone, which has
 * no owner to notify.
 */
#include "model/gauge.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/data_block.h"
#include "model/fake_map_context.h"
#include "model/units.h"

namespace vkn::test {
namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

class GaugeTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // A skip in the base SetUp only returns from there. Without this check map() would dereference
    // a null pointer.
    if (IsSkipped()) return;
    unit = map().units().Add(1, 1, 1, 1, 2, "U");
    gauge = unit->Gauges(0);
    map().calls.clear();
  }
  // Unless a test resets them, both are still held when TearDown drops the map and go only with
  // the fixture.
  UnitPtr unit;
  GaugePtr gauge;
};

TEST_F(GaugeTest, NewGaugeDefaults) {
  Gauge g(engine());
  EXPECT_EQ(g.GetString(), "100/100");
  EXPECT_TRUE(g.Vital());
  EXPECT_EQ(g.Interval(), 0);
  EXPECT_EQ(g.Increment(), 0);
  EXPECT_EQ(g.IncrLowerLimit(), 0);
  EXPECT_EQ(g.IncrUpperLimit(), kMaxInt);
  EXPECT_FALSE(g.IsActive());
}

TEST_F(GaugeTest, GetStringShowsValueAndMax) {
  gauge->Define(255, 0, false);
  EXPECT_EQ(gauge->GetString(), "0/255");
}

TEST_F(GaugeTest, RateReadsAndWritesThroughMax) {
  gauge->Define(200, 50, false);
  EXPECT_FLOAT_EQ(gauge->Rate(), 0.25f);
  gauge->SetRate(0.333f);
  // 200 times 0.333 is 66.6, and the write cuts it to 66 instead of rounding to 67.
  EXPECT_EQ(gauge->Value(), 66);
}

TEST_F(GaugeTest, RateOfAZeroMaxCountsMaxAsOne) {
  gauge->Define(0, 0, false);
  // Counting the max as 1 gives 0/1 = 0 where 0/0 would not be a number.
  EXPECT_EQ(gauge->Rate(), 0.0f);
}

TEST_F(GaugeTest, RateWriteThatOverflowsIsAnErrorAndChangesNothing) {
  // Twice this max is 4000000000, beyond the 2147483647 an Int32 can hold.
  gauge->Define(2000000000, 5, false);
  try {
    gauge->SetRate(2.0f);
    FAIL() << "no error";
  } catch (const VknError& e) {
    EXPECT_EQ(e.Number(), kErrOverflow);
  }
  EXPECT_EQ(gauge->Value(), 5);
}

TEST_F(GaugeTest, DefineWithOnlyMaxGivesAFullVitalGaugeAndNotifiesOnce) {
  gauge->Define(100);
  EXPECT_EQ(gauge->GetString(), "100/100");
  EXPECT_TRUE(gauge->Vital());
  EXPECT_EQ(gauge->Interval(), 0);
  EXPECT_EQ(gauge->Increment(), 0);
  EXPECT_FALSE(gauge->IsActive());
  EXPECT_EQ(map().calls, (std::vector<std::string>{"gauge U 0"}));
}

TEST_F(GaugeTest, DefineStoresEveryArgumentAndRecomputesActive) {
  gauge->Define(50, 10, false, 1000, 5, 3, 40);
  const GaugeState& s = gauge->GetState();
  EXPECT_EQ(s.Max, 50);
  EXPECT_EQ(s.Value, 10);
  EXPECT_EQ(s.Vital, 0);
  EXPECT_EQ(s.Interval, 1000);
  EXPECT_EQ(s.Increment, 5);
  EXPECT_EQ(s.IncrLowerLimit, 3);
  EXPECT_EQ(s.IncrUpperLimit, 40);
  // Interval and increment are set and the value 10 is still below the upper limit 40, so the
  // gauge is active.
  EXPECT_TRUE(gauge->IsActive());
  gauge->Define(50, 60, false);  // clamped by the final write
  EXPECT_EQ(gauge->Value(), 50);
}

TEST_F(GaugeTest, DecreaseThatEmptiesAVitalGaugeRedrawsFirstThenLosesTheIndividual) {
  gauge->Define(100, 20);
  map().calls.clear();
  gauge->Decrease(30);
  EXPECT_EQ(gauge->Value(), 0);
  // 20 less 30 stops at 0. The gauge notice goes out while the unit is still enabled, and the loss
  // follows it.
  EXPECT_EQ(map().calls, (std::vector<std::string>{"gauge U 0", "eliminated U", "disabled U"}));
  EXPECT_FALSE(unit->Enabled());
}

TEST_F(GaugeTest, MakingAnEmptyGaugeVitalCostsAnIndividualAtOnce) {
  // Reaching 0 costs nothing while the gauge is not vital; the later switch to vital is what
  // triggers the loss.
  gauge->Define(100, 0, false);
  ASSERT_TRUE(unit->Enabled());
  gauge->SetVital(false);
  EXPECT_TRUE(unit->Enabled());
  gauge->SetVital(true);
  EXPECT_FALSE(unit->Enabled());
  // The state record holds true as -1, not 1.
  EXPECT_EQ(gauge->GetState().Vital, -1);
}

TEST_F(GaugeTest, NonVitalGaugeEmptiesWithoutLoss) {
  gauge->Define(100, 20, false);
  gauge->Decrease(30);
  EXPECT_EQ(gauge->Value(), 0);
  EXPECT_TRUE(unit->Enabled());
}

TEST_F(GaugeTest, IncreaseBeyondTheIntegerRangeSaturates) {
  gauge->Define(100, 40, false);
  // 40 plus the largest integer would wrap in 32 bits; the result has to stop at the max of 100
  // instead. The second of the two decreases below starts from 0 and must stay there.
  gauge->Increase(kMaxInt);
  EXPECT_EQ(gauge->Value(), 100);
  gauge->Decrease(kMaxInt);
  gauge->Decrease(kMaxInt);
  EXPECT_EQ(gauge->Value(), 0);
}

TEST_F(GaugeTest, SilentTurnLosesTheIndividualWithoutAGaugeNotice) {
  gauge->Define(100, 7, true, 1000, -10);
  map().calls.clear();
  gauge->NewTurn(0, true);
  EXPECT_EQ(gauge->Value(), 0);
  // 7 less 10 empties the gauge. Silence drops only the gauge notice; the elimination is still
  // carried out and recorded.
  EXPECT_EQ(map().calls, (std::vector<std::string>{"eliminated U", "disabled U"}));
}

TEST_F(GaugeTest, SilentIncreaseReportsButDoesNotNotify) {
  gauge->Define(100, 5);
  map().calls.clear();
  // The call takes off far more than the 5 left in a vital gauge, yet it only returns true: both
  // the notice and the loss are left to the caller.
  EXPECT_TRUE(gauge->IncreaseSilently(-1000));
  EXPECT_TRUE(map().calls.empty());
  EXPECT_TRUE(unit->Enabled());
}

TEST_F(GaugeTest, RealTimeIncreaseReturnsTheCodeForTheMap) {
  gauge->Define(100, 50, false, 1000, 5);
  gauge->ResetTimers();
  map().calls.clear();
  // After ResetTimers the first increase is due at time 0 and brings 50 to 55. The returned 1
  // takes the place of a notice. With an interval of 1000 the next increase is not yet due at 999,
  // hence the 0 below.
  EXPECT_EQ(gauge->RealTimeIncrease(0), 1);
  EXPECT_EQ(gauge->Value(), 55);
  EXPECT_EQ(gauge->LastTimer(), 0);
  EXPECT_TRUE(map().calls.empty());
  EXPECT_EQ(gauge->RealTimeIncrease(999), 0);
}

TEST_F(GaugeTest, ResetTimersMakesTheFirstIncreaseDue) {
  gauge->ResetTimers();
  EXPECT_EQ(gauge->GetState().NextTimer, 0);
  // The smallest integer as the last time lies before any time the map can pass.
  EXPECT_EQ(gauge->LastTimer(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(GaugeTest, RestoreStateBringsBackTheSavedRecord) {
  gauge->Define(100, 80, false, 1000, 5);
  gauge->SaveState();
  gauge->Define(100, 100, false, 1000, 5, 0, 100);
  EXPECT_FALSE(gauge->IsActive());  // at the upper limit
  gauge->RestoreState();
  EXPECT_EQ(gauge->Value(), 80);
  // The activity comes back with the value: 80 is below the upper limit again.
  EXPECT_TRUE(gauge->IsActive());

  auto fresh = std::make_shared<Gauge>(engine());
  fresh->Define(50, 20, false);
  fresh->RestoreState();  // nothing saved: a new gauge's defaults
  EXPECT_EQ(fresh->Max(), 100);
  EXPECT_EQ(fresh->Value(), 100);
  EXPECT_TRUE(fresh->Vital());
}

TEST_F(GaugeTest, DetachedGaugeStillCalculatesButTellsNobody) {
  auto free = std::make_shared<Gauge>(engine());
  // The new gauge is vital by default, but without an owner there is no unit to lose when 30 less
  // 40 empties it.
  free->SetValue(30);
  free->Decrease(40);
  EXPECT_EQ(free->Value(), 0);
  EXPECT_TRUE(map().calls.empty());
}

TEST_F(GaugeTest, HostRemovingTheUnitDuringTheNoticeEndsTheChangeSafely) {
  map().onGaugeChanged = [&](Unit& u, int) { map().units().Remove(u.Name()); };
  // Watches the unit without keeping it alive. The test then gives up its own pointer, so that
  // what still holds the unit after its removal can be seen.
  std::weak_ptr<Unit> watch = unit;
  unit.reset();
  // This local pointer keeps the gauge alive while the notice inside Decrease removes its unit.
  GaugePtr g = gauge;
  gauge.reset();
  g->Decrease(1000);  // code 3: the notice removes the unit, the loss must not follow
  EXPECT_EQ(map().units().Count(), 0);
  EXPECT_EQ(g->Owner(), nullptr);
  // A gauge a host still holds keeps the removed unit's memory, and only that: nothing else
  // refers to the unit any more.
  EXPECT_FALSE(watch.expired());
  g.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace vkn::test
