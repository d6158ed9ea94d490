// The control's copy of an accelerator table: 51 entries, at most 50 of them filled, matched by
// key code and exact flags.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/language_library.h"

namespace vkn {

// Shift state bits as key events carry them.
enum ShiftState : int { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

class AcceleratorTable {
 public:
  static constexpr int kEntries = 51;
  static constexpr int kMaxFilled = 50;

  // Copies the first 50 entries of table; the rest stays zero.
  void Load(const std::vector<Accelerator>& table);
  void Clear() { entries_ = {}; }

  // Virtual key and no-invert (3), plus 4 for Shift, 8 for Ctrl and 16 for Alt.
  static std::uint8_t WantedFlags(int shiftState);
  // The command of the first entry with this key code and exactly the wanted flags; 0 for none.
  int Find(int keyCode, int shiftState) const;

  const std::array<Accelerator, kEntries>& Entries() const { return entries_; }

 private:
  std::array<Accelerator, kEntries> entries_{};
};

}  // namespace vkn
