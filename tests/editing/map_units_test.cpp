// Creating, selecting and dragging units with the mouse.
#include <gtest/gtest.h>

#include "base/strings.h"
#include "control/vknmap.h"
#include "editing/editing_strings.h"
#include "model/templates.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

using MapUnitsTest = EditingTest;

// The tool makes a unit as large as the drag, both end cells included: (3, 2) to (4, 4) gives 4 -
// 3 + 1 = 2 columns and 4 - 2 + 1 = 3 rows.
TEST_F(MapUnitsTest, DraggingTheGroundToolCreatesAGroundUnitOverTheRectangle) {
  UseTool("GroundUnit");
  Drag({3, 2}, {4, 4});
  ASSERT_EQ(map().Units().Count(), 1);
  const UnitPtr& unit = map().Units().Item(1);
  EXPECT_EQ(unit->UnitType(), 2);
  EXPECT_EQ(unit->X(), 3);
  EXPECT_EQ(unit->Y(), 2);
  EXPECT_EQ(unit->Width(), 2);
  EXPECT_EQ(unit->Height(), 3);
  EXPECT_TRUE(unit->Enabled());
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{unit->Name()});
  EXPECT_TRUE(map().IsDirty());
  // One unit, then the Pointer again.
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
}

// A double click keeps the tool after each unit. The later single click ends only the stickiness:
// AirUnit stays current for one more unit, the fourth, and then the Pointer returns.
TEST_F(MapUnitsTest, StickyToolCreatesUnitsInARowUntilASingleClick) {
  ctl().Tools().DoubleClick(ToolAt("AirUnit"));
  EXPECT_TRUE(ctl().StickyTool());
  EXPECT_NE(map().MainPanelText().find(LoadString(kIdEditSticky)), std::string::npos);
  Click({1, 1});
  Click({3, 1});
  Click({5, 1});
  EXPECT_EQ(map().Units().Count(), 3);
  EXPECT_EQ(ctl().Tools().CurrentItem().key, "AirUnit");
  ctl().Tools().Click(ToolAt("AirUnit"));
  EXPECT_FALSE(ctl().StickyTool());
  Click({7, 1});
  EXPECT_EQ(map().Units().Count(), 4);
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
}

TEST_F(MapUnitsTest, AUnitThatDoesNotFitIsNotCreatedAndLeavesNoFeedback) {
  AddUnit("Tank", 4, 4);
  map().SetTileWall(8, 2, 1);
  // Cleared after the setup, so that the check at the end sees only what the refused drags did.
  map().SetDirty(false);
  // Painted before the pixels are kept, so that the tank and the wall are already in them and a
  // later difference can only come from the drag.
  map().PaintView();
  const std::vector<std::uint32_t> before = Pixels();
  for (CellPoint at : {CellPoint{4, 4}, CellPoint{8, 2}}) {
    prompts().ExpectMessageBox(LoadString(kIdEditNoRoom), plat::ID_OK);
    UseTool("GroundUnit");
    // Each drag starts one cell to the left and ends on the taken cell, so one blocked cell out of
    // two is enough to refuse the unit.
    Drag({at.x - 1, at.y}, at);
    EXPECT_EQ(map().Units().Count(), 1);
    EXPECT_EQ(Differing(before, Pixels()), 0) << "stale feedback";
  }
  EXPECT_FALSE(map().IsDirty());
  // An air unit may stand over the ground unit and the wall.
  UseTool("AirUnit");
  Drag({3, 4}, {4, 4});
  EXPECT_EQ(map().Units().Count(), 2);
}

// The release cell alone places the unit. The drag spans 4 x 5 cells, yet the unit starts at (5,
// 6) and keeps the template's width of 2.
TEST_F(MapUnitsTest, TemplateToolCopiesTheTemplateAtTheReleaseCell) {
  UnitPtr tmpl = map().Templates().Add(2, 1, 4, "Scout");
  tmpl->SetSpeed(7);
  // The toolbox lists templates as of its last rebuild, so the new one is brought in before
  // UseTool asks for it.
  ctl().Tools().Rebuild();
  UseTool("Scout");
  Drag({2, 2}, {5, 6});
  ASSERT_EQ(map().Units().Count(), 1);
  const UnitPtr& unit = map().Units().Item(1);
  EXPECT_EQ(unit->X(), 5);
  EXPECT_EQ(unit->Y(), 6);
  EXPECT_EQ(unit->Width(), 2);
  EXPECT_EQ(unit->UnitType(), 4);
  EXPECT_EQ(unit->Speed(), 7);
  EXPECT_TRUE(unit->Selected());
}

// Units of types 1, 2 and 4 share cell (3, 3), and one click treats them as a group, on or off
// together.
TEST_F(MapUnitsTest, ClickSelectsTheUnitsOfTheCellInAllLayersAndShiftTogglesThem) {
  UnitPtr sub = AddUnit("Sub", 3, 3, nullptr, nullptr, 1);
  UnitPtr tank = AddUnit("Tank", 3, 3, nullptr, nullptr, 2);
  UnitPtr plane = AddUnit("Plane", 3, 3, nullptr, nullptr, 4);
  UnitPtr other = AddUnit("Other", 6, 3);
  map().SetDirty(false);
  Click({3, 3});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Sub", "Tank", "Plane"}));
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditReady));
  Click({6, 3}, kModShift);
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Sub", "Tank", "Plane", "Other"}));
  // A click on a selected unit is still a click: with Shift it takes the cell's units off.
  Click({3, 3}, kModShift);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Other"});
  EXPECT_FALSE(tank->Selected());
  // Without Shift a click replaces the selection.
  Click({3, 3});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Sub", "Tank", "Plane"}));
  EXPECT_FALSE(map().IsDirty());  // selecting changes nothing of the map
}

TEST_F(MapUnitsTest, ShiftDragOverThreeUnitsWithTwoSelectedLeavesTheThird) {
  UnitPtr a = AddUnit("A", 2, 2);
  UnitPtr b = AddUnit("B", 3, 2);
  UnitPtr c = AddUnit("C", 4, 2);
  Select({a, b});
  // The press is on an empty cell, so it starts a rubber band and not a move of the selected
  // units. Shift toggles each unit inside: A and B go off, C comes on.
  Drag({1, 1}, {5, 3}, kModShift);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"C"});
  EXPECT_EQ(views_.Last(), "SelectionRule true");
}

// Taking A off would empty the selection, so the toggle has no effect. A plain click on an empty
// cell does empty it, as the next test but one shows.
TEST_F(MapUnitsTest, ToggleThatWouldLeaveNothingKeepsTheSelection) {
  UnitPtr a = AddUnit("A", 2, 2);
  Select({a});
  Drag({1, 1}, {3, 3}, kModShift);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"A"});
  EXPECT_TRUE(a->Selected());
}

TEST_F(MapUnitsTest, RubberBandLeavesOutDisabledUnitsDuringARunUnlessShown) {
  UnitPtr a = AddUnit("A", 2, 2);
  UnitPtr b = AddUnit("B", 3, 2);
  b->SetEnabled(false);
  Drag({1, 1}, {4, 3});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "B"}));
  // 0 hides disabled units and -1 shows them. The value counts at the time of the drag: setting -1
  // below works while the run goes on.
  map().State().ShowDisabledUnits = 0;
  map().Run(false);
  Drag({1, 1}, {4, 3});
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"A"});
  EXPECT_EQ(views_.Last(), "DisableEditCommands");
  map().State().ShowDisabledUnits = -1;
  Drag({1, 1}, {4, 3});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "B"}));
}

// Both units shift by the one cell from (3, 2) to (4, 2), so A enters the cell B leaves. Units
// moving together must not count as in each other's way, or A would end up disabled as in the next
// test.
TEST_F(MapUnitsTest, TwoAdjacentUnitsDraggedTowardsEachOthersPlaceBothMove) {
  UnitPtr a = AddUnit("A", 2, 2);
  UnitPtr b = AddUnit("B", 3, 2);
  Select({a, b});
  // Pressed, moved and released in separate calls, so that the drag mode and its cursor can be
  // seen in between.
  Press({3, 2});
  EXPECT_TRUE(ctl().DragMode());
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::SizeAll);
  MoveTo({4, 2});
  Release({4, 2});
  EXPECT_EQ(a->X(), 3);
  EXPECT_EQ(b->X(), 4);
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(b->Enabled());
  EXPECT_EQ(events().Count("UnitEliminated A"), 1);
  EXPECT_EQ(events().Count("UnitEliminated B"), 1);
  EXPECT_TRUE(map().IsDirty());
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);
  // The cells the units left and entered are what the grid says.
  EXPECT_EQ(ctl().Tools().PointerCurrent(), true);
  Click({2, 2});
  EXPECT_TRUE(SelectedNames().empty());
}

// A drop on a taken cell is not refused: the unit moves there and is disabled.
TEST_F(MapUnitsTest, ADraggedUnitThatLandsOnAnotherIsDisabledThere) {
  UnitPtr a = AddUnit("A", 2, 2);
  AddUnit("B", 4, 2);
  Select({a});
  Drag({2, 2}, {4, 2});
  EXPECT_EQ(a->X(), 4);
  EXPECT_FALSE(a->Enabled());
}

TEST_F(MapUnitsTest, ReadOnlyMapsSelectButNeitherDragNorEdit) {
  VKNMap& ro = StartReadOnly();
  ASSERT_TRUE(ro.ReadOnly());
  UnitPtr unit = ro.Units().Add(2, 2, 1, 1, 2, "A");
  MapViewController c(ro);
  c.Tools().Rebuild();
  c.Tools().Click(1);  // a terrain tool still acts as the Pointer
  c.MousePress(80, 80, kButtonLeft, 0);
  EXPECT_FALSE(c.DragMode());
  c.MouseRelease(80, 80, kButtonLeft, 0);
  EXPECT_TRUE(unit->Selected());
  EXPECT_EQ(ro.TileAt(2, 2).Texture, 0);
  // The unit is selected by now, so on an editable map this press would begin a move.
  c.MousePress(80, 80, kButtonLeft, 0);
  EXPECT_FALSE(c.DragMode());
  c.MouseMove(150, 80, kButtonLeft, 0);
  c.MouseRelease(150, 80, kButtonLeft, 0);
  EXPECT_EQ(unit->X(), 2);
}

}  // namespace
}  // namespace vkn::test
