/*
 * Owns the ordered list of weapons and keeps each header in step with it. Adding registers a
 * weapon and then fills in its defaults; removing and inserting both end by renumbering. Saving
 * and restoring reach only the weapons in the list at that moment.
 */
#include "model/weapons.h"

#include "model/map_context.h"
#include "model/sprites.h"

namespace vkn {

Weapons::~Weapons() {
  ReleaseAll();
}

WeaponPtr Weapons::Add(const std::string& name, std::int32_t maxRange) {
  auto weapon = std::make_shared<Weapon>();
  // Comes first because a used name raises here, before any further setup.
  weapon->Register(list_, &map_, name);
  weapon->SetMaxRange(maxRange);
  weapon->SetDataCount(dataCount_);
  weapon->SetSprite(map_.SpriteCollection().DefaultWeaponSprite());
  return weapon;
}

void Weapons::Remove(int position) {
  // A copy, not a reference, so the weapon outlives its list entry until its header is detached.
  WeaponPtr weapon = list_.Item(position);
  list_.Remove(position);
  DetachFromList(weapon->Header());
  Renumber();
}

void Weapons::Insert(const WeaponPtr& weapon, int position) {
  ReinsertItem(weapon, list_, weapon->Header(), position);
  Renumber();
}

void Weapons::Init() {
  dataCount_ = map_.WeaponAttributeCount();
}

void Weapons::SetDataCountAll(int n) {
  dataCount_ = n;
  for (const auto& entry : list_) entry.item->SetDataCount(n);
}

void Weapons::SaveAll() {
  for (const auto& entry : list_) entry.item->SaveState();
}

void Weapons::RestoreAll() {
  for (const auto& entry : list_) entry.item->RestoreState();
}

void Weapons::ReleaseAll() {
  for (const auto& entry : list_) {
    entry.item->Release();
    DetachFromList(entry.item->Header());
  }
  list_.Clear();
}

void Weapons::Renumber() {
  int i = 0;
  // Indexes start at 1.
  for (const auto& entry : list_) entry.item->Header().index = ++i;
}

}  // namespace vkn
