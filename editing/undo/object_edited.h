// Changing one weapon, team, sprite or template, or the map's own attributes, as a step: a
// property typed into the grid, a choice, a colour, a picture, a rename. Only that object's values
// before and after are kept; each way the object is found under the name it has at that moment.
#pragma once

#include "editing/undo/object_values.h"
#include "editing/undo/undo_command.h"

namespace vkn {

class ObjectEdited : public UndoCommand {
 public:
  ObjectEdited(int nameId, ObjectValues before, ObjectValues after)
      : nameId_(nameId), before_(std::move(before)), after_(std::move(after)) {}

  int NameId() const override { return nameId_; }
  void Undo(EditingMap& map) override { ApplyValues(map, after_, before_); }
  void Redo(EditingMap& map) override { ApplyValues(map, before_, after_); }
  std::size_t Bytes() const override { return ValuesBytes(before_) + ValuesBytes(after_); }

 private:
  int nameId_;
  ObjectValues before_;
  ObjectValues after_;
};

}  // namespace vkn
