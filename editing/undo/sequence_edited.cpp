/*
 * Reduces an edit of the default sequence to the one range that differs, and swaps that range in
 * either direction. Between finds the range and keeps its actions from both lists. Undo and Redo
 * then replace the one version with the other through Apply, which relies on the list being as the
 * step left it.
 */
#include "editing/undo/sequence_edited.h"

#include <algorithm>
#include <memory>

#include "editing/editing_map.h"
#include "editing/undo/undo_names.h"
#include "simulation/sequence_model.h"

namespace vkn {

int SequenceStepName(SequenceEditKind kind) {
  switch (kind) {
    case SequenceEditKind::kInsert:
      return kIdUndoInsertAction;
    case SequenceEditKind::kDelete:
      return kIdUndoDeleteActions;
    case SequenceEditKind::kCut:
      return kIdUndoCutActions;
    case SequenceEditKind::kPaste:
      return kIdUndoPasteActions;
    case SequenceEditKind::kDragMove:
      return kIdUndoDragActions;
    case SequenceEditKind::kDragCopy:
      return kIdUndoCopyActions;
    case SequenceEditKind::kDrop:
      return kIdUndoDropActions;
    case SequenceEditKind::kMoveUp:
      return kIdUndoMoveActionUp;
    case SequenceEditKind::kMoveDown:
      return kIdUndoMoveActionDown;
    case SequenceEditKind::kEditLabel:
      return kIdUndoEditAction;
    case SequenceEditKind::kDisable:
      return kIdUndoDisableAction;
    case SequenceEditKind::kEnable:
      return kIdUndoEnableAction;
    case SequenceEditKind::kMakeDefault:
      return kIdUndoMakeDefSequence;
  }
  // Reached only by a value outside the cases above, which gets the general name.
  return kIdUndoEditSequence;
}

std::unique_ptr<SequenceEdited> SequenceEdited::Between(int nameId,
                                                        const std::vector<KeptAction>& before,
                                                        const std::vector<KeptAction>& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t front = 0;
  while (front < shorter && before[front] == after[front]) ++front;
  if (front == shorter && before.size() == after.size()) return nullptr;
  std::size_t back = 0;
  // The limit keeps the common end from overlapping the common front. From A A to A A A, front is
  // 2 and nothing is left for back, so the range is empty before and holds one A after, at index
  // 3. Without the limit the same actions would be counted twice.
  while (back < shorter - front &&
         before[before.size() - 1 - back] == after[after.size() - 1 - back]) {
    ++back;
  }
  auto range = [&](const std::vector<KeptAction>& list) {
    return std::vector<KeptAction>(list.begin() + static_cast<std::ptrdiff_t>(front),
                                   list.end() - static_cast<std::ptrdiff_t>(back));
  };
  return std::make_unique<SequenceEdited>(nameId, static_cast<int>(front) + 1, range(before),
                                          range(after));
}

std::size_t SequenceEdited::Bytes() const {
  std::size_t bytes = 0;
  for (const std::vector<KeptAction>* list : {&before_, &after_}) {
    bytes += list->capacity() * sizeof(KeptAction);
    for (const KeptAction& action : *list) bytes += action.text.capacity();
  }
  return bytes;
}

void SequenceEdited::Apply(EditingMap& map, std::size_t replaced,
                           const std::vector<KeptAction>& actions) const {
  std::vector<SequenceAction> restored;
  restored.reserve(actions.size());
  for (const KeptAction& action : actions) restored.push_back({action.text, action.mark});
  // replaced is the length of the version now in the list, which may differ from the number put
  // in. The actions are copied first because the step needs its own for the next time.
  map.Sequences().ReplaceActions(kDefaultSequence, index_, static_cast<int>(replaced),
                                 std::move(restored));
}

}  // namespace vkn
