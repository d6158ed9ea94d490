// The unit sequences of a map control, without their views: the default sequence the user edits
// and the map file keeps (list 0), the current sequence played in the running turn or collected
// while stepping (list 1), the position of the current action, the break flags, and every editing
// operation of the sequence editor. Views follow it through a SequenceListener.
//
// Item indexes count from 1. The position is the index of the current action in the current
// sequence: 0 is before the first, Count(1) + 1 past the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulation/sequence_action.h"
#include "simulation/sequence_edit_observer.h"
#include "simulation/sequence_listener.h"

namespace plat {
class Clipboard;
class PromptService;
}  // namespace plat

namespace vkn {

class Units;

enum SequenceListIndex : int { kDefaultSequence = 0, kCurrentSequence = 1 };
enum SequenceViewMode : int { kSeqViewList = 2, kSeqViewReport = 3 };
enum InsertActionType : int { kInsertUnitAttack = 0, kInsertTeamAttack = 1, kInsertNextTurn = 2 };

class SequenceModel {
 public:
  // Services may be 0: then no message box is shown (a question counts as cancelled) and the
  // clipboard is neither read nor written.
  explicit SequenceModel(plat::PromptService* prompts = nullptr,
                         plat::Clipboard* clipboard = nullptr);
  SequenceModel(const SequenceModel&) = delete;
  SequenceModel& operator=(const SequenceModel&) = delete;

  void SetServices(plat::PromptService* prompts, plat::Clipboard* clipboard);
  void SetListener(SequenceListener* listener) { listener_ = listener; }
  // Told of every editing operation of the sequence editor (0: nobody).
  void SetEditObserver(SequenceEditObserver* observer) { editObserver_ = observer; }

  // --- Items, for the views (list 0 or 1; other lists raise 9, bad indexes too) ---------------
  int Count(int list) const;
  const SequenceAction& Item(int list, int index) const;
  const std::string& ItemText(int list, int index) const { return Item(list, index).text; }
  int ItemMark(int list, int index) const { return Item(list, index).mark; }
  std::string_view IconKey(int list, int index) const { return MarkIconKey(ItemMark(list, index)); }
  std::vector<std::string> Texts(int list) const;
  std::vector<int> Marks(int list) const;

  // --- Selection and drop highlight (what the list views keep in step) ------------------------
  bool IsSelected(int list, int index) const { return Item(list, index).selected; }
  // Selecting an item also makes it the focused one.
  void SetSelected(int list, int index, bool selected);
  void SelectOnly(int list, int index);
  void ClearSelection(int list);
  // The selected action the single-item operations act on: the focused item when it is
  // selected, else the first selected one; 0 when none is selected.
  int SelectedIndex(int list) const;
  std::vector<int> SelectedIndexes(int list) const;
  int DropHighlight() const { return dropHighlight_; }  // in the active view; 0 = none
  void SetDropHighlight(int index);

  // --- What the simulation calls ----------------------------------------------------------------
  void AddToDefaultSeq(std::string_view key, std::string_view type);
  void AddToCurrentSeq(std::string_view key, std::string_view type);
  void ClearCurrentSeq();
  void ClearDefaultSeq();  // both sequences
  // Copies the default sequence, with its marks, into the emptied current one and moves to its
  // first action that is not disabled.
  void DispNextTurn();
  void MoveForward();
  bool EndOfTurn() const;
  std::string GetActionType() const;
  std::string GetCurrentKey() const;
  bool BreakHere() const;
  int ItemsLeft() const { return Count(kCurrentSequence) - position_ + 1; }
  int NumActions() const { return Count(kDefaultSequence); }
  int Position() const { return position_; }
  // Every action of the default sequence whose key is key (letter case ignored, as unit and team
  // names are).
  void RemoveFromSeq(std::string_view key);
  // After the user confirms: a "UnitAttack" action for every enabled unit of units, in order.
  void MakeDefSequence(const Units& units);
  // The text form of the active view.
  std::string GetSequenceStatements() const;
  // Inserts the statements of text into the active view at the drop highlight (or at its end),
  // each selected; returns how many.
  int ReadCopyItems(std::string_view text);

  bool BeginTurnBreak() const { return beginTurnBreak_; }
  void SetBeginTurnBreak(bool on);
  bool EndTurnBreak() const { return endTurnBreak_; }
  void SetEndTurnBreak(bool on);

  // --- Views ------------------------------------------------------------------------------------
  int ActiveView() const { return activeView_; }
  void SetActiveView(int index);  // 0 or 1; other values are ignored
  int ViewMode() const { return viewMode_; }
  void SetViewMode(int mode);  // 2 or 3; other values are ignored

  // --- Editing the active view ------------------------------------------------------------------
  void ToggleBreakPoint();
  void ClearBreakPoints();
  void EnableDisableItem();
  // Only while the current sequence is shown: the selected action becomes the current one.
  void JumpToSelected();
  // direction -1 (up) or +1 (down).
  void MoveItem(int direction);
  // Returns the index of the new action (its label edit is requested from the view).
  int InsertAction(int type);
  void DeleteSelection();
  void CopySelection();
  // CopySelection, then DeleteSelection, as one edit.
  void CutSelection();
  void Paste();
  void SelectAll();

  // --- Label editing and drag and drop, for the views' gestures ---------------------------------
  // "NextTurn" actions cannot be renamed.
  bool CanEditLabel(int index) const;
  // The edited text becomes the action's text without checks.
  void SetItemText(int index, std::string text);
  // Marks the selected actions of the active view as dragged and returns their text form.
  std::string StartDrag();
  // Inserts the statements of text at the drop highlight; then the dragged actions are
  // unselected (copy) or removed (move). Clears the highlight and the drag marks.
  void DropText(std::string_view text, bool copy);
  // The drag ended without a drop here (or the text went to another program).
  void EndDrag();

  // --- Taking edits back -------------------------------------------------------------------------
  // Count actions of list from index on give way to actions (texts and marks), which become the
  // list's selection. Index and count are kept within the list. Not an edit of its own.
  void ReplaceActions(int list, int index, int count, std::vector<SequenceAction> actions);

 private:
  // Announces an editing operation to the observer once, also when operations nest; the
  // operation names itself with Done when it is complete.
  class EditScope {
   public:
    explicit EditScope(SequenceModel& model);
    ~EditScope() { --model_.editDepth_; }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;
    void Done(SequenceEditKind kind);

   private:
    SequenceModel& model_;
  };

  std::vector<SequenceAction>& List(int list);
  const std::vector<SequenceAction>& List(int list) const;
  std::size_t Slot(int list, int index) const;
  bool InList(int list, int index) const { return index >= 1 && index <= Count(list); }
  void Insert(int list, int index, SequenceAction action);
  void Remove(int list, int index);
  void Swap(int list, int index, int other);
  void SetMark(int list, int index, int mark);
  void SetCurrentMarkAtPosition();
  void ClearCurrentMarkAtPosition();
  int FirstPlayable() const;
  void ResetList(int list);
  void RemoveDragged(int list, bool copy);

  void NotifyReset(int list);
  void NotifyChanged(int list, int index);
  void NotifyScroll(int list, int index);

  plat::PromptService* prompts_;
  plat::Clipboard* clipboard_;
  SequenceListener* listener_ = nullptr;
  SequenceEditObserver* editObserver_ = nullptr;
  int editDepth_ = 0;
  std::vector<SequenceAction> lists_[2];
  int focused_[2] = {0, 0};
  int position_ = 0;
  int activeView_ = kDefaultSequence;
  int viewMode_ = kSeqViewReport;
  int dropHighlight_ = 0;
  bool beginTurnBreak_ = false;
  bool endTurnBreak_ = false;
};

}  // namespace vkn
