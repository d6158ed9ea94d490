// Where each item of a list sits: item address -> slot, one flat table with open addressing and
// linear probing. Lists of tens of thousands of units lose members one by one during a run;
// finding a member by a scan of the list made every elimination cost the whole list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vkn {

class ItemSlots {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t Size() const { return size_; }

  // The slot of item, or kNone.
  std::size_t Find(const void* item) const {
    if (size_ == 0) return kNone;
    const Cell& cell = cells_[Locate(item)];
    return cell.item ? cell.slot : kNone;
  }

  // Asks for the memory that Find(item) will read, so that a search can look up many items at
  // once instead of waiting for each in turn.
  void Prefetch(const void* item) const {
    if (size_ != 0) __builtin_prefetch(&cells_[Home(item)]);
  }

  // Records item at slot; false (and nothing changes) when item is there already.
  bool Insert(const void* item, std::size_t slot) {
    if ((size_ + 1) * 4 > cells_.size() * 3) Rehash(cells_.empty() ? 16 : cells_.size() * 2);
    Cell& cell = cells_[Locate(item)];
    if (cell.item) return false;
    cell = Cell{item, slot};
    ++size_;
    return true;
  }

  // Forgets item; false when it is not there.
  bool Erase(const void* item) {
    if (size_ == 0) return false;
    std::size_t hole = Locate(item);
    if (!cells_[hole].item) return false;
    // Backward shift: later cells of the run that may sit in the hole move into it, so that no
    // probe meets a gap before its item.
    for (std::size_t next = (hole + 1) & mask_; cells_[next].item; next = (next + 1) & mask_) {
      const std::size_t home = Home(cells_[next].item);
      const bool stays =
          hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (stays) continue;
      cells_[hole] = cells_[next];
      hole = next;
    }
    cells_[hole] = Cell{};
    --size_;
    return true;
  }

  // Room for count items without growing on the way.
  void Reserve(std::size_t count) {
    if (count == 0) return;
    std::size_t capacity = cells_.empty() ? 16 : cells_.size();
    while (count * 4 > capacity * 3) capacity *= 2;
    if (capacity != cells_.size()) Rehash(capacity);
  }

  void Clear() {
    cells_.clear();
    mask_ = 0;
    size_ = 0;
  }

 private:
  struct Cell {
    const void* item = nullptr;
    std::size_t slot = 0;
  };

  std::size_t Home(const void* item) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(item);
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 16) & mask_;
  }

  // The cell holding item, or the empty cell where its probe ends (the table is never full).
  std::size_t Locate(const void* item) const {
    std::size_t i = Home(item);
    while (cells_[i].item && cells_[i].item != item) i = (i + 1) & mask_;
    return i;
  }

  void Rehash(std::size_t capacity) {
    std::vector<Cell> old;
    old.swap(cells_);
    cells_.assign(capacity, Cell{});
    mask_ = capacity - 1;
    for (const Cell& cell : old) {
      if (cell.item) cells_[Locate(cell.item)] = cell;
    }
  }

  std::vector<Cell> cells_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace vkn
