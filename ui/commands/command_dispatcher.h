// DoCommand: every numbered command of the editor ends here, from menus, context menus, the
// three toolbars, accelerators and the menu bar. The dispatcher decides which view a command
// goes to (by the focus), keeps check marks in step and runs the follow-up of tree commands; an
// unknown or unavailable command does nothing.
#pragma once

#include "ui/commands/command_states.h"
#include "ui/commands/command_target.h"

namespace vkn {

// Pane numbers of the panes table, as ShowPane takes them.
int PaneOfCommand(int id);  // -1 for an id that shows no pane

class CommandDispatcher {
 public:
  CommandDispatcher(CommandTarget& target, CommandStates& states)
      : target_(target), states_(states) {}

  void DoCommand(int id);

 private:
  bool DoDocumentCommand(int id);
  bool DoEditCommand(int id);
  bool DoViewCommand(int id);
  bool DoTreeCommand(int id);
  bool DoSequenceCommand(int id);
  bool DoRunCommand(int id);
  bool DoHelpCommand(int id);

  void Copy();
  void Paste();
  void SelectAll();
  // cut: the removal of Cut.
  void Delete(bool cut = false);
  void Find();
  void FindNext();
  void ShowMapInfo();
  void TreeEpilogue();
  void Check(int id, bool checked) { states_.Sink().CheckCommand(id, checked); }

  CommandTarget& target_;
  CommandStates& states_;
};

}  // namespace vkn
