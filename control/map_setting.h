// One value set on a map once it is read, before it runs: what a sweep varies between the
// points of its grid (a weapon's range or attribute, a unit's quantity or gauge, a map
// attribute).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vkn {

class VKNMap;

struct MapSetting {
  enum class Kind { kWeapon, kUnit, kMap };
  Kind kind = Kind::kMap;
  // The weapon or unit by name; unused for the map.
  std::string object;
  // A weapon: MinRange, MaxRange, SplashRange, Interval, Duration, MissileSpeed or one of its
  // attributes by name. A unit: Quantity, Speed, or a gauge by name, whose maximum and value
  // both take the value (the unit starts full). The map: one of its attributes by name.
  std::string field;
  std::int32_t value = 0;
};

// The setting's readable form, e.g. "weapon Rifle MaxRange = 5".
std::string Describe(const MapSetting& setting);

// Sets it on the map; the reason when the object or the field does not exist.
std::optional<std::string> ApplyMapSetting(VKNMap& map, const MapSetting& setting);

}  // namespace vkn
