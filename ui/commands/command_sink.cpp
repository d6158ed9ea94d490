/*
 * Switches whole groups of commands at once. Each id goes through the virtual EnableCommand, so a
 * derived sink such as a filter sees and can alter every single one.
 */
#include "ui/commands/command_sink.h"

#include <initializer_list>

#include "ui/commands/command_ids.h"

namespace vkn {

void CommandStateSink::EnableUnitActions(bool enabled) {
  EnableCommand(cmd::kGo, enabled);
  EnableCommand(cmd::kAttack, enabled);
  EnableCommand(cmd::kStopUnits, enabled);
  // Both ends are included: 20080 to 20087, eight directions.
  for (int id = cmd::kMoveStepFirst; id <= cmd::kMoveStepLast; ++id) EnableCommand(id, enabled);
}

void CommandStateSink::EnableSeqEditorCmds(bool enabled) {
  for (int id : {cmd::kMoveItemDown, cmd::kMoveItemUp, cmd::kToggleBreakPoint,
                 cmd::kEnableDisableItem, cmd::kJumpToSelected, cmd::kInsertNextTurn,
                 cmd::kInsertTeamAttack, cmd::kInsertUnitAttack}) {
    EnableCommand(id, enabled);
  }
}

}  // namespace vkn
