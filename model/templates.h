// Unit templates: units that are never placed, from which map units are copied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/unit.h"
#include "model/unit_list.h"

namespace vkn {

class MapContext;

class Templates {
 public:
  explicit Templates(MapContext& map) : map_(map) {}
  ~Templates();
  Templates(const Templates&) = delete;
  Templates& operator=(const Templates&) = delete;

  int Count() const { return list_.Count(); }
  const UnitPtr& Item(int position) const { return list_.Item(position); }
  const UnitPtr& Item(std::string_view key) const { return list_.Item(key); }
  UnitList::const_iterator begin() const { return list_.begin(); }
  UnitList::const_iterator end() const { return list_.end(); }

  // A bad kind (380) or a used name (457) raises before anything is added.
  UnitPtr Add(std::int32_t w, std::int32_t h, std::int32_t unitType, const std::string& name = {});
  // Every error (such as an unknown key) is ignored.
  void Remove(int position);
  void Remove(std::string_view key);
  // A removed template back at position, under its name.
  void Insert(const UnitPtr& unit, int position);

  void Init();
  UnitList& List() { return list_; }
  void SetGaugeCountAll(int gauges, int attributes);
  void ReleaseAll();
  void Renumber();

 private:
  void RemoveAt(int position);

  MapContext& map_;
  UnitList list_;
};

}  // namespace vkn
