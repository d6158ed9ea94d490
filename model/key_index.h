// The look-up of a keyed list: folded key -> item, in one flat table with open addressing and
// linear probing. A collection of ten thousand units is read, searched and renamed key by key,
// so one probe into one array (no node per key, no allocation for the short keys names are)
// matters more here than for a general map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vkn {

template <class Ptr>
class KeyIndex {
 public:
  size_t Size() const { return size_; }

  // The item under the folded key, or none.
  const Ptr* Find(std::string_view folded) const {
    if (size_ == 0) return nullptr;
    const std::uint64_t hash = HashOf(folded);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.hash == 0) return nullptr;
      if (slot.hash == hash && slot.folded == folded) return &slot.item;
    }
  }

  // Adds the folded key; false (and nothing changes) when it is there already.
  bool Insert(std::string folded, Ptr item) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    const std::uint64_t hash = HashOf(folded);
    size_t i = hash & mask_;
    for (; slots_[i].hash != 0; i = (i + 1) & mask_) {
      if (slots_[i].hash == hash && slots_[i].folded == folded) return false;
    }
    slots_[i] = Slot{hash, std::move(folded), std::move(item)};
    ++size_;
    return true;
  }

  // Removes the folded key; false when it is not there.
  bool Erase(std::string_view folded) {
    if (size_ == 0) return false;
    const std::uint64_t hash = HashOf(folded);
    size_t hole = hash & mask_;
    for (;; hole = (hole + 1) & mask_) {
      const Slot& slot = slots_[hole];
      if (slot.hash == 0) return false;
      if (slot.hash == hash && slot.folded == folded) break;
    }
    // Backward shift: every later slot of the run that may sit in the hole moves into it, so
    // that probes never meet a gap before their key.
    for (size_t next = (hole + 1) & mask_; slots_[next].hash != 0; next = (next + 1) & mask_) {
      const size_t home = slots_[next].hash & mask_;
      // Whether home lies cyclically in (hole, next]: then the slot must stay.
      const bool stays = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (stays) continue;
      slots_[hole] = std::move(slots_[next]);
      hole = next;
    }
    slots_[hole] = Slot{};
    --size_;
    return true;
  }

  // Room for count keys in all without growing again.
  void Reserve(size_t count) {
    size_t capacity = slots_.empty() ? 8 : slots_.size();
    while (count * 4 > capacity * 3) capacity *= 2;
    if (capacity > slots_.size()) Rehash(capacity);
  }

  void Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    mask_ = 0;
    size_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;  // 0: empty
    std::string folded;
    Ptr item{};
  };

  static std::uint64_t HashOf(std::string_view folded) {
    const std::uint64_t h = std::hash<std::string_view>{}(folded);
    return h == 0 ? 1 : h;
  }

  void Grow() { Rehash(slots_.empty() ? 8 : slots_.size() * 2); }

  void Rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(capacity);
    mask_ = capacity - 1;
    for (Slot& slot : old) {
      if (slot.hash == 0) continue;
      size_t i = slot.hash & mask_;
      while (slots_[i].hash != 0) i = (i + 1) & mask_;
      slots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace vkn
