/*
 * Shows one list of a SequenceModel to Qt views as a flat column of rows. Texts and marks are read
 * from the sequence model on demand, but the row count is a cached copy, so a change to the list
 * must be reported through Reset, RowInserted, RowRemoved or RowChanged. Rows count from 0 here
 * and items from 1 in the sequence model, hence the row() + 1 wherever an item is addressed.
 */
#include "ui/sequence/sequence_list_model.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include "base/strings.h"
#include "simulation/sequence_model.h"

namespace vkn {
namespace {

constexpr int kIdColumnHeader = 3200;

}  // namespace

SequenceListModel::SequenceListModel(SequenceModel& sequences, int list, QObject* parent)
    : QAbstractListModel(parent), sequences_(&sequences), list_(list) {
  rows_ = sequences.Count(list);
}

void SequenceListModel::SetPictures(const MarkPictures* pictures) {
  pictures_ = pictures;
  // An empty list is skipped because it has no first or last row to name.
  if (rows_ > 0) emit dataChanged(index(0), index(rows_ - 1), {Qt::DecorationRole});
}

void SequenceListModel::Detach() {
  beginResetModel();
  // From here on Valid refuses every index, so data, setData and flags no longer reach the
  // sequence model.
  sequences_ = nullptr;
  rows_ = 0;
  endResetModel();
}

bool SequenceListModel::Valid(const QModelIndex& index) const {
  // Checks both counts, since they can differ between a change in the sequence model and its
  // report here, and a view may ask in between.
  return sequences_ && index.isValid() && index.row() < rows_ &&
         index.row() < sequences_->Count(list_);
}

int SequenceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant SequenceListModel::data(const QModelIndex& index, int role) const {
  if (!Valid(index)) return {};
  const SequenceAction& action = sequences_->Item(list_, index.row() + 1);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(action.text);
    case Qt::DecorationRole:
      // A mark outside the picture list, such as -1, shows no picture.
      if (pictures_ && action.mark >= 0 && action.mark < static_cast<int>(pictures_->size())) {
        return (*pictures_)[static_cast<std::size_t>(action.mark)];
      }
      return {};
    case Qt::BackgroundRole:
      // The drop target shows as the list's highlight, as a dragged-over item does elsewhere.
      if (sequences_->ActiveView() == list_ && sequences_->DropHighlight() == index.row() + 1) {
        return QBrush(QApplication::palette().color(QPalette::Highlight).lighter(160));
      }
      return {};
    default:
      return {};
  }
}

bool SequenceListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // SetItemText takes no list number, unlike Item and Count, so an edit is accepted only while
  // this list is the active one.
  if (!Valid(index) || role != Qt::EditRole || sequences_->ActiveView() != list_) return false;
  sequences_->SetItemText(index.row() + 1, value.toString().toStdString());
  return true;
}

Qt::ItemFlags SequenceListModel::flags(const QModelIndex& index) const {
  // The space outside the rows has an invalid index; it still accepts drops, so an empty list can
  // receive items.
  if (!Valid(index)) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                        Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
  // A "NextTurn" action has no key to name.
  if (sequences_->ActiveView() == list_ && sequences_->CanEditLabel(index.row() + 1)) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

QVariant SequenceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString::fromStdString(LoadString(kIdColumnHeader));
}

Qt::DropActions SequenceListModel::supportedDropActions() const {
  return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions SequenceListModel::supportedDragActions() const {
  return Qt::CopyAction | Qt::MoveAction;
}

void SequenceListModel::Reset() {
  beginResetModel();
  rows_ = sequences_ ? sequences_->Count(list_) : 0;
  endResetModel();
}

void SequenceListModel::RowInserted(int row) {
  beginInsertRows({}, row, row);
  // Qt needs the count to change between the begin and end calls: views still see the old number
  // at the first and the new one at the second.
  ++rows_;
  endInsertRows();
}

void SequenceListModel::RowRemoved(int row) {
  beginRemoveRows({}, row, row);
  --rows_;
  endRemoveRows();
}

void SequenceListModel::RowChanged(int row) {
  if (row < 0 || row >= rows_) return;
  emit dataChanged(index(row), index(row));
}

}  // namespace vkn
