// The things in flight during a run: one flat array of engine records (projectiles and units on
// the move), handed to the engine in one call per tick, and beside it the references that keep
// each record's units, weapon and sprite alive while the record lives. Order is not kept: a record
// that ends takes the last one in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/vkneng.h"
#include "model/unit_list.h"
#include "platform/gdi.h"

namespace vkn {

class Sprite;
class Weapon;

struct MissileRefs {
  UnitPtr mover;
  UnitPtr target;
  std::shared_ptr<Weapon> weapon;
  std::shared_ptr<Sprite> sprite;
};

// The off-screen store of the screen under a record's image, ImageWidth x ImageHeight pixels,
// compatible with reference. Created and released in pairs: DC, bitmap and the DC's old object.
void CreateBackStore(MissileState& record, gdi::HDC reference);
void ReleaseBackStore(MissileState& record);

class MissileList {
 public:
  MissileList() = default;
  ~MissileList() { ReleaseAll(); }
  MissileList(const MissileList&) = delete;
  MissileList& operator=(const MissileList&) = delete;

  int Count() const { return static_cast<int>(records_.size()); }
  bool Empty() const { return records_.empty(); }
  // Valid until the list changes.
  MissileState* Records() { return records_.empty() ? nullptr : records_.data(); }
  MissileState& At(int i) { return records_[static_cast<std::size_t>(i)]; }
  const MissileRefs& RefsAt(int i) const { return refs_[static_cast<std::size_t>(i)]; }

  // Gives record a background store of its image's size: one that an ended record left, or a
  // new one. A run launches thousands of shots of a few sizes; their stores are made once.
  void AttachBackStore(MissileState& record, gdi::HDC reference);
  // Stores for the records launched while there was no picture to save from, once there is one:
  // none of their images is on it yet, so the next pass saves before it erases anything.
  void AttachMissingStores(gdi::HDC reference);
  void Append(const MissileState& record, MissileRefs refs);
  // Ends record i: its references go, its background store is kept for the next launch, and the
  // last record takes its place.
  void RemoveAt(int i);
  // Releases every record, last first, every kept store and the storage.
  void ReleaseAll();
  // Background stores kept for reuse (never more than were once in use together).
  int SpareStores() const;
  // Gives storage back: all of it when empty, the excess when far more than needed, but never
  // the room reserved.
  void Shrink();
  // Room for records launched together (a run's start: one per armed unit), made and touched
  // now, so that a volley of shots does not pay for growing the storage shot by shot. Kept
  // until ReleaseAll.
  void Reserve(int records);
  // Records the storage holds room for.
  int Capacity() const { return static_cast<int>(records_.capacity()); }

 private:
  struct Store {
    void* dc;
    void* bitmap;
    void* oldObject;
  };
  // Kept stores of one image size.
  struct Spares {
    std::int32_t width, height;
    std::vector<Store> stores;
  };

  std::vector<MissileState> records_;
  std::vector<MissileRefs> refs_;
  std::vector<Spares> spares_;  // a few sizes at most: sought by walking
  std::size_t reserved_ = 0;
};

}  // namespace vkn
