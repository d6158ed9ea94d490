/*
 * Records an object before a change and again in Commit(), and pushes a history step only if the
 * two differ. Map units are kept as unit records, other objects as values, and one recorder uses
 * just one of the two forms.
 */
#include "ui/grid/grid_history.h"

#include <memory>

#include "control/vknmap.h"
#include "editing/undo/object_edited.h"
#include "editing/undo/units_changed.h"
#include "model/templates.h"

namespace vkn {

GridChangeRecorder::GridChangeRecorder(VKNMap& map, const GridObject& object, int nameId)
    : map_(map), object_(object), nameId_(nameId) {
  // Leaves both records empty, so Commit() adds no step during a run or without a map.
  if (map.Running() || !map.HasMap()) return;
  if (object.kind == GridKind::kUnit && object.unit && !object.unit->IsTemplate()) {
    units_ = {object.unit};
  }
  if (object.kind == GridKind::kUnits) units_ = object.units.List().Items();
  if (!units_.empty()) {
    before_ = RecordUnits(map, units_);
  } else {
    // Reached by templates too, since they are kept out of units_ above.
    beforeValues_ = Values();
  }
}

std::optional<ObjectValues> GridChangeRecorder::Values() const {
  switch (object_.kind) {
    case GridKind::kUnit:
      // A template that is not among the templates (any more) has no place to come back to.
      if (object_.unit && object_.unit->IsTemplate() &&
          map_.Templates().List().PositionOf(object_.unit.get()) > 0) {
        return TemplateValues::Of(map_, *object_.unit);
      }
      return std::nullopt;
    case GridKind::kWeapon:
      // A weapon without an owner is not recorded; teams and sprites follow the same rule.
      if (object_.weapon && object_.weapon->Header().owner)
        return WeaponValues::Of(*object_.weapon);
      return std::nullopt;
    case GridKind::kTeam:
      if (object_.team && object_.team->Header().owner) return TeamValues::Of(*object_.team);
      return std::nullopt;
    case GridKind::kSprite:
      if (object_.sprite && object_.sprite->Header().owner)
        return SpriteValues::Of(*object_.sprite);
      return std::nullopt;
    case GridKind::kMap:
      return MapDataValues::Of(map_);
    default:
      return std::nullopt;
  }
}

void GridChangeRecorder::Commit() {
  if (beforeValues_) {
    std::optional<ObjectValues> after = Values();
    if (!after || *after == *beforeValues_) return;
    map_.History().Push(
        std::make_unique<ObjectEdited>(nameId_, std::move(*beforeValues_), std::move(*after)));
    // Moving the value out leaves the optional engaged, so it is cleared to keep a second Commit()
    // from pushing again.
    beforeValues_.reset();
    return;
  }
  if (before_.empty()) return;
  std::vector<UnitRecord> after = RecordUnits(map_, units_);
  // Sizes are compared first, which keeps the index valid in both lists.
  bool same = after.size() == before_.size();
  for (std::size_t i = 0; same && i < after.size(); ++i) {
    same = after[i].text == before_[i].text && after[i].position == before_[i].position;
  }
  if (same) return;
  map_.History().Push(
      std::make_unique<UnitsChanged>(nameId_, std::move(before_), std::move(after)));
  before_.clear();
}

}  // namespace vkn
