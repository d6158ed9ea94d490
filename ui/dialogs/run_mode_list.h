// The run-mode drop-down list shared by the new-map and map-options dialogs.
#pragma once

#include <cstdint>

class QComboBox;

namespace vkn {

inline constexpr int kIdNoRunMode = 1050;  // 1050 + mode names run mode 1, 2 and 4

// Fills list with "no run mode" (item data 0) and every allowed mode (1, 2, 4, item data the
// mode), selects the first allowed mode that currentMode contains (else the first entry), and
// enables the list only when there is a choice.
void FillRunModes(QComboBox* list, std::int32_t allowedModes, std::int32_t currentMode);

// The item data of the selected entry; 0 when nothing is selected.
std::int32_t SelectedRunMode(const QComboBox* list);

}  // namespace vkn
