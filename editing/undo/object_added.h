// Adding a weapon, team, template or sprite through the object tree as a step: its kind, the name
// it was given and, for a team, its colour. Undone it leaves its collection; redone it comes back
// as it was made, under the same name.
#pragma once

#include <cstdint>
#include <string>

#include "editing/undo/undo_command.h"

namespace vkn {

enum class AddedObject { kWeapon, kTeam, kTemplate, kSprite };

class ObjectAdded : public UndoCommand {
 public:
  ObjectAdded(AddedObject kind, std::string name, std::uint32_t teamColor = 0)
      : kind_(kind), name_(std::move(name)), teamColor_(teamColor) {}

  int NameId() const override;
  void Undo(EditingMap& map) override;
  void Redo(EditingMap& map) override;
  std::size_t Bytes() const override { return name_.capacity(); }

 private:
  AddedObject kind_;
  std::string name_;
  std::uint32_t teamColor_;
};

}  // namespace vkn
