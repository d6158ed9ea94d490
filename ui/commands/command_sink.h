// Where the enabled and checked states of commands go: every menu item and toolbar button of a
// command (the editor's Window), a filter in front of it, or a recorder in tests.
#pragma once

namespace vkn {

class CommandStateSink {
 public:
  virtual ~CommandStateSink() = default;
  virtual void EnableCommand(int id, bool enabled) = 0;
  virtual void CheckCommand(int id, bool checked) = 0;

  // Go, Attack, Stop and the eight MoveStep directions, in that order.
  void EnableUnitActions(bool enabled);
  // The sequence editor's editing commands.
  void EnableSeqEditorCmds(bool enabled);
};

}  // namespace vkn
