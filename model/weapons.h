// The map's weapon definitions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/keyed_list.h"
#include "model/weapon.h"

namespace vkn {

class MapContext;

class Weapons {
 public:
  explicit Weapons(MapContext& map) : map_(map) {}
  ~Weapons();
  Weapons(const Weapons&) = delete;
  Weapons& operator=(const Weapons&) = delete;

  int Count() const { return list_.Count(); }
  const WeaponPtr& Item(int position) const { return list_.Item(position); }
  const WeaponPtr& Item(std::string_view key) const { return list_.Item(key); }
  KeyedList<Weapon>::const_iterator begin() const { return list_.begin(); }
  KeyedList<Weapon>::const_iterator end() const { return list_.end(); }

  // A used name raises 457 and adds nothing.
  WeaponPtr Add(const std::string& name = {}, std::int32_t maxRange = 1);
  // Units that refer to the weapon keep it.
  void Remove(int position);
  void Remove(std::string_view key) { Remove(list_.PositionOfKey(key)); }
  // A removed weapon back at position, under its name.
  void Insert(const WeaponPtr& weapon, int position);

  void Init();  // data count from the configuration
  KeyedList<Weapon>& List() { return list_; }
  int DataCount() const { return dataCount_; }
  void SetDataCountAll(int n);
  void SaveAll();
  void RestoreAll();
  void ReleaseAll();
  void Renumber();

 private:
  MapContext& map_;
  KeyedList<Weapon> list_;
  int dataCount_ = 0;
};

}  // namespace vkn
