/*
 * Keeps the steps in one vector split by position_: those below it are done, those from it on are
 * undone and can be redone. Push cuts off the undone part and appends, while Undo and Redo run one
 * step and then let AfterMove set the map's modified mark from clean_.
 */
#include "editing/undo/undo_stack.h"

#include "editing/editing_map.h"

namespace vkn {

void UndoStack::Changed() const {
  if (changed_) changed_();
}

void UndoStack::Push(std::unique_ptr<UndoCommand> step) {
  if (!step) return;
  steps_.resize(position_);
  // Saved at 3 and undone to 1, the history would otherwise look clean again after two new pushes.
  if (clean_ && *clean_ > position_) clean_.reset();  // the saved state was undone and is gone
  steps_.push_back(std::move(step));
  ++position_;
  untracked_ = false;
  Changed();
}

bool UndoStack::CanUndo() const {
  return position_ > 0 && !map_.Running();
}

bool UndoStack::CanRedo() const {
  return position_ < steps_.size() && !map_.Running();
}

int UndoStack::UndoNameId() const {
  return position_ > 0 ? steps_[position_ - 1]->NameId() : 0;
}

int UndoStack::RedoNameId() const {
  return position_ < steps_.size() ? steps_[position_]->NameId() : 0;
}

bool UndoStack::Undo() {
  if (!CanUndo()) return false;
  // A change without a step stays in the map whatever is undone, so no position matches the saved
  // map any more.
  if (untracked_) clean_.reset();
  // Keeps NoteChange from counting the step's own changes as untracked. If the step throws, the
  // flag is cleared and position_ stays.
  applying_ = true;
  try {
    steps_[position_ - 1]->Undo(map_);
  } catch (...) {
    applying_ = false;
    throw;
  }
  applying_ = false;
  --position_;
  AfterMove();
  return true;
}

bool UndoStack::Redo() {
  if (!CanRedo()) return false;
  if (untracked_) clean_.reset();
  applying_ = true;
  try {
    steps_[position_]->Redo(map_);
  } catch (...) {
    applying_ = false;
    throw;
  }
  applying_ = false;
  ++position_;
  AfterMove();
  return true;
}

void UndoStack::AfterMove() {
  untracked_ = false;
  applying_ = true;  // the mark set here is the history's own
  map_.SetDirty(!IsClean());
  applying_ = false;
  Changed();
}

void UndoStack::MarkClean() {
  clean_ = position_;
  untracked_ = false;
  Changed();
}

void UndoStack::NoteChange() {
  if (!applying_) untracked_ = true;
}

void UndoStack::MarkOnly(const std::function<void()>& mark) {
  const bool untracked = untracked_;
  mark();
  untracked_ = untracked;
}

void UndoStack::ForgetSaved() {
  clean_.reset();
  Changed();
}

void UndoStack::Clear() {
  steps_.clear();
  position_ = 0;
  clean_ = 0;
  untracked_ = false;
  Changed();
}

std::size_t UndoStack::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& step : steps_) bytes += step->Bytes();
  return bytes;
}

}  // namespace vkn
