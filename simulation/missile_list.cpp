#include "simulation/missile_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/sprite.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {

void CreateBackStore(MissileState& record, gdi::HDC reference) {
  record.BackDC = record.BackBitmap = record.BackOldObject = nullptr;
  gdi::HDC dc = gdi::CreateCompatibleDC(reference);
  if (!dc) return;
  // A colour bitmap like the map picture's, whatever the reference holds at the moment.
  gdi::HBITMAP bitmap = gdi::CreateBitmap(record.ImageWidth, record.ImageHeight, 32);
  if (!bitmap) {
    // No store: the engine then neither saves nor restores this record's background.
    gdi::DeleteDC(dc);
    return;
  }
  record.BackDC = dc;
  record.BackBitmap = bitmap;
  record.BackOldObject = gdi::SelectObject(dc, bitmap);
}

void ReleaseBackStore(MissileState& record) {
  auto* dc = static_cast<gdi::HDC>(record.BackDC);
  if (dc) {
    if (record.BackOldObject)
      gdi::SelectObject(dc, static_cast<gdi::HGDIOBJ>(record.BackOldObject));
    if (record.BackBitmap) gdi::DeleteObject(static_cast<gdi::HGDIOBJ>(record.BackBitmap));
    gdi::DeleteDC(dc);
  }
  record.BackDC = record.BackBitmap = record.BackOldObject = nullptr;
}

void MissileList::AttachBackStore(MissileState& record, gdi::HDC reference) {
  for (Spares& spares : spares_) {
    if (spares.width != record.ImageWidth || spares.height != record.ImageHeight ||
        spares.stores.empty()) {
      continue;
    }
    const Store store = spares.stores.back();
    spares.stores.pop_back();
    record.BackDC = store.dc;
    record.BackBitmap = store.bitmap;
    record.BackOldObject = store.oldObject;
    return;
  }
  CreateBackStore(record, reference);
}

void MissileList::AttachMissingStores(gdi::HDC reference) {
  for (MissileState& record : records_) {
    if (record.BackDC || record.ImageWidth <= 0 || record.ImageHeight <= 0) continue;
    AttachBackStore(record, reference);
    record.Visible = 0;
  }
}

int MissileList::SpareStores() const {
  std::size_t n = 0;
  for (const Spares& spares : spares_) n += spares.stores.size();
  return static_cast<int>(n);
}

// A volley appends one record after another into storage that has long left the cache: the room
// a few records on is asked for ahead, so that the writes do not wait for their lines (and the
// next reference count taken, for the writes before it).
void MissileList::Append(const MissileState& record, MissileRefs refs) {
  records_.push_back(record);
  refs_.push_back(std::move(refs));
  constexpr std::size_t kAhead = 4;
  const std::size_t next = records_.size() + kAhead;
  if (next >= records_.capacity() || next >= refs_.capacity()) return;
  const char* room = reinterpret_cast<const char*>(records_.data() + next);
  for (std::size_t at = 0; at < sizeof(MissileState); at += 64) __builtin_prefetch(room + at, 1);
  __builtin_prefetch(room + sizeof(MissileState) - 1, 1);
  const char* roomRefs = reinterpret_cast<const char*>(refs_.data() + next);
  __builtin_prefetch(roomRefs, 1);
  __builtin_prefetch(roomRefs + sizeof(MissileRefs) - 1, 1);
}

void MissileList::RemoveAt(int i) {
  const std::size_t at = static_cast<std::size_t>(i);
  MissileState& ended = records_[at];
  if (ended.BackDC) {
    auto spares = std::find_if(spares_.begin(), spares_.end(), [&](const Spares& s) {
      return s.width == ended.ImageWidth && s.height == ended.ImageHeight;
    });
    if (spares == spares_.end()) {
      spares = spares_.insert(spares_.end(), Spares{ended.ImageWidth, ended.ImageHeight, {}});
    }
    spares->stores.push_back(Store{ended.BackDC, ended.BackBitmap, ended.BackOldObject});
    ended.BackDC = ended.BackBitmap = ended.BackOldObject = nullptr;
  }
  const std::size_t last = records_.size() - 1;
  if (at != last) {
    records_[at] = records_[last];
    refs_[at] = std::move(refs_[last]);
  }
  records_.pop_back();
  refs_.pop_back();
}

void MissileList::ReleaseAll() {
  while (!records_.empty()) {
    ReleaseBackStore(records_.back());
    records_.pop_back();
    refs_.pop_back();
  }
  for (Spares& spares : spares_) {
    for (const Store& store : spares.stores) {
      MissileState kept{};
      kept.BackDC = store.dc;
      kept.BackBitmap = store.bitmap;
      kept.BackOldObject = store.oldObject;
      ReleaseBackStore(kept);
    }
  }
  spares_.clear();
  spares_.shrink_to_fit();
  reserved_ = 0;
  Shrink();
}

// Shrinking on every pass would reallocate on the next launch; storage is given back when the
// list is empty or holds far fewer records than it has room for.
void MissileList::Shrink() {
  const std::size_t size = records_.size();
  if (records_.capacity() <= reserved_) return;
  if (size != 0 && records_.capacity() <= 4 * size + 64) return;
  if (reserved_ == 0) {
    records_.shrink_to_fit();
    refs_.shrink_to_fit();
    return;
  }
  std::vector<MissileState> records;
  records.reserve(std::max(reserved_, size));
  records.assign(records_.begin(), records_.end());
  records_.swap(records);
  std::vector<MissileRefs> refs;
  refs.reserve(std::max(reserved_, size));
  std::move(refs_.begin(), refs_.end(), std::back_inserter(refs));
  refs_.swap(refs);
}

// The memory of fresh storage is only mapped when first written: the records are written once
// here, at the run's start, rather than page by page during the first volley.
void MissileList::Reserve(int records) {
  if (records <= 0) return;
  const std::size_t room = static_cast<std::size_t>(records);
  reserved_ = std::max(reserved_, room);
  if (records_.capacity() >= room) return;
  const std::size_t size = records_.size();
  records_.reserve(room);
  refs_.reserve(room);
  records_.resize(room);
  refs_.resize(room);
  records_.resize(size);
  refs_.resize(size);
}

}  // namespace vkn
