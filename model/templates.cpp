/*
 * Keeps the unit templates in a keyed list and tells the map after each one added, removed or
 * inserted. The public Remove methods drop errors, while RemoveAt does the work and lets them
 * through. Releasing all templates does not notify the map.
 */
#include "model/templates.h"

#include "base/errors.h"
#include "model/map_context.h"
#include "model/sprites.h"
#include "model/units.h"

namespace vkn {

Templates::~Templates() {
  ReleaseAll();
}

UnitPtr Templates::Add(std::int32_t w, std::int32_t h, std::int32_t unitType,
                       const std::string& name) {
  // Worked out first, so that a bad unit type raises before a unit exists or the list has changed.
  std::int32_t frame = DefaultFrameOf(unitType);
  auto unit = std::make_shared<Unit>(map_.Engine());
  AddItem(unit, list_, &map_, unit->Header(), name, "Unit");
  // Must come before Init, which marks units that are not templates as run-time units when a run
  // is on.
  unit->SetIsTemplate(true);
  unit->Init(&list_, &map_, w, h, unitType);
  unit->SetSprite(map_.SpriteCollection().DefaultUnitSprite());
  unit->SetStaticImage(frame);
  map_.TemplatesChanged();
  return unit;
}

void Templates::Remove(int position) {
  try {
    RemoveAt(position);
  } catch (const VknError&) {
  }
}

void Templates::Remove(std::string_view key) {
  try {
    RemoveAt(list_.PositionOfKey(key));
  } catch (const VknError&) {
  }
}

void Templates::RemoveAt(int position) {
  UnitPtr unit = list_.Item(position);
  list_.Remove(position);
  DetachFromList(unit->Header());
  Renumber();
  map_.TemplatesChanged();
}

void Templates::Insert(const UnitPtr& unit, int position) {
  ReinsertItem(unit, list_, unit->Header(), position);
  Renumber();
  map_.TemplatesChanged();
}

void Templates::Init() {
  // Brings templates made earlier to the map's present gauge and attribute counts.
  SetGaugeCountAll(map_.UnitGaugeCount(), map_.UnitAttributeCount());
}

void Templates::SetGaugeCountAll(int gauges, int attributes) {
  for (const auto& entry : list_) entry.item->SetGaugeCount(gauges, attributes);
}

void Templates::ReleaseAll() {
  // The units let go of what they refer to while the list still holds them; emptying it first
  // would leave nothing to walk.
  ReleaseUnits(list_);
  for (const auto& entry : list_) DetachFromList(entry.item->Header());
  list_.Clear();
}

void Templates::Renumber() {
  int i = 0;
  for (const auto& entry : list_) entry.item->SetIndex(++i);
}

}  // namespace vkn
