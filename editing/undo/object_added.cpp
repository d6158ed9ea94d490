/*
 * Undo takes the added object out of its collection by name, and Redo adds it again from the few
 * values the step keeps. Both do nothing without a map, switch on the kind, and end in the same
 * refresh of the tree's folders, the toolbox and the grid.
 */
#include "editing/undo/object_added.h"

#include "editing/editing_map.h"
#include "editing/undo/object_refresh.h"
#include "editing/undo/undo_names.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/weapons.h"

namespace vkn {
int ObjectAdded::NameId() const {
  return kIdUndoAddObject;
}

void ObjectAdded::Undo(EditingMap& map) {
  if (!map.HasMap()) return;
  switch (kind_) {
    case AddedObject::kWeapon:
      // An object no longer there under this name is passed over; the views are still refreshed.
      if (map.Weapons().List().KeyExists(name_)) map.Weapons().Remove(name_);
      break;
    case AddedObject::kTeam:
      if (map.Teams().List().KeyExists(name_)) map.Teams().Remove(name_);
      break;
    case AddedObject::kTemplate:
      if (map.Templates().List().KeyExists(name_)) map.Templates().Remove(name_);
      break;
    case AddedObject::kSprite:
      if (map.Sprites().List().KeyExists(name_)) map.Sprites().Remove(name_);
      break;
  }
  RefreshAfterObjectStep(map, true, false);
}

void ObjectAdded::Redo(EditingMap& map) {
  if (!map.HasMap()) return;
  switch (kind_) {
    case AddedObject::kWeapon:
      // This makes a new weapon rather than bringing back the removed one.
      map.Weapons().Add(name_, 1);
      break;
    case AddedObject::kTeam:
      map.Teams().Add(name_, teamColor_);
      break;
    case AddedObject::kTemplate:
      map.Templates().Add(1, 1, 4, name_);
      break;
    case AddedObject::kSprite:
      map.Sprites().Add(name_);
      break;
  }
  RefreshAfterObjectStep(map, true, false);
}

}  // namespace vkn
