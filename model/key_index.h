// The look-up of a keyed list: folded key -> item, in one flat table with open addressing and
// linear probing. A collection of ten thousand units is read, searched and renamed key by key,
// so probing one small array (no node per key, no allocation for the short keys names are)
// matters more here than for a general map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vkn {

// A hash of a short text such as a name, eight bytes a step and inline: for the keys of
// collections it does better than a general string hash.
inline std::uint32_t ShortTextHash(std::string_view text) {
  constexpr std::uint64_t kMix = 0xff51afd7ed558ccdULL;
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * kMix;
    h ^= h >> 32;
  }
  // The last bytes in at most three loads of four, two and one, not one step per byte.
  std::uint64_t tail = 0;
  const size_t left = text.size() - i;
  if (left & 4) {
    std::uint32_t four;
    std::memcpy(&four, text.data() + i, 4);
    tail = four;
    i += 4;
  }
  if (left & 2) {
    std::uint16_t two;
    std::memcpy(&two, text.data() + i, 2);
    tail = (tail << 16) | two;
    i += 2;
  }
  if (left & 1) tail = (tail << 8) | static_cast<unsigned char>(text[i]);
  h = (h ^ tail) * kMix;
  return static_cast<std::uint32_t>(h ^ (h >> 29));
}

// Whether two short texts are the same; up to 16 bytes are compared in two overlapping loads of
// each, which costs less than a call or a loop over the bytes.
inline bool SameShortText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  auto same8 = [](const char* x, const char* y) {
    std::uint64_t u, v;
    std::memcpy(&u, x, 8);
    std::memcpy(&v, y, 8);
    return u == v;
  };
  auto same4 = [](const char* x, const char* y) {
    std::uint32_t u, v;
    std::memcpy(&u, x, 4);
    std::memcpy(&v, y, 4);
    return u == v;
  };
  if (n >= 8) {
    if (n > 16) return std::memcmp(p, q, n) == 0;
    return same8(p, q) && same8(p + n - 8, q + n - 8);
  }
  if (n >= 4) return same4(p, q) && same4(p + n - 4, q + n - 4);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

template <class Ptr>
class KeyIndex {
 public:
  size_t Size() const { return stored_.size(); }

  // The item under the folded key, or none. The address is good until the index next changes.
  const Ptr* Find(std::string_view folded) const {
    if (stored_.empty()) return nullptr;
    const Slot& slot = slots_[Locate(folded, HashOf(folded))];
    return slot.ref == 0 ? nullptr : &stored_[slot.ref - 1].item;
  }

  // Adds the folded key; false (and nothing changes) when it is there already.
  bool Insert(std::string folded, const Ptr& item) {
    if ((stored_.size() + 1) * 4 > slots_.size() * 3) Grow();
    const std::uint32_t hash = HashOf(folded);
    const size_t i = Locate(folded, hash);
    if (slots_[i].ref != 0) return false;
    stored_.emplace_back(std::move(folded), item, hash);
    slots_[i] = Slot{hash, static_cast<std::uint32_t>(stored_.size())};
    return true;
  }

  // Removes the folded key; false when it is not there.
  bool Erase(std::string_view folded) {
    if (stored_.empty()) return false;
    size_t hole = Locate(folded, HashOf(folded));
    if (slots_[hole].ref == 0) return false;
    const size_t removed = slots_[hole].ref - 1;
    // Backward shift: every later slot of the run that may sit in the hole moves into it, so
    // that probes never meet a gap before their key.
    for (size_t next = (hole + 1) & mask_; slots_[next].ref != 0; next = (next + 1) & mask_) {
      const size_t home = slots_[next].hash & mask_;
      // Whether home lies cyclically in (hole, next]: then the slot must stay.
      const bool stays = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (stays) continue;
      slots_[hole] = slots_[next];
      hole = next;
    }
    slots_[hole] = Slot{};
    // The last stored key fills the place of the removed one; its slot follows.
    const size_t last = stored_.size() - 1;
    if (removed != last) {
      stored_[removed] = std::move(stored_[last]);
      size_t i = stored_[removed].hash & mask_;
      while (slots_[i].ref != last + 1) i = (i + 1) & mask_;
      slots_[i].ref = static_cast<std::uint32_t>(removed + 1);
    }
    stored_.pop_back();
    return true;
  }

  // Room for count keys in all without growing again.
  void Reserve(size_t count) {
    stored_.reserve(count);
    size_t capacity = slots_.empty() ? 8 : slots_.size();
    while (count * 4 > capacity * 3) capacity *= 2;
    if (capacity > slots_.size()) Rehash(capacity);
  }

  void Clear() {
    slots_ = {};
    stored_ = {};
    mask_ = 0;
  }

 private:
  // The probed table holds only a hash and a reference, so that it stays small enough to be
  // cached; the keys and items sit in the order they came.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t ref = 0;  // 1 + position in stored_; 0: empty
  };
  struct Stored {
    Stored(std::string f, const Ptr& i, std::uint32_t h) : folded(std::move(f)), item(i), hash(h) {}
    std::string folded;
    Ptr item;
    std::uint32_t hash;
  };

  static std::uint32_t HashOf(std::string_view folded) { return ShortTextHash(folded); }

  // The slot holding the folded key, or the empty slot where its probe ends. The table is never
  // full, so a probe always ends.
  size_t Locate(std::string_view folded, std::uint32_t hash) const {
    size_t i = hash & mask_;
    for (; slots_[i].ref != 0; i = (i + 1) & mask_) {
      if (slots_[i].hash == hash && SameShortText(stored_[slots_[i].ref - 1].folded, folded)) break;
    }
    return i;
  }

  void Grow() { Rehash(slots_.empty() ? 8 : slots_.size() * 2); }

  void Rehash(size_t capacity) {
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (size_t r = 0; r < stored_.size(); ++r) {
      size_t i = stored_[r].hash & mask_;
      while (slots_[i].ref != 0) i = (i + 1) & mask_;
      slots_[i] = Slot{stored_[r].hash, static_cast<std::uint32_t>(r + 1)};
    }
  }

  std::vector<Slot> slots_;
  std::vector<Stored> stored_;
  size_t mask_ = 0;
};

}  // namespace vkn
