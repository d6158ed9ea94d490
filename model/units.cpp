/*
 * Keeps a map's units in a keyed list beside an array of the addresses of their engine records,
 * which the engine reads through MapState. A unit with Index n has its record in slot n - 1, so
 * list, array and Index must change together. New units are registered first and enabled last,
 * because enabling enters them into the grid, the active units and the team's list. Removal runs
 * the other way: off the map, released, out of the list, then the rest renumbered. SaveAll and
 * RestoreAll carry the units over a run.
 */
#include "model/units.h"

#include "base/errors.h"
#include "model/map_context.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/templates.h"

namespace vkn {

std::int32_t DefaultFrameOf(std::int32_t unitType) {
  switch (unitType) {
    case 1:
      return 0;
    case 2:
    case 3:
      return 1;
    case 4:
      return 2;
    default:
      throw VknError(kErrInvalidValue, "Invalid property value");
  }
}

void ReleaseUnits(const UnitList& list) {
  for (const UnitPtr& unit : list.Items()) unit->Release();
}

Units::~Units() {
  ReleaseAll();
}

UnitPtr Units::Add(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   std::int32_t unitType, const std::string& name) {
  std::int32_t frame = DefaultFrameOf(unitType);
  auto unit = std::make_shared<Unit>(map_.Engine());
  Register(unit, name);
  unit->Init(&list_, &map_, w, h, unitType);
  unit->SetSprite(map_.SpriteCollection().DefaultUnitSprite());
  unit->SetStaticImage(frame);
  // While the unit is disabled this only stores the team and its colour; enabling joins the team's
  // list.
  unit->SetTeam(map_.TeamCollection().Neutrals());
  unit->SetPos(x, y);
  // Needs the final size, kind and cell, since these decide which cells are tested and filled. If
  // they are taken, the unit stays registered but disabled and is still returned.
  unit->SetEnabled(true);
  return unit;
}

UnitPtr Units::CopyUnit(const UnitPtr& source, std::int32_t x, std::int32_t y,
                        const std::string& name) {
  if (!source) return nullptr;
  auto unit = std::make_shared<Unit>(map_.Engine());
  bool registered = false;
  try {
    unit->Init(&list_, &map_, 1, 1, 1);
    Register(unit, KeyOrUnique(list_, name, source->Name()));
    registered = true;
    unit->AssignEnabled(false);
    unit->CopyFrom(*source);
    // SetEnabled(true) returns at once when the flag is already on, so the flag must be off here
    // for the copy to enter the map.
    unit->AssignEnabled(false);
    unit->SetPos(x, y);
    unit->SetTeam(map_.TeamCollection().Neutrals());
    unit->SetEnabled(true);
    return unit;
  } catch (const VknError&) {
    // A half-made copy must not stay in the map.
    if (registered) RemoveUnit(unit);
    return nullptr;
  }
}

UnitPtr Units::AddFromTemplate(int templatePosition, std::int32_t x, std::int32_t y,
                               const std::string& name) {
  // The look-up runs before CopyUnit's try block, so an error it raises reaches the caller.
  return CopyUnit(map_.TemplateCollection().Item(templatePosition), x, y, name);
}

UnitPtr Units::AddFromTemplate(std::string_view templateKey, std::int32_t x, std::int32_t y,
                               const std::string& name) {
  return CopyUnit(map_.TemplateCollection().Item(templateKey), x, y, name);
}

void Units::Remove(int position) {
  RemoveRunningCheck();
  // A copy of the reference, as the unit is still needed after the list has dropped it.
  const UnitPtr unit = list_.Item(position);
  RemoveUnit(unit);
  map_.UnitRemoved(*unit);
}

void Units::Remove(std::string_view key) {
  RemoveRunningCheck();
  const UnitPtr unit = list_.Item(key);
  RemoveUnit(unit);
  map_.UnitRemoved(*unit);
}

void Units::RemoveRunningCheck() const {
  if (map_.RunState() != kRunStopped) {
    throw VknError(kErrRunInProgress, "Units cannot be removed while a run is in progress");
  }
}

void Units::Init() {
  SetGaugeCountAll(map_.UnitGaugeCount(), map_.UnitAttributeCount());
}

// Relies on the new unit being last: as the fourth unit it has Index 4, the array grows to 4 and
// slot 3 takes its record.
void Units::Register(const UnitPtr& unit, const std::string& name) {
  AddItem(unit, list_, &map_, unit->Header(), name, "Unit");
  states_.resize(static_cast<size_t>(unit->Index()));
  states_[static_cast<size_t>(unit->Index() - 1)] = unit->StateAddress();
  Publish();
  map_.SetModified();
}

// Disabling comes first because it clears the grid and lists only while the header still has its
// map. The local reference outlives Reindex, so the record stays valid until the engine has an
// array without it.
void Units::RemoveUnit(const UnitPtr& unit) {
  UnitPtr keep = unit;  // the caller's reference may be the list's own
  keep->SetEnabled(false);
  keep->Release();
  list_.RemoveItem(keep.get());
  DetachFromList(keep->Header());
  Reindex();
}

// Numbers follow list order: after the second of three units goes, the third gets Index 2 and slot
// 1.
void Units::Reindex() {
  states_.clear();
  int i = 0;
  for (const auto& entry : list_) {
    states_.push_back(entry.item->StateAddress());
    entry.item->SetIndex(++i);
  }
  if (states_.empty()) states_.shrink_to_fit();
  Publish();
}

UnitPtr Units::AddBare(const std::string& name) {
  auto unit = std::make_shared<Unit>(map_.Engine());
  // Made whole before it is registered: the first reference counted waits for every write to the
  // new unit's memory, which meanwhile has the time of the making to arrive.
  unit->Init(&list_, &map_, 1, 1, 4);
  Register(unit, name);
  return unit;
}

void Units::Reserve(size_t more) {
  list_.Reserve(more);
  states_.reserve(states_.size() + more);
}

void Units::SetGaugeCountAll(int gauges, int attributes) {
  for (const auto& entry : list_) entry.item->SetGaugeCount(gauges, attributes);
}

void Units::SaveAll() {
  for (const auto& entry : list_) {
    entry.item->SetRunTimeOnly(false);
    entry.item->SaveState();
    entry.item->ResetTimers();
  }
}

// SaveAll cleared RunTimeOnly on the units it saw, so those dropped here were marked since.
// Renumbering waits until the loop is done.
void Units::RestoreAll() {
  for (const UnitPtr& unit : list_.Items()) {
    if (unit->RunTimeOnly()) {
      unit->SetEnabled(false);
      unit->Release();
      list_.RemoveItem(unit.get());
      DetachFromList(unit->Header());
    } else {
      unit->RestoreState();
      unit->SetEnabled(unit->SavedEnabled());
    }
  }
  Reindex();
}

// Also run by the destructor: the closing Reindex publishes null and 0, so MapState keeps no
// pointer into the array.
void Units::ReleaseAll() {
  ReleaseUnits(list_);
  for (const auto& entry : list_) DetachFromList(entry.item->Header());
  list_.Clear();
  Reindex();
}

void Units::Publish() {
  MapState& state = map_.State();
  // A cleared vector may still return a non-null data(), hence the explicit null.
  state.UnitList = states_.empty() ? nullptr : states_.data();
  state.UnitCount = static_cast<std::int32_t>(states_.size());
}

}  // namespace vkn
