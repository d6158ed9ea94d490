// An edit of the default sequence as a step: the range of actions that differs between the list
// before and after the edit, as it was and as it became, with the marks of its actions. What
// stayed in front of and behind the range is not kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editing/undo/undo_command.h"
#include "simulation/sequence_edit_observer.h"

namespace vkn {

struct KeptAction {
  std::string text;
  int mark = 0;

  bool operator==(const KeptAction& other) const = default;
};

// The string id of the step's name for an edit of kind.
int SequenceStepName(SequenceEditKind kind);

class SequenceEdited : public UndoCommand {
 public:
  // index: the 1-based place of the range's first action, in both lists.
  SequenceEdited(int nameId, int index, std::vector<KeptAction> before,
                 std::vector<KeptAction> after)
      : nameId_(nameId), index_(index), before_(std::move(before)), after_(std::move(after)) {}

  // The step that turns the list before into the list after; 0 when they are the same.
  static std::unique_ptr<SequenceEdited> Between(int nameId, const std::vector<KeptAction>& before,
                                                 const std::vector<KeptAction>& after);

  int NameId() const override { return nameId_; }
  void Undo(EditingMap& map) override { Apply(map, after_.size(), before_); }
  void Redo(EditingMap& map) override { Apply(map, before_.size(), after_); }
  std::size_t Bytes() const override;

  int Index() const { return index_; }
  const std::vector<KeptAction>& Before() const { return before_; }
  const std::vector<KeptAction>& After() const { return after_; }

 private:
  void Apply(EditingMap& map, std::size_t replaced, const std::vector<KeptAction>& actions) const;

  int nameId_;
  int index_;
  std::vector<KeptAction> before_;
  std::vector<KeptAction> after_;
};

}  // namespace vkn
