/*
 * Turns the log's notifications into the row changes that Qt's views expect, while the text itself
 * is fetched from the log on demand. The model keeps its own count of announced lines, since the
 * log may already have moved on when a handler runs; that count changes only between the matching
 * begin and end calls. Once the row of dropped lines stands first, lines and rows differ by one.
 */
#include "ui/views/battle_log_model.h"

#include <algorithm>
#include <string>

#include "base/strings.h"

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
  dropRow_ = log_ && log_->DroppedLines() > 0;
  if (log_) log_->SetListener(this);
  endResetModel();
  emit LogSelectionChanged();
}

int BattleLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowOf(rows_);
}

QVariant BattleLogModel::data(const QModelIndex& index, int role) const {
  if (!log_ || !index.isValid()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const int line = LineOf(index.row());
  if (line < 0) {
    return QString::fromStdString(LoadString(kIdLogLinesDropped) + " " +
                                  std::to_string(log_->DroppedLines()));
  }
  if (line >= log_->Count()) return {};
  return QString::fromStdString(log_->Line(line));
}

void BattleLogModel::LineAppended(int index) {
  if (!log_ || index < rows_) return;
  beginInsertRows(QModelIndex(), RowOf(rows_), RowOf(index));
  rows_ = index + 1;
  endInsertRows();
}

void BattleLogModel::LinesDropped(int count) {
  dropping_ = true;
  // Only announced lines have rows to remove: a count of 5 with rows_ 3 removes three.
  const int lines = std::min(count, rows_);
  if (lines > 0) {
    beginRemoveRows(QModelIndex(), RowOf(0), RowOf(lines - 1));
    rows_ -= lines;
    endRemoveRows();
  }
  if (dropRow_) {
    emit dataChanged(index(0), index(0));
  } else {
    beginInsertRows(QModelIndex(), 0, 0);
    dropRow_ = true;
    endInsertRows();
  }
  dropping_ = false;
}

void BattleLogModel::LogCleared() {
  beginResetModel();
  rows_ = log_ ? log_->Count() : 0;
  dropRow_ = log_ && log_->DroppedLines() > 0;
  endResetModel();
}

void BattleLogModel::SelectionChanged() {
  emit LogSelectionChanged();
}

void BattleLogModel::ScrollIntoView(int index) {
  emit ScrollRequested(RowOf(index));
}

}  // namespace vkn
