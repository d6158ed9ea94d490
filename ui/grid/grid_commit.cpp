/*
 * Turns grid input into setter calls on the objects shown. CommitText takes typed text, reads it
 * as a number where the row needs one, and routes it by field and object kind. CommitChoice takes
 * a list index with its text and finds named objects in the map. Both reach units through
 * TargetUnits, so one unit and a whole collection share a path. Errors leave as VknError, and no
 * undo step is recorded here.
 */
#include "ui/grid/grid_commit.h"

#include <functional>
#include <optional>

#include "base/errors.h"
#include "base/text_number.h"
#include "control/vknmap.h"
#include "model/data_block.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "ui/grid/property_slots.h"

namespace vkn {
namespace {

// Being [[noreturn]], this can end a function that must return a value, as it does in
// NumericValue.
[[noreturn]] void InvalidValue() {
  throw VknError(kErrInvalidValue, "Invalid property value");
}

[[noreturn]] void NoSuchProperty() {
  throw VknError(kErrInvalidValue, "The object has no such property");
}

// Every unit a change goes to: the units of a collection, or the one unit shown.
std::vector<UnitPtr> TargetUnits(const GridObject& object) {
  if (object.kind == GridKind::kUnit) return {object.unit};
  // The result is the caller's own vector, so a setter that alters the list, as a team change may,
  // does not disturb the loop.
  if (object.kind == GridKind::kUnits) return object.units.List().Items();
  return {};
}

bool IsUnitKind(const GridObject& object) {
  return object.kind == GridKind::kUnit || object.kind == GridKind::kUnits;
}

// Turns a null gauge address into an error, so callers can use the reference without a check.
Gauge& GaugeOf(const UnitPtr& unit, int index) {
  Gauge* gauge = unit->GaugeAddress(index);
  if (!gauge) throw VknError(kErrOutOfRange, "Subscript out of range");
  return *gauge;
}

// Does nothing, and raises nothing, when the object is not a unit or collection, or the collection
// is empty.
void ForEachUnit(const GridObject& object, const std::function<void(Unit&)>& apply) {
  for (const UnitPtr& unit : TargetUnits(object)) apply(*unit);
}

// Looks the gauge up again for each unit, since every unit has its own. The vital flag is not
// among these fields: it is a yes/no choice and goes through CommitChoice.
void CommitGaugeDetail(const GridObject& object, const RowField& row, std::int32_t value) {
  for (const UnitPtr& unit : TargetUnits(object)) {
    Gauge& gauge = GaugeOf(unit, row.index);
    switch (row.field) {
      case Field::kGaugeMax:
        gauge.SetMax(value);
        break;
      case Field::kGaugeVal:
        gauge.SetValue(value);
        break;
      case Field::kGaugeInt:
        gauge.SetInterval(value);
        break;
      case Field::kGaugeInc:
        gauge.SetIncrement(value);
        break;
      case Field::kGaugeIUL:
        gauge.SetIncrUpperLimit(value);
        break;
      case Field::kGaugeILL:
        gauge.SetIncrLowerLimit(value);
        break;
      default:
        NoSuchProperty();
    }
  }
}

void CommitName(const GridObject& object, const std::string& text) {
  switch (object.kind) {
    case GridKind::kUnit:
      return object.unit->SetName(text);
    case GridKind::kUnits:
      // With no units or several, the name is dropped without an error, so a collection never ends
      // up sharing one name.
      if (object.units.Count() == 1) object.units.First()->SetName(text);
      return;
    case GridKind::kTeam:
      return object.team->SetName(text);
    case GridKind::kWeapon:
      return object.weapon->SetName(text);
    case GridKind::kSprite:
      return object.sprite->SetName(text);
    default:
      NoSuchProperty();
  }
}

void CommitTag(const GridObject& object, const std::string& text) {
  switch (object.kind) {
    case GridKind::kUnit:
    case GridKind::kUnits:
      return ForEachUnit(object, [&](Unit& u) { u.SetTag(Variant(text)); });
    case GridKind::kWeapon:
      return object.weapon->SetTag(Variant(text));
    case GridKind::kSprite:
      return object.sprite->SetTag(Variant(text));
    default:
      NoSuchProperty();
  }
}

void CommitAttribute(const GridObject& object, int index, std::int32_t value) {
  switch (object.kind) {
    case GridKind::kUnit:
    case GridKind::kUnits: {
      // Checked on every unit first, so that a bad index changes none of them.
      const std::vector<UnitPtr> units = TargetUnits(object);
      // The value read is discarded; the call is made for the error it raises.
      for (const UnitPtr& unit : units) unit->Data(index);
      for (const UnitPtr& unit : units) unit->SetData(index, value);
      return;
    }
    case GridKind::kWeapon:
      return object.weapon->SetData(index, value);
    case GridKind::kMap:
      return object.map->SetData(index, value);
    default:
      NoSuchProperty();
  }
}

void CommitWeaponNumber(Weapon& weapon, Field field, std::int32_t value) {
  switch (field) {
    case Field::kMinRange:
      return weapon.SetMinRange(value);
    case Field::kMaxRange:
      return weapon.SetMaxRange(value);
    case Field::kSplashRange:
      return weapon.SetSplashRange(value);
    case Field::kDuration:
      return weapon.SetDuration(value);
    case Field::kMissileSpeed:
      return weapon.SetMissileSpeed(value);
    case Field::kInterval:
      return weapon.SetInterval(value);
    default:
      NoSuchProperty();
  }
}

void CommitUnitNumber(const GridObject& object, Field field, double number) {
  // Handled before the integer conversion so that a fraction survives: 22.5 reaches the units as
  // 22.5.
  if (field == Field::kOrientation) {
    const float value = static_cast<float>(number);
    return ForEachUnit(object, [&](Unit& u) { u.SetOrientation(value); });
  }
  const std::int32_t value = ToInt32(number);
  ForEachUnit(object, [&](Unit& u) {
    switch (field) {
      case Field::kQuantity:
        return u.SetQuantity(value);
      case Field::kSpeed:
        return u.SetSpeed(value);
      case Field::kX:
        // The X and Y rows each give one coordinate and pass the other as absent, as the units of
        // a collection may differ in it.
        return u.SetPos(value, std::nullopt);
      case Field::kY:
        return u.SetPos(std::nullopt, value);
      case Field::kWidth:
        return u.SetWidth(value);
      case Field::kHeight:
        return u.SetHeight(value);
      default:
        // Raised from inside the loop, so an empty collection returns quietly even for a field not
        // listed.
        NoSuchProperty();
    }
  });
}

}  // namespace

double NumericValue(const std::string& text) {
  // The integer reading comes first because a float cannot hold every 32-bit integer: 16777217
  // would come back as 16777216. The double returned holds both kinds exactly.
  if (std::optional<std::int32_t> n = TextToInt(text)) return *n;
  if (std::optional<float> f = TextToSingle(text)) return *f;
  InvalidValue();
}

void CommitText(const GridObject& object, const RowField& row, int editor,
                const std::string& text) {
  std::optional<double> number;
  // Done ahead of the name and tag branches, so a number row refuses other text whatever its
  // field.
  if (editor == kEditNumber) number = NumericValue(text);
  if (row.field == Field::kName) return CommitName(object, text);
  if (row.field == Field::kTag) return CommitTag(object, text);
  // Every field from here on is numeric, so the text is read now if the editor kind did not
  // already require it.
  const double value = number ? *number : NumericValue(text);
  if (row.field == Field::kAttribute) return CommitAttribute(object, row.index, ToInt32(value));
  if (IsGaugeDetail(row.field)) {
    // Without this test a weapon or team would pass through an empty loop and the change would
    // vanish without an error.
    if (!IsUnitKind(object)) NoSuchProperty();
    return CommitGaugeDetail(object, row, ToInt32(value));
  }
  if (IsUnitKind(object)) return CommitUnitNumber(object, row.field, value);
  if (object.kind == GridKind::kWeapon) {
    return CommitWeaponNumber(*object.weapon, row.field, ToInt32(value));
  }
  if (object.kind == GridKind::kSprite) {
    if (row.field == Field::kImageWidth) return object.sprite->SetImageWidth(ToInt32(value));
    if (row.field == Field::kImageHeight) return object.sprite->SetImageHeight(ToInt32(value));
  }
  NoSuchProperty();
}

void CommitChoice(const GridObject& object, const RowField& row, int index, const std::string& text,
                  VKNMap& map) {
  // Index 0 is "no" in a yes/no list and the none entry in a list of objects.
  const bool yes = index != 0;
  switch (row.field) {
    case Field::kGaugeVit:
      for (const UnitPtr& unit : TargetUnits(object)) GaugeOf(unit, row.index).SetVital(yes);
      return;
    case Field::kEnabled:
      return ForEachUnit(object, [&](Unit& u) { u.SetEnabled(yes); });
    case Field::kUnitType: {
      // Taken from the entry's text, not its index, because movement kinds are numbered 1, 2 and
      // 4.
      const std::int32_t kind = LeadingInt(text);
      return ForEachUnit(object, [&](Unit& u) { u.SetUnitType(kind); });
    }
    case Field::kCanMissTarget:
      if (object.kind != GridKind::kWeapon) NoSuchProperty();
      return object.weapon->SetCanMissTarget(yes);
    case Field::kUseMask:
      if (object.kind != GridKind::kSprite) NoSuchProperty();
      return object.sprite->SetUseMask(yes);
    case Field::kTargets:
      if (object.kind != GridKind::kWeapon) NoSuchProperty();
      // The index is itself the mask: entry 5 sets targets to 5.
      return object.weapon->SetTargets(index);
    case Field::kWeapon: {
      // Looked up once, before any unit changes. The none entry gives null without a lookup, so
      // its text is never mistaken for a weapon's name.
      const WeaponPtr weapon = yes ? map.Weapons().Item(text) : nullptr;
      return ForEachUnit(object, [&](Unit& u) { u.SetWeapon(weapon); });
    }
    case Field::kTarget: {
      const UnitPtr target = yes ? map.Units().Item(text) : nullptr;
      return ForEachUnit(object, [&](Unit& u) { u.SetTarget(target); });
    }
    case Field::kTeam: {
      const TeamPtr team = yes ? map.Teams().Item(text) : nullptr;
      return ForEachUnit(object, [&](Unit& u) { u.SetTeam(team); });
    }
    case Field::kSprite: {
      const SpritePtr sprite = yes ? map.Sprites().Item(text) : nullptr;
      // Units and weapons both have a sprite row, so the weapon is picked out before the loop over
      // units.
      if (object.kind == GridKind::kWeapon) return object.weapon->SetSprite(sprite);
      return ForEachUnit(object, [&](Unit& u) { u.SetSprite(sprite); });
    }
    default:
      NoSuchProperty();
  }
}

}  // namespace vkn
