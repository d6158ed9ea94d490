// Turns the user's edits of the default sequence into steps of the map's edit history. The
// current sequence belongs to the run (or to the shots collected while stepping) and is never
// recorded. An edit of the default sequence while a run is in progress is no step, as the
// history stands still then; it marks the map changed all the same.
#pragma once

#include <vector>

#include "editing/undo/sequence_edited.h"
#include "simulation/sequence_edit_observer.h"

namespace vkn {

class EditingMap;
class SequenceModel;

class SequenceEditRecorder : public SequenceEditObserver {
 public:
  // Becomes the observer of sequences until it is destroyed.
  SequenceEditRecorder(EditingMap& map, SequenceModel& sequences);
  ~SequenceEditRecorder() override;
  SequenceEditRecorder(const SequenceEditRecorder&) = delete;
  SequenceEditRecorder& operator=(const SequenceEditRecorder&) = delete;

  void EditBegun() override;
  void EditEnded(SequenceEditKind kind) override;

 private:
  std::vector<KeptAction> DefaultList() const;

  EditingMap& map_;
  SequenceModel& sequences_;
  // The default sequence when the edit began; only held during the edit.
  std::vector<KeptAction> before_;
};

}  // namespace vkn
