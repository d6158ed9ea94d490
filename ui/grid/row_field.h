// What a row of the property grid stands for, read from its key: a fixed property, a gauge
// header "G" + n, a gauge detail key + n, or an attribute "C" + n.
#pragma once

#include <string>
#include <string_view>

namespace vkn {

enum class Field {
  kUnknown,
  kName,
  kEnabled,
  kTeam,
  kUnitType,
  kQuantity,
  kOrientation,
  kSpeed,
  kX,
  kY,
  kWidth,
  kHeight,
  kTarget,
  kWeapon,
  kSprite,
  kStaticImage,
  kTemplate,
  kColor,
  kTeamUnits,
  kMinRange,
  kMaxRange,
  kSplashRange,
  kCanMissTarget,
  kMissileSpeed,
  kInterval,
  kDuration,
  kTargets,
  kImages,
  kSource,
  kUseMask,
  kMaskColor,
  kImageWidth,
  kImageHeight,
  kTag,
  kCustom,
  // Generated keys: index is the gauge or attribute.
  kGauge,
  kGaugeMax,
  kGaugeVal,
  kGaugeVit,
  kGaugeInt,
  kGaugeInc,
  kGaugeIUL,
  kGaugeILL,
  kAttribute
};

struct RowField {
  Field field = Field::kUnknown;
  int index = -1;  // gauge or attribute index of a generated key
  bool operator==(const RowField&) const = default;
};

RowField ParseRowKey(std::string_view key);
bool IsGaugeDetail(Field field);

// The keys of the generated rows.
std::string GaugeKey(int gauge);
std::string AttributeKey(int attribute);
std::string DetailKey(std::string_view slotKey, int gauge);

}  // namespace vkn
