/*
 * Keeps a fixed-size copy of a key table and searches it in order, so an earlier entry wins over a
 * later duplicate.
 */
#include "ui/menus/accelerator_table.h"

#include <algorithm>

namespace vkn {

void AcceleratorTable::Load(const std::vector<Accelerator>& table) {
  entries_ = {};
  const std::size_t n = std::min<std::size_t>(table.size(), kMaxFilled);
  std::copy_n(table.begin(), n, entries_.begin());
}

std::uint8_t AcceleratorTable::WantedFlags(int shiftState) {
  // Ctrl+Shift gives 3 + 4 + 8 = 15.
  std::uint8_t flags = Accelerator::kVirtKey | Accelerator::kNoInvert;
  if (shiftState & kShiftKey) flags |= Accelerator::kShift;
  if (shiftState & kCtrlKey) flags |= Accelerator::kControl;
  if (shiftState & kAltKey) flags |= Accelerator::kAlt;
  return flags;
}

int AcceleratorTable::Find(int keyCode, int shiftState) const {
  if (keyCode <= 0) return 0;
  const std::uint8_t wanted = WantedFlags(shiftState);
  for (const Accelerator& entry : entries_) {
    // Flags must be equal, not just contained: an entry for Ctrl alone is not found with
    // Ctrl+Shift.
    if (entry.key == keyCode && entry.flags == wanted) return entry.command;
  }
  return 0;
}

}  // namespace vkn
