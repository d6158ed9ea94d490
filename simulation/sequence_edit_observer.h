// What an edit history hears of the user's edits of the unit sequences: each editing operation
// of the sequence editor is announced before it touches a list and named once it is done.
// Operations made of others (a drop is an insertion and a removal) are announced once.
#pragma once

namespace vkn {

enum class SequenceEditKind {
  kInsert,  // a new action from the insert commands
  kDelete,
  kCut,
  kPaste,
  kDragMove,  // actions dragged to another place of their list
  kDragCopy,  // the same with Ctrl held
  kDrop,      // statements dropped from elsewhere (the object tree, another program)
  kMoveUp,
  kMoveDown,
  kEditLabel,
  kDisable,
  kEnable,
  kMakeDefault,  // MakeDefSequence
};

class SequenceEditObserver {
 public:
  virtual ~SequenceEditObserver() = default;
  virtual void EditBegun() = 0;
  // The lists may be as they were: the operation found nothing to do.
  virtual void EditEnded(SequenceEditKind kind) = 0;
};

}  // namespace vkn
