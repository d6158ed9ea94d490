// What a view of the unit sequences hears from the model. Lists are 0 (default sequence) and 1
// (current sequence); item indexes count from 1 as the model's do.
#pragma once

namespace vkn {

class SequenceListener {
 public:
  virtual ~SequenceListener() = default;
  // The whole list changed (cleared, or refilled for a new turn): show it anew.
  virtual void ListReset(int /*list*/) {}
  virtual void ItemInserted(int /*list*/, int /*index*/) {}
  virtual void ItemRemoved(int /*list*/, int /*index*/) {}
  // Text, mark, selection or drop highlight of one item.
  virtual void ItemChanged(int /*list*/, int /*index*/) {}
  virtual void ScrollIntoView(int /*list*/, int /*index*/) {}
  virtual void ActiveViewChanged(int /*view*/) {}
  // 2 = list, 3 = report (details).
  virtual void ViewModeChanged(int /*mode*/) {}
  // A new action wants its label edited at once.
  virtual void LabelEditRequested(int /*list*/, int /*index*/) {}
  virtual void BreakFlagsChanged() {}
};

}  // namespace vkn
