// The battle log as a Qt list model: one row per line, kept in step with the log through its
// listener. The log stays the owner of lines and selection; the model only shows them.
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

  // --- BattleLogListener: forwarded as signals so the view can follow ---
  void LineAppended(int index) override;
  void LogCleared() override;
  void SelectionChanged() override;
  void ScrollIntoView(int index) override;

 signals:
  void LogSelectionChanged();
  void ScrollRequested(int row);

 private:
  BattleLog* log_ = nullptr;
  // Rows the views know of: the log has its new line before the model is told.
  int rows_ = 0;
};

}  // namespace vkn
