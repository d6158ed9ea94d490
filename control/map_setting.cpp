/*
 * Applies one named value to a weapon, a unit or the map, and returns a sentence when the name
 * leads nowhere. ApplyMapSetting finds the object and hands it to SetWeapon or SetUnit. These try
 * the fixed field names first and then look the name up in the map's configuration, whose index
 * selects the attribute or gauge. The configuration must therefore be the one the map runs under
 * before a setting is applied.
 */
#include "control/map_setting.h"

#include <array>
#include <functional>
#include <utility>

#include "base/errors.h"
#include "control/vknmap.h"
#include "model/gauge.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"

namespace vkn {
namespace {

// Takes the count and the names as callables, so one search serves weapon attributes, gauges and
// map attributes. Case matters, and of duplicate names the first wins.
template <typename Count, typename Name>
int IndexOf(const std::string& wanted, Count count, Name name) {
  for (int i = 0; i < count(); ++i) {
    if (name(i) == wanted) return i;
  }
  return -1;
}

std::optional<std::string> SetWeapon(VKNMap& map, Weapon& weapon, const MapSetting& s) {
  using Setter = void (Weapon::*)(std::int32_t);
  // Pairs each field name with its setter. The table is searched before the configuration, so an
  // attribute named "Interval", for example, cannot be reached by name.
  static const std::array<std::pair<const char*, Setter>, 6> kFields{{
      {"MinRange", &Weapon::SetMinRange},
      {"MaxRange", &Weapon::SetMaxRange},
      {"SplashRange", &Weapon::SetSplashRange},
      {"Interval", &Weapon::SetInterval},
      {"Duration", &Weapon::SetDuration},
      {"MissileSpeed", &Weapon::SetMissileSpeed},
  }};
  for (const auto& [name, setter] : kFields) {
    if (s.field == name) {
      (weapon.*setter)(s.value);
      return std::nullopt;
    }
  }
  const Configuration& config = map.Configuration();
  const int index = IndexOf(
      s.field, [&] { return config.WeaponAttributes(); },
      [&](int i) { return config.WeaponAttributeName(i); });
  if (index < 0) return "A weapon has no field or attribute \"" + s.field + "\".";
  weapon.SetData(index, s.value);
  return std::nullopt;
}

std::optional<std::string> SetUnit(VKNMap& map, Unit& unit, const MapSetting& s) {
  if (s.field == "Quantity") {
    unit.SetQuantity(s.value);
    return std::nullopt;
  }
  if (s.field == "Speed") {
    unit.SetSpeed(s.value);
    return std::nullopt;
  }
  const Configuration& config = map.Configuration();
  const int index = IndexOf(
      s.field, [&] { return config.UnitGauges(); }, [&](int i) { return config.UnitGaugeName(i); });
  // Null covers two cases: the configuration has no gauge of that name, or this unit gives no
  // gauge for the index. Both get the same message.
  Gauge* gauge = index < 0 ? nullptr : unit.GaugeAddress(index);
  if (!gauge) return "A unit has no field or gauge \"" + s.field + "\".";
  gauge->SetMax(s.value);
  gauge->SetValue(s.value);
  return std::nullopt;
}

}  // namespace

std::string Describe(const MapSetting& s) {
  switch (s.kind) {
    case MapSetting::Kind::kWeapon:
      return "weapon " + s.object + " " + s.field + " = " + std::to_string(s.value);
    case MapSetting::Kind::kUnit:
      return "unit " + s.object + " " + s.field + " = " + std::to_string(s.value);
    case MapSetting::Kind::kMap:
      // A map setting has no object name, so it leaves the switch for the shorter form below.
      break;
  }
  return "map " + s.field + " = " + std::to_string(s.value);
}

std::optional<std::string> ApplyMapSetting(VKNMap& map, const MapSetting& s) {
  try {
    switch (s.kind) {
      case MapSetting::Kind::kWeapon:
        return SetWeapon(map, *map.Weapons().Item(s.object), s);
      case MapSetting::Kind::kUnit:
        return SetUnit(map, *map.Units().Item(s.object), s);
      case MapSetting::Kind::kMap:
        break;
    }
  } catch (const VknError&) {
    // Only the weapon and unit cases do work inside the try, so these two words cover every error
    // caught here.
    return "The map has no " +
           std::string(s.kind == MapSetting::Kind::kWeapon ? "weapon" : "unit") + " \"" + s.object +
           "\".";
  }
  const Configuration& config = map.Configuration();
  const int index = IndexOf(
      s.field, [&] { return config.MapAttributes(); },
      [&](int i) { return config.MapAttributeName(i); });
  // Map attributes are handled outside the try, so a VknError thrown here would reach the caller.
  if (index < 0) return "The map has no attribute \"" + s.field + "\".";
  map.SetData(index, s.value);
  return std::nullopt;
}

}  // namespace vkn
