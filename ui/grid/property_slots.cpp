/*
 * Holds the one table that says which fixed rows the grid has, in which order, and how each is
 * edited. FillPropertySlots writes it once; PropertySlots and SlotAt call it before reading, so no
 * reader sees an empty table. The slot number is both the index other code refers to and the
 * display order of the fixed rows.
 */
#include "ui/grid/property_slots.h"

namespace vkn {
namespace {

std::array<PropertySlot, kPropertySlotCount> table;
bool filled = false;

// Expects n from 0 to 60 and does not test it. The slot keeps only a view of the key, so the key
// must outlive the table, as string literals do.
void Put(int n, std::string_view key, int labelId, int editor, int shownFor) {
  table[static_cast<std::size_t>(n)] = PropertySlot{key, labelId, editor, shownFor};
}

}  // namespace

void FillPropertySlots() {
  if (filled) return;
  filled = true;
  // The keys must match the names in the tables of row_field.cpp, or ParseRowKey gives kUnknown
  // and the row has neither value nor editor. Numbers not set here keep an empty key and are
  // skipped.
  Put(0, "Name", 5045, kEditText, kShowAllObjects);
  Put(1, "Enabled", 5001, kEditYesNo, kShowUnit);
  Put(2, "Team", 5003, kEditTeamList, kShowUnit);
  Put(3, "UnitType", 5005, kEditMovementKinds, kShowUnit);
  Put(4, "Quantity", 5007, kEditNumber, kShowUnit);
  Put(5, "Orientation", 5039, kEditNumber, kShowUnit);
  Put(6, "Speed", 5009, kEditNumber, kShowUnit);
  Put(7, "X", 5011, kEditNumber, kShowUnit);
  Put(8, "Y", 5013, kEditNumber, kShowUnit);
  Put(9, "Width", 5015, kEditNumber, kShowUnit);
  Put(10, "Height", 5017, kEditNumber, kShowUnit);
  Put(11, "Target", 5019, kEditUnitList, kShowUnit);
  Put(12, "Weapon", 5021, kEditWeaponList, kShowUnit);
  Put(13, "Sprite", 5023, kEditSpriteList, kShowUnit);
  Put(14, "StaticImage", 5079, kEditFramePicker, kShowUnit);
  Put(15, "Template", 5047, kEditText, kShowUnit);
  Put(18, "Color", 5043, kEditColour, kShowTeam);
  Put(19, "DispTeamUnits", 5049, kEditTeamUnits, kShowTeam);
  Put(20, "MinRange", 5025, kEditNumber, kShowWeapon);
  Put(21, "MaxRange", 5027, kEditNumber, kShowWeapon);
  Put(22, "SplashRange", 5033, kEditNumber, kShowWeapon);
  Put(23, "CanMissTarget", 5029, kEditYesNo, kShowWeapon);
  Put(24, "MissileSpeed", 5067, kEditNumber, kShowWeapon);
  Put(25, "Interval", 5031, kEditNumber, kShowWeapon);
  Put(26, "Duration", 5069, kEditNumber, kShowWeapon);
  Put(27, "Targets", 5035, kEditTargetKinds, kShowWeapon);
  // Repeats the key of slot 13, which is possible because one is shown for units and the other for
  // weapons; two rows with one key could not stand in the same list.
  Put(28, "Sprite", 5023, kEditSpriteList, kShowWeapon);
  Put(29, "StaticImage", 5079, kEditFramePicker, kShowWeapon);
  Put(40, "Images", 5071, kEditImageStrip, kShowSprite);
  Put(41, "Source", 5073, kEditImageFile, kShowSprite);
  Put(42, "UseMask", 5037, kEditYesNo, kShowSprite);
  Put(43, "MaskColor", 5081, kEditColour, kShowSprite);
  Put(44, "BMPW", 5075, kEditNumber, kShowSprite);
  Put(45, "BMPH", 5077, kEditNumber, kShowSprite);
  // These keys are only stems: the gauge number is appended for each row, so "GaugeILL" becomes
  // "GaugeILL0" for gauge 0.
  Put(50, "GaugeILL", 5061, kEditNumber, kShowGaugeDetail);
  Put(51, "GaugeIUL", 5063, kEditNumber, kShowGaugeDetail);
  Put(52, "GaugeInc", 5059, kEditNumber, kShowGaugeDetail);
  Put(53, "GaugeInt", 5057, kEditNumber, kShowGaugeDetail);
  Put(54, "GaugeVit", 5055, kEditYesNo, kShowGaugeDetail);
  Put(55, "GaugeVal", 5053, kEditNumber, kShowGaugeDetail);
  Put(56, "GaugeMax", 5051, kEditNumber, kShowGaugeDetail);
  // With no kind bit set, the fixed rows pass it over; attribute rows name it to get their number
  // editor.
  Put(kAttributeSlot, "Custom", 5041, kEditNumber, 0);
  Put(60, "Tag", 5041, kEditText, kShowAllObjects);
}

const std::array<PropertySlot, kPropertySlotCount>& PropertySlots() {
  FillPropertySlots();
  return table;
}

const PropertySlot& SlotAt(int n) {
  static const PropertySlot unused{};
  // Gauge header rows carry slot -1 and get the unused slot, which is static so that the returned
  // reference stays valid.
  if (n < 0 || n >= kPropertySlotCount) return unused;
  return PropertySlots()[static_cast<std::size_t>(n)];
}

}  // namespace vkn
