// Go and Attack orders given on the map during a run, and the order commands.
#include <gtest/gtest.h>

#include "base/strings.h"
#include "control/vknmap.h"
#include "editing/editing_strings.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

// Gives Go and Attack orders through mouse presses, modifier keys and the order commands. An order
// comes either from the modifier held during a right press or from ArmOrder, which keeps it
// pending for a later press. Its effect is read from the units' targets and destinations, and from
// the cursor, the panel text, the log and the recorded view calls. Units are added and selected
// before the run is started, and the two teams made in SetUp keep attackers and targets apart.
class MapOrdersTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // A skip in the base leaves only the base's SetUp, which then returns before Begin(), so it is
    // asked again here before the map is used.
    if (IsSkipped()) return;
    red_ = map().Teams().Add("Red", gdi::RGB(255, 0, 0));
    blue_ = map().Teams().Add("Blue", gdi::RGB(0, 0, 255));
  }
  TeamPtr red_, blue_;
};

TEST_F(MapOrdersTest, ShiftRightClickGivesEveryArmedSelectedUnitTheTargetItsWeaponCanHit) {
  // The enemy stands 8 - 2 = 6 cells away, beyond the Gun's 1, so the attack order has to set a
  // destination as well as a target.
  UnitPtr gunner = AddUnit("Gunner", 2, 2, red_, AddWeapon("Gun", 1, false, 2));
  UnitPtr flak = AddUnit("Flak", 2, 3, red_, AddWeapon("Flak", 8, false, 4));
  UnitPtr unarmed = AddUnit("Truck", 2, 4, red_);
  UnitPtr enemy = AddUnit("Enemy", 8, 2, blue_);
  Select({gunner, flak, unarmed});
  map().Run(false);
  ASSERT_TRUE(map().Running());
  Press({8, 2}, kButtonRight, kModShift);
  EXPECT_EQ(gunner->Target(), enemy);
  EXPECT_TRUE(gunner->AttackOrdered());
  // Out of range: the gunner walks towards the clicked cell.
  EXPECT_EQ(gunner->GetState().XDest, 8);
  EXPECT_EQ(gunner->GetState().YDest, 2);
  // The flak hits air units only; the truck has no weapon.
  EXPECT_EQ(flak->Target(), nullptr);
  EXPECT_FALSE(flak->AttackOrdered());
  EXPECT_FALSE(unarmed->AttackOrdered());
  // Flak and Truck follow Gunner in the selection, yet the last line is the gunner's: units that
  // got no target log none after it.
  EXPECT_EQ(Lines().back(), "Gunner: " + LoadString(kIdEditTarget) + " = Enemy");
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditTarget) + ": /Enemy/");
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kNone);
  EXPECT_EQ(views_.Last(), "OrderCommandsUnchecked");
  // The release of an order's click opens no menu.
  EXPECT_EQ(Release({8, 2}, kButtonRight, kModShift).popup, -1);
}

TEST_F(MapOrdersTest, AUnitInRangeTakesItsTargetWithoutMovingAndNeverItself) {
  UnitPtr gunner = AddUnit("Gunner", 2, 2, red_, AddWeapon("Gun", 3));
  UnitPtr plane = AddUnit("Plane", 2, 2, blue_, nullptr, 4);
  UnitPtr near = AddUnit("Near", 4, 2, blue_);
  Select({gunner});
  map().Run(false);
  // The target is 4 - 2 = 2 cells away and the gun reaches 3, so the order sets the target and
  // leaves the unit standing.
  Press({4, 2}, kButtonRight, kModShift);
  EXPECT_EQ(gunner->Target(), near);
  EXPECT_NE(gunner->GetState().XDest, 4);
  EXPECT_FALSE(gunner->IsMoving());
  // On its own cell it takes the air unit above it, not itself.
  Press({2, 2}, kButtonRight, kModShift);
  EXPECT_EQ(gunner->Target(), plane);
  plane->SetEnabled(false);
  // With the plane disabled only the gunner itself is left on the cell, and the order ends with no
  // target rather than with the attacker.
  Press({2, 2}, kButtonRight, kModShift);
  EXPECT_EQ(gunner->Target(), nullptr);
}

TEST_F(MapOrdersTest, CtrlRightClickSendsTheSelectedUnitsToTheCell) {
  UnitPtr a = AddUnit("A", 2, 2, red_);
  // Set beforehand so that the check below shows the Go order clearing an earlier attack order.
  a->SetAttackOrdered(true);
  Select({a});
  map().Run(false);
  Press({6, 5}, kButtonRight, kModCtrl);
  EXPECT_EQ(a->GetState().XDest, 6);
  EXPECT_EQ(a->GetState().YDest, 5);
  EXPECT_FALSE(a->AttackOrdered());
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditGoTo) + ": 6, 5");
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);
}

TEST_F(MapOrdersTest, PlainRightClickDuringARunDropsTheArmedOrderAndOpensTheMenu) {
  UnitPtr a = AddUnit("A", 2, 2, red_);
  Select({a});
  map().Run(false);
  ctl().ArmOrder(MapOrder::kGo);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::SizeAll);
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditGoArmed));
  // A plain right press cancels the armed order instead of carrying it out, so the unit gets no
  // destination. The menu waits for the release.
  Press({6, 5}, kButtonRight);
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kNone);
  EXPECT_NE(a->GetState().XDest, 6);
  const ViewResponse released = Release({6, 5}, kButtonRight);
  EXPECT_EQ(released.popup, MapViewController::kPopupSelection);
  // The menu opens at the release point in view pixels: 6 * 32 + 16 = 208 across while the view is
  // at its left end.
  EXPECT_EQ(released.popupAt.x, Middle({6, 5}).x);
}

TEST_F(MapOrdersTest, ArmedAttackIsCarriedOutByTheNextLeftPress) {
  UnitPtr gunner = AddUnit("Gunner", 2, 2, red_, AddWeapon("Gun", 9));
  UnitPtr enemy = AddUnit("Enemy", 5, 2, blue_);
  Select({gunner});
  map().Run(false);
  ctl().ArmOrder(MapOrder::kAttack);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Attack);
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditAttackArmed) + ": ");
  Press({5, 2});
  // The order uses up the press, so no gesture begins that the release could finish. That is why
  // the selection stays with the gunner although the click landed on the enemy's cell.
  EXPECT_FALSE(ctl().GestureActive());
  EXPECT_EQ(gunner->Target(), enemy);
  // Its release starts no gesture and ends with the Pointer tool.
  Release({5, 2});
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Gunner"});
}

TEST_F(MapOrdersTest, RightReleaseOutsideARunOpensTheMenuForTheSelection) {
  // No press comes before these releases: outside a run the menu follows from the selection and
  // the current tool alone, and Shift makes no order of it.
  EXPECT_EQ(Release({1, 1}, kButtonRight).popup, MapViewController::kPopupNoSelection);
  Select({AddUnit("A", 2, 2)});
  EXPECT_EQ(Release({1, 1}, kButtonRight, kModShift).popup, MapViewController::kPopupSelection);
  // The Applications key acts as a right release at the top-left corner.
  const ViewResponse apps = ctl().KeyRelease(kMapKeyApps, 0);
  EXPECT_EQ(apps.popup, MapViewController::kPopupSelection);
  EXPECT_EQ(apps.popupAt.x, 0);
  // With another tool there is no menu.
  UseTool("GroundUnit");
  EXPECT_EQ(Release({1, 1}, kButtonRight).popup, -1);
}

TEST_F(MapOrdersTest, StopAndStepCommandsActOnEverySelectedUnit) {
  UnitPtr a = AddUnit("A", 5, 5, red_);
  UnitPtr b = AddUnit("B", 9, 9, red_);
  Select({a, b});
  map().Run(false);
  ctl().MoveStep(3);  // south-east
  // Each unit steps from its own cell, 5 to 6 and 9 to 10, instead of both heading for one common
  // cell.
  EXPECT_EQ(a->GetState().XDest, 6);
  EXPECT_EQ(a->GetState().YDest, 6);
  EXPECT_EQ(b->GetState().XDest, 10);
  EXPECT_EQ(views_.Last(), "OrderCommandsUnchecked");
  ctl().ArmOrder(MapOrder::kAttack);
  ctl().StopUnits();
  EXPECT_EQ(ctl().PendingOrder(), MapOrder::kNone);
  // Stopping makes the next cell the destination, so a unit already on its way to that cell can
  // still arrive there.
  EXPECT_EQ(a->GetState().XDest, a->GetState().XNext);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);
}

TEST_F(MapOrdersTest, ModifierKeysDuringARunHintAtTheOrders) {
  ctl().KeyPress(16, kModShift);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);  // not running
  map().Run(false);
  ctl().KeyPress(16, kModShift);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Attack);
  // The modifiers passed are those still held after the key went up, hence 0.
  ctl().KeyRelease(16, 0);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);
  ctl().KeyPress(17, kModCtrl);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::SizeAll);
  // An armed order keeps its cursor when the key goes up.
  ctl().ArmOrder(MapOrder::kGo);
  ctl().KeyRelease(17, 0);
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::SizeAll);
}

}  // namespace
}  // namespace vkn::test
