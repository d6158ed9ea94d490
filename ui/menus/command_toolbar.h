// A toolbar built from a toolbar definition of the menu resource: one button per item, keyed
// "#" + command id, with its picture from the toolbar's image list, the command's string as
// tooltip and description, check-button style where the definition checks the item. Buttons
// keep their enabled and checked state while the user rearranges or hides them.
#pragma once

#include <QToolBar>
#include <map>
#include <string_view>
#include <vector>

#include "base/language_library.h"
#include "ui/menus/toolbar_arrangement.h"

namespace vkn {

class CommandToolbar : public QToolBar {
  Q_OBJECT

 public:
  CommandToolbar(const QString& name, std::vector<std::string_view> imageList,
                 QWidget* parent = nullptr);

  // Removes every button, then adds the definition's: separators, buttons with a command (one
  // whose picture the image list lacks is skipped) and empty, disabled buttons for the rest.
  void Build(const std::vector<MenuItem>& definition);

  QAction* Button(int id) const;
  std::vector<int> ButtonIds() const;
  // False when the toolbar has no such button.
  bool SetButtonEnabled(int id, bool enabled);
  bool SetButtonChecked(int id, bool checked);

  // The arrangement the definition gave, and the one showing now.
  const ToolbarArrangement& Definition() const { return definition_; }
  ToolbarArrangement Arrangement() const;
  void Arrange(const ToolbarArrangement& arrangement);

 signals:
  void CommandTriggered(int id);

 private:
  void RemoveAll();

  std::vector<std::string_view> imageList_;
  std::map<int, QAction*> buttons_;
  std::vector<QAction*> fillers_;  // separators and empty buttons of the current arrangement
  ToolbarArrangement definition_;
  ToolbarArrangement arrangement_;
};

}  // namespace vkn
