// Undo and Redo following the map's edit history.
#include <QAction>
#include <QString>

#include "base/strings.h"
#include "control/vknmap.h"
#include "editing/undo/undo_names.h"
#include "ui/commands/command_ids.h"
#include "ui/menus/command_menu.h"
#include "ui/menus/editor_window.h"

namespace vkn {
namespace {

// "&Undo Paint Textures" and the key hint the item had ("\tCtrl+Z"); the bare word without a step.
QString ItemText(int wordId, int stepId, const QString& previous) {
  QString text = QString::fromStdString(LoadString(wordId));
  if (stepId != 0) text += " " + QString::fromStdString(LoadString(stepId));
  const qsizetype tab = previous.indexOf('\t');
  if (tab >= 0) text += previous.mid(tab);
  return text;
}

// The tip has no mnemonic.
QString TipText(int wordId, int stepId) {
  QString tip = ItemText(wordId, stepId, {});
  tip.remove('&');
  return tip;
}

}  // namespace

void EditorWindow::HistoryChanged() {
  if (!initialized_) return;
  const UndoStack& history = map_.History();
  const bool editable = !map_.ReadOnly();
  struct Entry {
    int id, wordId, stepId;
    bool enabled;
  };
  const Entry entries[] = {
      {cmd::kUndo, kIdUndoWord, history.UndoNameId(), editable && history.CanUndo()},
      {cmd::kRedo, kIdRedoWord, history.RedoNameId(), editable && history.CanRedo()}};
  for (const Entry& e : entries) {
    EnableCommand(e.id, e.enabled);
    for (CommandMenu* menu : {mainMenu_.get(), popupSet_.get()}) {
      if (!menu) continue;
      for (QAction* action : menu->ActionsOf(e.id)) {
        action->setText(ItemText(e.wordId, e.stepId, action->text()));
      }
    }
    if (CommandToolbar* bar = MainToolbar()) {
      if (QAction* button = bar->Button(e.id)) button->setToolTip(TipText(e.wordId, e.stepId));
    }
  }
}

}  // namespace vkn
