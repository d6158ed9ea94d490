// The output list `lstOutput`: the battle log's lines, multi-selectable, with Copy putting the
// selected lines on the clipboard. What the user selects is the log's selection and the other way
// round; the log learns whether the list is shown and has the focus, since it selects new lines
// only then.
#pragma once

#include <QListView>

#include "platform/services.h"
#include "simulation/battle_log.h"

namespace vkn {

class BattleLogModel;

class BattleLogView : public QListView {
  Q_OBJECT

 public:
  // clipboard may be 0 (Copy then does nothing); it is not owned.
  explicit BattleLogView(QWidget* parent = nullptr, plat::Clipboard* clipboard = nullptr);

  void SetLog(BattleLog* log);
  BattleLog* Log() const;
  void SetClipboard(plat::Clipboard* clipboard) { clipboard_ = clipboard; }
  // The selected lines, each followed by CR LF, to the clipboard.
  void CopySelection();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowLogSelection();
  void TakeViewSelection();

  BattleLogModel* model_;
  plat::Clipboard* clipboard_;
  bool syncing_ = false;
};

}  // namespace vkn
