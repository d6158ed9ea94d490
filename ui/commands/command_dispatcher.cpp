/*
 * Routes a command number to the one handler that knows it and carries it out on the
 * CommandTarget. DoCommand first asks the target whether the command is available, then tries the
 * handlers in turn until one returns true. Editing commands choose their view by the focus at that
 * moment. Check marks and follow-up states go through CommandStates, whose filter keeps
 * unavailable commands disabled.
 */
#include "ui/commands/command_dispatcher.h"

#include "base/strings.h"
#include "platform/services.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/help_links.h"
#include "ui/commands/map_info_text.h"

namespace vkn {
namespace {

// Must equal what PaneOfCommand returns for kShowSequencePane.
constexpr int kSequencePane = 1;
constexpr int kDropDownPopup = 4;

// MoveStep directions, clockwise from north; y grows downwards.
constexpr int kStepDx[] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepDy[] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace

// Pane numbers do not follow the order of the command ids, so each pair is spelled out. Pane 0 is
// a real pane, which is why -1 stands for "none".
int PaneOfCommand(int id) {
  switch (id) {
    case cmd::kShowTreePane:
      return 6;
    case cmd::kShowGridPane:
      return 0;
    case cmd::kShowToolboxPane:
      return 2;
    case cmd::kShowSequencePane:
      return 1;
    case cmd::kShowMiniMapPane:
      return 3;
    case cmd::kShowTexturesPane:
      return 5;
    case cmd::kShowOutputPane:
      return 4;
    default:
      return -1;
  }
}

void CommandDispatcher::DoCommand(int id) {
  if (!target_.Available(id)) return;
  // The || chain stops at the first handler that returns true, and its overall result is dropped.
  // A handler must therefore return true for every id it owns, even when it decides to do nothing.
  DoDocumentCommand(id) || DoEditCommand(id) || DoViewCommand(id) || DoTreeCommand(id) ||
      DoSequenceCommand(id) || DoRunCommand(id) || DoHelpCommand(id);
}

bool CommandDispatcher::DoDocumentCommand(int id) {
  // Ids in a range are handled before the switch and turned into an index from 0: 57618 - 57616
  // opens recent map 2.
  if (id >= cmd::kRecentMapFirst && id <= cmd::kRecentMapLast) {
    target_.OpenRecentMap(id - cmd::kRecentMapFirst);
    return true;
  }
  switch (id) {
    case cmd::kNewMap:
      target_.NewMapDialog();
      return true;
    case cmd::kOpenMap:
      target_.OpenMap();
      return true;
    case cmd::kSaveMap:
      target_.SaveMap(false);
      return true;
    case cmd::kSaveMapAs:
      target_.SaveMap(true);
      return true;
    case cmd::kSaveMapPicture:
      target_.SaveMapPicture();
      return true;
    case cmd::kExit:
      target_.ExitProgram();
      return true;
    case cmd::kMapInfo:
      ShowMapInfo();
      return true;
    case cmd::kConfigInfo:
      target_.ShowConfigInfo();
      return true;
    case cmd::kMapOptions:
      target_.MapOptions();
      return true;
    case cmd::kEditConfig:
      target_.EditConfig();
      return true;
    default:
      return false;
  }
}

bool CommandDispatcher::DoEditCommand(int id) {
  switch (id) {
    case cmd::kCopy:
      Copy();
      return true;
    case cmd::kCut:
      // The sequence editor's cut is one edit of its own.
      if (target_.Focus() == FocusedView::kSequenceEditor) {
        target_.SequenceCut();
        return true;
      }
      // Copying has to come first, while the selection still exists. Delete(true) then selects the
      // removal that is named as a cut.
      Copy();
      Delete(true);
      return true;
    case cmd::kUndo:
      target_.Undo();
      return true;
    case cmd::kRedo:
      target_.Redo();
      return true;
    case cmd::kDelete:
      Delete();
      return true;
    case cmd::kPaste:
      Paste();
      return true;
    case cmd::kSelectAll:
      SelectAll();
      return true;
    case cmd::kSelectNone:
      // Beyond the map selection this also clears the tree selection, goes back to the pointer
      // tool and disarms a waiting Go or Attack order.
      target_.UnselectAll();
      target_.TreeClearSelection();
      target_.SelectPointerTool();
      target_.SetPendingOrder(PendingOrder::kNone);
      return true;
    case cmd::kMakeTemplates:
      target_.MakeTemplatesFromSelection();
      // Both views are rebuilt after the templates exist, so that they can show them.
      target_.RefreshPropertyGrid();
      target_.RebuildToolbox();
      return true;
    case cmd::kShowSelection:
      if (target_.AnyUnitSelected()) target_.ShowSelection();
      return true;
    case cmd::kClearOutput:
      target_.ClearOutput();
      return true;
    default:
      return false;
  }
}

bool CommandDispatcher::DoViewCommand(int id) {
  // The test is >= 0 and not a plain truth test, since the property grid is pane 0.
  if (int pane = PaneOfCommand(id); pane >= 0) {
    target_.ShowPane(pane);
    return true;
  }
  if (cmd::IsOpenMenu(id)) {
    // Menu positions count from 0: id 25003 opens menu 3.
    target_.ShowMenu(id - cmd::kOpenMenuFirst);
    return true;
  }
  if (cmd::IsZoom(id)) {
    target_.ZoomMap(id);
    return true;
  }
  switch (id) {
    case cmd::kToggleToolbar:
      target_.ShowToolbar(!target_.ToolbarShown());
      return true;
    case cmd::kToggleStatusBar:
      target_.ShowStatusBar(!target_.StatusBarShown());
      return true;
    case cmd::kToggleMenuBar:
      target_.ShowMenuBar(!target_.MenuBarShown());
      return true;
    case cmd::kShowGrid:
      // A read-only map keeps its grid and its check mark.
      if (target_.ReadOnly()) return true;
      target_.SetShowGrid(!target_.ShowGrid());
      // The mark is taken from the flag read back after the change, so it shows what the map
      // really holds.
      Check(cmd::kShowGrid, target_.ShowGrid());
      return true;
    case cmd::kToolbarDropDown:
      target_.DropDownButton(id, kDropDownPopup);
      return true;
    case cmd::kCustomizeToolbar:
      target_.CustomizeToolbar();
      return true;
    case cmd::kOptions:
      target_.OptionsDialog();
      return true;
    default:
      return false;
  }
}

bool CommandDispatcher::DoTreeCommand(int id) {
  // The four add commands share one target call, which receives the id itself to tell them apart.
  if (cmd::IsTreeAddItem(id)) {
    target_.TreeAddItem(id);
    TreeEpilogue();
    return true;
  }
  switch (id) {
    case cmd::kFind:
      Find();
      return true;
    case cmd::kFindNext:
      FindNext();
      return true;
    case cmd::kTreeUnselect:
      target_.TreeUnselect();
      TreeEpilogue();
      return true;
    case cmd::kTreeRefresh:
      target_.TreeRefresh();
      TreeEpilogue();
      return true;
    default:
      return false;
  }
}

// Takes every id from 20040 to 20063, including numbers without a command, and reports them as
// handled. Making the default sequence lies in that range but is handled here, without reaching
// SequenceExecute.
bool CommandDispatcher::DoSequenceCommand(int id) {
  if (id < cmd::kSeqEditorFirst || id > cmd::kSeqEditorLast) return false;
  if (id == cmd::kMakeDefSequence) {
    target_.MakeDefaultSequence();
    target_.ShowPane(kSequencePane);
    return true;
  }
  // Executed before the switch, so the break flag read below is already the new one.
  target_.SequenceExecute(id);
  switch (id) {
    case cmd::kSeqEditView:
    case cmd::kSeqRunView: {
      // The two view marks exclude each other, and jumping to the selected item is enabled in the
      // run view only.
      const bool runView = id == cmd::kSeqRunView;
      Check(cmd::kSeqRunView, runView);
      Check(cmd::kSeqEditView, !runView);
      states_.Sink().EnableCommand(cmd::kJumpToSelected, runView);
      break;
    }
    case cmd::kBeginTurnBreak:
    case cmd::kEndTurnBreak:
      Check(id, target_.SequenceBreakFlag(id));
      break;
    default:
      break;
  }
  return true;
}

bool CommandDispatcher::DoRunCommand(int id) {
  if (cmd::IsMoveStep(id)) {
    // The id's offset indexes both step tables: 20082 gives n = 2 and the step (1, 0), one cell to
    // the east.
    const int n = id - cmd::kMoveStepFirst;
    target_.MoveSelectedUnits(kStepDx[n], kStepDy[n]);
    Check(cmd::kGo, false);
    Check(cmd::kAttack, false);
    return true;
  }
  switch (id) {
    case cmd::kRun:
      target_.Run(false);
      return true;
    case cmd::kRunStep:
      target_.Run(true);
      return true;
    case cmd::kPause:
      target_.Pause();
      return true;
    case cmd::kAbort:
      target_.Abort();
      return true;
    case cmd::kResetAll:
      target_.ResetAll();
      return true;
    case cmd::kGo:
    case cmd::kAttack: {
      const bool go = id == cmd::kGo;
      // Go and Attack share one pending order, so arming one replaces the other and moves the
      // check mark.
      target_.SetPendingOrder(go ? PendingOrder::kGo : PendingOrder::kAttack);
      Check(cmd::kGo, go);
      Check(cmd::kAttack, !go);
      return true;
    }
    case cmd::kStopUnits:
      target_.StopSelectedUnits();
      target_.SetPendingOrder(PendingOrder::kNone);
      Check(cmd::kGo, false);
      Check(cmd::kStopUnits, false);
      Check(cmd::kAttack, false);
      return true;
    default:
      return false;
  }
}

bool CommandDispatcher::DoHelpCommand(int id) {
  switch (id) {
    case cmd::kHomePage:
      target_.Navigate(target_.HomePageAddress());
      return true;
    case cmd::kMailAuthor:
      // Without a configured address nothing opens, yet the command still counts as handled.
      if (const std::string address = target_.AuthorMailAddress(); !address.empty()) {
        target_.ShellOpen(MailToAddress(address));
      }
      return true;
    case cmd::kHelpStartPage:
      target_.Navigate(FindHelpStartPage(target_.ProgramFolder(), target_.LanguageId()));
      return true;
    case cmd::kAbout:
      target_.AboutBox();
      return true;
    default:
      return false;
  }
}

// Focus on the tree, the property grid or anywhere else not named here copies the units selected
// on the map.
void CommandDispatcher::Copy() {
  switch (target_.Focus()) {
    case FocusedView::kSequenceEditor:
      target_.SequenceCopy();
      break;
    case FocusedView::kOutput:
      target_.CopyOutputSelection();
      break;
    default:
      target_.CopyUnits();
      break;
  }
}

void CommandDispatcher::Paste() {
  if (target_.Focus() == FocusedView::kSequenceEditor) {
    target_.SequencePaste();
    // Turns Cut, Copy and Delete on after the paste into the sequence; the map-only commands stay
    // off because the map lacks the focus.
    states_.SelectionRule(true);
  } else if (!target_.ReadOnly()) {
    target_.PasteUnits();
  }
}

void CommandDispatcher::SelectAll() {
  switch (target_.Focus()) {
    case FocusedView::kSequenceEditor:
      target_.SequenceSelectAll();
      break;
    case FocusedView::kOutput:
      target_.SelectAllOutput();
      break;
    default:
      target_.SelectAllUnits();
      break;
  }
}

// The cut flag matters only in the default branch, where it picks CutSelection over
// RemoveSelection. The tree deletes nothing during a run, and a read-only map keeps its units.
void CommandDispatcher::Delete(bool cut) {
  switch (target_.Focus()) {
    case FocusedView::kSequenceEditor:
      target_.SequenceDelete();
      break;
    case FocusedView::kObjectTree:
      if (!target_.Running()) target_.TreeDelete();
      break;
    default:
      if (target_.ReadOnly()) {
      } else if (cut) {
        target_.CutSelection();
      } else {
        target_.RemoveSelection();
      }
      states_.DeletedOnMap();
      break;
  }
}

void CommandDispatcher::Find() {
  std::optional<std::string> answer = target_.InputBox(
      LoadString(cmd::kIdFindPrompt), LoadString(cmd::kIdFindTitle), target_.FindWhat());
  // Cancel keeps the text searched for before.
  if (!answer) return;
  target_.SetFindWhat(*answer);
  // An empty answer is stored but starts no search, so the next FindNext asks for a text again.
  if (!answer->empty()) target_.TreeFindNext();
}

// Falls back to the prompt while there is no text to search for.
void CommandDispatcher::FindNext() {
  if (target_.FindWhat().empty()) {
    Find();
  } else {
    target_.TreeFindNext();
  }
}

void CommandDispatcher::ShowMapInfo() {
  target_.MessageBox(
      MapInfoText(target_.MapTitle(), target_.MapDescription(), target_.MapFilePath()),
      plat::MB_OK | plat::MB_ICONINFORMATION, LoadString(cmd::kIdMapInfoTitle));
}

// Shared ending of the add, unselect and refresh commands: marks the map as changed, then clicks
// the selected node again so that the dependent views catch up.
void CommandDispatcher::TreeEpilogue() {
  target_.MarkChanged();
  target_.TreeClickSelected();
}

}  // namespace vkn
