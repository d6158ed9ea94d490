// The editing operations of the sequence editor, on the active view.
#include "base/strings.h"
#include "platform/services.h"
#include "simulation/sequence_model.h"
#include "simulation/sequence_text.h"

namespace vkn {
namespace {

constexpr int kUnitPlaceholder = 3201;
constexpr int kTeamPlaceholder = 3202;
constexpr int kJumpToDisabled = 3203;

}  // namespace

// The depth is counted even without an observer. Only the scope that finds it at 0 announces the
// edit; one opened inside another stays silent.
SequenceModel::EditScope::EditScope(SequenceModel& model) : model_(model) {
  if (model_.editDepth_++ == 0 && model_.editObserver_) model_.editObserver_->EditBegun();
}

// Depth 1 means the outermost scope. In CutSelection the scope of DeleteSelection runs at depth 2,
// so its kDelete is dropped and the observer hears kCut alone.
void SequenceModel::EditScope::Done(SequenceEditKind kind) {
  if (model_.editDepth_ == 1 && model_.editObserver_) model_.editObserver_->EditEnded(kind);
}

// Breakpoints are not edits of the sequence: they belong to the session, as a debugger's do.
void SequenceModel::ToggleBreakPoint() {
  // List indexes count from 1, so 0 stands for no selection.
  int index = SelectedIndex(activeView_);
  if (index) SetMark(activeView_, index, ToggledBreakpoint(ItemMark(activeView_, index)));
}

void SequenceModel::ClearBreakPoints() {
  for (int i = 1; i <= Count(activeView_); ++i) {
    int mark = ItemMark(activeView_, i);
    // Just the breakpoint half goes: 1 becomes 0 and 4 becomes 2, which keeps the current position
    // visible.
    if (mark == kMarkBreakpoint) SetMark(activeView_, i, kMarkPlain);
    if (mark == kMarkCurrentBreakpoint) SetMark(activeView_, i, kMarkCurrent);
  }
}

// An action enabled again where the position stands shows the current mark it lost.
void SequenceModel::EnableDisableItem() {
  int index = SelectedIndex(activeView_);
  if (!index) return;
  EditScope edit(*this);
  if (ItemMark(activeView_, index) != kMarkDisabled) {
    // This replaces the whole mark, breakpoint included: 4 becomes 3, and enabling later gives 2
    // at the position or 0 elsewhere.
    SetMark(activeView_, index, kMarkDisabled);
    edit.Done(SequenceEditKind::kDisable);
    return;
  }
  bool current = activeView_ == kCurrentSequence && index == position_;
  SetMark(activeView_, index, current ? kMarkCurrent : kMarkPlain);
  edit.Done(SequenceEditKind::kEnable);
}

void SequenceModel::JumpToSelected() {
  if (activeView_ != kCurrentSequence) return;
  int index = SelectedIndex(kCurrentSequence);
  if (!index) return;
  if (ItemMark(kCurrentSequence, index) == kMarkDisabled) {
    if (prompts_) {
      prompts_->MessageBox(LoadString(kJumpToDisabled), plat::MB_OK | plat::MB_ICONWARNING, {});
    }
    return;
  }
  // The old mark has to go while position_ still names the old action; after the assignment that
  // action could no longer be found.
  ClearCurrentMarkAtPosition();
  position_ = index;
  SetCurrentMarkAtPosition();
}

// Text, mark and selection travel together; the position keeps pointing at the current action.
void SequenceModel::MoveItem(int direction) {
  if (direction != -1 && direction != 1) return;
  int list = activeView_;
  int index = SelectedIndex(list);
  int other = index + direction;
  // Testing other alone is not enough: without a selection index is 0 and a move down makes other
  // 1, a real place.
  if (!index || !InList(list, other)) return;
  EditScope edit(*this);
  Swap(list, index, other);
  SetSelected(list, other, true);
  if (list == kCurrentSequence) {
    // Moving item 3 up while the position is 2 swaps the two, so the position becomes 3.
    if (position_ == index) {
      position_ = other;
    } else if (position_ == other) {
      position_ = index;
    }
  }
  NotifyScroll(list, other);
  edit.Done(direction < 0 ? SequenceEditKind::kMoveUp : SequenceEditKind::kMoveDown);
}

// Returns the place of the new action, or 0 for an unknown type, in which case neither the list
// nor the observer is touched.
int SequenceModel::InsertAction(int type) {
  std::string text;
  switch (type) {
    case kInsertUnitAttack:
      text = ActionText(kActionUnitAttack, LoadString(kUnitPlaceholder));
      break;
    case kInsertTeamAttack:
      text = ActionText(kActionTeamAttack, LoadString(kTeamPlaceholder));
      break;
    case kInsertNextTurn:
      text = ActionText(kActionNextTurn, "");
      break;
    default:
      return 0;
  }
  int list = activeView_;
  // Read before the selection is cleared below. With nothing selected the action goes to the end,
  // place 4 in a list of 3.
  int at = SelectedIndex(list);
  {
    EditScope edit(*this);
    ClearSelection(list);
    if (!at) at = Count(list) + 1;
    Insert(list, at, {std::move(text)});
    NotifyScroll(list, at);
    SetSelected(list, at, true);
    edit.Done(SequenceEditKind::kInsert);
  }
  // The label edit that follows is an edit of its own.
  if (listener_) listener_->LabelEditRequested(list, at);
  return at;
}

void SequenceModel::DeleteSelection() {
  EditScope edit(*this);
  int list = activeView_;
  // Runs downwards because a removal shifts the items after it: going up, removing item 2 would
  // bring the old item 3 to place 2 and skip it.
  for (int i = Count(list); i >= 1; --i) {
    if (IsSelected(list, i)) Remove(list, i);
  }
  // The removed actions may include the one that carried the current mark, so it is set again.
  if (list == kCurrentSequence) SetCurrentMarkAtPosition();
  edit.Done(SequenceEditKind::kDelete);
}

void SequenceModel::CopySelection() {
  std::string text;
  for (int index : SelectedIndexes(activeView_)) text += StatementOf(ItemText(activeView_, index));
  // An empty selection leaves the clipboard's content alone.
  if (!text.empty() && clipboard_) clipboard_->SetText(text);
}

void SequenceModel::CutSelection() {
  EditScope edit(*this);
  // The copy reads the selection that the deletion then takes away, so it comes first.
  CopySelection();
  DeleteSelection();
  edit.Done(SequenceEditKind::kCut);
}

void SequenceModel::Paste() {
  if (!clipboard_) return;
  EditScope edit(*this);
  SetDropHighlight(SelectedIndex(activeView_));
  ReadCopyItems(clipboard_->GetText());
  // Needs the index that the next line resets; 0 means there was no selection to drop.
  if (dropHighlight_) SetSelected(activeView_, dropHighlight_, false);
  SetDropHighlight(0);
  edit.Done(SequenceEditKind::kPaste);
}

void SequenceModel::SelectAll() {
  for (int i = 1; i <= Count(activeView_); ++i) SetSelected(activeView_, i, true);
}

// --- Label editing and drag and drop -------------------------------------------------------------

bool SequenceModel::CanEditLabel(int index) const {
  // A NextTurn action is created with an empty key, so its label offers nothing to edit.
  return SplitAction(ItemText(activeView_, index)).type != kActionNextTurn;
}

void SequenceModel::SetItemText(int index, std::string text) {
  EditScope edit(*this);
  List(activeView_)[Slot(activeView_, index)].text = std::move(text);
  NotifyChanged(activeView_, index);
  edit.Done(SequenceEditKind::kEditLabel);
}

std::string SequenceModel::StartDrag() {
  std::string text;
  for (SequenceAction& action : List(activeView_)) {
    // Assigned for unselected actions too, which wipes flags left in this list by an earlier drag.
    action.dragged = action.selected;
    if (action.selected) text += StatementOf(action.text);
  }
  return text;
}

void SequenceModel::DropText(std::string_view text, bool copy) {
  int list = activeView_;
  EditScope edit(*this);
  bool fromHere = false;
  // Must be worked out before RemoveDragged, which clears the flags. No flagged action in this
  // list means the text came from elsewhere.
  for (const SequenceAction& action : List(list)) fromHere = fromHere || action.dragged;
  std::string statements(text);
  statements += "\r\n";
  // Insertion comes before removal, so the originals are still in place while the drop position is
  // used. They are then found by their flag, not by an index that the insertion may have shifted.
  ReadCopyItems(statements);
  RemoveDragged(list, copy);
  SetDropHighlight(0);
  if (list == kCurrentSequence) SetCurrentMarkAtPosition();
  edit.Done(!fromHere ? SequenceEditKind::kDrop
            : copy    ? SequenceEditKind::kDragCopy
                      : SequenceEditKind::kDragMove);
}

// Finishes a drop: a move takes the flagged originals out, a copy keeps them and only deselects
// them. It goes downwards so that removals do not shift items still to be visited.
void SequenceModel::RemoveDragged(int list, bool copy) {
  for (int i = Count(list); i >= 1; --i) {
    if (!Item(list, i).dragged) continue;
    if (copy) {
      SetSelected(list, i, false);
    } else {
      Remove(list, i);
    }
  }
  EndDrag();
}

void SequenceModel::EndDrag() {
  // Covers every list, not just the active one, because the active view may have changed since
  // StartDrag set the flags.
  for (std::vector<SequenceAction>& items : lists_) {
    for (SequenceAction& action : items) action.dragged = false;
  }
}

}  // namespace vkn
