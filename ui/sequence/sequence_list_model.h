// One action list of the unit sequences as a Qt list model: one row per action, its text, its
// mark's picture, its text again as the info tip, and the drop highlight. The sequence model stays
// the owner of actions, marks and selection; the editor view tells this model what changed.
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <array>

namespace vkn {

class SequenceModel;

// The pictures of marks 0 to 4 (imlSeq); mark 0's is blank, so that every text starts where the
// others do.
using MarkPictures = std::array<QIcon, 5>;

class SequenceListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  SequenceListModel(SequenceModel& sequences, int list, QObject* parent = nullptr);

  int List() const { return list_; }
  void SetPictures(const MarkPictures* pictures);
  // The sequence model is going away: the list shows nothing from now on.
  void Detach();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Label editing: the edited text becomes the action's text, unchecked.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;

  // --- What the sequence model reported (rows count from 0) ---
  void Reset();
  void RowInserted(int row);
  void RowRemoved(int row);
  void RowChanged(int row);

 private:
  bool Valid(const QModelIndex& index) const;

  SequenceModel* sequences_;
  int list_;
  const MarkPictures* pictures_ = nullptr;
  // Rows the views know of: the sequence model has changed before this model is told.
  int rows_ = 0;
};

}  // namespace vkn
