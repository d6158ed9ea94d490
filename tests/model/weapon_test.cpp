/*
 * Checks the value rules of a single weapon, then the weapon list with its naming, removal and
 * save and restore. Setters either clamp a bad value or ignore it, depending on the property. The
 * list tests also verify that the state records of weapons and units still point at the right
 * objects.
 */
#include "model/weapon.h"

#include <gtest/gtest.h>

#include "model/fake_map_context.h"
#include "model/sprites.h"
#include "model/units.h"
#include "model/weapons.h"

namespace vkn::test {
namespace {

TEST(Weapon, NewWeaponDefaults) {
  Weapon w;
  EXPECT_EQ(w.Targets(), 7);
  EXPECT_EQ(w.MinRange(), 0);
  EXPECT_EQ(w.MaxRange(), 1);
  EXPECT_EQ(w.SplashRange(), -1);
  EXPECT_FALSE(w.CanMissTarget());
  EXPECT_EQ(w.Interval(), 1000);
  EXPECT_EQ(w.Duration(), 0);
  EXPECT_EQ(w.MissileSpeed(), 40);
  EXPECT_EQ(w.GetSprite(), nullptr);
  EXPECT_EQ(w.StaticImage(), 0);
}

TEST(Weapon, RangeSettersKeepMinAtMostMaxInTheOrderOfAssignment) {
  Weapon a;
  a.SetMaxRange(-4);
  EXPECT_EQ(a.MaxRange(), 0);

  Weapon b;
  b.SetMinRange(-2);
  EXPECT_EQ(b.MinRange(), 0);

  Weapon c;
  c.SetMaxRange(3);
  c.SetMinRange(5);
  EXPECT_EQ(c.MinRange(), 3);
  EXPECT_EQ(c.MaxRange(), 3);

  // The new minimum is limited by the maximum in force at that moment, so 5 becomes the default
  // maximum 1, and raising the maximum to 3 does not bring it back. Set the maximum first to get
  // the intended range.
  Weapon d;
  d.SetMinRange(5);
  d.SetMaxRange(3);
  EXPECT_EQ(d.MinRange(), 1);
  EXPECT_EQ(d.MaxRange(), 3);
}

// One property with its setter and getter as member pointers, so that the same test body serves
// them all.
struct IgnoredWrite {
  const char* name;
  void (Weapon::*set)(std::int32_t);
  std::int32_t (Weapon::*get)() const;
  std::int32_t refused, accepted;
};

class WeaponWriteRule : public ::testing::TestWithParam<IgnoredWrite> {};

TEST_P(WeaponWriteRule, RefusedValueLeavesTheOldOne) {
  const IgnoredWrite& w = GetParam();
  Weapon weapon;
  std::int32_t before = (weapon.*w.get)();
  (weapon.*w.set)(w.refused);
  EXPECT_EQ((weapon.*w.get)(), before);
  (weapon.*w.set)(w.accepted);
  EXPECT_EQ((weapon.*w.get)(), w.accepted);
}

// The last argument turns the name field into the test name, which gtest requires to be unique and
// free of spaces. That is why the second splash case has its own name.
INSTANTIATE_TEST_SUITE_P(
    Weapon, WeaponWriteRule,
    ::testing::Values(
        IgnoredWrite{"SplashRange", &Weapon::SetSplashRange, &Weapon::SplashRange, -2, -1},
        IgnoredWrite{"SplashRangeFromTwo", &Weapon::SetSplashRange, &Weapon::SplashRange, -5, 2},
        IgnoredWrite{"Interval", &Weapon::SetInterval, &Weapon::Interval, -1, 0},
        IgnoredWrite{"Duration", &Weapon::SetDuration, &Weapon::Duration, -1, 250},
        IgnoredWrite{"MissileSpeed", &Weapon::SetMissileSpeed, &Weapon::MissileSpeed, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class WeaponsTest : public ModelTest {};

TEST_F(WeaponsTest, AddNamesSizesAndArmsWithTheDefaultMissile) {
  WeaponPtr a = map().weapons().Add();
  WeaponPtr b = map().weapons().Add("", 4);
  EXPECT_EQ(a->Name(), "Weapon1");
  EXPECT_EQ(b->Name(), "Weapon2");
  EXPECT_EQ(b->Index(), 2);
  EXPECT_EQ(b->MaxRange(), 4);
  EXPECT_EQ(b->DataCount(), 2);
  ASSERT_NE(b->GetSprite(), nullptr);
  EXPECT_EQ(b->GetSprite()->Name(), "WeaponDefault");
  EXPECT_EQ(b->GetState().Sprite, b->GetSprite()->StateAddress());
  EXPECT_EQ(b->GetState().SpriteObject, b->GetSprite().get());
}

TEST_F(WeaponsTest, DuplicateNameAddsNothing) {
  map().weapons().Add("Gun");
  EXPECT_THROW(map().weapons().Add("GUN"), VknError);
  EXPECT_EQ(map().weapons().Count(), 1);
}

TEST_F(WeaponsTest, RemovedWeaponStaysWithItsUnits) {
  WeaponPtr gun = map().weapons().Add("Gun");
  WeaponPtr bow = map().weapons().Add("Bow");
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  u->SetWeapon(gun);
  // Removal ends the list membership, not the weapon: the unit still holds it, and its record
  // still points to valid state.
  map().weapons().Remove(1);
  EXPECT_EQ(gun->Index(), 0);
  EXPECT_EQ(bow->Index(), 1);
  EXPECT_EQ(u->GetWeapon(), gun);
  EXPECT_EQ(u->GetState().Weapon, gun->StateAddress());
}

TEST_F(WeaponsTest, DefineDataSetsAsManyValuesAsTheWeaponHas) {
  WeaponPtr w = map().weapons().Add();
  // The weapon has two data slots, so the third value is dropped without an error.
  w->DefineData({5, 6, 7});
  EXPECT_EQ(w->Data(0), 5);
  EXPECT_EQ(w->Data(1), 6);
  EXPECT_THROW(w->Data(2), VknError);
}

TEST_F(WeaponsTest, SaveAndRestoreBringBackStateSpriteDataAndTag) {
  WeaponPtr w = map().weapons().Add("Gun", 3);
  w->SetData(0, 12);
  w->SetTag(std::string("before"));
  map().weapons().SaveAll();
  w->SetMaxRange(9);
  w->SetSprite(nullptr);
  w->SetData(0, 1);
  // The new tag has another type than the saved one. std::get<std::string> would throw if the
  // restore did not bring back the type along with the value.
  w->SetTag(2.5);
  map().weapons().RestoreAll();
  EXPECT_EQ(w->MaxRange(), 3);
  EXPECT_EQ(w->Data(0), 12);
  EXPECT_EQ(std::get<std::string>(w->Tag()), "before");
  ASSERT_NE(w->GetSprite(), nullptr);
  EXPECT_EQ(w->GetState().Sprite, w->GetSprite()->StateAddress());
}

}  // namespace
}  // namespace vkn::test
