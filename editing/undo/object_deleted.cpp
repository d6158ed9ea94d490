/*
 * Deletes one object by name, remembering enough to put the very same object back. Delete looks
 * the name up, hands over to the helper for the kind, and each branch stores the object's pointer
 * and position before removing it. Undo inserts that pointer at that position and then goes
 * through the recorded names to restore the links. Redo is Delete again, so the records are made
 * afresh each time and fit the map as it is then.
 */
#include "editing/undo/object_deleted.h"

#include "editing/editing_map.h"
#include "editing/undo/object_refresh.h"
#include "editing/undo/undo_names.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapons.h"

namespace vkn {
namespace {

// Counts what is reserved, not what is used: the vector's slots, then each string's own capacity.
std::size_t NamesBytes(const std::vector<std::string>& names) {
  std::size_t bytes = names.capacity() * sizeof(std::string);
  for (const std::string& name : names) bytes += name.capacity();
  return bytes;
}

// Each named unit of list that is still there gets apply.
template <class List, class Apply>
void ForEachNamed(List& list, const std::vector<std::string>& names, Apply apply) {
  for (const std::string& name : names) {
    // A name that is not in the list is skipped, so a unit that has gone in the meantime does not
    // stop the others from getting their link back.
    if (const UnitPtr* unit = list.Find(name)) apply(**unit);
  }
}

}  // namespace

int ObjectDeleted::NameId() const {
  return kIdUndoDeleteObject;
}

std::size_t ObjectDeleted::Bytes() const {
  return name_.capacity() + NamesBytes(units_) + NamesBytes(templates_) + NamesBytes(weapons_);
}

bool ObjectDeleted::Delete(EditingMap& map) {
  if (!map.HasMap()) return false;
  // Delete also serves as Redo, and the helpers append: without clearing, a second run would add
  // to the names of the first.
  units_.clear();
  templates_.clear();
  weapons_.clear();
  switch (kind_) {
    case DeletedObject::kWeapon:
      if (!map.Weapons().List().KeyExists(name_)) return false;
      DeleteWeapon(map);
      break;
    case DeletedObject::kTeam:
      if (!map.Teams().List().KeyExists(name_)) return false;
      DeleteTeam(map);
      break;
    case DeletedObject::kSprite:
      if (!map.Sprites().List().KeyExists(name_)) return false;
      DeleteSprite(map);
      break;
    case DeletedObject::kTemplate: {
      Templates& templates = map.Templates();
      if (!templates.List().KeyExists(name_)) return false;
      template_ = templates.Item(name_);
      // The position has to be read while the template is still in the list, and template_ keeps
      // the object alive once Remove drops it. No names are gathered for a template.
      position_ = templates.List().PositionOf(template_.get());
      templates.Remove(name_);
      break;
    }
  }
  RefreshAfterObjectStep(map, true, true);
  return true;
}

void ObjectDeleted::DeleteWeapon(EditingMap& map) {
  weapon_ = map.Weapons().Item(name_);
  position_ = map.Weapons().List().PositionOf(weapon_.get());
  // Templates too: a unit placed later must not carry a weapon the map no longer has.
  for (const auto& entry : map.Units()) {
    // Only users of this very weapon are recorded, by comparing the object rather than its name.
    // The name is noted and the weapon taken away in one go, so Undo arms exactly the units
    // disarmed here.
    if (entry.item->GetWeapon() != weapon_) continue;
    units_.push_back(entry.item->Name());
    entry.item->SetWeapon(nullptr);
  }
  for (const auto& entry : map.Templates()) {
    if (entry.item->GetWeapon() != weapon_) continue;
    templates_.push_back(entry.item->Name());
    entry.item->SetWeapon(nullptr);
  }
  map.Weapons().Remove(name_);
}

void ObjectDeleted::DeleteTeam(EditingMap& map) {
  team_ = map.Teams().Item(name_);
  position_ = map.Teams().List().PositionOf(team_.get());
  // The members in the order of the team's list, which their coming back rebuilds; then the
  // disabled ones, which are in no list.
  for (const auto& entry : team_->List()) units_.push_back(entry.item->Name());
  for (const auto& entry : map.Units()) {
    // Enabled members were already taken from the team's list, so the test for disabled ones keeps
    // a name from being recorded twice. With B and A in the list and C disabled, units_ becomes B,
    // A, C, and Undo hands the team back in that order.
    if (entry.item->GetTeam() == team_ && !entry.item->Enabled()) {
      units_.push_back(entry.item->Name());
    }
  }
  map.Teams().Remove(name_);
}

void ObjectDeleted::DeleteSprite(EditingMap& map) {
  sprite_ = map.Sprites().Item(name_);
  position_ = map.Sprites().List().PositionOf(sprite_.get());
  // They keep referring to it; a step undone in between may have made them anew without it.
  for (const auto& entry : map.Units()) {
    // Unlike a weapon, the sprite is not taken from its users; their names are only noted for
    // Undo.
    if (entry.item->GetSprite() == sprite_) units_.push_back(entry.item->Name());
  }
  for (const auto& entry : map.Templates()) {
    if (entry.item->GetSprite() == sprite_) templates_.push_back(entry.item->Name());
  }
  for (const auto& entry : map.Weapons()) {
    if (entry.item->GetSprite() == sprite_) weapons_.push_back(entry.item->Name());
  }
  map.Sprites().Remove(name_);
}

void ObjectDeleted::Undo(EditingMap& map) {
  if (!map.HasMap()) return;
  UnitList& units = map.Units().List();
  UnitList& templates = map.Templates().List();
  switch (kind_) {
    case DeletedObject::kWeapon:
      // Nothing was deleted yet, or another object has taken the name: Undo then leaves before
      // changing or refreshing anything. The other kinds have the same guard.
      if (!weapon_ || map.Weapons().List().KeyExists(name_)) return;
      map.Weapons().Insert(weapon_, position_);
      ForEachNamed(units, units_, [&](Unit& u) { u.SetWeapon(weapon_); });
      ForEachNamed(templates, templates_, [&](Unit& u) { u.SetWeapon(weapon_); });
      break;
    case DeletedObject::kTeam:
      if (!team_ || map.Teams().List().KeyExists(name_)) return;
      map.Teams().Insert(team_, position_);
      ForEachNamed(units, units_, [&](Unit& u) { u.SetTeam(team_); });
      break;
    case DeletedObject::kSprite: {
      if (!sprite_ || map.Sprites().List().KeyExists(name_)) return;
      map.Sprites().Insert(sprite_, position_);
      const auto draw = [&](Unit& u) {
        // A unit that kept its reference needs nothing; only one that no longer has this sprite is
        // given it again.
        if (u.GetSprite() != sprite_) u.SetSprite(sprite_);
      };
      ForEachNamed(units, units_, draw);
      ForEachNamed(templates, templates_, draw);
      for (const std::string& name : weapons_) {
        const WeaponPtr* weapon = map.Weapons().List().Find(name);
        if (weapon && (*weapon)->GetSprite() != sprite_) (*weapon)->SetSprite(sprite_);
      }
      break;
    }
    case DeletedObject::kTemplate:
      if (!template_ || map.Templates().List().KeyExists(name_)) return;
      map.Templates().Insert(template_, position_);
      break;
  }
  RefreshAfterObjectStep(map, true, true);
}

}  // namespace vkn
