// The sequence editor view UnitSeq (pane 1 of the map control): the default sequence in lvSeq(0)
// and the current sequence in lvSeq(1), one of them shown, with the pictures of the marks. It
// shows the map control's SequenceModel and hears of its changes as the model's listener; every
// edit is an operation of that model, reached through ExecuteCommand, the gestures of the lists
// or the editing commands.
#pragma once

#include <QWidget>
#include <array>

#include "simulation/sequence_listener.h"
#include "ui/sequence/sequence_list_model.h"

namespace vkn {

class SequenceListView;
class SequenceModel;

class UnitSeq : public QWidget, public SequenceListener {
  Q_OBJECT

 public:
  // The view becomes the model's listener until it is destroyed or detached.
  explicit UnitSeq(SequenceModel& sequences, QWidget* parent = nullptr);
  ~UnitSeq() override;

  // Part of the editor's set-up: lvSeq(1), the info tips, view 0 shown, the dialog font, the
  // pictures of the marks (picture 4 composed of 2 over 1).
  void UIInit();
  // The sequence model is going away: the lists show nothing and call nothing from now on.
  void Detach();

  void SetActiveView(int index);
  int ActiveView() const;
  void SetViewMode(int mode);
  // Commands 20040-20063; the dispatcher checks and enables the commands they touch.
  void ExecuteCommand(int id);

  // Set once the editor UI is built; the lists are laid out only from then on.
  bool MapStarted() const { return mapStarted_; }
  void SetMapStarted(bool started);

  // 0 or 1; lvSeq(1) exists once UIInit has run.
  SequenceListView* List(int index) const;
  // The list shown, or 0 before UIInit.
  SequenceListView* ActiveList() const;
  const MarkPictures& Pictures() const { return pictures_; }

  // --- SequenceListener ---
  void ListReset(int list) override;
  void ItemInserted(int list, int index) override;
  void ItemRemoved(int list, int index) override;
  void ItemChanged(int list, int index) override;
  void ScrollIntoView(int list, int index) override;
  void ActiveViewChanged(int view) override;
  void ViewModeChanged(int mode) override;
  void LabelEditRequested(int list, int index) override;

 signals:
  // A right-button release or the Applications key in a list: the map control shows popup 7.
  void ContextMenu();
  // The Insert key in a list: popup 8.
  void InsertMenu();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  SequenceListView* MakeList(int index);
  void LayoutLists();

  SequenceModel* sequences_;
  std::array<SequenceListView*, 2> lists_{};
  MarkPictures pictures_;
  bool mapStarted_ = false;
};

}  // namespace vkn
