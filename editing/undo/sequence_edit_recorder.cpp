/*
 * Watches the sequence model and compares the default sequence before and after each edit.
 * EditBegun must come before EditEnded, since it takes the copy that EditEnded compares with. The
 * model must outlive this object, whose destructor still calls it.
 */
#include "editing/undo/sequence_edit_recorder.h"

#include <utility>

#include "editing/editing_map.h"
#include "simulation/sequence_model.h"

namespace vkn {

SequenceEditRecorder::SequenceEditRecorder(EditingMap& map, SequenceModel& sequences)
    : map_(map), sequences_(sequences) {
  sequences_.SetEditObserver(this);
}

SequenceEditRecorder::~SequenceEditRecorder() {
  sequences_.SetEditObserver(nullptr);
}

std::vector<KeptAction> SequenceEditRecorder::DefaultList() const {
  std::vector<KeptAction> list;
  const int count = sequences_.Count(kDefaultSequence);
  list.reserve(static_cast<std::size_t>(count));
  // The model counts its actions from 1.
  for (int i = 1; i <= count; ++i) {
    const SequenceAction& action = sequences_.Item(kDefaultSequence, i);
    list.push_back({action.text, action.mark});
  }
  return list;
}

void SequenceEditRecorder::EditBegun() {
  before_ = DefaultList();
}

void SequenceEditRecorder::EditEnded(SequenceEditKind kind) {
  std::vector<KeptAction> before = std::exchange(before_, {});
  std::unique_ptr<SequenceEdited> step =
      SequenceEdited::Between(SequenceStepName(kind), before, DefaultList());
  // An edit that left the list as it was gives no step, so the map is not marked as changed
  // either.
  if (!step || map_.ReadOnly()) return;
  map_.SetDirty(true);
  if (map_.Running()) {
    // No step holds this change, so no step back reaches the saved map again.
    map_.History().ForgetSaved();
    return;
  }
  map_.History().Push(std::move(step));
}

}  // namespace vkn
