// One list view of the sequence editor (lvSeq(0) or lvSeq(1)): its selection kept in step with
// the sequence model, the gestures of the editor (double click, the context and insert menus),
// label editing, drag and drop of actions as statement text, and the two view styles.
#pragma once

#include <QListView>

class QHeaderView;
class QMimeData;

namespace vkn {

class SequenceListModel;
class SequenceModel;

class SequenceListView : public QListView {
  Q_OBJECT

 public:
  SequenceListView(SequenceModel& sequences, int list, QWidget* parent = nullptr);

  int List() const { return list_; }
  SequenceListModel* ListModel() const { return model_; }
  // 2 = list (actions flow in columns), 3 = report (one column under a header).
  void SetStyle(int mode);
  int Style() const { return style_; }
  QHeaderView* Header() const { return header_; }
  void SetColumnWidth(int width);
  int ColumnWidth() const { return columnWidth_; }
  // The sequence model is going away: no more calls into it.
  void Detach();

  // --- What the sequence model reported (indexes count from 1) ---
  void ListReset();
  void ItemInserted(int index);
  void ItemRemoved(int index);
  void ItemChanged(int index);
  void ScrollIntoView(int index);
  void EditLabel(int index);
  using QListView::edit;

  // The drop target of a drag at pos (viewport pixels): the item under it, 0 below the last.
  int DropTargetAt(QPoint pos);
  // The two ends of a drag out of this list: the selected actions marked as dragged and their
  // statements as text (0 when none is selected), and the marks taken off again.
  QMimeData* BeginDrag();
  void EndDrag();

 signals:
  void ContextMenuRequested();
  void InsertMenuRequested();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void updateGeometries() override;

 private:
  void SelectionToModel(const QItemSelection& selected, const QItemSelection& deselected);
  void CurrentToModel(const QModelIndex& current);
  void SelectionFromModel(int index);
  bool Alive() const { return sequences_ != nullptr; }

  SequenceModel* sequences_;
  int list_;
  SequenceListModel* model_;
  QHeaderView* header_;
  int style_ = 3;
  int columnWidth_ = 0;
  bool syncing_ = false;
};

}  // namespace vkn
