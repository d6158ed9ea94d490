/*
 * Keeps the list's selection and the log's equal in both directions, and tells the log about focus
 * and visibility. A change in the log reaches ShowLogSelection as a signal of the model, and a
 * change in the list reaches TakeViewSelection from Qt's selection model. Both set syncing_ while
 * they write, so the echo from the other side returns at once instead of going round in a loop.
 */
#include "ui/views/battle_log_view.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/views/battle_log_model.h"

namespace vkn {

BattleLogView::BattleLogView(QWidget* parent, plat::Clipboard* clipboard)
    : QListView(parent), model_(new BattleLogModel(nullptr, this)), clipboard_(clipboard) {
  setObjectName("lstOutput");
  setModel(model_);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);  // a long run writes many lines
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setProperty("localizeFont", true);
  connect(model_, &BattleLogModel::LogSelectionChanged, this, &BattleLogView::ShowLogSelection);
  connect(model_, &BattleLogModel::ScrollRequested, this,
          [this](int row) { scrollTo(model_->index(row)); });
  // Must follow setModel, which installs the selection model connected here.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &BattleLogView::TakeViewSelection);
}

void BattleLogView::SetLog(BattleLog* log) {
  model_->SetLog(log);
  if (log) {
    // The event handlers report only later changes, so a newly bound log is told the present state
    // here.
    log->SetVisible(isVisible());
    log->SetHasFocus(hasFocus());
  }
}

BattleLog* BattleLogView::Log() const {
  return model_->Log();
}

void BattleLogView::ShowLogSelection() {
  BattleLog* log = Log();
  if (!log || syncing_) return;
  syncing_ = true;
  QItemSelection selection;
  for (int line : log->SelectedIndexes()) {
    QModelIndex index = model_->index(model_->RowOf(line));
    selection.select(index, index);
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  const auto lines = log->SelectedIndexes();
  if (!lines.empty()) {
    // NoUpdate moves just the current index, to the last selected line, and leaves the selection
    // set above untouched.
    selectionModel()->setCurrentIndex(model_->index(model_->RowOf(lines.back())),
                                      QItemSelectionModel::NoUpdate);
  }
  syncing_ = false;
}

void BattleLogView::TakeViewSelection() {
  BattleLog* log = Log();
  // While dropped lines leave the list, the log is ahead of the rows: it has its selection.
  if (!log || syncing_ || model_->Dropping()) return;
  syncing_ = true;
  for (int line = 0; line < log->Count(); ++line) {
    const bool selected = selectionModel()->isRowSelected(model_->RowOf(line), QModelIndex());
    // Only lines that differ are written. The row of dropped lines is never asked about, as
    // RowOf(0) is then 1.
    if (log->IsSelected(line) != selected) log->SetSelected(line, selected);
  }
  syncing_ = false;
}

void BattleLogView::CopySelection() {
  BattleLog* log = Log();
  if (!log || !clipboard_) return;
  const std::string text = log->SelectedText();
  // With nothing selected, the clipboard keeps its content.
  if (!text.empty()) clipboard_->SetText(text);
}

void BattleLogView::keyPressEvent(QKeyEvent* event) {
  // Taken before the base class, whose own Copy handles only the current item.
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void BattleLogView::focusInEvent(QFocusEvent* event) {
  if (BattleLog* log = Log()) log->SetHasFocus(true);
  QListView::focusInEvent(event);
}

void BattleLogView::focusOutEvent(QFocusEvent* event) {
  if (BattleLog* log = Log()) log->SetHasFocus(false);
  QListView::focusOutEvent(event);
}

void BattleLogView::showEvent(QShowEvent* event) {
  if (BattleLog* log = Log()) log->SetVisible(true);
  QListView::showEvent(event);
}

void BattleLogView::hideEvent(QHideEvent* event) {
  if (BattleLog* log = Log()) log->SetVisible(false);
  QListView::hideEvent(event);
}

}  // namespace vkn
