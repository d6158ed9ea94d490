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
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &BattleLogView::TakeViewSelection);
}

void BattleLogView::SetLog(BattleLog* log) {
  model_->SetLog(log);
  if (log) {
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
  for (int row : log->SelectedIndexes()) {
    QModelIndex index = model_->index(row);
    selection.select(index, index);
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  const auto rows = log->SelectedIndexes();
  if (!rows.empty()) {
    selectionModel()->setCurrentIndex(model_->index(rows.back()), QItemSelectionModel::NoUpdate);
  }
  syncing_ = false;
}

void BattleLogView::TakeViewSelection() {
  BattleLog* log = Log();
  if (!log || syncing_) return;
  syncing_ = true;
  for (int row = 0; row < log->Count(); ++row) {
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    if (log->IsSelected(row) != selected) log->SetSelected(row, selected);
  }
  syncing_ = false;
}

void BattleLogView::CopySelection() {
  BattleLog* log = Log();
  if (!log || !clipboard_) return;
  const std::string text = log->SelectedText();
  if (!text.empty()) clipboard_->SetText(text);
}

void BattleLogView::keyPressEvent(QKeyEvent* event) {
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
