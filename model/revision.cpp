/*
 * Hands out increasing numbers from 1, atomically across threads.
 */
#include "model/revision.h"

#include <atomic>

namespace vkn {

std::uint64_t Revision::Next() {
  static std::atomic<std::uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace vkn
