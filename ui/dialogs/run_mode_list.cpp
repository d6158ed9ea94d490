/*
 * Offers the run modes that a bit mask allows and reads the choice back from the item data, not
 * from the row.
 */
#include "ui/dialogs/run_mode_list.h"

#include <QComboBox>

#include "base/strings.h"

namespace vkn {

void FillRunModes(QComboBox* list, std::int32_t allowedModes, std::int32_t currentMode) {
  if (!list) return;
  list->clear();
  list->addItem(QString::fromStdString(LoadString(kIdNoRunMode)), 0);
  int selected = -1;
  // Each mode is one bit: allowedModes 5 adds rows 1 and 2 for modes 1 and 4, and currentMode 4
  // then selects row 2.
  for (std::int32_t mode : {1, 2, 4}) {
    if (!(allowedModes & mode)) continue;
    list->addItem(QString::fromStdString(LoadString(kIdNoRunMode + mode)), mode);
    if ((currentMode & mode) && selected < 0) selected = list->count() - 1;
  }
  list->setEnabled(list->count() > 1);
  list->setCurrentIndex(selected < 0 ? 0 : selected);
}

std::int32_t SelectedRunMode(const QComboBox* list) {
  if (!list || list->currentIndex() < 0) return 0;
  return list->currentData().toInt();
}

}  // namespace vkn
