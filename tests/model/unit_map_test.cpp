/*
 * Checks that the records of where a unit is stay in step: the cells of its layer, the active unit
 * list, the team lists and its own enabled flag. Tests change units through their setters and
 * mostly finish with ExpectConsistent, which compares these records. StartRun saves the state that
 * ResetAll brings back, and during a run a unit that loses an individual also returns to it. The
 * fake map logs notifications as strings in calls, which tests clear just before the step whose
 * messages they examine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/fake_map_context.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapons.h"

namespace vkn::test {
namespace {

class UnitMapTest : public ModelTest {
 protected:
  // List positions start at 1, so PositionOf gives 0 for a unit that is not in the list.
  bool InActive(const UnitPtr& u) { return map().ActiveUnits().PositionOf(u.get()) != 0; }
  // Counts entries instead of looking one up, so that a unit entered twice is noticed.
  int ActiveCount(const UnitPtr& u) {
    int n = 0;
    for (const auto& e : map().ActiveUnits()) n += e.item == u;
    return n;
  }
  bool InTeamList(const TeamPtr& t, const UnitPtr& u) { return t->List().PositionOf(u.get()) != 0; }
  // Everything that says where a unit is agrees with its enabled flag.
  void ExpectConsistent(const UnitPtr& u) {
    int cells = u->Width() * u->Height();
    if (u->Enabled()) {
      // The total and the cell by cell check work together: if a moved 2 by 2 unit left one old
      // cell behind, its rectangle would still match but the total would be 5.
      EXPECT_EQ(map().CellsHeldBy(u.get(), u->UnitType()), cells);
      for (int y = u->Y(); y < u->Y() + u->Height(); ++y) {
        for (int x = u->X(); x < u->X() + u->Width(); ++x) {
          EXPECT_EQ(map().OccupantAt(u->UnitType(), x, y), u.get()) << x << "," << y;
        }
      }
      EXPECT_EQ(ActiveCount(u), 1);
      // A fatal check, because the lines after it dereference the team.
      ASSERT_NE(u->GetTeam(), nullptr);
      EXPECT_TRUE(InTeamList(u->GetTeam(), u));
      EXPECT_EQ(u->Color(), u->GetTeam()->Color());
    } else {
      // A disabled unit must be gone from each of these layers, not just its current one, since
      // its type may have changed.
      for (int type : {1, 2, 4}) EXPECT_EQ(map().CellsHeldBy(u.get(), type), 0);
      EXPECT_EQ(ActiveCount(u), 0);
    }
    for (const auto& e : map().teams()) {
      // A unit may stand in one team list at most, that of its own team, and only while enabled.
      if (e.item != u->GetTeam() || !u->Enabled()) {
        EXPECT_FALSE(InTeamList(e.item, u));
      }
    }
    // The loop over teams does not reach the neutrals, so they get their own check.
    if (u->GetTeam() != map().teams().Neutrals() || !u->Enabled()) {
      EXPECT_FALSE(InTeamList(map().teams().Neutrals(), u));
    }
  }
};

TEST_F(UnitMapTest, EnabledUnitHoldsItsCellsAndJoinsActiveUnitsAndItsTeam) {
  TeamPtr red = map().teams().Add("Red", 0x0000FF);
  UnitPtr u = map().units().Add(5, 5, 2, 2, 2, "U");
  ASSERT_TRUE(u->Enabled());
  EXPECT_EQ(u->GetTeam(), map().teams().Neutrals());
  ExpectConsistent(u);
  u->SetTeam(red);
  EXPECT_EQ(u->Color(), 0x0000FFu);
  EXPECT_FALSE(InTeamList(map().teams().Neutrals(), u));
  ExpectConsistent(u);
  // The state record stores true as -1, so code reading it must not compare with 1.
  EXPECT_EQ(u->GetState().Enabled, -1);
}

TEST_F(UnitMapTest, EnablingIsRefusedWhenAWallOrAGroundUnitIsInTheWay) {
  map().SetWall(6, 6, true);
  // The unit covers columns and rows 5 to 6, so the wall at 6,6 lies under its last cell. Refusal
  // is no error: the unit is added but stays disabled.
  UnitPtr blocked = map().units().Add(5, 5, 2, 2, 2, "Blocked");
  EXPECT_FALSE(blocked->Enabled());
  ExpectConsistent(blocked);
  UnitPtr flyer = map().units().Add(5, 5, 2, 2, 4, "Flyer");
  EXPECT_TRUE(flyer->Enabled());  // walls block ground units only
  map().SetWall(6, 6, false);
  UnitPtr stone = map().units().Add(10, 10, 1, 1, 2, "Stone");
  // Covers 9 to 10 in both directions and so meets Stone at 10,10, which must keep its cell.
  UnitPtr big = map().units().Add(9, 9, 2, 2, 2, "Big");
  EXPECT_FALSE(big->Enabled());
  EXPECT_EQ(map().OccupantAt(2, 10, 10), stone.get());
  map().calls.clear();
  big->SetEnabled(true);  // still refused, reported to the map as a change attempt
  EXPECT_FALSE(big->Enabled());
  EXPECT_EQ(map().calls, (std::vector<std::string>{"disabled Big"}));
}

TEST_F(UnitMapTest, DisablingClearsTheTargetsOfActiveUnitsAndLeavesTheTeam) {
  TeamPtr red = map().teams().Add("Red", 1);
  UnitPtr victim = map().units().Add(0, 0, 1, 1, 2, "Victim");
  victim->SetTeam(red);
  UnitPtr hunter = map().units().Add(2, 0, 1, 1, 2, "Hunter");
  UnitPtr sleeper = map().units().Add(4, 0, 1, 1, 2, "Sleeper");
  hunter->SetTarget(victim);
  sleeper->SetEnabled(false);
  // A disabled unit can still be given a target; it just is not searched when the target leaves
  // the map.
  sleeper->SetTarget(victim);
  map().calls.clear();
  victim->SetEnabled(false);
  EXPECT_EQ(hunter->Target(), nullptr);
  // The state record has its own pointer to the target's state, which must be cleared together
  // with the target.
  EXPECT_EQ(hunter->GetState().TargetState, nullptr);
  EXPECT_EQ(sleeper->Target(), victim);  // not among the active units
  EXPECT_FALSE(InTeamList(red, victim));
  EXPECT_EQ(victim->GetTeam(), red);  // keeps its team, joins its list again when enabled
  ExpectConsistent(victim);
  // The order matters: the elimination is reported before the disabling.
  EXPECT_EQ(map().calls, (std::vector<std::string>{"eliminated Victim", "disabled Victim"}));
  victim->SetEnabled(true);
  EXPECT_TRUE(InTeamList(red, victim));
}

// Who loses a target follows the targets as they are now: aimed elsewhere since, copied along
// with a unit, or gone with a removed unit.
TEST_F(UnitMapTest, DisablingClearsOnlyTheCurrentTargetsOfActiveUnits) {
  UnitPtr victim = map().units().Add(0, 0, 1, 1, 2, "Victim");
  UnitPtr other = map().units().Add(1, 0, 1, 1, 2, "Other");
  UnitPtr turned = map().units().Add(2, 0, 1, 1, 2, "Turned");
  UnitPtr gone = map().units().Add(3, 0, 1, 1, 2, "Gone");
  turned->SetTarget(victim);
  // Aiming elsewhere has to drop the link to Victim, or disabling Victim would wrongly clear the
  // new target.
  turned->SetTarget(other);
  gone->SetTarget(victim);
  // The copy takes over the target of its original, and must lose it like a unit that was aimed
  // directly.
  UnitPtr copy = map().units().CopyUnit(gone, 5, 0, "Copy");
  ASSERT_TRUE(copy && copy->Enabled());
  EXPECT_EQ(copy->Target(), victim);
  map().units().Remove("Gone");
  victim->SetTarget(victim);
  victim->SetEnabled(false);
  EXPECT_EQ(copy->Target(), nullptr);
  EXPECT_EQ(turned->Target(), other);
  EXPECT_EQ(gone->Target(), nullptr);   // released with its removal
  EXPECT_EQ(victim->Target(), victim);  // its own target is not among the others'
  victim->SetTarget(nullptr);
  // Turned kept this target through the first disabling, so now it is the one to lose it.
  other->SetEnabled(false);
  EXPECT_EQ(turned->Target(), nullptr);
}

TEST_F(UnitMapTest, UnitTypeChangeOfAnEnabledUnitNeedsTheNewLayerFree) {
  UnitPtr tank = map().units().Add(3, 3, 2, 2, 2, "Tank");
  // The tank covers 3 to 4 in both directions, so the two overlap at 4,4 but on different layers.
  UnitPtr plane = map().units().Add(4, 4, 1, 1, 4, "Plane");
  // Refused without an error: the plane holds 4,4 on layer 4, and the tank keeps its type and all
  // its cells.
  tank->SetUnitType(4);
  EXPECT_EQ(tank->UnitType(), 2);
  ExpectConsistent(tank);
  plane->SetEnabled(false);
  tank->SetUnitType(4);
  EXPECT_EQ(tank->UnitType(), 4);
  // The cells of the old layer have to be released when the new ones are taken.
  EXPECT_EQ(map().CellsHeldBy(tank.get(), 2), 0);
  ExpectConsistent(tank);
  tank->SetUnitType(3);  // no such layer
  EXPECT_EQ(tank->UnitType(), 4);
}

TEST_F(UnitMapTest, TemplatesNeverEnterTheMapNorHaveATeam) {
  UnitPtr t = map().templates().Add(1, 1, 2, "Orc");
  // For a template this changes the flag alone; no cells, active list or team are involved.
  t->SetEnabled(true);
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(map().CellsHeldBy(t.get(), 2), 0);
  EXPECT_FALSE(InActive(t));
  t->SetTeam(map().teams().Add("Red"));
  EXPECT_EQ(t->GetTeam(), nullptr);
}

TEST_F(UnitMapTest, NoTeamMeansTheNeutrals) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  TeamPtr red = map().teams().Add("Red", 5);
  u->SetTeam(red);
  // A null team is not stored but turned into the neutrals, so an enabled unit on the map has a
  // team to be listed in.
  u->SetTeam(nullptr);
  EXPECT_EQ(u->GetTeam(), map().teams().Neutrals());
  ExpectConsistent(u);
}

TEST_F(UnitMapTest, LastIndividualDisablesTheUnit) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2, "U");
  map().StartRun();
  // The last individual is not counted down to 0: the unit is disabled and its quantity stays 1.
  u->Gauges(0)->Decrease(500);
  EXPECT_FALSE(u->Enabled());
  EXPECT_EQ(u->Quantity(), 1);
  ExpectConsistent(u);
}

TEST_F(UnitMapTest, SurvivorsContinueWithTheGaugesAndDataOfTheRunsStart) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2, "U");
  u->SetQuantity(3);
  u->SetData(0, 4);
  u->Gauges(1)->Define(50);
  map().StartRun();
  // Changes made after StartRun are not in the saved state, so the loss of an individual undoes
  // them.
  u->SetData(0, 1);
  u->Gauges(1)->Decrease(20);
  map().calls.clear();
  // Emptying gauge 0 costs one individual, 3 to 2. The rest start afresh: both gauges are full
  // again and attribute 0 goes from 1 back to the saved 4.
  u->Gauges(0)->Decrease(100);
  EXPECT_EQ(u->Quantity(), 2);
  EXPECT_TRUE(u->Enabled());
  EXPECT_EQ(u->Gauges(0)->GetString(), "100/100");
  EXPECT_EQ(u->Gauges(1)->GetString(), "50/50");
  EXPECT_EQ(u->Data(0), 4);
  // The emptied gauge is reported first, then the bars are redrawn, gauge 1 before gauge 0.
  EXPECT_EQ(map().calls, (std::vector<std::string>{"gauge U 0", "bar U 1", "bar U 0"}));
  ExpectConsistent(u);
  u->Gauges(0)->Decrease(100);
  EXPECT_EQ(u->Quantity(), 1);
  // With one individual left there are no survivors to restore, so the unit is disabled instead.
  u->Gauges(0)->Decrease(100);
  EXPECT_FALSE(u->Enabled());
  ExpectConsistent(u);
}

TEST_F(UnitMapTest, SurvivorsReturnToTheirStartingCellsWithGridAndListsInStep) {
  UnitPtr u = map().units().Add(2, 2, 2, 2, 2, "U");
  u->SetQuantity(2);
  map().StartRun();
  u->SetPos(8, 8);
  ASSERT_EQ(map().OccupantAt(2, 8, 8), u.get());
  map().calls.clear();
  // The return to 2,2 must free the cells at 8,8 as well as take the old ones, or the grid would
  // show the unit twice.
  u->Gauges(0)->Decrease(100);
  EXPECT_EQ(u->X(), 2);
  EXPECT_EQ(u->Y(), 2);
  EXPECT_EQ(map().OccupantAt(2, 8, 8), nullptr);
  ExpectConsistent(u);
  // Searched for and not compared as a whole, since other notifications may be logged in the same
  // step. The text carries the position the unit left.
  EXPECT_NE(std::find(map().calls.begin(), map().calls.end(), "relocated U from 8,8"),
            map().calls.end());
}

TEST_F(UnitMapTest, SurvivorsStayWhereTheyAreWhenTheirStartIsTaken) {
  UnitPtr u = map().units().Add(2, 2, 1, 1, 2, "U");
  u->SetQuantity(2);
  map().StartRun();
  u->SetPos(8, 8);
  // The starting cell is free once U has moved away, so Squatter can be enabled there.
  UnitPtr squatter = map().units().Add(2, 2, 1, 1, 2, "Squatter");
  ASSERT_TRUE(squatter->Enabled());
  // The return gives way to the occupant: U keeps its cell at 8,8 and stays enabled, while still
  // losing the individual.
  u->Gauges(0)->Decrease(100);
  EXPECT_TRUE(u->Enabled());
  EXPECT_EQ(u->X(), 8);
  EXPECT_EQ(u->Y(), 8);
  EXPECT_EQ(map().OccupantAt(2, 2, 2), squatter.get());
  ExpectConsistent(u);
  ExpectConsistent(squatter);
}

TEST_F(UnitMapTest, SurvivorsGoBackToTheirStartingTeamList) {
  TeamPtr red = map().teams().Add("Red", 1);
  TeamPtr blue = map().teams().Add("Blue", 2);
  UnitPtr u = map().units().Add(2, 2, 1, 1, 2, "U");
  u->SetTeam(red);
  u->SetQuantity(2);
  map().StartRun();
  u->SetTeam(blue);
  // Returning to the saved team must also move the unit between the lists, off Blue's and onto
  // Red's.
  u->Gauges(0)->Decrease(100);
  EXPECT_EQ(u->GetTeam(), red);
  EXPECT_FALSE(InTeamList(blue, u));
  ExpectConsistent(u);
}

TEST_F(UnitMapTest, UnitDisabledAtTheStartLeavesTheMapWhenItLosesAnIndividual) {
  UnitPtr u = map().units().Add(2, 2, 1, 1, 2, "U");
  // The saved state is a disabled unit, so losing an individual brings that back and U leaves the
  // map although one of its two remains.
  u->SetEnabled(false);
  u->SetQuantity(2);
  map().StartRun();
  u->SetEnabled(true);
  UnitPtr hunter = map().units().Add(5, 5, 1, 1, 2, "Hunter");
  hunter->SetTarget(u);
  map().calls.clear();
  u->Gauges(0)->Decrease(100);
  EXPECT_FALSE(u->Enabled());
  EXPECT_EQ(u->Quantity(), 1);
  // Leaving the map this way must clear the targets aimed at the unit, just as SetEnabled(false)
  // does.
  EXPECT_EQ(hunter->Target(), nullptr);
  ExpectConsistent(u);
  EXPECT_NE(std::find(map().calls.begin(), map().calls.end(), "eliminated U"), map().calls.end());
}

TEST_F(UnitMapTest, OutsideARunOnlyTheCountDrops) {
  UnitPtr u = map().units().Add(2, 2, 1, 1, 2, "U");
  u->SetQuantity(3);
  u->SetPos(6, 6);
  // StartRun was not called, so there is no saved state to return to and the unit stays at 6,6.
  u->Gauges(0)->Decrease(100);
  EXPECT_EQ(u->Quantity(), 2);
  EXPECT_EQ(u->X(), 6);
  EXPECT_TRUE(u->Enabled());
  ExpectConsistent(u);
}

TEST_F(UnitMapTest, SaveAndRestoreRoundTrip) {
  TeamPtr red = map().teams().Add("Red", 1);
  TeamPtr blue = map().teams().Add("Blue", 2);
  WeaponPtr gun = map().weapons().Add("Gun");
  UnitPtr target = map().units().Add(9, 9, 1, 1, 2, "T");
  UnitPtr u = map().units().Add(2, 2, 2, 1, 2, "U");
  u->SetTeam(red);
  u->SetWeapon(gun);
  u->SetTarget(target);
  u->SetQuantity(3);
  u->SetOrientation(1.5f);
  u->SetSpeed(12);
  u->SetData(1, 8);
  // The first argument is the maximum and the second the current value, which reads back as 70/80.
  u->Gauges(0)->Define(80, 70);
  u->SetTag(std::int32_t{42});

  map().StartRun();
  // Each value set above is changed during the run. The unit is also moved and disabled, so the
  // reset has to put it back on the grid and into Red's list, not just restore its fields.
  u->SetPos(5, 5);
  u->SetEnabled(false);
  u->SetUnitType(4);
  u->SetSize(1, 1);
  u->SetTeam(blue);
  u->SetWeapon(nullptr);
  u->SetTarget(nullptr);
  u->SetQuantity(1);
  u->SetOrientation(0);
  u->SetSpeed(1);
  u->SetData(1, 0);
  u->Gauges(0)->Decrease(30);
  // The tag changes from a number to a string, so the reset has to bring back its type as well as
  // its value.
  u->SetTag(std::string("changed"));
  map().ResetAll();

  EXPECT_EQ(u->X(), 2);
  EXPECT_EQ(u->Y(), 2);
  EXPECT_EQ(u->Width(), 2);
  EXPECT_EQ(u->UnitType(), 2);
  EXPECT_EQ(u->Quantity(), 3);
  EXPECT_FLOAT_EQ(u->Orientation(), 1.5f);
  EXPECT_EQ(u->Speed(), 12);
  EXPECT_EQ(u->Data(1), 8);
  EXPECT_EQ(u->Gauges(0)->GetString(), "70/80");
  EXPECT_EQ(u->GetTeam(), red);
  EXPECT_EQ(u->GetWeapon(), gun);
  EXPECT_EQ(u->Target(), target);
  EXPECT_EQ(std::get<std::int32_t>(u->Tag()), 42);
  EXPECT_TRUE(u->Enabled());
  ExpectConsistent(u);
  // The target was not changed during the run, and the reset must leave its records in step too.
  ExpectConsistent(target);
}

TEST_F(UnitMapTest, ResetRemovesUnitsMadeDuringTheRun) {
  UnitPtr keep = map().units().Add(0, 0, 1, 1, 2, "Keep");
  UnitPtr tmpl = map().templates().Add(1, 1, 2, "Orc");
  map().StartRun();
  // Makes a unit from the first template at 3,3 while the run is on, which marks it as existing
  // for this run only.
  UnitPtr spawn = map().units().AddFromTemplate(1, 3, 3);
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(spawn->RunTimeOnly());
  EXPECT_EQ(map().units().Count(), 2);
  map().ResetAll();
  EXPECT_EQ(map().units().Count(), 1);
  // The test still holds the removed unit, and index 0 shows that it is out of the collection. The
  // count in the map's state and the cells at 3,3 must follow.
  EXPECT_EQ(spawn->Index(), 0);
  EXPECT_EQ(map().State().UnitCount, 1);
  EXPECT_EQ(map().CellsHeldBy(spawn.get(), 2), 0);
  ExpectConsistent(keep);
}

}  // namespace
}  // namespace vkn::test
