// What a landing shot touches, DamageUnit with the loss of individuals and elimination, and the
// attack orders of the turn modes.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "base/errors.h"
#include "simulation/battle_log.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

// Adds to the run fixture a shooter with a single shot and a reader for the impacts. The tests
// check effects through the recorded events and the log lines, in order where the order matters.
class AttackTest : public RunTest {
 protected:
  // The Impact events of the log, without the "Impact " prefix.
  std::vector<std::string> Impacts() {
    std::vector<std::string> out;
    for (const std::string& e : events().log) {
      if (e.rfind("Impact ", 0) == 0) out.push_back(e.substr(7));
    }
    return out;
  }
  // A shooter at (20, 20) whose shot lands at once on target.
  WeaponPtr ShootAt(const UnitPtr& target, int splash, bool canMiss, int targets = 7) {
    // Range 40 reaches any cell of the map from (20, 20). The default targets, 7, are the sum of
    // the layers 1, 2 and 4, so splash spares no layer unless a test narrows it.
    WeaponPtr gun = AddWeapon("Gun", 40, false, targets);
    gun->SetSplashRange(splash);
    gun->SetCanMissTarget(canMiss);
    // So long that the gun fires once within a test; a second shot would double the expected
    // impacts.
    gun->SetInterval(1000000);
    UnitPtr shooter = AddUnit("S", 20, 20, map().Teams().Add("Shooters"), gun);
    shooter->SetTarget(target);
    return gun;
  }
  // One tick is enough for a gun without a projectile to fire and land. The run is still going
  // afterwards, so the tests end it with Abort.
  void OneShot() {
    map().Run(false);
    Ticks(1);
  }
  // Answers Impact as the standard host does: gauge 0 loses amount.
  void DamageOnImpact(std::int32_t amount) {
    // Takes the single onEvent slot, so a test that sets its own handler afterwards loses this
    // one. The damage is done inside the Impact event, while the shot is still being worked
    // through, and the names are split at blanks, so a unit name must not contain one.
    events().onEvent = [this, amount](const std::string& e) {
      if (e.rfind("Impact ", 0) != 0) return;
      std::istringstream in(e.substr(7));
      std::string range, sender, target;
      in >> range >> sender >> target;
      map().DamageUnit(*map().Units().Item(target), 0, amount);
    };
  }
};

TEST_F(AttackTest, SplashAtTheMapCornerTestsOnlyTheCellsInsideTheMap) {
  Begin();
  UnitPtr corner = AddUnit("T", 0, 0);
  AddUnit("R", 1, 0);
  AddUnit("D", 0, 1);
  AddUnit("RD", 1, 1);
  AddUnit("Out", 2, 2);
  ShootAt(corner, 1, true);
  OneShot();
  // Of the 3 by 3 cells round (0, 0) four are on the map. They are visited column by column: (0,
  // 0), (0, 1), (1, 0), (1, 1), which puts D before R whatever the order of creation.
  EXPECT_EQ(Impacts(), (std::vector<std::string>{"0 S T", "1 S D", "1 S R", "1 S RD"}));
  map().Abort();
}

// Ranges at the top of the 32-bit range mean the whole map: the shooter in a corner fires at a
// unit in the other corner, and the splash reaches every unit on the map.
TEST_F(AttackTest, HugeRangesReachTheWholeMap) {
  Begin();
  UnitPtr far = AddUnit("T", 31, 31, map().Teams().Add("Targets"));
  AddUnit("Near", 0, 1);
  WeaponPtr gun = AddWeapon("Gun", std::numeric_limits<std::int32_t>::max());
  // The largest 32-bit value added to a coordinate such as 31 would overflow, so the area has to
  // be cut to the map without forming that sum.
  gun->SetSplashRange(std::numeric_limits<std::int32_t>::max());
  gun->SetCanMissTarget(true);
  gun->SetInterval(1000000);
  UnitPtr shooter = AddUnit("S", 0, 0, map().Teams().Add("Shooters"), gun);
  EXPECT_TRUE(IsUnitInRange(*shooter, *far));
  OneShot();
  EXPECT_EQ(events().Count("Fire S"), 1);
  // Splash spares neither the shooter nor its neighbour. The distance is the larger of the two
  // coordinate differences, so the far corner counts as 31, and so does Near with 31 and 30.
  EXPECT_EQ(Impacts(), (std::vector<std::string>{"31 S S", "31 S Near", "0 S T"}));
  map().Abort();
}

TEST_F(AttackTest, SplashReachesOnlyTheLayersOfTheWeaponsTargets) {
  Begin();
  UnitPtr tank = AddUnit("Tank", 5, 5);
  AddUnit("Plane", 5, 5, nullptr, nullptr, 4);
  AddUnit("Sub", 6, 5, nullptr, nullptr, 1);
  AddUnit("Jeep", 6, 6);
  // Targets 2 is the ground layer alone. The plane in the very cell of the impact and the sub
  // beside it are passed over, while the jeep one cell off diagonally is hit.
  ShootAt(tank, 1, true, 2);
  OneShot();
  EXPECT_EQ(Impacts(), (std::vector<std::string>{"0 S Tank", "1 S Jeep"}));
  map().Abort();
}

TEST_F(AttackTest, ALayeredCellReportsSubSurfaceGroundAirInThisOrder) {
  Begin();
  UnitPtr tank = AddUnit("Tank", 5, 5);
  AddUnit("Plane", 5, 5, nullptr, nullptr, 4);
  AddUnit("Sub", 5, 5, nullptr, nullptr, 1);
  ShootAt(tank, 0, true);
  OneShot();
  // Created as tank, plane, sub, but reported by layer: 1, 2, 4.
  EXPECT_EQ(Impacts(), (std::vector<std::string>{"0 S Sub", "0 S Tank", "0 S Plane"}));
  map().Abort();
}

TEST_F(AttackTest, AUnitOfTwoByTwoCellsInTheSplashAreaGetsFourImpacts) {
  Begin();
  UnitPtr big = AddUnit("Big", 5, 5, nullptr, nullptr, 2, 2, 2);
  ShootAt(big, 2, true);
  OneShot();
  // The unit covers (5, 5) to (6, 6), all within a splash of 2, and each cell reports it with its
  // own distance. A host that takes off damage at each Impact therefore hits it four times.
  EXPECT_EQ(Impacts(), (std::vector<std::string>{"0 S Big", "1 S Big", "1 S Big", "1 S Big"}));
  map().Abort();
}

TEST_F(AttackTest, ANewWeaponHitsTheAimedUnitOnceAndAWeaponThatCanMissNothing) {
  Begin();
  UnitPtr target = AddUnit("T", 5, 5);
  AddUnit("Next", 6, 5);
  // Splash -1 means no area at all, not even the cell of the impact: only the unit aimed at is
  // touched, and only because the weapon cannot miss.
  WeaponPtr gun = ShootAt(target, -1, false);
  OneShot();
  EXPECT_EQ(Impacts(), (std::vector<std::string>{"0 S T"}));
  map().Abort();
  // Impacts and Fire events are counted over the whole log, so the first run has to be cleared
  // away before the second.
  events().log.clear();
  gun->SetCanMissTarget(true);
  map().Units().Item("S")->SetTarget(target);
  OneShot();
  EXPECT_EQ(events().Count("Fire S"), 1);
  // Without splash and with a weapon that can miss, nothing is left to hit. The shot is still
  // fired and logged as landed.
  EXPECT_TRUE(Impacts().empty());
  EXPECT_EQ(LinesEqual(log_line::ShotLanded("S")), 1);
  map().Abort();
}

TEST_F(AttackTest, TheStandardRuleWithSplashZeroDamagesTheAimedUnitTwice) {
  Begin();
  UnitPtr target = AddUnit("T", 5, 5);
  ShootAt(target, 0, false);
  DamageOnImpact(10);
  OneShot();
  // A splash of 0 still covers the impact cell, and a weapon that cannot miss adds the aimed unit
  // by itself, so two Impacts of 10 take 100 down to 80.
  EXPECT_EQ(target->Gauges(0)->Value(), 80);
  EXPECT_EQ(LinesEqual("T: HP = 90/100"), 1);
  EXPECT_EQ(LinesEqual("T: HP = 80/100"), 1);
  EXPECT_EQ(events().Count("UnitGaugeChange T 0"), 2);
  map().Abort();
}

TEST_F(AttackTest, DamageUnitWithANegativeAmountStopsAtTheMaximum) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  unit->Gauges(1)->SetValue(95);
  // A negative amount heals: 95 + 20 would be 115 and is held at the maximum of 100.
  map().DamageUnit(*unit, 1, -20);
  EXPECT_EQ(unit->Gauges(1)->Value(), 100);
  // This amount has no positive counterpart in 32 bits, and 100 minus it does not fit either, so
  // the sum needs a wider type or a check first. The gauge is already full, yet the change event
  // is raised again.
  map().DamageUnit(*unit, 1, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(unit->Gauges(1)->Value(), 100);
  EXPECT_EQ(events().Count("UnitGaugeChange U 1"), 3);  // the SetValue and both calls
  EXPECT_EQ(LinesEqual("U: MP = 100/100"), 0);          // no run, no log
}

TEST_F(AttackTest, DamageUnitOnAGaugeTheUnitLacksRaises9AndChangesNothing) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  // The units here have gauges 0 and 1 only. The size of the log is kept to show that the failing
  // call raised no event before it threw.
  const std::size_t before = events().log.size();
  try {
    map().DamageUnit(*unit, 2, 10);
    FAIL() << "no error";
  } catch (const VknError& e) {
    EXPECT_EQ(e.Number(), kErrOutOfRange);
  }
  EXPECT_EQ(unit->Gauges(0)->Value(), 100);
  EXPECT_EQ(events().log.size(), before);
}

TEST_F(AttackTest, QuantityThreeComesBackTwiceThenIsEliminated) {
  Begin();
  UnitPtr unit = AddUnit("U", 5, 5);
  unit->SetQuantity(3);
  // Set before the run starts, so 60 becomes part of the state that each new individual gets back,
  // along with full HP and the place (5, 5).
  unit->Gauges(1)->SetValue(60);
  map().Run(false);
  // Moves the unit off its saved place, so that its return to x 5 can be told from standing still.
  unit->SetPos(8, 8);
  map().DamageUnit(*unit, 0, 100);
  EXPECT_TRUE(unit->Enabled());
  EXPECT_EQ(unit->Quantity(), 2);
  EXPECT_EQ(unit->Gauges(0)->Value(), 100);  // the saved gauges
  EXPECT_EQ(unit->Gauges(1)->Value(), 60);
  EXPECT_EQ(unit->X(), 5);  // the saved position, which is free
  map().DamageUnit(*unit, 0, 100);
  EXPECT_EQ(unit->Quantity(), 1);
  EXPECT_EQ(events().Count("UnitEliminated U"), 0);
  // The last individual: with quantity 1 there is none left to come back, and only now is the unit
  // disabled and the elimination event raised.
  map().DamageUnit(*unit, 0, 100);
  EXPECT_FALSE(unit->Enabled());
  EXPECT_EQ(events().Count("UnitEliminated U"), 1);
  // Positions count from 1, so 0 means not in the list. The unit was added without a team and so
  // belonged to the neutral one, which must drop it as well.
  EXPECT_EQ(map().ActiveUnits().PositionOf(unit.get()), 0);
  EXPECT_EQ(map().Teams().Neutrals()->List().PositionOf(unit.get()), 0);
  EXPECT_EQ(LinesEqual(log_line::UnitDisabled("U")), 1);
  map().Abort();
}

TEST_F(AttackTest, EliminationClearsTheTargetsAimedAtTheUnit) {
  Begin();
  TeamPtr a = map().Teams().Add("A");
  TeamPtr b = map().Teams().Add("B");
  WeaponPtr gun = AddWeapon("Gun", 1);
  gun->SetInterval(100000);
  UnitPtr victim = AddUnit("Victim", 5, 5, b);
  UnitPtr first = AddUnit("First", 6, 5, a, gun);
  UnitPtr second = AddUnit("Second", 4, 5, a, gun);
  first->SetTarget(victim);
  second->SetTarget(victim);
  // Enough to empty the gauge at the first Impact. The victim is gone before the second shooter's
  // turn in the same tick, so a target left in place would point to a disabled unit.
  DamageOnImpact(100);
  OneShot();
  EXPECT_FALSE(victim->Enabled());
  EXPECT_EQ(first->Target(), nullptr);
  EXPECT_EQ(second->Target(), nullptr);
  // The second shooter found its target gone and had no other.
  EXPECT_EQ(events().Count("Fire Second"), 0);
  EXPECT_EQ(events().Count("UnitEliminated Victim"), 1);
  map().Abort();
}

TEST_F(AttackTest, AbortInsideImpactStopsTheStepWithoutTouchingTheRecords) {
  Begin();
  map().ResizeView(640, 480);
  WeaponPtr gun = AddWeapon("Gun", 10, true);
  gun->SetInterval(100000);
  UnitPtr target = AddUnit("T", 10, 5);
  // Both shooters stand five cells from the target, on either side, so their projectiles arrive
  // together and one is still waiting when the other's Impact aborts the run.
  AddUnit("S1", 5, 5, map().Teams().Add("A"), gun)->SetTarget(target);
  AddUnit("S2", 15, 5, map().Teams().Add("B"), gun)->SetTarget(target);
  // Stays at -1 if the handler never gets that far, which the check for 1 would catch.
  int abortEventsOnReturn = -1;
  std::string lastLineOnReturn;
  events().onEvent = [&](const std::string& e) {
    if (e.rfind("Impact ", 0) != 0) return;
    // Ends the run from inside the step that is going through the projectiles. The step must
    // notice this on return and leave the emptied list alone.
    map().Abort();
    abortEventsOnReturn = events().Count("Abort");
    lastLineOnReturn = Lines().back();
  };
  map().Run(false);
  ASSERT_TRUE(clock().RunUntil([&] { return events().Count("Abort") > 0; }, 5000));
  // Abort returned to the handler only after the run had ended and the map was reset.
  EXPECT_EQ(abortEventsOnReturn, 1);
  EXPECT_EQ(lastLineOnReturn, log_line::MapReset());
  // Both projectiles landed in the same pass; the run ended at the first Impact.
  EXPECT_EQ(EventsStartingWith("Impact"), 1);
  EXPECT_EQ(map().RunState(), kRunStopped);
  EXPECT_TRUE(map().Runner().Behaviour().Missiles().Empty());
  EXPECT_EQ(Lines().back(), log_line::MapReset());
  // Ten more ticks show that nothing of the old run is still waiting to land.
  Ticks(10);
  EXPECT_EQ(EventsStartingWith("Impact"), 1);
}

TEST_F(AttackTest, UnitAttackInScriptedTurnsWaitsUntilTheShotHasLanded) {
  Begin({.runMode = 4});
  WeaponPtr gun = AddWeapon("Gun", 10, true);
  UnitPtr shooter = AddUnit("S", 5, 5, map().Teams().Add("A"), gun);
  AddUnit("T", 12, 5, map().Teams().Add("B"));
  std::vector<std::string> afterAttack;
  events().onEvent = [&](const std::string& e) {
    if (e != "Sequence 1") return;
    // Called from within a Sequence event, that is, inside a running tick. It pumps the clock
    // until the projectile is down, so the log copied on the next line already ends with the
    // Impact. No target is given; the shooter picks T, seven cells off and within its range of 10.
    map().UnitAttack(Variant(std::string("S")));
    afterAttack = events().log;
    EXPECT_TRUE(map().Runner().Behaviour().Missiles().Empty());
  };
  map().Run(false);
  ASSERT_TRUE(clock().RunUntil([&] { return !afterAttack.empty(); }, 2000));
  ASSERT_FALSE(afterAttack.empty());
  EXPECT_EQ(afterAttack.back(), "Impact 0 S T");
  map().Abort();
}

TEST_F(AttackTest, UnitAttackActsOnlyInScriptedTurns) {
  Begin();
  AddUnit("S", 5, 5, nullptr, AddWeapon("Gun", 3));
  AddUnit("T", 6, 5);
  map().Run(false);
  // The target is in range and the weapon ready, so the missing shot is due to the turn mode
  // alone: outside scripted turns the order is ignored without an error.
  map().UnitAttack(Variant(std::string("S")));
  EXPECT_EQ(events().Count("Fire S"), 0);
  map().Abort();
}

TEST_F(AttackTest, UnitAttackByPositionWithATargetAndUnknownNamesSilently) {
  Begin({.runMode = 4});
  AddUnit("S", 5, 5, map().Teams().Add("A"), AddWeapon("Gun", 3));
  AddUnit("Near", 6, 5, map().Teams().Add("B"));
  AddUnit("Other", 4, 5, map().Teams().Item("B"));
  map().SetUnitTimerInterval(1000000);  // no turn of its own during the test
  map().Run(false);
  // Position 1 is S, the first unit added, as positions start at 1. Naming Other must win over
  // Near, which is just as close.
  map().UnitAttack(Variant(std::int32_t{1}), Variant(std::string("Other")));
  EXPECT_EQ(events().Count("Impact 0 S Other"), 1);
  // A number that names no unit stands for a position, as sequence actions carry it.
  map().UnitAttack(Variant(std::string("1")), Variant(std::string("Near")));
  EXPECT_EQ(events().Count("Impact 0 S Near"), 1);
  const std::size_t before = events().log.size();
  map().UnitAttack(Variant(std::string("Nobody")));
  map().UnitAttack(Variant(std::string("99")));
  // An unknown target cancels the order; the shooter does not fall back on the units it has in
  // range.
  map().UnitAttack(Variant(std::string("S")), Variant(std::string("Nobody")));
  EXPECT_EQ(events().log.size(), before);
  map().Abort();
}

TEST_F(AttackTest, TeamAttackFollowsTheSelectedAttacker) {
  Begin({.runMode = 4});
  TeamPtr a = map().Teams().Add("A");
  WeaponPtr gun = AddWeapon("Gun", 3);
  AddUnit("A1", 5, 5, a, gun);
  AddUnit("A2", 8, 8, a, gun);
  AddUnit("T", 9, 8, map().Teams().Add("B"));
  map().SetUnitTimerInterval(1000000);
  map().Run(false);
  events().onEvent = [&](const std::string& e) {
    // The answer has to be set while the event is being raised, since TeamAttack reads Attacker
    // straight after it. A2 is one cell from the target, while A1 at four cells is beyond its
    // range of 3.
    if (e == "SelectAttacker A") a->Attacker = map().Units().Item("A2");
  };
  map().TeamAttack(Variant(std::string("A")));
  EXPECT_EQ(events().Count("Fire A2"), 1);
  EXPECT_EQ(events().Count("Fire A1"), 0);
  map().Abort();
}

// A row of the table below. Exactly one of fires and line is filled, and an empty fires tells the
// test to look for the log line instead of a shot.
struct AttackerNameCase {
  const char* name;
  const char* answer;  // the key the host sets as Attacker
  const char* fires;   // the unit that fires, or empty
  const char* line;    // else the key of the log line
};
// Found by gtest through the namespace of the argument, so a failing case is printed by its name
// and not as raw bytes.
void PrintTo(const AttackerNameCase& c, std::ostream* os) {
  *os << c.name;
}

class AttackerNameTest : public AttackTest,
                         public ::testing::WithParamInterface<AttackerNameCase> {};

// The host names the attacker by the key of one of the team's units, as the object model has it.
TEST_P(AttackerNameTest, TeamAttackTakesTheUnitOfThatName) {
  const AttackerNameCase& c = GetParam();
  Begin({.runMode = 4});
  TeamPtr a = map().Teams().Add("A");
  WeaponPtr gun = AddWeapon("Gun", 3);
  AddUnit("A1", 5, 5, a, gun);
  AddUnit("A2", 8, 8, a, gun);
  AddUnit("B1", 6, 6, map().Teams().Add("B"), gun);  // in range of both
  map().SetUnitTimerInterval(1000000);
  map().Run(false);
  events().onEvent = [&](const std::string& e) {
    // Attacker takes a key as text here, where other tests give it the unit itself.
    if (e == "SelectAttacker A") a->Attacker = std::string(c.answer);
  };
  map().TeamAttack(Variant(std::string("A")));
  // Tests the first character: an empty string means that nobody may fire.
  if (*c.fires) {
    EXPECT_EQ(EventsStartingWith("Fire"), 1);
    EXPECT_EQ(events().Count(std::string("Fire ") + c.fires), 1);
  } else {
    EXPECT_EQ(EventsStartingWith("Fire"), 0);
    EXPECT_EQ(LinesEqual(log_line::UnitNotFound(c.line)), 1);
  }
  map().Abort();
}

// Keys are matched without regard to case, but only among the team's own units: B1 exists on the
// map and is still not found for A. The log then names the team and the answer, joined by a dot.
INSTANTIATE_TEST_SUITE_P(
    Names, AttackerNameTest,
    ::testing::Values(AttackerNameCase{"OwnUnit", "A2", "A2", ""},
                      AttackerNameCase{"KeyWithoutRegardToCase", "a1", "A1", ""},
                      AttackerNameCase{"UnitOfAnotherTeam", "B1", "", "A.B1"},
                      AttackerNameCase{"NoSuchUnit", "Ghost", "", "A.Ghost"}),
    [](const ::testing::TestParamInfo<AttackerNameCase>& info) { return info.param.name; });

TEST_F(AttackTest, TeamAttackWithoutAValidAnswerIsSkippedWithALogLine) {
  Begin({.runMode = 4});
  TeamPtr a = map().Teams().Add("A");
  TeamPtr b = map().Teams().Add("B");
  // Stands next to A1, both within range 3 of each other, so the absence of shots comes from the
  // refused answers and not from distance.
  UnitPtr stranger = AddUnit("B1", 9, 9, b, AddWeapon("Gun", 3));
  AddUnit("A1", 10, 9, a, AddWeapon("Gun2", 3));
  map().SetUnitTimerInterval(1000000);
  map().Run(false);
  // Made before any handler is set, so Attacker is still empty, and the log line carries the
  // team's key alone.
  map().TeamAttack(Variant(std::string("A")));  // no answer
  events().onEvent = [&](const std::string& e) {
    if (e == "SelectAttacker A") a->Attacker = stranger;  // not one of its units
  };
  map().TeamAttack(Variant(std::string("A")));
  // A team that does not exist ends in the same kind of line, with the key that was asked for.
  map().TeamAttack(Variant(std::string("Nobody")));
  EXPECT_EQ(EventsStartingWith("Fire"), 0);
  EXPECT_EQ(LinesEqual(log_line::UnitNotFound("A")), 1);
  EXPECT_EQ(LinesEqual(log_line::UnitNotFound("A.B1")), 1);
  EXPECT_EQ(LinesEqual(log_line::UnitNotFound("Nobody")), 1);
  map().Abort();
}

TEST_F(AttackTest, TeamAttackOfTheEmptyKeyAsksTheNeutralTeamAndHonoursCancel) {
  Begin({.runMode = 4});
  UnitPtr neutral = AddUnit("N1", 5, 5, nullptr, AddWeapon("Gun", 3));
  AddUnit("N2", 6, 5);
  map().SetUnitTimerInterval(1000000);
  map().Run(false);
  bool cancel = true;
  // With an empty key the event text ends in the blank after SelectAttacker; the comparison must
  // keep it.
  events().onEvent = [&](const std::string& e) {
    if (e != "SelectAttacker ") return;
    map().Teams().Neutrals()->Attacker = neutral;
    // Cancelling wins over the answer given just before: the attacker is set and still does not
    // fire.
    if (cancel) map().CancelEvent();
  };
  map().TeamAttack(Variant(std::string()));
  EXPECT_EQ(events().Count("SelectAttacker "), 1);
  EXPECT_EQ(events().Count("Fire N1"), 0);
  cancel = false;
  map().TeamAttack(Variant(std::string()));
  // The only other unit, N2, is neutral too, so this shot also shows that neutral units can aim at
  // each other.
  EXPECT_EQ(events().Count("Fire N1"), 1);
  map().Abort();
}

TEST_F(AttackTest, SteppingAttackAlertsNamesTheTeamsAndStillShoots) {
  Begin({.runMode = 4});
  AddUnit("S", 5, 5, map().Teams().Add("Red"), AddWeapon("Gun", 3));
  AddUnit("T", 6, 5, map().Teams().Add("Blue"));
  map().SetUnitTimerInterval(1000000);
  // True starts the run in stepping mode, where an attack is announced by an alert that pauses the
  // run. The shot itself is not held back by the pause.
  map().Run(true);
  map().UnitAttack(Variant(std::string("S")), Variant(std::string("T")));
  EXPECT_EQ(map().RunState(), kRunPaused);
  // Guards the index Lines().size() - 2 below, which would wrap round on a shorter log.
  ASSERT_GE(Lines().size(), 2u);
  EXPECT_EQ(Lines().back(), log_line::ShotLanded("S"));
  // The announcement comes one line before the landing, so it is written before the shot is fired.
  EXPECT_EQ(Lines()[Lines().size() - 2],
            "[\"] " + LoadString(kIdStepAttack) + ": S(Red) va attaquer T");
  EXPECT_EQ(events().Count("Impact 0 S T"), 1);
  map().Abort();
}

}  // namespace
}  // namespace vkn::test
