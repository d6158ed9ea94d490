// What the property grid shows: one unit (a template too), a collection of units, a team, a
// weapon, a sprite, the map control, or nothing. The grid holds its object as long as it shows
// it; a collection is read anew on every use, since a reset after a run gives teams new lists.
#pragma once

#include <memory>
#include <string_view>

#include "model/team.h"
#include "model/unit.h"
#include "model/unit_list.h"

namespace vkn {

class Sprite;
class VKNMap;
class Weapon;

// A collection of units: a team's list as it is now (the selection, the neutrals, a team's
// units), or a list that lives as long as the map (all units).
class UnitCollection {
 public:
  UnitCollection() = default;
  static UnitCollection OfTeam(TeamPtr team) {
    UnitCollection c;
    c.team_ = std::move(team);
    return c;
  }
  static UnitCollection OfList(const UnitList* list) {
    UnitCollection c;
    c.list_ = list;
    return c;
  }
  // Empty when there is none.
  const UnitList& List() const;
  int Count() const { return List().Count(); }
  bool Empty() const { return List().Empty(); }
  const UnitPtr& First() const { return List().begin()->item; }
  bool operator==(const UnitCollection& other) const {
    return team_ == other.team_ && list_ == other.list_;
  }

 private:
  TeamPtr team_;
  const UnitList* list_ = nullptr;
};

enum class GridKind { kNone, kUnit, kUnits, kTeam, kWeapon, kSprite, kMap };

struct GridObject {
  GridKind kind = GridKind::kNone;
  UnitPtr unit;
  UnitCollection units;
  TeamPtr team;
  std::shared_ptr<Weapon> weapon;
  std::shared_ptr<Sprite> sprite;
  VKNMap* map = nullptr;

  static GridObject Of(UnitPtr unit);
  static GridObject Of(UnitCollection units);
  static GridObject Of(TeamPtr team);
  static GridObject Of(std::shared_ptr<Weapon> weapon);
  static GridObject Of(std::shared_ptr<Sprite> sprite);
  static GridObject OfMap(VKNMap* map);

  bool operator==(const GridObject& other) const;
};

// The type name the grid's second column header shows.
std::string_view KindName(GridKind kind);

}  // namespace vkn
