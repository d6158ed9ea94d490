// The property grid's rows: the set each kind of object shows, in slot order, the gauge headers
// and their detail rows, the attribute rows, when the rows are built anew and when only their
// values change, and the headers of the two columns.
#include "base/strings.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "tests/ui/grid_fixture.h"
#include "ui/commands/command_ids.h"

namespace vkn::test {
namespace {

using GridRowsTest = GridTest;

// A unit's rows under kGridConfig while both gauges are closed: seventeen fixed rows, then one
// header per gauge (G0, G1), then one row per unit attribute (C0, C1). The tests compare the whole
// list, so a gauge or attribute added to that configuration must be added here at its place.
const std::vector<std::string> kUnitRows = {
    "Name",        "Enabled",  "Team",  "UnitType", "Quantity", "Orientation", "Speed",
    "X",           "Y",        "Width", "Height",   "Target",   "Weapon",      "Sprite",
    "StaticImage", "Template", "Tag",   "G0",       "G1",       "C0",          "C1"};

TEST_F(GridRowsTest, EveryKindOfObjectShowsItsRowsInSlotOrder) {
  OpenGrid();
  const UnitPtr unit = AddUnit("Tank", 1, 1);
  const WeaponPtr weapon = AddWeapon("Gun", 2);
  const TeamPtr team = map().Teams().Add("Red");
  const UnitPtr tmpl = map().Templates().Add(1, 1, 4, "Jet");
  struct Case {
    std::string name;
    GridObject object;
    std::vector<std::string> keys;
  };
  // Tank was added without a team, so the unit collection of team 1 has no members; it must leave
  // the grid as bare as no object at all.
  const std::vector<Case> cases = {
      {"unit", GridObject::Of(unit), kUnitRows},
      {"template", GridObject::Of(tmpl), kUnitRows},
      {"weapon",
       GridObject::Of(weapon),
       {"Name", "MinRange", "MaxRange", "SplashRange", "CanMissTarget", "MissileSpeed", "Interval",
        "Duration", "Targets", "Sprite", "StaticImage", "Tag", "C0"}},
      {"sprite",
       GridObject::Of(map().Sprites().Item(1)),
       {"Name", "Images", "Source", "UseMask", "MaskColor", "BMPW", "BMPH", "Tag"}},
      {"team", GridObject::Of(team), {"Name", "Color", "DispTeamUnits", "Tag"}},
      {"map", GridObject::OfMap(&map()), {"C0"}},
      {"nothing", GridObject(), {}},
      {"empty collection", GridObject::Of(UnitCollection::OfTeam(map().Teams().Item(1))), {}},
  };
  // The cases run on one grid in turn, and whole key lists are compared, so a row left over from
  // the kind shown before fails the test just as a missing or misplaced one does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.object);
    EXPECT_EQ(Keys(), c.keys);
  }
}

TEST_F(GridRowsTest, LabelsComeFromTheSlotsTheGaugesAndTheAttributes) {
  OpenGrid();
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  EXPECT_EQ(grid().LabelAt(Row("Name")), LoadString(5045));
  EXPECT_EQ(grid().LabelAt(Row("StaticImage")), LoadString(5079));
  EXPECT_EQ(grid().LabelAt(Row("G0")), "HP");
  EXPECT_EQ(grid().LabelAt(Row("G1")), "MP");
  EXPECT_EQ(grid().LabelAt(Row("C0")), "Armor");
  EXPECT_EQ(grid().LabelAt(Row("C1")), "Skill");
  EXPECT_EQ(grid().ImageAt(Row("Name")), kRowBlank);
  EXPECT_EQ(grid().ImageAt(Row("G0")), kRowPlus);
  // The key C0 is shared by the kinds of object; its label follows the object shown: Armor for a
  // unit, Damage for a weapon, Weather for the map.
  Show(GridObject::Of(AddWeapon("Gun", 1)));
  EXPECT_EQ(grid().LabelAt(Row("C0")), "Damage");
  Show(GridObject::OfMap(&map()));
  EXPECT_EQ(grid().LabelAt(Row("C0")), "Weather");
}

TEST_F(GridRowsTest, AGaugeHeaderOpensIntoItsSevenDetailRowsAndClosesAgain) {
  OpenGrid();
  const UnitPtr unit = AddUnit("Tank", 1, 1);
  // The numbers all differ, so two fields swapped in the grid would be noticed. The last two
  // arguments come back in the opposite order in the rows: 10 is shown by GaugeILL0, the last
  // detail row, and 70 by GaugeIUL0 above it.
  unit->Gauges(0)->Define(80, 30, true, 500, 5, 10, 70);
  Show(GridObject::Of(unit));
  DoubleClickRow("G0");
  EXPECT_TRUE(grid().GaugeExpanded(0));
  EXPECT_EQ(grid().ImageAt(Row("G0")), kRowMinus);
  const int header = Row("G0");
  const std::vector<std::string> details = {"GaugeMax0", "GaugeVal0", "GaugeVit0", "GaugeInt0",
                                            "GaugeInc0", "GaugeIUL0", "GaugeILL0"};
  const std::vector<std::string> values = {"80", "30", "True", "500", "5", "70", "10"};
  for (std::size_t i = 0; i < details.size(); ++i) {
    EXPECT_EQ(grid().KeyAt(header + 1 + static_cast<int>(i)), details[i]);
    EXPECT_EQ(Value(details[i]), values[i]) << details[i];
  }
  // The three leading spaces indent a detail row under its header; they belong to the label only,
  // as the tips pane shows the same title without them.
  EXPECT_EQ(grid().LabelAt(Row("GaugeMax0")), "   " + LoadString(5051));
  // The details push the next gauge down by seven: G0 stays at row 17, its details take rows 18 to
  // 24, and G1 moves from 18 to 25.
  EXPECT_EQ(grid().KeyAt(header + 8), "G1");
  DoubleClickRow("G0");
  EXPECT_FALSE(grid().GaugeExpanded(0));
  EXPECT_EQ(grid().RowOf("GaugeMax0"), -1);
  EXPECT_EQ(grid().ImageAt(Row("G0")), kRowPlus);
  // Comparing the full list proves that all seven detail rows are gone and that the rows below
  // moved back up.
  EXPECT_EQ(Keys(), kUnitRows);
}

TEST_F(GridRowsTest, AnOpenGaugeStaysOpenForTheNextUnitAndAfterAWeapon) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  const UnitPtr jeep = AddUnit("Jeep", 3, 1);
  // A maximum unlike the tank's, so that the 60 read below can only come from the jeep.
  jeep->Gauges(0)->SetMax(60);
  Show(GridObject::Of(tank));
  DoubleClickRow("G0");
  Show(GridObject::Of(jeep));
  EXPECT_EQ(Value("GaugeMax0"), "60");
  // A weapon has no gauge rows, so the open state has to outlive the rows themselves to be there
  // again when the tank returns.
  Show(GridObject::Of(AddWeapon("Gun", 1)));
  Show(GridObject::Of(tank));
  EXPECT_GE(grid().RowOf("GaugeMax0"), 0);
  EXPECT_EQ(grid().ImageAt(Row("G0")), kRowMinus);
  // A new map or configuration starts with every gauge closed.
  map().SetDirty(false);
  map().SetupMap(10, 10, 32, 32, 1);
  // The flag is asked directly, because missing detail rows alone could not tell a closed gauge
  // from an empty grid.
  EXPECT_FALSE(grid().GaugeExpanded(0));
}

TEST_F(GridRowsTest, AWeaponAfterAUnitRebuildsTheRowsASecondUnitOnlyRefillsThem) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  const UnitPtr jeep = AddUnit("Jeep", 3, 1);
  Show(GridObject::Of(tank));
  // The item's address is the mark of a rebuild: a refill changes the texts of the existing items,
  // while a rebuild puts new items in their place. The pointer is only compared and never read
  // through, since a rebuild may delete its item.
  const QTableWidgetItem* first = list()->item(0, 0);
  // Speed is not the first row, so a current row that was kept can be told from one that was reset
  // to 0.
  list()->setCurrentCell(Row("Speed"), 0);
  Show(GridObject::Of(jeep));
  EXPECT_EQ(list()->item(0, 0), first);
  EXPECT_EQ(Value("Name"), "Jeep");
  // Kept rows keep the row that was current.
  EXPECT_EQ(list()->currentRow(), Row("Speed"));
  // A click on the tank shows the map's selection: a collection, on the same rows.
  Click({1, 1});
  // Stops here if the click did not replace the jeep by the selection, since the two checks below
  // are about a collection taking over the rows of a single unit.
  ASSERT_EQ(grid().SelectedItem().kind, GridKind::kUnits);
  EXPECT_EQ(list()->item(0, 0), first);
  EXPECT_EQ(Value("Name"), "Tank");
  Show(GridObject::Of(AddWeapon("Gun", 1)));
  EXPECT_NE(list()->item(0, 0), first);
  EXPECT_EQ(Value("Name"), "Gun");
  // A rebuilt list starts at its first row, with its tip.
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_EQ(grid().TipTitle()->text().toStdString(), LoadString(5045));
}

TEST_F(GridRowsTest, AnotherWeaponShowsItsOwnValues) {
  OpenGrid();
  Show(GridObject::Of(AddWeapon("Gun", 2)));
  Show(GridObject::Of(AddWeapon("Cannon", 5)));
  EXPECT_EQ(Value("Name"), "Cannon");
  // Both weapons have the same set of rows, so only the values can show that the second one
  // arrived. The 5 is the range given to AddWeapon.
  EXPECT_EQ(Value("MaxRange"), "5");
}

TEST_F(GridRowsTest, TheHeadersShowTheTreesNodeAndTheKindOfObject) {
  OpenGrid();
  AddWeapon("Gun", 2);
  ExpandNode(Folder(kKeyWeaponFolder));
  // The test does not call Show: the click in the tree has to bring the weapon to the grid, along
  // with the node's text for the first header.
  ClickNode(Child(Folder(kKeyWeaponFolder), "Gun"));
  EXPECT_EQ(Value("Name"), "Gun");
  EXPECT_EQ(Header(0), "Gun");
  EXPECT_EQ(Header(1), "Weapon");
  ClickNode(tree().Root());
  EXPECT_EQ(Keys(), std::vector<std::string>{"C0"});
  EXPECT_EQ(Header(1), "VKNMap");
  // A folder stands for nothing: the grid is empty.
  ClickNode(Folder(kKeyWeaponFolder));
  EXPECT_TRUE(Keys().empty());
}

TEST_F(GridRowsTest, TheMapsSelectionIsShownAsACollection) {
  OpenGrid();
  AddUnit("Tank", 2, 2);
  Click({2, 2});
  EXPECT_EQ(Value("Name"), "Tank");
  EXPECT_EQ(Header(0), LoadString(kIdSelectionNode) + "1");
  EXPECT_EQ(Header(1), "Units");
  window().DoCommand(cmd::kSelectNone);
  EXPECT_TRUE(Keys().empty());
}

TEST_F(GridRowsTest, AMoreGaugesConfigurationGivesMoreHeaders) {
  OpenGrid(
      "<VornakConfig><UnitGauge Name=\"A\"/><UnitGauge Name=\"B\"/><UnitGauge Name=\"C\"/>"
      "</VornakConfig>");
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  for (const char* key : {"G0", "G1", "G2"}) EXPECT_GE(grid().RowOf(key), 0) << key;
  // This configuration declares no unit attributes, so a unit ends with its gauge headers. RowOf
  // answers -1 for a key without a row.
  EXPECT_EQ(grid().RowOf("C0"), -1);
}

}  // namespace
}  // namespace vkn::test
