// An ordered list of shared object references, each optionally with a text key. Keys are unique
// and compared without regard to letter case; positions count from 1. This is the list behind
// every collection and every unit list of a team.
//
// Items are held by shared reference: one unit sits in its collection, its team's list, the
// active units and the selection at once; hosts keep items after they were removed (Index 0);
// units keep weapons and sprites that have left their collections. The only cycles (targets,
// team membership) are cut by disabling and Release(), which every collection does on its way
// out. The engine records and the occupancy grid hold plain addresses of these objects, which
// stay valid as long as a list or a unit refers to them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "model/item_slots.h"
#include "model/key_fold.h"
#include "model/key_index.h"
#include "model/revision.h"

namespace vkn {

template <class T>
class KeyedList {
 public:
  using Ptr = std::shared_ptr<T>;
  struct Entry {
    std::string key;  // empty: no key
    Ptr item;
  };
  using const_iterator = typename std::vector<Entry>::const_iterator;

  int Count() const { return static_cast<int>(entries_.size() - head_ - holes_); }
  bool Empty() const { return Count() == 0; }

  // Raises 9 when position is outside 1 .. Count.
  const Ptr& Item(int position) const { return entries_[Slot(position)].item; }
  // Raises 5 when no entry has the key.
  const Ptr& Item(std::string_view key) const {
    const Ptr* item = Find(key);
    if (!item) throw VknError(kErrKeyNotFound, "Key not found");
    return *item;
  }
  // The item under the key, or none.
  const Ptr* Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    if (stale_) RebuildIndex();
    return keys_.Find(FoldKey(key));
  }
  const std::string& KeyAt(int position) const { return entries_[Slot(position)].key; }
  bool KeyExists(std::string_view key) const { return Find(key) != nullptr; }

  // Appends item, or inserts it at position before. Raises 457 when the key is in use and 9 when
  // before is outside 1 .. Count; nothing changes then.
  void Add(Ptr item, std::string key = {}, std::optional<int> before = std::nullopt) {
    // The position first (it raises 9 before anything changes), then the key look-up, which may
    // close gaps and so must not come between the two.
    const size_t at = before ? Slot(*before) : 0;
    if (stale_ && !key.empty()) RebuildIndex();
    if (!key.empty() && !keys_.Insert(FoldKey(key), item)) {
      throw VknError(kErrKeyInUse, "Key already used");
    }
    if (!before || at == entries_.size()) {
      Append(Entry{std::move(key), std::move(item)});
    } else {
      ForgetSlots();
      revision_.Bump();
      entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                      Entry{std::move(key), std::move(item)});
    }
  }

  // Appends item under a key the caller knows no entry has (a team's list is keyed by the names
  // of units, which are unique among the map's units). The look-up is brought up to date only
  // when a key is next looked for, so that filling a list costs no look-up at all.
  void AddKnownUnique(Ptr item, std::string key) {
    if (!key.empty()) stale_ = true;
    Append(Entry{std::move(key), std::move(item)});
  }

  // Room for more entries (keyed or not) without growing again.
  void Reserve(size_t more) {
    entries_.reserve(entries_.size() + more);
    keys_.Reserve(keys_.Size() + more);
  }

  void Remove(int position) {
    size_t at = Slot(position);
    ForgetSlots();
    revision_.Bump();
    DropKey(entries_[at]);
    if (at - head_ < entries_.size() - at) {
      // Nearer the front: the entries before it move up and the front slot is left empty, so
      // that lists emptied from the front (a closing map's units) cost no quadratic shifting.
      std::move_backward(entries_.begin() + static_cast<std::ptrdiff_t>(head_),
                         entries_.begin() + static_cast<std::ptrdiff_t>(at),
                         entries_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
      entries_[head_] = Entry{};
      ++head_;
      CompactFront();
    } else {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  void Remove(std::string_view key) { Remove(PositionOfKey(key)); }

  // Removes the first entry that holds item; false when there is none. The entry is left as a
  // gap that the next look-up by position or walk of the list closes, so that many removals in a
  // row cost one pass over the list, not one each.
  bool RemoveItem(const T* item) {
    const size_t at = SlotOfItem(item);
    if (at == ItemSlots::kNone) {
      const int position = slotsUsable_ ? 0 : PositionOf(item);
      if (position == 0) return false;
      Remove(position);
      return true;
    }
    revision_.Bump();
    DropKey(entries_[at]);
    itemSlots_.Erase(item);
    entries_[at] = Entry{};
    ++holes_;
    if (holes_ > 16 && holes_ > static_cast<size_t>(Count())) CloseGaps();
    return true;
  }

  // Whether an entry holds item.
  bool Contains(const T* item) const {
    if (SlotOfItem(item) != ItemSlots::kNone) return true;
    return !slotsUsable_ && PositionOf(item) != 0;
  }

  // A number for the place of item that follows the list order (larger further down), 0 when no
  // entry holds it; with AtOrder, the item back. Good until the list next changes other than by
  // appending or RemoveItem: a search can compare the places of many items without the list
  // closing its gaps first.
  size_t OrderOf(const T* item) const {
    const size_t at = SlotOfItem(item);
    if (at != ItemSlots::kNone) return at + 1;
    if (slotsUsable_) return 0;
    const int position = PositionOf(item);
    return position == 0 ? 0 : head_ + static_cast<size_t>(position);
  }
  const Ptr& AtOrder(size_t order) const { return entries_[order - 1].item; }
  // A hint that OrderOf(item) comes soon; changes nothing.
  void PrefetchOrder(const T* item) const {
    if (slotsBuilt_) itemSlots_.Prefetch(item);
  }

  // Names the list's present entries and their order: another number once anything is added,
  // removed or moved (a key given anew changes nothing of it). What OrderOf gives stays good
  // while the number stays.
  std::uint64_t StateRevision() const { return revision_.Value(); }

  // Gives the entry at position a new key. Raises 457 when another entry holds it already;
  // the same key in another letter case is accepted.
  void Rekey(int position, std::string key) {
    Entry& entry = entries_[Slot(position)];
    if (stale_) RebuildIndex();
    std::string folded = FoldKey(key);
    std::string old = FoldKey(entry.key);
    if (!key.empty() && folded != old && keys_.Find(folded)) {
      throw VknError(kErrKeyInUse, "Key already used");
    }
    if (!entry.key.empty()) {
      keys_.Erase(old);
      firstUntried_.clear();
    }
    entry.key = std::move(key);
    if (!entry.key.empty()) keys_.Insert(std::move(folded), entry.item);
  }

  // 1-based position of the first entry that holds item, 0 when there is none.
  int PositionOf(const T* item) const {
    CloseGaps();
    for (size_t i = head_; i < entries_.size(); ++i) {
      if (entries_[i].item.get() == item) return static_cast<int>(i - head_) + 1;
    }
    return 0;
  }
  // Raises 5 when no entry has the key.
  int PositionOfKey(std::string_view key) const {
    const T* wanted = Item(key).get();
    CloseGaps();
    std::string folded = FoldKey(key);
    for (size_t i = head_; i < entries_.size(); ++i) {
      if (entries_[i].item.get() == wanted && FoldKey(entries_[i].key) == folded) {
        return static_cast<int>(i - head_) + 1;
      }
    }
    return 0;
  }

  void Clear() {
    revision_.Bump();
    entries_.clear();
    head_ = 0;
    holes_ = 0;
    ForgetSlots();
    slotsUsable_ = true;
    keys_.Clear();
    stale_ = false;
    firstUntried_.clear();
  }

  // The first of base1, base2, base3 ... that is not a key. Numbers found taken are remembered per
  // base until a key leaves the list, so naming many new items in a row is not quadratic.
  std::string FirstFreeKey(std::string_view base) const {
    std::string folded = FoldKey(base);
    auto hint = firstUntried_.find(folded);
    long n = hint == firstUntried_.end() ? 1 : hint->second;
    std::string key;
    for (;; ++n) {
      key.assign(base);
      key += std::to_string(n);
      if (!KeyExists(key)) break;
    }
    if (firstUntried_.size() >= kMaxRememberedBases) firstUntried_.clear();
    firstUntried_[std::move(folded)] = n;  // n itself is free now, so it is tried first next time
    return key;
  }

  // Either may close the gaps removals left, so both are taken before the list next changes.
  const_iterator begin() const {
    CloseGaps();
    return entries_.cbegin() + static_cast<std::ptrdiff_t>(head_);
  }
  const_iterator end() const {
    CloseGaps();
    return entries_.cend();
  }

  // The items in list order (a copy, safe to walk while the list changes).
  std::vector<Ptr> Items() const {
    std::vector<Ptr> out;
    out.reserve(static_cast<size_t>(Count()));
    for (auto it = begin(); it != end(); ++it) out.push_back(it->item);
    return out;
  }

 private:
  size_t Slot(int position) const {
    CloseGaps();
    if (position < 1 || position > Count()) {
      throw VknError(kErrOutOfRange, "Subscript out of range");
    }
    return head_ + static_cast<size_t>(position - 1);
  }

  // The look-up from the entries, after keys were added without it; the first of a key counts.
  void RebuildIndex() const {
    keys_.Clear();
    keys_.Reserve(static_cast<size_t>(Count()));
    for (auto it = begin(); it != end(); ++it) {
      if (!it->key.empty()) keys_.Insert(FoldKey(it->key), it->item);
    }
    stale_ = false;
  }

  // Drops the emptied front slots once they are as many as the entries: amortised O(1).
  void CompactFront() {
    if (head_ == entries_.size()) {
      entries_.clear();
      head_ = 0;
    } else if (head_ >= 16 && head_ >= entries_.size() - head_) {
      entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }

  void Append(Entry entry) {
    revision_.Bump();
    if (slotsBuilt_ && !itemSlots_.Insert(entry.item.get(), entries_.size())) {
      slotsUsable_ = false;  // an item held twice: its first entry is found by walking
      ForgetSlots();
    }
    entries_.push_back(std::move(entry));
  }

  void DropKey(const Entry& entry) {
    if (entry.key.empty()) return;
    if (!stale_) keys_.Erase(FoldKey(entry.key));
    firstUntried_.clear();
  }

  // The slot of item's entry through the table of slots (built on first need), or kNone, also
  // when the table cannot be used because some item is held twice.
  size_t SlotOfItem(const T* item) const {
    if (!slotsUsable_) return ItemSlots::kNone;
    if (!slotsBuilt_) {
      itemSlots_.Clear();
      itemSlots_.Reserve(entries_.size() - head_);
      for (size_t i = head_; i < entries_.size(); ++i) {
        if (entries_[i].item && !itemSlots_.Insert(entries_[i].item.get(), i)) {
          slotsUsable_ = false;
          itemSlots_.Clear();
          return ItemSlots::kNone;
        }
      }
      slotsBuilt_ = true;
    }
    return itemSlots_.Find(item);
  }
  void ForgetSlots() const {
    if (!slotsBuilt_) return;
    itemSlots_.Clear();
    slotsBuilt_ = false;
  }

  // Closes the gaps RemoveItem left, keeping the order; the table of slots is then out of date.
  void CloseGaps() const {
    if (holes_ == 0) return;
    revision_.Bump();
    entries_.erase(std::remove_if(entries_.begin() + static_cast<std::ptrdiff_t>(head_),
                                  entries_.end(), [](const Entry& e) { return !e.item; }),
                   entries_.end());
    holes_ = 0;
    ForgetSlots();
  }

  // entries_[0 .. head_) are emptied slots left by removals near the front; holes_ more emptied
  // ones lie among the entries after head_ (left by RemoveItem until they are closed).
  mutable std::vector<Entry> entries_;
  size_t head_ = 0;
  mutable size_t holes_ = 0;
  mutable ItemSlots itemSlots_;  // item -> slot in entries_, while slotsBuilt_
  mutable bool slotsBuilt_ = false;
  mutable bool slotsUsable_ = true;  // false once an item was found held twice
  mutable KeyIndex<Ptr> keys_;       // folded key -> item; out of date while stale_
  mutable bool stale_ = false;
  // Folded base -> the first number FirstFreeKey has not found taken since a key last left.
  static constexpr size_t kMaxRememberedBases = 64;
  mutable std::unordered_map<std::string, long> firstUntried_;
  mutable vkn::Revision revision_;
};

}  // namespace vkn
