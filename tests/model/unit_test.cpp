/*
 * Checks how a unit's setters change its accessors, the plain record behind GetState, the team
 * lists and the fake map. Units come mostly from map().units(), and the fixture's cell size feeds
 * the pixel results. Much depends on whether a unit is enabled: size and coordinate writes take
 * effect on a disabled unit, while an enabled one is moved with SetPos.
 */
#include "model/unit.h"

#include <gtest/gtest.h>

#include "model/fake_map_context.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"

namespace vkn::test {
namespace {

// Gives the number of the VknError that f throws, or 0 if it returns normally. Other exceptions
// pass through to gtest.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VknError& e) {
    return e.Number();
  }
  return 0;
}

class UnitTest : public ModelTest {
 protected:
  // The sides differ, so mixing up columns and rows shows in pixel values: column 4 starts at 128,
  // row 4 at 96.
  FakeMapContext::Options MapOptions() const override {
    FakeMapContext::Options o;
    o.cellWidth = 32;
    o.cellHeight = 24;
    return o;
  }
};

TEST_F(UnitTest, NewUnitDefaults) {
  Unit u(engine());
  EXPECT_EQ(u.Width(), 1);
  EXPECT_EQ(u.Height(), 1);
  EXPECT_EQ(u.Speed(), 10);
  EXPECT_EQ(u.Quantity(), 1);
  EXPECT_FALSE(u.Enabled());
  EXPECT_EQ(u.GetTeam(), nullptr);
}

class QuantityRule : public ModelTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(QuantityRule, ValuesBelowTwoStoreOne) {
  UnitPtr u = map().units().AddBare("U");
  u->SetQuantity(GetParam().first);
  EXPECT_EQ(u->Quantity(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Unit, QuantityRule,
                         ::testing::Values(std::pair{0, 1}, std::pair{-3, 1}, std::pair{1, 1},
                                           std::pair{2, 2}, std::pair{7, 7}));

// A bad gauge index yields null, so callers must test the pointer, whereas a bad data index throws
// on reading and on writing.
TEST_F(UnitTest, GaugesOutOfRangeGiveNothingButDataOutOfRangeIsAnError) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  ASSERT_EQ(u->GaugeCount(), 2);
  EXPECT_EQ(u->Gauges(5), nullptr);
  EXPECT_EQ(u->Gauges(-1), nullptr);
  EXPECT_NE(u->Gauges(1), nullptr);
  EXPECT_EQ(ErrorOf([&] { u->Data(5); }), kErrOutOfRange);
  EXPECT_EQ(ErrorOf([&] { u->SetData(-1, 3); }), kErrOutOfRange);
  u->DefineData({4, 5, 6});
  EXPECT_EQ(u->Data(0), 4);
  EXPECT_EQ(u->Data(1), 5);
}

TEST_F(UnitTest, GaugePointerArrayFollowsTheGauges) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  GaugeState** pointers = u->GetState().Gauges;
  ASSERT_NE(pointers, nullptr);
  EXPECT_EQ(pointers[0], u->Gauges(0)->StateAddress());
  EXPECT_EQ(pointers[1], u->Gauges(1)->StateAddress());
  GaugePtr first = u->Gauges(0);
  // Arguments are the gauge count, then the data count. The pointer array is fetched again from
  // the record afterwards because a resize may replace it.
  u->SetGaugeCount(3, 1);
  EXPECT_EQ(u->Gauges(0), first);  // existing gauges are kept
  EXPECT_EQ(u->GetState().Gauges[2], u->Gauges(2)->StateAddress());
  EXPECT_EQ(u->Gauges(2)->GaugeIndex(), 2);
  EXPECT_EQ(u->DataCount(), 1);
  u->SetGaugeCount(0, 0);
  EXPECT_EQ(u->GetState().Gauges, nullptr);
  EXPECT_EQ(first->Owner(), nullptr);  // detached
}

// A gauge the count no longer reaches stays as it was, detached, for whoever holds it; when the
// count grows over its slot again, the slot holds a new gauge. Gauges inside the unit end with it
// (their saved copies too, which the leak check of the tests would report otherwise).
TEST_F(UnitTest, InlineGaugesBeyondTheCountAreMadeAnewWhenItGrows) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  ASSERT_EQ(u->GaugeCount(), 2);
  GaugePtr first = u->Gauges(0);
  GaugePtr second = u->Gauges(1);
  // State is copied out, edited and written back. Both 40 and 30 differ from a new gauge's 100,
  // which tells kept gauges from new ones.
  GaugeState changed = second->GetState();
  changed.Value = 40;
  second->SetState(changed);
  changed = first->GetState();
  changed.Value = 30;
  first->SetState(changed);
  u->SaveState();

  u->SetGaugeCount(1, 0);
  EXPECT_EQ(second->Owner(), nullptr);
  EXPECT_EQ(second->Value(), 40);
  EXPECT_EQ(first->Owner(), u.get());

  u->SetGaugeCount(2, 0);
  EXPECT_EQ(first->Value(), 30);  // kept
  EXPECT_EQ(u->Gauges(1)->Value(), 100);
  EXPECT_EQ(u->Gauges(1)->Owner(), u.get());
  EXPECT_EQ(u->Gauges(1)->GaugeIndex(), 1);
  EXPECT_EQ(u->GetState().Gauges[1], u->Gauges(1)->StateAddress());
  u->SaveState();
  // Local references go first, then the list's hold through Remove. After u.reset() the expired
  // weak pointer proves that no gauge or saved copy still owns the unit.
  first.reset();
  second.reset();
  map().units().Remove(1);
  std::weak_ptr<Unit> gone = u;
  u.reset();
  EXPECT_TRUE(gone.expired());
}

// The column sits in the low 16 bits, the row above them: 131075 splits into row 2 and column 3.
TEST_F(UnitTest, StaticImagePacksColumnAndRow) {
  UnitPtr u = map().units().AddBare("U");
  u->SetStaticImage(65536 * 2 + 3);
  EXPECT_EQ(u->GetState().ImageColumn, 3);
  EXPECT_EQ(u->GetState().ImageRow, 2);
  EXPECT_EQ(u->StaticImage(), 65536 * 2 + 3);
}

TEST_F(UnitTest, PixelFieldsFollowTheCellSize) {
  UnitPtr u = map().units().AddBare("U");
  u->SetSize(2, 3);
  u->SetCell(4, 5);
  // Pixels are cells times cell size: 4 * 32 = 128, 5 * 24 = 120. Right and Bottom stay in cells
  // and are exclusive: 4 + 2 = 6, 5 + 3 = 8.
  const UnitState& s = u->GetState();
  EXPECT_EQ(s.PixelLeft, 128);
  EXPECT_EQ(s.PixelTop, 120);
  EXPECT_EQ(s.PixelWidth, 64);
  EXPECT_EQ(s.PixelHeight, 72);
  EXPECT_EQ(s.Right, 6);
  EXPECT_EQ(s.Bottom, 8);
}

TEST_F(UnitTest, SizeWritesNeedAPositiveValueAndADisabledUnit) {
  UnitPtr u = map().units().AddBare("U");
  u->SetWidth(0);
  u->SetHeight(-2);
  EXPECT_EQ(u->Width(), 1);
  EXPECT_EQ(u->Height(), 1);
  u->SetWidth(3);
  EXPECT_EQ(u->Width(), 3);
  u->SetEnabled(true);
  ASSERT_TRUE(u->Enabled());
  u->SetWidth(2);
  EXPECT_EQ(u->Width(), 3);
}

TEST_F(UnitTest, CoordinateWritesAreIgnoredWhileEnabledButSetPosMoves) {
  UnitPtr u = map().units().Add(2, 2, 1, 1, 2, "U");
  map().calls.clear();
  u->SetX(9);
  EXPECT_EQ(u->X(), 2);
  // A nullopt keeps that coordinate. The map must follow the move: cell 2,2 becomes free and 2,7
  // taken.
  u->SetPos(std::nullopt, 7);
  EXPECT_EQ(u->X(), 2);
  EXPECT_EQ(u->Y(), 7);
  EXPECT_EQ(map().OccupantAt(2, 2, 7), u.get());
  EXPECT_EQ(map().OccupantAt(2, 2, 2), nullptr);
  u->SetEnabled(false);
  u->SetX(5);
  EXPECT_EQ(u->X(), 5);
  EXPECT_EQ(map().calls.back(), "place U 5,7");
}

TEST_F(UnitTest, ReferenceSettersWriteTheRecord) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  UnitPtr t = map().units().Add(3, 3, 1, 1, 2);
  WeaponPtr w = map().weapons().Add("Gun", 2);
  u->SetWeapon(w);
  u->SetTarget(t);
  // The record holds two pointers per reference, to the other object's state and to the object
  // itself. A setter must keep both in step.
  EXPECT_EQ(u->GetState().Weapon, w->StateAddress());
  EXPECT_EQ(u->GetState().WeaponObject, w.get());
  EXPECT_EQ(u->GetState().TargetState, t->StateAddress());
  EXPECT_EQ(u->GetState().TargetObject, t.get());
  EXPECT_EQ(u->GetState().SpriteObject, u->GetSprite().get());
  EXPECT_TRUE(u->CanAttack());
  u->SetWeapon(nullptr);
  u->SetTarget(nullptr);
  EXPECT_EQ(u->GetState().Weapon, nullptr);
  EXPECT_EQ(u->GetState().TargetObject, nullptr);
  EXPECT_FALSE(u->CanAttack());
}

TEST_F(UnitTest, FiringBookkeeping) {
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  EXPECT_FALSE(u->UpdateReadyToFire(0));  // unarmed
  WeaponPtr w = map().weapons().Add("Gun", 2);
  w->SetInterval(500);
  u->SetWeapon(w);
  u->ResetTimers();
  // ReadyToFire repeats the last stored answer, which RecordShot clears. A shot at 100 with
  // interval 500 makes the unit ready at 600, not at 599.
  EXPECT_TRUE(u->UpdateReadyToFire(0));
  u->RecordShot(100);
  EXPECT_EQ(u->LastShoot(), 100);
  EXPECT_FALSE(u->ReadyToFire());
  EXPECT_FALSE(u->UpdateReadyToFire(599));
  EXPECT_TRUE(u->UpdateReadyToFire(600));
  EXPECT_TRUE(u->ReadyToFire());
}

TEST_F(UnitTest, RangeAndOverlap) {
  UnitPtr u = map().units().Add(5, 5, 2, 1, 2);
  EXPECT_EQ(u->RangeRect().right, 0);
  u->SetWeapon(map().weapons().Add("Gun", 2));
  // The unit covers columns 5 and 6 of row 5. A range of 2 gives left 5 - 2 = 3, right 5 + 2 + 2 =
  // 9 and bottom 5 + 1 + 2 = 8.
  VKN_RECT r = u->RangeRect();
  EXPECT_EQ(r.left, 3);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.bottom, 8);
  UnitPtr other = map().units().Add(8, 7, 1, 1, 4);
  EXPECT_TRUE(other->Overlaps(r, 4));
  EXPECT_FALSE(other->Overlaps(r, 2));
  EXPECT_FALSE(other->Overlaps(VKN_RECT{0, 0, 8, 7}, 7));  // right and bottom exclusive
  other->SetEnabled(false);
  EXPECT_FALSE(other->OverlapsIfEnabled(r, 4));
}

// In the map's list the unit keeps its Index, but in the team's list its entry goes from 1 to 2,
// under the new key.
TEST_F(UnitTest, RenameKeepsPositionAndMovesTheTeamEntryToTheEnd) {
  UnitPtr a = map().units().Add(0, 0, 1, 1, 2, "A");
  UnitPtr b = map().units().Add(1, 0, 1, 1, 2, "B");
  UnitList& neutral = map().teams().Neutrals()->List();
  ASSERT_EQ(neutral.Item(1), a);
  a->SetName("Alpha");
  EXPECT_EQ(a->Index(), 1);
  EXPECT_EQ(map().units().Item(1), a);
  EXPECT_EQ(map().units().Item("alpha"), a);
  EXPECT_EQ(neutral.Count(), 2);
  EXPECT_EQ(neutral.Item(2), a);
  EXPECT_EQ(neutral.Item("Alpha"), a);
  EXPECT_FALSE(neutral.KeyExists("A"));
}

TEST_F(UnitTest, BadRenameKeepsTheName) {
  UnitPtr a = map().units().Add(0, 0, 1, 1, 2, "A");
  map().units().Add(1, 0, 1, 1, 2, "B");
  EXPECT_EQ(ErrorOf([&] { a->SetName(""); }), kErrInvalidValue);
  // Keys ignore case, so "b" collides with "B". A refused rename must leave the team's key intact
  // as well as the name.
  EXPECT_EQ(ErrorOf([&] { a->SetName("b"); }), kErrKeyInUse);
  EXPECT_EQ(a->Name(), "A");
  EXPECT_TRUE(map().teams().Neutrals()->List().KeyExists("A"));
}

TEST_F(UnitTest, CopyFromTakesRecordGaugesDataAndReferencesButNotPlaceFlags) {
  UnitPtr src = map().templates().Add(2, 2, 4, "Orc");
  src->SetSpeed(25);
  src->SetQuantity(4);
  src->SetData(1, 9);
  src->Gauges(1)->Define(60, 30, false);
  src->SetTag(std::string("tag"));
  WeaponPtr w = map().weapons().Add("Axe");
  src->SetWeapon(w);
  src->SetSelected(true);

  // A unit added during a run is marked RunTimeOnly. The mark belongs to the copy, so CopyFrom
  // must not overwrite it from the source.
  map().runState = kRunRunning;
  UnitPtr copy = map().units().AddBare("Copy");
  map().runState = kRunStopped;
  ASSERT_TRUE(copy->RunTimeOnly());
  copy->CopyFrom(*src);
  EXPECT_EQ(copy->Width(), 2);
  EXPECT_EQ(copy->GetState().PixelWidth, 64);
  EXPECT_EQ(copy->Speed(), 25);
  EXPECT_EQ(copy->Quantity(), 4);
  EXPECT_EQ(copy->UnitType(), 4);
  EXPECT_EQ(copy->Data(1), 9);
  EXPECT_EQ(copy->Gauges(1)->GetString(), "30/60");
  // Gauges are duplicated, and the copy's pointer array must lead to its own. Weapon and sprite
  // are shared with the source.
  EXPECT_NE(copy->Gauges(1), src->Gauges(1));
  EXPECT_EQ(copy->GetState().Gauges[1], copy->Gauges(1)->StateAddress());
  EXPECT_EQ(copy->GetWeapon(), w);
  EXPECT_EQ(copy->GetSprite(), src->GetSprite());
  EXPECT_EQ(std::get<std::string>(copy->Tag()), "tag");
  EXPECT_FALSE(copy->Selected());
  EXPECT_TRUE(copy->RunTimeOnly());
}

}  // namespace
}  // namespace vkn::test
