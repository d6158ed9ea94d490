/*
 * Keeps a Qt list view and one list of the sequence model in step, in both directions. What the
 * user selects runs from Qt's selection signals through SelectionToModel and CurrentToModel into
 * the sequence model; its reports come back through ListReset and the Item methods, which update
 * the list model and, except on removal, copy the selection. While syncing_ is set, neither
 * direction answers the other's echo. Qt counts rows from 0, the sequence model counts items from
 * 1. After Detach, sequences_ is null and the gestures that need it do nothing.
 */
#include "ui/sequence/sequence_list_view.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "simulation/sequence_model.h"
#include "ui/sequence/sequence_list_model.h"

namespace vkn {
namespace {

// Ctrl copies; otherwise a move, unless the source offers only a copy.
Qt::DropAction WantedAction(const QDropEvent& event) {
  const Qt::DropAction wanted =
      event.modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
  return event.possibleActions() & wanted ? wanted : event.proposedAction();
}

// Only while the flag is set do the list's own selection signals stand for the user's.
class Guard {
 public:
  explicit Guard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  // The old value comes back rather than false, so a guard opened inside another leaves the outer
  // one in force.
  ~Guard() { flag_ = old_; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

SequenceListView::SequenceListView(SequenceModel& sequences, int list, QWidget* parent)
    : QListView(parent),
      sequences_(&sequences),
      list_(list),
      model_(new SequenceListModel(sequences, list, this)),
      header_(new QHeaderView(Qt::Horizontal, this)) {
  setObjectName(QString("lvSeq%1").arg(list));
  setModel(model_);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  setUniformItemSizes(true);
  // Right-button releases and the Applications key raise the editor's own menu.
  setContextMenuPolicy(Qt::PreventContextMenu);
  header_->setModel(model_);
  header_->setSectionResizeMode(QHeaderView::Interactive);
  header_->setStretchLastSection(false);
  // setModel created the selection model that sends these signals, so the connections have to
  // follow it; a later setModel would bring a new one without them.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &SequenceListView::SelectionToModel);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { CurrentToModel(current); });
  SetStyle(kSeqViewReport);
}

void SequenceListView::Detach() {
  Guard guard(syncing_);
  sequences_ = nullptr;
  model_->Detach();
}

void SequenceListView::SetStyle(int mode) {
  if (mode != kSeqViewList && mode != kSeqViewReport) return;
  style_ = mode;
  setFlow(QListView::TopToBottom);
  setResizeMode(QListView::Adjust);
  setWrapping(mode == kSeqViewList);
  header_->setVisible(mode == kSeqViewReport);
  updateGeometries();
}

void SequenceListView::SetColumnWidth(int width) {
  columnWidth_ = width;
  header_->resizeSection(0, width);
}

// Reserves a strip above the viewport and places the header in it. With a frame of 1 and a header
// 24 high, the viewport starts at 25 and the header at 25 - 24 = 1; a hidden header gives height 0
// and no strip.
void SequenceListView::updateGeometries() {
  QListView::updateGeometries();
  if (!header_) return;
  const int height = header_->isVisibleTo(this) ? header_->sizeHint().height() : 0;
  // Setting the margins lays the viewport out again, which comes back here.
  if (viewportMargins().top() != height) setViewportMargins(0, height, 0, 0);
  const QRect area = viewport()->geometry();
  header_->setGeometry(area.left(), area.top() - height, area.width(), height);
}

// --- Selection -----------------------------------------------------------------------------------

void SequenceListView::SelectionToModel(const QItemSelection& selected,
                                        const QItemSelection& deselected) {
  if (syncing_ || !Alive()) return;
  Guard guard(syncing_);
  const int count = sequences_->Count(list_);
  // The sequence model may have shrunk before this view hears of it, so rows beyond its count are
  // skipped. Row 0 is passed on as item 1.
  for (const QModelIndex& index : deselected.indexes()) {
    if (index.row() < count) sequences_->SetSelected(list_, index.row() + 1, false);
  }
  for (const QModelIndex& index : selected.indexes()) {
    if (index.row() < count) sequences_->SetSelected(list_, index.row() + 1, true);
  }
  // The item with the focus is the one the single-item operations act on.
  const QModelIndex current = currentIndex();
  if (current.isValid() && current.row() < count && selectionModel()->isSelected(current)) {
    sequences_->SetSelected(list_, current.row() + 1, true);
  }
}

void SequenceListView::CurrentToModel(const QModelIndex& current) {
  if (syncing_ || !Alive() || !current.isValid()) return;
  // Needed when the current item moves among items already selected, which changes no selection.
  // An item not selected yet is left to SelectionToModel, which looks at the current item itself.
  if (current.row() >= sequences_->Count(list_) || !selectionModel()->isSelected(current)) return;
  Guard guard(syncing_);
  sequences_->SetSelected(list_, current.row() + 1, true);
}

void SequenceListView::SelectionFromModel(int index) {
  // The range is checked against the rows the views know of, not the sequence model's count,
  // because only those have an index here.
  if (syncing_ || !Alive() || index < 1 || index > model_->rowCount()) return;
  Guard guard(syncing_);
  const QModelIndex item = model_->index(index - 1);
  const bool selected = sequences_->IsSelected(list_, index);
  if (selectionModel()->isSelected(item) != selected) {
    selectionModel()->select(
        item, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
  }
  // NoUpdate moves the focus to the item and leaves the rest of a multiple selection as it is.
  if (selected) selectionModel()->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
}

// --- What the sequence model reported ------------------------------------------------------------

void SequenceListView::ListReset() {
  {
    // The block ends the guard before the selection is copied: SelectionFromModel returns at once
    // while syncing_ is set.
    Guard guard(syncing_);
    model_->Reset();
  }
  if (!Alive()) return;
  for (int i = 1; i <= model_->rowCount(); ++i) {
    if (sequences_->IsSelected(list_, i)) SelectionFromModel(i);
  }
}

void SequenceListView::ItemInserted(int index) {
  {
    Guard guard(syncing_);
    model_->RowInserted(index - 1);
  }
  SelectionFromModel(index);
}

void SequenceListView::ItemRemoved(int index) {
  // Qt deselects a removed row and may move the current item, and both send signals. Without the
  // guard, removing item 2 of 3 could pass row 1 back as item 2, which is by then the former item
  // 3.
  Guard guard(syncing_);
  model_->RowRemoved(index - 1);
}

void SequenceListView::ItemChanged(int index) {
  model_->RowChanged(index - 1);
  SelectionFromModel(index);
}

void SequenceListView::ScrollIntoView(int index) {
  if (index >= 1 && index <= model_->rowCount()) scrollTo(model_->index(index - 1));
}

void SequenceListView::EditLabel(int index) {
  if (index < 1 || index > model_->rowCount()) return;
  const QModelIndex item = model_->index(index - 1);
  {
    Guard guard(syncing_);
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
  }
  edit(item);
}

// --- Gestures ------------------------------------------------------------------------------------

// A click on an action of a larger selection selects it alone; only a click on the one selected
// action starts its label editing.
bool SequenceListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == QAbstractItemView::SelectedClicked &&
      selectionModel()->selectedIndexes().size() > 1) {
    return false;
  }
  return QListView::edit(index, trigger, event);
}

void SequenceListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
    event->accept();
    emit InsertMenuRequested();
    return;
  }
  QListView::keyPressEvent(event);
}

void SequenceListView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Menu && !event->isAutoRepeat()) {
    event->accept();
    emit ContextMenuRequested();
    return;
  }
  QListView::keyReleaseEvent(event);
}

void SequenceListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() == Qt::RightButton) emit ContextMenuRequested();
}

void SequenceListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton || !Alive()) return;
  // ToggleBreakPoint gets no index: the item under the pointer only decides whether the call is
  // made, and which action it touches is left to the sequence model.
  if (indexAt(event->position().toPoint()).isValid()) sequences_->ToggleBreakPoint();
}

// --- Drag and drop -------------------------------------------------------------------------------

int SequenceListView::DropTargetAt(QPoint pos) {
  // Scrolling to the target may have put off the layout of the items.
  executeDelayedItemsLayout();
  const QModelIndex item = indexAt(pos);
  return item.isValid() ? item.row() + 1 : 0;
}

QMimeData* SequenceListView::BeginDrag() {
  if (!Alive()) return nullptr;
  const std::string text = sequences_->StartDrag();
  if (text.empty()) {
    // No drag follows, so StartDrag is matched here; a caller that gets null has no EndDrag to
    // make.
    sequences_->EndDrag();
    return nullptr;
  }
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  return data;
}

void SequenceListView::EndDrag() {
  if (Alive()) sequences_->EndDrag();
}

// Replaces Qt's own startDrag, which would remove the selected rows after a move; here the result
// of exec is ignored. exec returns only when the drag is over, so EndDrag has to come after it,
// and the QDrag owns the data from setMimeData on.
void SequenceListView::startDrag(Qt::DropActions /*supportedActions*/) {
  QMimeData* data = BeginDrag();
  if (!data) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // A drop on this list has moved or copied the actions already; elsewhere they stay.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  EndDrag();
}

void SequenceListView::dragEnterEvent(QDragEnterEvent* event) {
  if (!Alive() || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  event->setDropAction(WantedAction(*event));
  event->accept();
}

void SequenceListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!Alive() || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  event->setDropAction(WantedAction(*event));
  event->accept();
  const int target = DropTargetAt(event->position().toPoint());
  sequences_->SetDropHighlight(target);
  // The item above the target is brought into view first and the target last, so that the target
  // is sure to be visible. Target 5 scrolls to row 3, then row 4; target 1 only to row 0; target 0
  // scrolls nowhere.
  if (target > 1) scrollTo(model_->index(target - 2));
  if (target > 0) scrollTo(model_->index(target - 1));
}

void SequenceListView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (Alive()) sequences_->SetDropHighlight(0);
  event->accept();
}

void SequenceListView::dropEvent(QDropEvent* event) {
  if (!Alive() || !event->mimeData()->hasText() || sequences_->ActiveView() != list_) {
    event->ignore();
    return;
  }
  // DropText is given no position, so the target reaches the sequence model as the highlight,
  // which must be set before the call; 0 stands for a drop below the last item.
  sequences_->SetDropHighlight(DropTargetAt(event->position().toPoint()));
  const bool copy = (event->modifiers() & Qt::ControlModifier) != 0;
  sequences_->DropText(event->mimeData()->text().toStdString(), copy);
  // The list took the actions itself: the source must not remove anything.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace vkn
