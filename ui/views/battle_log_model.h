// The battle log as a Qt list model: one row per line, kept in step with the log through its
// listener. The log stays the owner of lines and selection; the model only shows them. Once the
// log has dropped old lines to stay within its bound, a first row says how many.
#pragma once

#include <QAbstractListModel>
#include <functional>

#include "simulation/battle_log.h"

namespace vkn {

class BattleLogModel : public QAbstractListModel, public BattleLogListener {
  Q_OBJECT

 public:
  // The model becomes log's listener until it is destroyed or bound to another log.
  explicit BattleLogModel(BattleLog* log = nullptr, QObject* parent = nullptr);
  ~BattleLogModel() override;

  void SetLog(BattleLog* log);
  BattleLog* Log() const { return log_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The row of a line of the log, and the line of a row (-1 for the row of dropped lines).
  int RowOf(int line) const { return line + (dropRow_ ? 1 : 0); }
  int LineOf(int row) const { return row - (dropRow_ ? 1 : 0); }
  // True while the rows of dropped lines are being removed.
  bool Dropping() const { return dropping_; }

  // --- BattleLogListener: forwarded as signals so the view can follow ---
  void LineAppended(int index) override;
  void LinesDropped(int count) override;
  void LogCleared() override;
  void SelectionChanged() override;
  void ScrollIntoView(int index) override;

 signals:
  void LogSelectionChanged();
  void ScrollRequested(int row);

 private:
  BattleLog* log_ = nullptr;
  // Lines the views know of: the log has its new line before the model is told.
  int rows_ = 0;
  bool dropRow_ = false;  // the first row tells of dropped lines
  bool dropping_ = false;
};

}  // namespace vkn
