// The main toolbar's customise dialog: every button and separator in toolbar order, a check box
// to show or hide each button, Move Up and Move Down to reorder, Reset to go back to the
// toolbar definition.
#pragma once

#include <QDialog>

#include "ui/menus/toolbar_arrangement.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vkn {

class CommandToolbar;

class ToolbarCustomizeDialog : public QDialog {
  Q_OBJECT

 public:
  ToolbarCustomizeDialog(const CommandToolbar& toolbar, QWidget* parent = nullptr);

  // The arrangement as the dialog shows it now.
  ToolbarArrangement Result() const;

  // Moves the current row by delta (-1 up, +1 down); false at either end.
  bool MoveCurrent(int delta);
  void Reset();
  QListWidget* List() const { return list_; }

 private:
  void Fill(const ToolbarArrangement& arrangement);
  void AddRow(const ToolbarEntry& entry);
  void UpdateButtons();

  const CommandToolbar& toolbar_;
  QListWidget* list_;
  QPushButton* up_;
  QPushButton* down_;
};

}  // namespace vkn
