// Walks over every unit record of a map (visibility, drawing) read a few fields of each: one
// cache miss per record, as the records lie wherever their owners were allocated.
#pragma once

#include <cstdint>

#include "engine/vkneng.h"

namespace vkneng_detail {

// Asks for the record some steps ahead of i, so that the misses of the walk overlap.
inline void PrefetchUnitAhead(UnitState* const* list, int32_t i, int32_t count) {
  constexpr int32_t kAhead = 8;
  if (i + kAhead >= count) return;
  if (const UnitState* u = list[i + kAhead]) {
    __builtin_prefetch(u);
    __builtin_prefetch(reinterpret_cast<const char*>(u) + sizeof(UnitState) - 1);
  }
}

}  // namespace vkneng_detail
