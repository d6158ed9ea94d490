/*
 * Wraps whatever the grid shows in one value with a kind tag. The factories set the tag and the
 * matching member together, and a null pointer leaves the kind at kNone, so code that switches on
 * kind can use the member it names.
 */
#include "ui/grid/grid_object.h"

#include "model/sprite.h"
#include "model/weapon.h"

namespace vkn {

const UnitList& UnitCollection::List() const {
  // Lives as long as the program, so a reference to it can be returned when there is no list.
  static const UnitList none;
  if (team_) return team_->List();
  return list_ ? *list_ : none;
}

GridObject GridObject::Of(UnitPtr unit) {
  GridObject o;
  // Tested before the move below, which empties the pointer.
  if (unit) o.kind = GridKind::kUnit;
  o.unit = std::move(unit);
  return o;
}

GridObject GridObject::Of(UnitCollection units) {
  GridObject o;
  // Set even for an empty collection, so First() needs a count check.
  o.kind = GridKind::kUnits;
  o.units = std::move(units);
  return o;
}

GridObject GridObject::Of(TeamPtr team) {
  GridObject o;
  if (team) o.kind = GridKind::kTeam;
  o.team = std::move(team);
  return o;
}

GridObject GridObject::Of(std::shared_ptr<Weapon> weapon) {
  GridObject o;
  if (weapon) o.kind = GridKind::kWeapon;
  o.weapon = std::move(weapon);
  return o;
}

GridObject GridObject::Of(std::shared_ptr<Sprite> sprite) {
  GridObject o;
  if (sprite) o.kind = GridKind::kSprite;
  o.sprite = std::move(sprite);
  return o;
}

GridObject GridObject::OfMap(VKNMap* map) {
  GridObject o;
  if (map) o.kind = GridKind::kMap;
  o.map = map;
  return o;
}

bool GridObject::operator==(const GridObject& other) const {
  // Compares identity, not content: two units with equal values are still different objects.
  return kind == other.kind && unit == other.unit && units == other.units && team == other.team &&
         weapon == other.weapon && sprite == other.sprite && map == other.map;
}

std::string_view KindName(GridKind kind) {
  switch (kind) {
    case GridKind::kUnit:
      return "Unit";
    case GridKind::kUnits:
      return "Units";
    case GridKind::kTeam:
      return "Team";
    case GridKind::kWeapon:
      return "Weapon";
    case GridKind::kSprite:
      return "Sprite";
    case GridKind::kMap:
      return "VKNMap";
    case GridKind::kNone:
      break;
  }
  return "";
}

}  // namespace vkn
