/*
 * Answers from the object's present state and stores nothing, so the result holds only until a
 * unit is enabled or disabled, a collection changes or a map gets another default sprite.
 */
#include "ui/grid/grid_rules.h"

#include "model/map_context.h"
#include "model/sprite.h"
#include "model/sprites.h"

namespace vkn {
namespace {

bool AnyEnabled(const UnitList& units) {
  for (const auto& entry : units) {
    if (entry.item->Enabled()) return true;
  }
  return false;
}

}  // namespace

// Compares addresses, so a sprite that merely shares a default's name does not count, and neither
// does one without a map.
bool IsDefaultSprite(Sprite& sprite) {
  MapContext* map = sprite.Header().map;
  if (!map) return false;
  const Sprites& sprites = map->SpriteCollection();
  return &sprite == sprites.DefaultUnitSprite().get() ||
         &sprite == sprites.DefaultWeaponSprite().get();
}

bool RowEditable(const GridObject& object, const RowField& row, bool readOnly) {
  if (readOnly) return false;
  const bool one = object.kind == GridKind::kUnit;
  const bool several = object.kind == GridKind::kUnits;
  switch (row.field) {
    case Field::kUnknown:
    case Field::kCustom:
    case Field::kTemplate:
      return false;
    case Field::kTeam:
      return !(one && object.unit->IsTemplate());
    case Field::kWidth:
    case Field::kHeight:
      if (one) return !object.unit->Enabled();
      // One enabled unit locks the size for the whole collection; an empty collection leaves it
      // open.
      if (several) return !AnyEnabled(object.units.List());
      return true;
    case Field::kX:
    case Field::kY:
      // A collection is refused even when all its units are disabled.
      return one && !object.unit->Enabled();
    case Field::kName:
      if (several) return object.units.Count() == 1;
      if (object.kind == GridKind::kSprite) return !IsDefaultSprite(*object.sprite);
      return true;
    default:
      return true;
  }
}

}  // namespace vkn
