/*
 * Turns one property of a unit, weapon, sprite, team or map into the text of its grid row.
 * ValueText picks the function by the object's kind, and that function picks the getter by the
 * row's parsed field. A field the kind lacks raises a VknError, while a property that exists but
 * has nothing to show gives an empty text. For several units, CollectionValueText takes the first
 * unit's text and keeps it only if UnitsDiffer finds no difference in the others.
 */
#include "ui/grid/grid_values.h"

#include "base/errors.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "base/xml_text.h"
#include "control/vknmap.h"
#include "document/unit_xml.h"
#include "model/sprite.h"
#include "model/weapon.h"

namespace vkn {
namespace {

// First of three consecutive string ids, 2211 to 2213, one for each movement kind.
constexpr int kIdKindSubSurface = 2211;
// First of eight consecutive string ids, 2100 to 2107; the mask itself is the offset.
constexpr int kIdTargetKindsFirst = 2100;

// Being noreturn, it can end a switch in a function that returns a value, with no dummy return
// after it.
[[noreturn]] void NoSuchValue() {
  throw VknError(kErrInvalidValue, "The object has no such property");
}

template <class T>
std::string NameOrNone(const std::shared_ptr<T>& object, const GridTexts& texts) {
  return object ? object->Name() : texts.noObject;
}

// Turns a missing gauge into an error, so GaugeValueText can work on a reference without testing
// it. The reference points into the unit and is not a copy.
const Gauge& GaugeOf(const Unit& unit, int index) {
  const Gauge* gauge = unit.GaugeAddress(index);
  if (!gauge) throw VknError(kErrOutOfRange, "Subscript out of range");
  return *gauge;
}

// Expects kGauge or one of the fields IsGaugeDetail accepts; any other field raises. A new gauge
// field needs a case here, in GaugesDiffer and in IsGaugeDetail.
std::string GaugeValueText(const Gauge& gauge, Field field) {
  switch (field) {
    case Field::kGauge:
      return gauge.GetString();
    case Field::kGaugeMax:
      return std::to_string(gauge.Max());
    case Field::kGaugeVal:
      return std::to_string(gauge.Value());
    case Field::kGaugeVit:
      return YesNoText(gauge.Vital());
    case Field::kGaugeInt:
      return std::to_string(gauge.Interval());
    case Field::kGaugeInc:
      return std::to_string(gauge.Increment());
    case Field::kGaugeIUL:
      return std::to_string(gauge.IncrUpperLimit());
    case Field::kGaugeILL:
      return std::to_string(gauge.IncrLowerLimit());
    default:
      NoSuchValue();
  }
}

// Must compare what GaugeValueText shows, or a collection would display a value its units do not
// share.
bool GaugesDiffer(const Gauge& a, const Gauge& b, Field field) {
  switch (field) {
    case Field::kGauge:
      // The header row counts as different when either value or maximum differs: 5 of 10 and 5 of
      // 20 are not equal. Vitality, interval, increment and limits do not matter here; they have
      // rows of their own.
      return a.Value() != b.Value() || a.Max() != b.Max();
    case Field::kGaugeMax:
      return a.Max() != b.Max();
    case Field::kGaugeVal:
      return a.Value() != b.Value();
    case Field::kGaugeVit:
      return a.Vital() != b.Vital();
    case Field::kGaugeInt:
      return a.Interval() != b.Interval();
    case Field::kGaugeInc:
      return a.Increment() != b.Increment();
    case Field::kGaugeIUL:
      return a.IncrUpperLimit() != b.IncrUpperLimit();
    case Field::kGaugeILL:
      return a.IncrLowerLimit() != b.IncrLowerLimit();
    default:
      return false;
  }
}

}  // namespace

// The kinds 1, 2 and 4 are single bits, so they are mapped to the offsets 0, 1 and 2 by hand. Kind
// 4 gives offset 2 and string 2213; kind 3 keeps offset -1 and comes out as plain "3".
std::string MovementKindText(std::int32_t kind) {
  int offset = -1;
  if (kind == 1) offset = 0;
  if (kind == 2) offset = 1;
  if (kind == 4) offset = 2;
  std::string text = std::to_string(kind);
  if (offset >= 0) text += " - " + LoadString(kIdKindSubSurface + offset);
  return text;
}

std::string TargetKindsText(std::int32_t mask) {
  std::string text = std::to_string(mask);
  // Three bits give the masks 0 to 7, and each combination has its own string: mask 5 loads 2105.
  // The range test keeps other numbers from loading an unrelated string; 8 stays "8".
  if (mask >= 0 && mask <= 7) text += " - " + LoadString(kIdTargetKindsFirst + mask);
  return text;
}

std::string ColourValueText(std::uint32_t colour) {
  return "&H" + HexText(colour, 1);
}

std::string YesNoText(bool value) {
  return value ? "True" : "False";
}

// Handles every field a unit can have. A field that belongs to other kinds only, such as
// kMinRange, falls through to the default and raises.
std::string UnitValueText(const Unit& unit, const RowField& row, const GridTexts& texts) {
  switch (row.field) {
    case Field::kName:
      return unit.Name();
    case Field::kEnabled:
      return YesNoText(unit.Enabled());
    case Field::kTeam: {
      const std::shared_ptr<Team>& team = unit.GetTeam();
      // No team is tested first, so the comparison below never sees two null pointers, even when
      // texts.neutrals is unset. The neutral team is recognised by address and shown with the
      // caller's text, whatever its own name is.
      if (!team) return texts.noObject;
      if (team.get() == texts.neutrals) return texts.neutral;
      return team->Name();
    }
    case Field::kUnitType:
      return MovementKindText(unit.UnitType());
    case Field::kQuantity:
      return std::to_string(unit.Quantity());
    case Field::kOrientation:
      return SingleToText(unit.Orientation());
    case Field::kSpeed:
      return std::to_string(unit.Speed());
    case Field::kX:
      return std::to_string(unit.X());
    case Field::kY:
      return std::to_string(unit.Y());
    case Field::kWidth:
      return std::to_string(unit.Width());
    case Field::kHeight:
      return std::to_string(unit.Height());
    case Field::kTarget:
      return NameOrNone(unit.Target(), texts);
    case Field::kWeapon:
      return NameOrNone(unit.GetWeapon(), texts);
    case Field::kSprite:
      return NameOrNone(unit.GetSprite(), texts);
    case Field::kStaticImage:
      return std::to_string(unit.StaticImage());
    case Field::kTemplate:
      return unit.Template();
    case Field::kTag:
      return TagText(unit.Tag());
    case Field::kAttribute:
      return std::to_string(unit.Data(row.index));
    default:
      // The gauge header and its seven details share this path; row.index selects the gauge, and
      // GaugeOf raises when the unit has none there.
      if (row.field == Field::kGauge || IsGaugeDetail(row.field)) {
        return GaugeValueText(GaugeOf(unit, row.index), row.field);
      }
      NoSuchValue();
  }
}

std::string WeaponValueText(const Weapon& weapon, const RowField& row, const GridTexts& texts) {
  switch (row.field) {
    case Field::kName:
      return weapon.Name();
    case Field::kMinRange:
      return std::to_string(weapon.MinRange());
    case Field::kMaxRange:
      return std::to_string(weapon.MaxRange());
    case Field::kSplashRange:
      return std::to_string(weapon.SplashRange());
    case Field::kCanMissTarget:
      return YesNoText(weapon.CanMissTarget());
    case Field::kMissileSpeed:
      return std::to_string(weapon.MissileSpeed());
    case Field::kInterval:
      return std::to_string(weapon.Interval());
    case Field::kDuration:
      return std::to_string(weapon.Duration());
    case Field::kTargets:
      return TargetKindsText(weapon.Targets());
    case Field::kSprite:
      return NameOrNone(weapon.GetSprite(), texts);
    case Field::kStaticImage:
      return std::to_string(weapon.StaticImage());
    case Field::kTag:
      return TagText(weapon.Tag());
    case Field::kAttribute:
      return std::to_string(weapon.Data(row.index));
    default:
      NoSuchValue();
  }
}

std::string SpriteValueText(const Sprite& sprite, const RowField& row) {
  switch (row.field) {
    case Field::kName:
      return sprite.Name();
    // The row exists for its editor, so this is an empty text and not an error.
    case Field::kImages:
      return {};
    case Field::kSource:
      return sprite.Source();
    case Field::kUseMask:
      return YesNoText(sprite.UseMask());
    case Field::kMaskColor:
      return ColourValueText(sprite.MaskColor());
    case Field::kImageWidth:
      return std::to_string(sprite.ImageWidth());
    case Field::kImageHeight:
      return std::to_string(sprite.ImageHeight());
    case Field::kTag:
      return TagText(sprite.Tag());
    default:
      NoSuchValue();
  }
}

std::string TeamValueText(const Team& team, const RowField& row) {
  switch (row.field) {
    case Field::kName:
      return team.Name();
    case Field::kColor:
      return ColourValueText(team.Color());
    case Field::kTeamUnits:
      return {};
    default:
      NoSuchValue();
  }
}

std::string MapValueText(const VKNMap& map, const RowField& row) {
  // The attributes are the only rows a map has; even the name raises.
  if (row.field != Field::kAttribute) NoSuchValue();
  return std::to_string(map.Data(row.index));
}

// Compares the values themselves and not their texts, so its cases must keep step with
// UnitValueText: a field left out here ends in the default and counts as equal.
bool UnitsDiffer(const Unit& a, const Unit& b, const RowField& row) {
  switch (row.field) {
    case Field::kName:
      // With two or more units the name row is therefore empty, even if they are named alike.
      return true;
    case Field::kEnabled:
      return a.Enabled() != b.Enabled();
    case Field::kTeam:
      // Teams, and likewise targets, weapons and sprites, are compared as pointers: two different
      // weapons with the same name count as different, although their texts would match.
      return a.GetTeam() != b.GetTeam();
    case Field::kUnitType:
      return a.UnitType() != b.UnitType();
    case Field::kQuantity:
      return a.Quantity() != b.Quantity();
    case Field::kOrientation:
      return a.Orientation() != b.Orientation();
    case Field::kSpeed:
      return a.Speed() != b.Speed();
    case Field::kX:
      return a.X() != b.X();
    case Field::kY:
      return a.Y() != b.Y();
    case Field::kWidth:
      return a.Width() != b.Width();
    case Field::kHeight:
      return a.Height() != b.Height();
    case Field::kTarget:
      return a.Target() != b.Target();
    case Field::kWeapon:
      return a.GetWeapon() != b.GetWeapon();
    case Field::kSprite:
      return a.GetSprite() != b.GetSprite();
    case Field::kStaticImage:
      return a.StaticImage() != b.StaticImage();
    case Field::kTemplate:
      return a.Template() != b.Template();
    case Field::kTag:
      return a.Tag() != b.Tag();
    case Field::kAttribute:
      return a.Data(row.index) != b.Data(row.index);
    default:
      if (row.field == Field::kGauge || IsGaugeDetail(row.field)) {
        const Gauge* ga = a.GaugeAddress(row.index);
        const Gauge* gb = b.GaugeAddress(row.index);
        // If both gauges are missing the units count as equal; if one is missing they differ. This
        // also keeps the dereference below away from null.
        if (!ga || !gb) return ga != gb;
        return GaugesDiffer(*ga, *gb, row.field);
      }
      return false;
  }
}

// Speeds of 5, 5 and 7 give an empty text because the third unit differs from the first; 5, 5 and
// 5 give "5". Comparing with the first alone is enough, since all units equal to it are equal to
// each other.
std::string CollectionValueText(const UnitList& units, const RowField& row,
                                const GridTexts& texts) {
  // Must come before begin() is dereferenced.
  if (units.Empty()) return {};
  const Unit& first = *units.begin()->item;
  // Made before any comparison, so a field or gauge the first unit lacks raises here, while a
  // gauge missing only in a later unit gives an empty text.
  std::string text = UnitValueText(first, row, texts);
  if (units.Count() == 1) return text;
  for (auto it = units.begin() + 1; it != units.end(); ++it) {
    if (UnitsDiffer(first, *it->item, row)) return {};
  }
  return text;
}

// The pointer that belongs to object.kind must be set, because it is dereferenced without a test.
// Only kNone needs no object and gives an empty text.
std::string ValueText(const GridObject& object, const RowField& row, const GridTexts& texts) {
  switch (object.kind) {
    case GridKind::kUnit:
      return UnitValueText(*object.unit, row, texts);
    case GridKind::kUnits:
      return CollectionValueText(object.units.List(), row, texts);
    case GridKind::kTeam:
      return TeamValueText(*object.team, row);
    case GridKind::kWeapon:
      return WeaponValueText(*object.weapon, row, texts);
    case GridKind::kSprite:
      return SpriteValueText(*object.sprite, row);
    case GridKind::kMap:
      return MapValueText(*object.map, row);
    case GridKind::kNone:
      break;
  }
  return {};
}

}  // namespace vkn
