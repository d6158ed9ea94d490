// Small arithmetic helpers shared by the engine sources.
#pragma once

#include <cstdint>

namespace vkneng_detail {

// Two's-complement wrap without signed-overflow UB: the counters and timers of the records are
// defined to wrap at 32 bits.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace vkneng_detail
