// The property grid's table of fixed rows: 61 slots, each with its row key, the string id of its
// label (the tip is the next id), the editor that changes it and the object kinds that show it.
// The host program fills it once when it starts; a grid made before that fills it on first use.
#pragma once

#include <array>
#include <string_view>

namespace vkn {

// How a row's value is changed.
enum GridEditor : int {
  kEditText = 0,
  kEditNumber = 1,
  kEditYesNo = 2,
  kEditUnitList = 3,
  kEditWeaponList = 4,
  kEditSpriteList = 5,
  kEditTargetKinds = 6,
  kEditTeamList = 7,
  kEditMovementKinds = 8,
  kEditImageFile = 9,
  kEditColour = 10,
  kEditImageStrip = 11,
  kEditFramePicker = 13,
  kEditTeamUnits = 99
};

// Bits of the object kinds a slot is shown for.
enum GridShownFor : int {
  kShowUnit = 2,
  kShowWeapon = 4,
  kShowSprite = 8,
  kShowTeam = 16,
  kShowGaugeDetail = 32,
  kShowAllObjects = 30
};

inline constexpr int kPropertySlotCount = 61;
// The slot every configuration attribute row points to; never shown by itself.
inline constexpr int kAttributeSlot = 59;

struct PropertySlot {
  std::string_view key;  // empty: the slot is unused
  int labelId = 0;
  int editor = kEditText;
  int shownFor = 0;
};

// Fills the table; later calls change nothing.
void FillPropertySlots();
// The table, filled on first use when the host has not done it.
const std::array<PropertySlot, kPropertySlotCount>& PropertySlots();
// The slot at n, or an unused one outside 0 .. 60.
const PropertySlot& SlotAt(int n);

// The detail rows of an expanded gauge, in the order they follow its header.
inline constexpr std::array<int, 7> kGaugeDetailSlots = {56, 55, 54, 53, 52, 51, 50};

}  // namespace vkn
