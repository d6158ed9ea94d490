// The units on the map. After every change the engine's unit list (MapState.UnitList and
// UnitCount) is published again, in Index order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/unit.h"
#include "model/unit_list.h"

namespace vkn {

class MapContext;

// Release() of every unit of list.
void ReleaseUnits(const UnitList& list);

// Frame of the built-in unit strip for a unit kind (1 -> 0, 2 and 3 -> 1, 4 -> 2); other kinds
// raise 380.
std::int32_t DefaultFrameOf(std::int32_t unitType);

class Units {
 public:
  explicit Units(MapContext& map) : map_(map) {}
  ~Units();
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;

  int Count() const { return list_.Count(); }
  const UnitPtr& Item(int position) const { return list_.Item(position); }
  const UnitPtr& Item(std::string_view key) const { return list_.Item(key); }
  UnitList::const_iterator begin() const { return list_.begin(); }
  UnitList::const_iterator end() const { return list_.end(); }

  // A new neutral unit with the default sprite, placed at (x, y) and enabled when its cells are
  // free. A bad kind (380) or a used name (457) raises before anything is added.
  UnitPtr Add(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t unitType,
              const std::string& name = {});
  // A copy of source (named name, or source's name with a number), or none on any error.
  UnitPtr CopyUnit(const UnitPtr& source, std::int32_t x, std::int32_t y,
                   const std::string& name = {});
  UnitPtr AddFromTemplate(int templatePosition, std::int32_t x, std::int32_t y,
                          const std::string& name = {});
  UnitPtr AddFromTemplate(std::string_view templateKey, std::int32_t x, std::int32_t y,
                          const std::string& name = {});
  // Raises 385 while a run is in progress.
  void Remove(int position);
  void Remove(std::string_view key);

  // --- The program's own -----------------------------------------------------------------------
  void Init();  // sizes every unit's gauges and data from the configuration
  UnitList& List() { return list_; }
  void Register(const UnitPtr& unit, const std::string& name);
  void RemoveUnit(const UnitPtr& unit);
  void Reindex();
  // A unit registered under name: 1 x 1 air, no sprite, no team, not enabled (map files).
  UnitPtr AddBare(const std::string& name);
  // Room for more units, as a map file about to add them knows how many.
  void Reserve(size_t more);
  void SetGaugeCountAll(int gauges, int attributes);
  void SaveAll();
  void RestoreAll();
  void ReleaseAll();

 private:
  void RemoveRunningCheck() const;
  void Publish();

  MapContext& map_;
  UnitList list_;
  std::vector<UnitState*> states_;
};

}  // namespace vkn
