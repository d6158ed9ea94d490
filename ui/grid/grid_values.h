// The value texts of the property grid's rows, and the rule for several units: the first unit's
// values, with every value in which another unit differs left empty.
#pragma once

#include <string>

#include "ui/grid/grid_object.h"
#include "ui/grid/row_field.h"

namespace vkn {

class Configuration;
class Sprite;
class Weapon;

// The texts the values need besides the objects.
struct GridTexts {
  std::string noObject;            // a reference to nothing
  std::string neutral;             // the neutral team
  const Team* neutrals = nullptr;  // the map's neutral team
};

// "1 - Sub-surface", "2 - Ground", "4 - Air"; other kinds as their number.
std::string MovementKindText(std::int32_t kind);
// "5 - sub-surface and air" for the mask 5.
std::string TargetKindsText(std::int32_t mask);
// "&H" and the colour in upper-case hexadecimal without leading zeros.
std::string ColourValueText(std::uint32_t colour);
std::string YesNoText(bool value);

// The value text of a row for one object; raises (VknError) when the object has no such value,
// so that the row is left empty. Rows without a value of their own ("Images", the team units
// link) show an empty text.
std::string UnitValueText(const Unit& unit, const RowField& row, const GridTexts& texts);
std::string WeaponValueText(const Weapon& weapon, const RowField& row, const GridTexts& texts);
std::string SpriteValueText(const Sprite& sprite, const RowField& row);
std::string TeamValueText(const Team& team, const RowField& row);
std::string MapValueText(const VKNMap& map, const RowField& row);

// Whether two units show a different value in the row (the name never counts as equal).
bool UnitsDiffer(const Unit& a, const Unit& b, const RowField& row);
// The row's text for a collection: the first unit's value, empty when any other unit differs.
std::string CollectionValueText(const UnitList& units, const RowField& row, const GridTexts& texts);

// The row's text for whatever is shown; raises like the functions above.
std::string ValueText(const GridObject& object, const RowField& row, const GridTexts& texts);

}  // namespace vkn
