// The edit history of one map: the steps done, a position in them, and the position at which the
// map was last saved, so that the modified mark follows undo and redo. A step is pushed once its
// edit is done; a push drops the steps that were undone. The history refuses to move while a run
// is in progress and is kept through it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editing/undo/undo_command.h"

namespace vkn {

class EditingMap;

class UndoStack {
 public:
  explicit UndoStack(EditingMap& map) : map_(map) {}
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;

  // Told after every push, undo, redo, clearing and saving.
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  // An edit was made: it becomes the step to undo.
  void Push(std::unique_ptr<UndoCommand> step);
  bool CanUndo() const;
  bool CanRedo() const;
  // The name's string id of the step Undo / Redo would take, or 0.
  int UndoNameId() const;
  int RedoNameId() const;
  // False when there is nothing to take back (or make again) or a run is in progress. The map's
  // modified mark then says whether it differs from the saved map.
  bool Undo();
  bool Redo();

  // The map was saved (or is new): the current position is the saved one.
  void MarkClean();
  bool IsClean() const { return clean_ && *clean_ == position_; }
  // The map was marked changed. Outside a step's own edit or undo, that change has no step; the
  // saved position can then no longer be reached by stepping.
  void NoteChange();
  // Runs mark, which marks the map changed without changing it (or after the change was pushed
  // as a step): the mark costs the saved position nothing.
  void MarkOnly(const std::function<void()>& mark);
  // The map as it stands was never saved (generated, or imported from another rule set): until
  // the next save no position is the saved one.
  void ForgetSaved();
  // A step is being undone or redone.
  bool Applying() const { return applying_; }
  // A new map: no steps, the position saved.
  void Clear();

  std::size_t Count() const { return steps_.size(); }
  std::size_t Position() const { return position_; }
  // What the steps keep, in bytes.
  std::size_t Bytes() const;

 private:
  void Changed() const;
  void AfterMove();

  EditingMap& map_;
  std::vector<std::unique_ptr<UndoCommand>> steps_;
  std::size_t position_ = 0;
  std::optional<std::size_t> clean_ = 0;
  bool applying_ = false;
  bool untracked_ = false;
  std::function<void()> changed_;
};

}  // namespace vkn
