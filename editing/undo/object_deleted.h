// Deleting a weapon, team, template or sprite from the map as a step. Redo (and the first doing)
// deletes the object by name and keeps the object itself, its place in its collection and who
// referred to it: the units and templates a weapon armed, a team's members, the units, templates
// and weapons drawn with a sprite. Undo puts that same object back at its place, with its name,
// values and tag, and gives it back to exactly those. The referring objects are kept by name,
// since a step undone in between may have made them anew.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editing/undo/undo_command.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {

enum class DeletedObject { kWeapon, kTeam, kTemplate, kSprite };

class ObjectDeleted : public UndoCommand {
 public:
  ObjectDeleted(DeletedObject kind, std::string name) : kind_(kind), name_(std::move(name)) {}

  int NameId() const override;
  void Undo(EditingMap& map) override;
  // False when there was no such object: nothing was deleted.
  bool Delete(EditingMap& map);
  void Redo(EditingMap& map) override { Delete(map); }
  std::size_t Bytes() const override;

 private:
  void DeleteWeapon(EditingMap& map);
  void DeleteTeam(EditingMap& map);
  void DeleteSprite(EditingMap& map);

  DeletedObject kind_;
  std::string name_;
  int position_ = 0;
  WeaponPtr weapon_;
  TeamPtr team_;
  SpritePtr sprite_;
  UnitPtr template_;
  // Who referred to it, by name.
  std::vector<std::string> units_;
  std::vector<std::string> templates_;
  std::vector<std::string> weapons_;
};

}  // namespace vkn
