/*
 * Checks the lists of units and templates: naming, numbering, copying and removal. After a change
 * to the unit list, the array that the engine reads from the map state must match it, which
 * ExpectPublished compares entry by entry. Placing a unit also claims cells on the fake map, so
 * failed or refused operations are checked for leftovers there too.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include "model/fake_map_context.h"
#include "model/sprites.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"

namespace vkn::test {
namespace {

// Returns 0 when f throws no VknError, so a missing error shows up as a mismatch with the expected
// number.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VknError& e) {
    return e.Number();
  }
  return 0;
}

class UnitsTest : public ModelTest {
 protected:
  // The engine's unit list shows the units in Index order.
  void ExpectPublished() {
    const MapState& s = map().State();
    // The published array counts from 0 and Index from 1. A failed ASSERT leaves just this helper,
    // which still keeps the loop from reading past a shorter array.
    ASSERT_EQ(s.UnitCount, map().units().Count());
    if (s.UnitCount == 0) {
      EXPECT_EQ(s.UnitList, nullptr);
      return;
    }
    for (int i = 1; i <= s.UnitCount; ++i) {
      EXPECT_EQ(s.UnitList[i - 1], map().units().Item(i)->StateAddress());
      EXPECT_EQ(map().units().Item(i)->Index(), i);
    }
  }
};

TEST_F(UnitsTest, EmptyNameTakesTheFirstFreeNumber) {
  map().units().Add(0, 0, 1, 1, 2, "Unit1");
  map().units().Add(1, 0, 1, 1, 2, "Unit3");
  // Unit1 and Unit3 are taken, so the gap at 2 is filled. The name does not follow the Index,
  // which is 3.
  UnitPtr u = map().units().Add(2, 0, 1, 1, 2);
  EXPECT_EQ(u->Name(), "Unit2");
  EXPECT_EQ(u->Index(), 3);
}

TEST_F(UnitsTest, KeysThatDifferOnlyInCaseCollide) {
  map().units().Add(0, 0, 1, 1, 2, "orc");
  EXPECT_EQ(ErrorOf([&] { map().units().Add(1, 0, 1, 1, 2, "Orc"); }), kErrKeyInUse);
  EXPECT_EQ(map().units().Count(), 1);
  EXPECT_EQ(map().OccupantAt(2, 1, 0), nullptr);
}

TEST_F(UnitsTest, AddMakesANeutralEnabledUnitWithTheDefaultSpriteFrame) {
  UnitPtr u = map().units().Add(3, 4, 1, 1, 4, "Eagle");
  EXPECT_EQ(u->GetSprite(), map().sprites().DefaultUnitSprite());
  EXPECT_EQ(u->StaticImage(), 2);
  EXPECT_EQ(u->GetTeam(), map().teams().Neutrals());
  EXPECT_TRUE(u->Enabled());
  EXPECT_EQ(u->X(), 3);
  EXPECT_EQ(u->Y(), 4);
  EXPECT_EQ(u->GaugeCount(), 2);
  EXPECT_EQ(u->DataCount(), 2);
  EXPECT_GT(map().modifiedCount, 0);
  ExpectPublished();
}

TEST_F(UnitsTest, DefaultFrameByKind) {
  EXPECT_EQ(DefaultFrameOf(1), 0);
  EXPECT_EQ(DefaultFrameOf(2), 1);
  EXPECT_EQ(DefaultFrameOf(3), 1);
  EXPECT_EQ(DefaultFrameOf(4), 2);
  EXPECT_EQ(ErrorOf([] { DefaultFrameOf(5); }), kErrInvalidValue);
}

TEST_F(UnitsTest, BadKindAddsNothing) {
  EXPECT_EQ(ErrorOf([&] { map().units().Add(0, 0, 1, 1, 8, "X"); }), kErrInvalidValue);
  EXPECT_EQ(map().units().Count(), 0);
  ExpectPublished();
}

TEST_F(UnitsTest, RenameKeepsIndexAndEnumerationOrder) {
  map().units().Add(0, 0, 1, 1, 2, "A");
  UnitPtr b = map().units().Add(1, 0, 1, 1, 2, "B");
  map().units().Add(2, 0, 1, 1, 2, "C");
  b->SetName("Bee");
  std::vector<std::string> names;
  for (const auto& e : map().units()) names.push_back(e.item->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Bee", "C"}));
  EXPECT_EQ(b->Index(), 2);
  ExpectPublished();
}

TEST_F(UnitsTest, RemovalReindexesAndRepublishes) {
  for (int i = 0; i < 4; ++i) map().units().Add(i, 0, 1, 1, 2);
  UnitPtr second = map().units().Item(2);
  UnitPtr third = map().units().Item(3);
  // Unit3 moves up to Index 2. The removed unit lives on through the local pointer, with Index 0,
  // disabled and with its cell given up.
  map().units().Remove(2);
  EXPECT_EQ(third->Index(), 2);
  EXPECT_EQ(second->Index(), 0);
  EXPECT_EQ(map().State().UnitCount, 3);
  EXPECT_FALSE(second->Enabled());
  EXPECT_EQ(map().OccupantAt(2, 1, 0), nullptr);
  EXPECT_EQ(map().calls.back(), "removed");
  ExpectPublished();
  // Three units are left, and each removal moves the rest up, so 1 stays valid until the list is
  // empty. The last check then expects a null array.
  map().units().Remove("Unit1");
  map().units().Remove(1);
  map().units().Remove(1);
  ExpectPublished();
}

TEST_F(UnitsTest, RemovalDuringARunIsRefused) {
  map().units().Add(0, 0, 1, 1, 2, "U");
  // A paused run still counts as a run in progress.
  map().runState = kRunPaused;
  EXPECT_EQ(ErrorOf([&] { map().units().Remove(1); }), kErrRunInProgress);
  EXPECT_EQ(map().units().Count(), 1);
}

TEST_F(UnitsTest, CopiesOfAUnitAreNumberedAfterIt) {
  UnitPtr orc = map().units().Add(0, 0, 1, 1, 2, "Orc");
  orc->SetSpeed(30);
  orc->SetTeam(map().teams().Add("Red", 1));
  UnitPtr c1 = map().units().CopyUnit(orc, 4, 4);
  UnitPtr c2 = map().units().CopyUnit(orc, 5, 5);
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c1->Name(), "Orc1");
  EXPECT_EQ(c2->Name(), "Orc2");
  EXPECT_EQ(c1->Speed(), 30);
  // Speed comes from the source but the team does not: the copy is neutral although the source
  // belongs to Red.
  EXPECT_EQ(c1->GetTeam(), map().teams().Neutrals());
  EXPECT_TRUE(c1->Enabled());
  EXPECT_EQ(map().OccupantAt(2, 4, 4), c1.get());
  ExpectPublished();
}

TEST_F(UnitsTest, FailedCopyLeavesNothingBehind) {
  UnitPtr orc = map().units().Add(0, 0, 1, 1, 2, "Orc");
  // CopyUnit reports a name already in use or a null source by returning null, unlike Add, which
  // throws for such a name. Neither attempt may leave a list entry or an occupied cell.
  EXPECT_EQ(map().units().CopyUnit(orc, 2, 2, "orc"), nullptr);
  EXPECT_EQ(map().units().CopyUnit(nullptr, 2, 2), nullptr);
  EXPECT_EQ(map().units().Count(), 1);
  EXPECT_EQ(map().OccupantAt(2, 2, 2), nullptr);
  ExpectPublished();
}

TEST_F(UnitsTest, CopyOntoATakenPlaceStaysDisabled) {
  UnitPtr orc = map().units().Add(0, 0, 1, 1, 2, "Orc");
  // A taken place does not make the copy fail. The caller gets a unit that is in the list but
  // disabled, so Enabled has to be checked.
  UnitPtr copy = map().units().CopyUnit(orc, 0, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->Enabled());
  EXPECT_EQ(map().OccupantAt(2, 0, 0), orc.get());
}

TEST_F(UnitsTest, AddFromTemplateCopiesTheTemplate) {
  UnitPtr t = map().templates().Add(2, 1, 1, "Sub");
  t->Gauges(0)->Define(40);
  UnitPtr u = map().units().AddFromTemplate("sub", 6, 6, "Nautilus");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->Name(), "Nautilus");
  EXPECT_FALSE(u->IsTemplate());
  EXPECT_EQ(u->Width(), 2);
  EXPECT_EQ(u->UnitType(), 1);
  EXPECT_EQ(u->Gauges(0)->GetString(), "40/40");
  EXPECT_TRUE(u->Enabled());
  // With one template in the list, index 7 throws instead of giving null.
  EXPECT_EQ(ErrorOf([&] { map().units().AddFromTemplate(7, 0, 0); }), kErrOutOfRange);
}

TEST_F(UnitsTest, BareUnitIsAnUnplacedAirUnitWithoutSpriteOrTeam) {
  UnitPtr u = map().units().AddBare("");
  EXPECT_EQ(u->Name(), "Unit1");
  EXPECT_EQ(u->UnitType(), 4);
  EXPECT_EQ(u->GetSprite(), nullptr);
  EXPECT_EQ(u->GetTeam(), nullptr);
  EXPECT_FALSE(u->Enabled());
  ExpectPublished();
}

TEST_F(UnitsTest, GaugeAndDataCountsFollowTheConfiguration) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  // The arguments are gauge count and data count. Units that already exist are resized: here from
  // 2 gauges to 1 and from 2 data values to 3.
  map().units().SetGaugeCountAll(1, 3);
  EXPECT_EQ(u->GaugeCount(), 1);
  EXPECT_EQ(u->DataCount(), 3);
  EXPECT_EQ(u->GetState().Gauges[0], u->Gauges(0)->StateAddress());
}

TEST_F(UnitsTest, TemplatesAreNeverPlaced) {
  UnitPtr t = map().templates().Add(2, 2, 2, "");
  EXPECT_EQ(t->Name(), "Unit1");
  EXPECT_TRUE(t->IsTemplate());
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(t->GetTeam(), nullptr);
  EXPECT_EQ(t->StaticImage(), 1);
  EXPECT_EQ(map().calls.back(), "templates");
  EXPECT_EQ(map().State().UnitCount, 0);
  // The coordinate is stored, but the map must not be told. For a disabled unit of the map the
  // same setter would log a "place" call.
  t->SetX(3);
  EXPECT_EQ(t->X(), 3);
  EXPECT_NE(map().calls.back(), "place Unit1 3,0");
}

TEST_F(UnitsTest, TemplateRemovalIgnoresErrors) {
  UnitPtr a = map().templates().Add(1, 1, 2, "A");
  UnitPtr b = map().templates().Add(1, 1, 2, "B");
  // An unknown key and an index past the end are both ignored without an exception, and the list
  // stays as it was.
  map().templates().Remove("nobody");
  map().templates().Remove(9);
  EXPECT_EQ(map().templates().Count(), 2);
  map().templates().Remove("a");
  EXPECT_EQ(a->Index(), 0);
  EXPECT_EQ(b->Index(), 1);
}

}  // namespace
}  // namespace vkn::test
