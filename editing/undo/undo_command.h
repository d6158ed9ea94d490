// One step of the map's edit history: an edit already made, which can be taken back and made
// again. Each kind of edit has its own command, which keeps only what the edit changed, so that a
// long history of small edits costs little.
#pragma once

#include <cstddef>

namespace vkn {

class EditingMap;

class UndoCommand {
 public:
  virtual ~UndoCommand() = default;

  // The string id of the step's name, as the Undo and Redo commands show it.
  virtual int NameId() const = 0;
  // The map as it was before the edit / after it. Each is called only on the state the other
  // left (or the edit itself, for the first Undo).
  virtual void Undo(EditingMap& map) = 0;
  virtual void Redo(EditingMap& map) = 0;
  // The bytes the step keeps beyond its own object.
  virtual std::size_t Bytes() const = 0;
};

}  // namespace vkn
