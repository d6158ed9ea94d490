/*
 * Keeps two lists of unit actions and the state that hangs on their indexes: the position in the
 * current sequence, a focused item per list and a drop highlight for the active view. Single
 * actions enter and leave through Insert and Remove, which shift those indexes before the listener
 * is told, while ResetList and DispNextTurn change a whole list and announce it as a reset. A turn
 * starts with DispNextTurn copying the default sequence into the current one; MoveForward then
 * steps the position, and the query methods read the action found there. GetSequenceStatements and
 * ReadCopyItems turn the active view into text and back.
 */
#include "simulation/sequence_model.h"

#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/strings.h"
#include "model/key_fold.h"
#include "model/unit.h"
#include "model/units.h"
#include "platform/services.h"
#include "simulation/sequence_text.h"

namespace vkn {
namespace {

constexpr int kMakeDefSequenceQuestion = 169;

}  // namespace

// Both services are kept as plain pointers and not deleted here, so they must outlive the model or
// be replaced through SetServices.
SequenceModel::SequenceModel(plat::PromptService* prompts, plat::Clipboard* clipboard)
    : prompts_(prompts), clipboard_(clipboard) {}

void SequenceModel::SetServices(plat::PromptService* prompts, plat::Clipboard* clipboard) {
  prompts_ = prompts;
  clipboard_ = clipboard;
}

// --- Items ---------------------------------------------------------------------------------------

std::vector<SequenceAction>& SequenceModel::List(int list) {
  // The check protects more than lists_: methods that also index focused_ by list call this or
  // Slot first, so a bad list number throws before it reaches that array.
  if (list != kDefaultSequence && list != kCurrentSequence) {
    throw VknError(kErrOutOfRange, "Subscript out of range");
  }
  return lists_[list];
}

const std::vector<SequenceAction>& SequenceModel::List(int list) const {
  // Casting const away keeps the range check in one place; the called overload only looks the list
  // up and changes nothing.
  return const_cast<SequenceModel*>(this)->List(list);
}

// Turns an index counted from 1 into a vector offset, so index 1 gives 0. InList goes through
// Count and List, so a bad list number raises the same error as a bad index.
std::size_t SequenceModel::Slot(int list, int index) const {
  if (!InList(list, index)) throw VknError(kErrOutOfRange, "Subscript out of range");
  return static_cast<std::size_t>(index - 1);
}

int SequenceModel::Count(int list) const {
  return static_cast<int>(List(list).size());
}

const SequenceAction& SequenceModel::Item(int list, int index) const {
  return List(list)[Slot(list, index)];
}

std::vector<std::string> SequenceModel::Texts(int list) const {
  std::vector<std::string> texts;
  for (const SequenceAction& action : List(list)) texts.push_back(action.text);
  return texts;
}

std::vector<int> SequenceModel::Marks(int list) const {
  std::vector<int> marks;
  for (const SequenceAction& action : List(list)) marks.push_back(action.mark);
  return marks;
}

// The position follows the current action when actions are inserted before it.
void SequenceModel::Insert(int list, int index, SequenceAction action) {
  std::vector<SequenceAction>& items = List(list);
  // The index is not checked here: callers must pass 1 to Count + 1, the latter appending.
  items.insert(items.begin() + (index - 1), std::move(action));
  // Position 0 stays before the first action. A position past the end stays past it: with 3
  // actions and position 4, appending at index 4 gives 4 actions and position 5.
  if (list == kCurrentSequence && position_ >= 1 && index <= position_) ++position_;
  int& focus = focused_[list];
  if (focus >= index) ++focus;
  if (list == activeView_ && dropHighlight_ >= index) ++dropHighlight_;
  if (listener_) listener_->ItemInserted(list, index);
}

// Indexes behind the removed action drop by one. When the current action itself goes, position_
// keeps its value and so names the action that followed, or the place past the end; no mark is set
// on that action here.
void SequenceModel::Remove(int list, int index) {
  std::vector<SequenceAction>& items = List(list);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(Slot(list, index)));
  if (list == kCurrentSequence && index < position_) --position_;
  int& focus = focused_[list];
  if (focus == index) focus = 0;
  if (focus > index) --focus;
  if (list == activeView_) {
    if (dropHighlight_ == index) dropHighlight_ = 0;
    if (dropHighlight_ > index) --dropHighlight_;
  }
  if (listener_) listener_->ItemRemoved(list, index);
}

// Whole actions change places, with their marks and selection, while position_ and the focus keep
// their indexes; a caller that wants those to follow an action must adjust them itself.
void SequenceModel::Swap(int list, int index, int other) {
  std::vector<SequenceAction>& items = List(list);
  std::swap(items[Slot(list, index)], items[Slot(list, other)]);
  NotifyChanged(list, index);
  NotifyChanged(list, other);
}

void SequenceModel::SetMark(int list, int index, int mark) {
  SequenceAction& action = List(list)[Slot(list, index)];
  if (action.mark == mark) return;
  action.mark = mark;
  NotifyChanged(list, index);
}

void SequenceModel::ReplaceActions(int list, int index, int count,
                                   std::vector<SequenceAction> actions) {
  const int size = Count(list);
  // Clamping index first keeps the count limit from going negative. With 5 actions, index 4 and
  // count 9 become 4 and 2; index 8 becomes 6 with count 0, which appends.
  index = std::clamp(index, 1, size + 1);
  count = std::clamp(count, 0, size + 1 - index);
  ClearSelection(list);
  // The same index is removed each time because the following actions move up into it.
  for (int i = 0; i < count; ++i) Remove(list, index);
  int at = index;
  for (SequenceAction& action : actions) {
    // Incoming flags are cleared so that SetSelected below sees a real change and notifies the
    // listener. The focus ends on the last action inserted.
    action.selected = false;
    action.dragged = false;
    Insert(list, at, std::move(action));
    SetSelected(list, at, true);
    ++at;
  }
  // With nothing inserted and the tail removed, index lies past the end and there is nothing to
  // scroll to.
  if (InList(list, index)) NotifyScroll(list, index);
}

void SequenceModel::ResetList(int list) {
  List(list).clear();
  focused_[list] = 0;
  if (list == activeView_) dropHighlight_ = 0;
  if (list == kCurrentSequence) position_ = 0;
  NotifyReset(list);
}

void SequenceModel::NotifyReset(int list) {
  if (listener_) listener_->ListReset(list);
}

void SequenceModel::NotifyChanged(int list, int index) {
  if (listener_) listener_->ItemChanged(list, index);
}

void SequenceModel::NotifyScroll(int list, int index) {
  if (listener_) listener_->ScrollIntoView(list, index);
}

// --- Selection -----------------------------------------------------------------------------------

void SequenceModel::SetSelected(int list, int index, bool selected) {
  SequenceAction& action = List(list)[Slot(list, index)];
  // The focus moves before the early return, so selecting an already selected action still makes
  // it the focused one. Deselecting leaves the focus alone, which is why SelectedIndex checks the
  // focused action's flag.
  if (selected) focused_[list] = index;
  if (action.selected == selected) return;
  action.selected = selected;
  NotifyChanged(list, index);
}

void SequenceModel::SelectOnly(int list, int index) {
  // Called only for its check: a bad index throws before any selection has changed.
  Slot(list, index);
  for (int i = 1; i <= Count(list); ++i) SetSelected(list, i, i == index);
  focused_[list] = index;
}

void SequenceModel::ClearSelection(int list) {
  for (int i = 1; i <= Count(list); ++i) SetSelected(list, i, false);
}

int SequenceModel::SelectedIndex(int list) const {
  const std::vector<SequenceAction>& items = List(list);
  int focus = focused_[list];
  if (InList(list, focus) && items[static_cast<std::size_t>(focus - 1)].selected) return focus;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].selected) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::vector<int> SequenceModel::SelectedIndexes(int list) const {
  std::vector<int> indexes;
  const std::vector<SequenceAction>& items = List(list);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].selected) indexes.push_back(static_cast<int>(i) + 1);
  }
  return indexes;
}

// An index outside the active view counts as 0, no highlight. The new value is stored before both
// notifications, so a listener that reads DropHighlight while handling them gets the new state.
void SequenceModel::SetDropHighlight(int index) {
  if (!InList(activeView_, index)) index = 0;
  if (index == dropHighlight_) return;
  int old = dropHighlight_;
  dropHighlight_ = index;
  if (old) NotifyChanged(activeView_, old);
  if (index) NotifyChanged(activeView_, index);
}

// --- What the simulation calls -------------------------------------------------------------------

void SequenceModel::AddToDefaultSeq(std::string_view key, std::string_view type) {
  Insert(kDefaultSequence, Count(kDefaultSequence) + 1, {ActionText(type, key)});
}

void SequenceModel::AddToCurrentSeq(std::string_view key, std::string_view type) {
  Insert(kCurrentSequence, Count(kCurrentSequence) + 1, {ActionText(type, key)});
}

void SequenceModel::ClearCurrentSeq() {
  ResetList(kCurrentSequence);
}

void SequenceModel::ClearDefaultSeq() {
  ResetList(kDefaultSequence);
  ResetList(kCurrentSequence);
}

void SequenceModel::DispNextTurn() {
  std::vector<SequenceAction> copy;
  for (const SequenceAction& action : lists_[kDefaultSequence]) {
    // Only text and mark are carried over, so selection and drag flags of the default sequence do
    // not show up in the running turn.
    copy.push_back({action.text, action.mark});
  }
  lists_[kCurrentSequence] = std::move(copy);
  focused_[kCurrentSequence] = 0;
  if (activeView_ == kCurrentSequence) dropHighlight_ = 0;
  // Position 0 lets MoveForward start its search at action 1. It is set before the reset is
  // announced, so the listener does not find the old turn's position beside the new list.
  position_ = 0;
  NotifyReset(kCurrentSequence);
  MoveForward();
}

void SequenceModel::ClearCurrentMarkAtPosition() {
  if (InList(kCurrentSequence, position_)) {
    SetMark(kCurrentSequence, position_, WithoutCurrentMark(ItemMark(kCurrentSequence, position_)));
  }
}

void SequenceModel::SetCurrentMarkAtPosition() {
  if (InList(kCurrentSequence, position_)) {
    SetMark(kCurrentSequence, position_, WithCurrentMark(ItemMark(kCurrentSequence, position_)));
  }
}

void SequenceModel::MoveForward() {
  int count = Count(kCurrentSequence);
  // The old action loses its mark before the position moves; afterwards its index would no longer
  // be known here.
  if (position_ > 0) ClearCurrentMarkAtPosition();
  // Steps at least once, then over disabled actions: from 1, with action 2 disabled, it stops at
  // 3. The bound is tested first because ItemMark throws past the end.
  do {
    ++position_;
  } while (position_ <= count && ItemMark(kCurrentSequence, position_) == kMarkDisabled);
  // Past the end is one place: repeated calls there keep ItemsLeft at 0.
  if (position_ > count) position_ = count + 1;
  if (position_ <= count) {
    SetCurrentMarkAtPosition();
    NotifyScroll(kCurrentSequence, position_);
  }
}

// An empty list or a position past the end ends the turn, and so does standing on a "NextTurn"
// action. Position 0 before a filled list does not; the test for 1 also keeps ItemText from
// throwing there.
bool SequenceModel::EndOfTurn() const {
  int count = Count(kCurrentSequence);
  if (count == 0 || position_ > count) return true;
  return position_ >= 1 &&
         SplitAction(ItemText(kCurrentSequence, position_)).type == kActionNextTurn;
}

std::string SequenceModel::GetActionType() const {
  // Outside the list the type is empty, which SequenceStep matches to no attack, so it merely
  // moves forward.
  if (!InList(kCurrentSequence, position_)) return {};
  return SplitAction(ItemText(kCurrentSequence, position_)).type;
}

std::string SequenceModel::GetCurrentKey() const {
  if (!InList(kCurrentSequence, position_)) return {};
  return SplitAction(ItemText(kCurrentSequence, position_)).key;
}

// Returns 0 when the list is empty or wholly disabled; BreakHere compares it only with positions
// of 1 or more, so 0 never matches.
int SequenceModel::FirstPlayable() const {
  const std::vector<SequenceAction>& items = lists_[kCurrentSequence];
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].mark != kMarkDisabled) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The first action played in a turn answers for the turn's start (a breakpoint there has no effect
// of its own), also when disabled actions precede it; a "NextTurn" action is the turn's end.
bool SequenceModel::BreakHere() const {
  int count = Count(kCurrentSequence);
  // Position 1 lies past the end only when the list is empty; such a turn answers with the begin
  // flag, while running off a filled list answers with the end flag.
  if (position_ > count) return position_ == 1 ? beginTurnBreak_ : endTurnBreak_;
  if (position_ < 1) return endTurnBreak_;
  if (position_ == 1 || position_ == FirstPlayable()) return beginTurnBreak_;
  const SequenceAction& action = Item(kCurrentSequence, position_);
  bool breakpoint = HasBreakpoint(action.mark);
  if (SplitAction(action.text).type == kActionNextTurn) return endTurnBreak_ || breakpoint;
  return breakpoint;
}

void SequenceModel::RemoveFromSeq(std::string_view key) {
  std::string wanted = FoldKey(key);
  // Walks backwards so that a removal shifts only actions already examined. The type is not
  // compared, so unit and team actions with the same key both go.
  for (int i = Count(kDefaultSequence); i >= 1; --i) {
    if (FoldKey(SplitAction(ItemText(kDefaultSequence, i)).key) == wanted) {
      Remove(kDefaultSequence, i);
    }
  }
}

void SequenceModel::MakeDefSequence(const Units& units) {
  if (!prompts_) return;
  int answer = prompts_->MessageBox(LoadString(kMakeDefSequenceQuestion),
                                    plat::MB_OKCANCEL | plat::MB_ICONINFORMATION, {});
  if (answer != plat::ID_OK) return;
  // The edit opens only after the user agrees, so a cancelled question leaves nothing to announce.
  // The new actions are appended to those already in the default sequence.
  EditScope edit(*this);
  for (const auto& entry : units) {
    if (entry.item && entry.item->Enabled()) AddToDefaultSeq(entry.item->Name(), kActionUnitAttack);
  }
  edit.Done(SequenceEditKind::kMakeDefault);
}

std::string SequenceModel::GetSequenceStatements() const {
  std::string text;
  // Each statement brings its own line end, and ReadCopyItems can parse the result. Marks are not
  // part of the text and are lost on that way.
  for (const SequenceAction& action : List(activeView_)) text += StatementOf(action.text);
  return text;
}

int SequenceModel::ReadCopyItems(std::string_view text) {
  int list = activeView_;
  int at = dropHighlight_ ? dropHighlight_ : Count(list) + 1;
  int inserted = 0;
  for (const ActionParts& parts : ParseStatements(text)) {
    // Inserting at the highlight pushes it down with its action, so at is counted separately to
    // keep the text's order. With the highlight on 2, two statements land on 2 and 3 and the
    // highlight ends on 4. Earlier selections stay.
    Insert(list, at, {ActionText(parts.type, parts.key)});
    SetSelected(list, at, true);
    NotifyScroll(list, at);
    ++at;
    ++inserted;
  }
  return inserted;
}

void SequenceModel::SetBeginTurnBreak(bool on) {
  if (beginTurnBreak_ == on) return;
  beginTurnBreak_ = on;
  if (listener_) listener_->BreakFlagsChanged();
}

void SequenceModel::SetEndTurnBreak(bool on) {
  if (endTurnBreak_ == on) return;
  endTurnBreak_ = on;
  if (listener_) listener_->BreakFlagsChanged();
}

// --- Views ---------------------------------------------------------------------------------------

void SequenceModel::SetActiveView(int index) {
  if (index != kDefaultSequence && index != kCurrentSequence) return;
  // The highlight belongs to the active view, so it is cleared while activeView_ still names the
  // old list; later, the notification would go to the wrong one.
  if (index != activeView_) SetDropHighlight(0);
  activeView_ = index;
  // Sent even when the view was already active, unlike the break flag setters, which stay silent
  // without a change.
  if (listener_) listener_->ActiveViewChanged(index);
}

void SequenceModel::SetViewMode(int mode) {
  if (mode != kSeqViewList && mode != kSeqViewReport) return;
  viewMode_ = mode;
  if (listener_) listener_->ViewModeChanged(mode);
}

}  // namespace vkn
