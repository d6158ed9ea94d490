// The value texts of the property grid's rows, and the rule for several units: the first unit's
// values, with what the others do not share left empty.
#include "base/strings.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "tests/ui/grid_fixture.h"

namespace vkn::test {
namespace {

using GridValuesTest = GridTest;

TEST_F(GridValuesTest, AUnitsValuesInTheirTextForms) {
  OpenGrid();
  const TeamPtr red = map().Teams().Add("Red");
  const WeaponPtr gun = AddWeapon("Gun", 3);
  const UnitPtr tank = AddUnit("Tank", 4, 5, red, gun);
  const UnitPtr jeep = AddUnit("Jeep", 8, 5);
  tank->SetTarget(jeep);
  tank->SetOrientation(22.5f);
  tank->SetQuantity(3);
  // Index 1 is the row C1 (Skill). C0 is left alone and is expected to read 0.
  tank->SetData(1, -7);
  tank->SetTag(Variant(std::string("boss")));
  // Define takes the maximum first, while the header's text puts the value first: 75/100.
  tank->Gauges(0)->Define(100, 75);
  Show(GridObject::Of(tank));
  // Values the test did not choose, such as the speed, are read from the unit, so the list does
  // not depend on the defaults of AddUnit there.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Name", "Tank"},
      {"Enabled", "True"},
      {"Team", "Red"},
      {"UnitType", "2 - " + LoadString(2212)},
      {"Quantity", "3"},
      {"Orientation", "22.5"},
      {"Speed", std::to_string(tank->Speed())},
      {"X", "4"},
      {"Y", "5"},
      {"Width", "1"},
      {"Height", "1"},
      {"Target", "Jeep"},
      {"Weapon", "Gun"},
      {"Sprite", "UnitDefault"},
      {"StaticImage", "1"},
      {"Tag", "boss"},
      {"G0", "75/100"},
      {"C0", "0"},
      {"C1", "-7"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(Value(key), text) << key;
  Show(GridObject::Of(jeep));
  // A unit without a team shows the name of the neutral node, whereas a missing target or weapon
  // shows the text for no object.
  EXPECT_EQ(Value("Team"), LoadString(kIdNeutralNode));
  EXPECT_EQ(Value("Target"), LoadString(kIdNoObject));
  EXPECT_EQ(Value("Weapon"), LoadString(kIdNoObject));
}

TEST_F(GridValuesTest, MovementKindsAndTargetKindsCarryTheirNames) {
  OpenGrid();
  // The kinds are powers of two but their names have consecutive ids, so the id cannot be had by
  // adding the kind to a base: kind 4 goes with 2213, not 2214.
  const std::vector<std::pair<int, int>> kinds = {{1, 2211}, {2, 2212}, {4, 2213}};
  int x = 0;
  for (const auto& [kind, nameId] : kinds) {
    // x moves on with each unit, so that each gets a cell of its own.
    const UnitPtr unit = AddUnit("U" + std::to_string(kind), x++, 1, nullptr, nullptr, kind);
    Show(GridObject::Of(unit));
    EXPECT_EQ(Value("UnitType"), std::to_string(kind) + " - " + LoadString(nameId));
  }
  const WeaponPtr gun = AddWeapon("Gun", 3);
  // The masks 0 to 7 are all the combinations of three bits, and each has its own name at 2100
  // plus the mask: 5 is shown as "5 - " and string 2105.
  for (int mask = 0; mask <= 7; ++mask) {
    gun->SetTargets(mask);
    Show(GridObject::Of(gun));
    EXPECT_EQ(Value("Targets"), std::to_string(mask) + " - " + LoadString(2100 + mask));
  }
}

TEST_F(GridValuesTest, ColoursAreShownInHexadecimalWithoutLeadingZeros) {
  OpenGrid();
  const TeamPtr red = map().Teams().Add("Red", 0x0000FF);
  Show(GridObject::Of(red));
  // 0x0000FF loses its four leading zeros; 0xABCDEF below has none to lose and keeps all six
  // digits.
  EXPECT_EQ(Value("Color"), "&HFF");
  EXPECT_EQ(Value("DispTeamUnits"), "");
  const SpritePtr sprite = map().Sprites().Add("Strip");
  sprite->SetMaskColor(0xABCDEF);
  Show(GridObject::Of(sprite));
  EXPECT_EQ(Value("MaskColor"), "&HABCDEF");
  EXPECT_EQ(Value("Images"), "");
  EXPECT_EQ(Value("UseMask"), sprite->UseMask() ? "True" : "False");
  EXPECT_EQ(Value("BMPW"), std::to_string(sprite->ImageWidth()));
}

TEST_F(GridValuesTest, AWeaponsValues) {
  OpenGrid();
  const WeaponPtr gun = AddWeapon("Gun", 6);
  gun->SetMinRange(2);
  gun->SetSplashRange(1);
  gun->SetCanMissTarget(true);
  gun->SetInterval(750);
  gun->SetData(0, 12);
  Show(GridObject::Of(gun));
  EXPECT_EQ(Value("MinRange"), "2");
  EXPECT_EQ(Value("MaxRange"), "6");
  EXPECT_EQ(Value("SplashRange"), "1");
  EXPECT_EQ(Value("CanMissTarget"), "True");
  EXPECT_EQ(Value("Interval"), "750");
  // Unlike a new unit, which shows UnitDefault, a weapon that was given no sprite shows the text
  // for no object.
  EXPECT_EQ(Value("Sprite"), LoadString(kIdNoObject));
  EXPECT_EQ(Value("C0"), "12");
}

TEST_F(GridValuesTest, ThreeUnitsWithEqualSpeedsAndDifferentPlacesShowOnlyWhatTheyShare) {
  OpenGrid();
  std::vector<UnitPtr> units;
  // The units stand at (0, 0), (2, 1) and (4, 2), all inside the rectangle dragged from (0, 0) to
  // (5, 3).
  for (int i = 0; i < 3; ++i) units.push_back(AddUnit("U" + std::to_string(i), i * 2, i));
  Drag({0, 0}, {5, 3});
  // The empty values below mean something only if all three units were selected, so the test ends
  // here otherwise.
  ASSERT_EQ(Selected().size(), 3u);
  EXPECT_EQ(Value("Speed"), std::to_string(units[0]->Speed()));
  EXPECT_EQ(Value("X"), "");
  EXPECT_EQ(Value("Y"), "");
  EXPECT_EQ(Value("Name"), "");
  EXPECT_EQ(Value("Width"), "1");
  EXPECT_EQ(Value("G0"), "100/100");
  units[2]->Gauges(0)->SetValue(40);
  units[1]->SetData(0, 5);
  // The two changes went straight to the model; Refresh has the grid read the selection again.
  grid().Refresh();
  // The header compares the whole text: 100/100 twice and 40/100 once leave it empty although the
  // maximum is shared. C0 holds 0, 5 and 0, so it is empty too, while C1 is 0 in all three.
  EXPECT_EQ(Value("G0"), "");
  EXPECT_EQ(Value("C0"), "");
  EXPECT_EQ(Value("C1"), "0");
  // The detail rows of an open gauge follow the same rule field by field.
  DoubleClickRow("G0");
  EXPECT_EQ(Value("GaugeMax0"), "100");
  EXPECT_EQ(Value("GaugeVal0"), "");
}

// The map refreshes the tree and the grid after changes made elsewhere (a host, a hit); however
// often it asks, they show the objects as they are once the work under way is done.
TEST_F(GridValuesTest, ChangesMadeElsewhereReachTheGridWhenTheMapRefreshesIt) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Click({1, 1});
  // Fixes the starting value, so that the 70/100 at the end can only have come through the map's
  // refreshes.
  ASSERT_EQ(Value("G0"), "100/100");
  // Three requests follow each other with no Settle between them, the value going to 90, 80 and
  // 70; the grid has to end on the last.
  for (int hit = 1; hit <= 3; ++hit) {
    tank->Gauges(0)->SetValue(100 - 10 * hit);
    map().Refresh(true, false);
  }
  Settle();
  EXPECT_EQ(Value("G0"), "70/100");
}

TEST_F(GridValuesTest, AMapShowsItsAttributes) {
  OpenGrid();
  // Index 0 is the map's only attribute, Weather, which the grid shows under the key C0.
  map().SetData(0, 42);
  Show(GridObject::OfMap(&map()));
  EXPECT_EQ(Value("C0"), "42");
}

}  // namespace
}  // namespace vkn::test
