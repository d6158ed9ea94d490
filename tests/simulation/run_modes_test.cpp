// The turn modes: turns played from the unit sequence (run mode 2) and scripted by the host
// (run mode 4).
#include <gtest/gtest.h>

#include "simulation/sequence_model.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

// The tests call Begin before TwoShooters, since map() goes through control_, which is null until
// Begin has set it.
class RunModesTest : public RunTest {
 protected:
  // Two shooters of team A, each with a target of team B in range, hitting at once.
  void TwoShooters() {
    TeamPtr a = map().Teams().Add("A");
    TeamPtr b = map().Teams().Add("B");
    // Both shooters share the gun of range 2. S1 at (2, 2) has T1 one cell away, and S2 at (10,
    // 10) has T2 one cell away, while the pairs stand eight cells apart, so each shooter has just
    // one enemy in reach.
    WeaponPtr gun = AddWeapon("Gun", 2);
    AddUnit("S1", 2, 2, a, gun);
    AddUnit("S2", 10, 10, a, gun);
    AddUnit("T1", 3, 2, b);
    AddUnit("T2", 11, 10, b);
    map().Sequences().AddToDefaultSeq("S1", kActionUnitAttack);
    map().Sequences().AddToDefaultSeq("S2", kActionUnitAttack);
  }
  // Fire events and new turns, in order.
  std::vector<std::string> Play() {
    std::vector<std::string> out;
    for (const std::string& e : events().log) {
      // rfind with position 0 matches only at the start of the string, so this is a prefix test.
      // Leaving out other events lets the tests compare whole lists.
      if (e.rfind("Fire ", 0) == 0 || e.rfind("NewTurn ", 0) == 0) out.push_back(e);
    }
    return out;
  }
};

TEST_F(RunModesTest, SequenceTurnsPlayOneActionPerTick) {
  Begin({.runMode = 2});
  TwoShooters();
  map().Run(false);
  // Seven ticks give exactly the seven events below: a new turn takes a tick of its own, as does
  // each attack.
  Ticks(7);
  const std::vector<std::string> expected = {"NewTurn 1", "Fire S1", "Fire S2",  "NewTurn 2",
                                             "Fire S1",   "Fire S2", "NewTurn 3"};
  EXPECT_EQ(Play(), expected);
  EXPECT_EQ(map().TurnCount(), 3);
  // Map time grows by the time step of 100 per turn, not per action: three turns give 300.
  EXPECT_EQ(map().MapTime(), 300);
  map().Abort();
  EXPECT_EQ(map().Sequences().Count(kCurrentSequence), 0);
  EXPECT_EQ(map().Sequences().Count(kDefaultSequence), 2);
}

TEST_F(RunModesTest, ABreakpointPausesJustBeforeItsAction) {
  Begin({.runMode = 2});
  TwoShooters();
  SequenceModel& sequences = map().Sequences();
  // The breakpoint is set in the default sequence before the run and reaches the played turn when
  // that sequence is copied into the current one.
  sequences.SelectOnly(kDefaultSequence, 2);
  sequences.ToggleBreakPoint();
  map().Run(false);
  Ticks(5);
  EXPECT_EQ(map().RunState(), kRunPaused);
  EXPECT_EQ(Play(), (std::vector<std::string>{"NewTurn 1", "Fire S1"}));
  EXPECT_EQ(Lines().back(), "[\"] " + LoadString(kIdSequenceBreak));
  // Resuming plays the action the breakpoint stood on instead of stopping there again.
  map().Run(false);
  Ticks(1);
  EXPECT_EQ(Play(), (std::vector<std::string>{"NewTurn 1", "Fire S1", "Fire S2"}));
  map().Abort();
}

TEST_F(RunModesTest, StepByStepPausesAfterEveryStep) {
  Begin({.runMode = 2});
  TwoShooters();
  map().Run(true);
  // One step is played and the other ticks pass while paused, so three ticks still give a single
  // event.
  Ticks(3);
  EXPECT_EQ(map().RunState(), kRunPaused);
  EXPECT_EQ(Play(), (std::vector<std::string>{"NewTurn 1"}));
  map().Run(true);
  Ticks(3);
  EXPECT_EQ(Play(), (std::vector<std::string>{"NewTurn 1", "Fire S1"}));
  map().Abort();
}

TEST_F(RunModesTest, ScriptedTurnsRaiseSequenceWithTheTurnCount) {
  Begin({.runMode = 4});
  map().Run(false);
  Ticks(3);
  std::vector<std::string> turns;
  for (const std::string& e : events().log) {
    if (e.rfind("Sequence ", 0) == 0 || e.rfind("NewTurn ", 0) == 0) turns.push_back(e);
  }
  EXPECT_EQ(turns, (std::vector<std::string>{"NewTurn 1", "Sequence 1", "NewTurn 2", "Sequence 2",
                                             "NewTurn 3", "Sequence 3"}));
  map().Abort();
}

TEST_F(RunModesTest, AHostPausingInsideSequencePlaysNoFurtherTurn) {
  Begin({.runMode = 4});
  events().onEvent = [&](const std::string& e) {
    // Pausing from inside the event lets turn 2 stand but starts no turn 3 during the remaining
    // ticks. The handler matches only this one text, so the second Run is not paused again.
    if (e == "Sequence 2") map().Pause("host");
  };
  map().Run(false);
  Ticks(6);
  EXPECT_EQ(map().TurnCount(), 2);
  map().Run(false);
  Ticks(1);
  EXPECT_EQ(map().TurnCount(), 3);
  map().Abort();
}

TEST_F(RunModesTest, ProjectilesFlyInRealTimeInTheTurnModes) {
  Begin({.runMode = 4});
  WeaponPtr gun = AddWeapon("Gun", 10, true);
  AddUnit("S", 2, 2, map().Teams().Add("A"), gun);
  AddUnit("T", 9, 2, map().Teams().Add("B"));
  // The start value -1 can't be a turn reached here, so a shot that never lands fails the check
  // below.
  std::int32_t turnAtImpact = -1;
  events().onEvent = [&](const std::string& e) {
    if (e == "Sequence 1") map().UnitAttack(Variant(std::string("S")));
    if (e == "Impact 0 S T") turnAtImpact = map().TurnCount();
  };
  map().Run(false);
  Ticks(1);
  // The attack of turn 1 waited for its shot: it landed before the turn ended.
  EXPECT_EQ(turnAtImpact, 1);
  EXPECT_EQ(map().MapTime(), 100);
  map().Abort();
}

}  // namespace
}  // namespace vkn::test
