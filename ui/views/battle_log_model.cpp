#include "ui/views/battle_log_model.h"

namespace vkn {

BattleLogModel::BattleLogModel(BattleLog* log, QObject* parent) : QAbstractListModel(parent) {
  SetLog(log);
}

BattleLogModel::~BattleLogModel() {
  if (log_) log_->SetListener(nullptr);
}

void BattleLogModel::SetLog(BattleLog* log) {
  beginResetModel();
  if (log_) log_->SetListener(nullptr);
  log_ = log;
  rows_ = log_ ? log_->Count() : 0;
  if (log_) log_->SetListener(this);
  endResetModel();
  emit LogSelectionChanged();
}

int BattleLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant BattleLogModel::data(const QModelIndex& index, int role) const {
  if (!log_ || !index.isValid() || index.row() >= log_->Count()) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    return QString::fromStdString(log_->Line(index.row()));
  }
  return {};
}

void BattleLogModel::LineAppended(int index) {
  if (!log_ || index < rows_) return;
  beginInsertRows(QModelIndex(), rows_, index);
  rows_ = index + 1;
  endInsertRows();
}

void BattleLogModel::LogCleared() {
  beginResetModel();
  rows_ = log_ ? log_->Count() : 0;
  endResetModel();
}

void BattleLogModel::SelectionChanged() {
  emit LogSelectionChanged();
}

void BattleLogModel::ScrollIntoView(int index) {
  emit ScrollRequested(index);
}

}  // namespace vkn
