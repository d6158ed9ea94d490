/*
 * Translates between the text keys that identify grid rows and the field and index they stand for.
 * ParseRowKey reads a key by trying the fixed names, then splitting off a trailing number; the
 * three key builders write the numbered forms it understands. A key that fits neither form gives
 * kUnknown with index -1, never an error.
 */
#include "ui/grid/row_field.h"

#include <array>
#include <charconv>
#include <utility>

namespace vkn {
namespace {

// Matched as whole keys. The array size is part of the type, so a new name must raise it.
constexpr std::array<std::pair<std::string_view, Field>, 34> kFixed = {{
    {"Name", Field::kName},
    {"Enabled", Field::kEnabled},
    {"Team", Field::kTeam},
    {"UnitType", Field::kUnitType},
    {"Quantity", Field::kQuantity},
    {"Orientation", Field::kOrientation},
    {"Speed", Field::kSpeed},
    {"X", Field::kX},
    {"Y", Field::kY},
    {"Width", Field::kWidth},
    {"Height", Field::kHeight},
    {"Target", Field::kTarget},
    {"Weapon", Field::kWeapon},
    {"Sprite", Field::kSprite},
    {"StaticImage", Field::kStaticImage},
    {"Template", Field::kTemplate},
    {"Color", Field::kColor},
    {"DispTeamUnits", Field::kTeamUnits},
    {"MinRange", Field::kMinRange},
    {"MaxRange", Field::kMaxRange},
    {"SplashRange", Field::kSplashRange},
    {"CanMissTarget", Field::kCanMissTarget},
    {"MissileSpeed", Field::kMissileSpeed},
    {"Interval", Field::kInterval},
    {"Duration", Field::kDuration},
    {"Targets", Field::kTargets},
    {"Images", Field::kImages},
    {"Source", Field::kSource},
    {"UseMask", Field::kUseMask},
    {"MaskColor", Field::kMaskColor},
    {"BMPW", Field::kImageWidth},
    {"BMPH", Field::kImageHeight},
    {"Tag", Field::kTag},
    {"Custom", Field::kCustom},
}};

// Stems that count only with a number behind them; "GaugeMax" alone is unknown. The whole stem is
// compared, so "G" cannot catch "GaugeMax2" and the order is free.
constexpr std::array<std::pair<std::string_view, Field>, 9> kGenerated = {{
    {"GaugeMax", Field::kGaugeMax},
    {"GaugeVal", Field::kGaugeVal},
    {"GaugeVit", Field::kGaugeVit},
    {"GaugeInt", Field::kGaugeInt},
    {"GaugeInc", Field::kGaugeInc},
    {"GaugeIUL", Field::kGaugeIUL},
    {"GaugeILL", Field::kGaugeILL},
    {"G", Field::kGauge},
    {"C", Field::kAttribute},
}};

}  // namespace

RowField ParseRowKey(std::string_view key) {
  for (const auto& [name, field] : kFixed) {
    if (key == name) return {field, -1};
  }
  // Ends up as the length of the stem: "GaugeMax12" has 10 characters and stops at 8, which leaves
  // "GaugeMax" and 12.
  std::size_t digits = key.size();
  while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
  // No trailing digit, which includes the empty key.
  if (digits == key.size()) return {};
  const std::string_view base = key.substr(0, digits);
  int index = 0;
  const auto [end, error] = std::from_chars(key.data() + digits, key.data() + key.size(), index);
  // Catches a number too large for int, such as "G99999999999".
  if (error != std::errc() || end != key.data() + key.size()) return {};
  for (const auto& [name, field] : kGenerated) {
    if (base == name) return {field, index};
  }
  return {};
}

bool IsGaugeDetail(Field field) {
  switch (field) {
    case Field::kGaugeMax:
    case Field::kGaugeVal:
    case Field::kGaugeVit:
    case Field::kGaugeInt:
    case Field::kGaugeInc:
    case Field::kGaugeIUL:
    case Field::kGaugeILL:
      return true;
    default:
      return false;
  }
}

std::string GaugeKey(int gauge) {
  return "G" + std::to_string(gauge);
}

std::string AttributeKey(int attribute) {
  return "C" + std::to_string(attribute);
}

// Needs a stem listed in kGenerated: "GaugeVal" and 2 give "GaugeVal2", which parses back to
// kGaugeVal with index 2.
std::string DetailKey(std::string_view slotKey, int gauge) {
  return std::string(slotKey) + std::to_string(gauge);
}

}  // namespace vkn
