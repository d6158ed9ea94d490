// Making units of Unit elements, from a pugixml tree (pasted text, templates, files the scanner
// leaves to pugixml) or straight from the text of a map file's Units element. Both sources are
// recorded the same way (RecordedUnits) and read by one reader.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "control/text_number.h"
#include "control/vknmap.h"
#include "document/unit_xml.h"
#include "model/gauge.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"

namespace vkn {
namespace {

// Runs one reading step; an error of the object model stops that step only.
template <class Step>
void Try(Step step) {
  try {
    step();
  } catch (const VknError&) {
  }
}

// Bulk placement for the time units are read; as it was before afterwards.
class BulkPlacement {
 public:
  explicit BulkPlacement(VKNMap& map) : map_(map), previous_(map.BulkPlacement()) {
    map_.SetBulkPlacement(true);
  }
  ~BulkPlacement() { map_.SetBulkPlacement(previous_); }
  BulkPlacement(const BulkPlacement&) = delete;
  BulkPlacement& operator=(const BulkPlacement&) = delete;

 private:
  VKNMap& map_;
  bool previous_;
};

// The writer's own integer form: an optional minus and up to ten decimal digits within the
// 32-bit range.
bool WriterInt(std::string_view text, std::int32_t* out) {
  const char* p = text.data();
  const char* end = p + text.size();
  const bool negative = p != end && *p == '-';
  p += negative ? 1 : 0;
  if (end - p < 1 || end - p > 10) return false;
  std::int64_t value = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  value = negative ? -value : value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<std::int32_t>(value);
  return true;
}

using Attr = RecordedUnits::Attr;

// The integer of an attribute by the general rule; fallback when absent or not a number.
std::int32_t IntOf(const Attr* attr, std::int32_t fallback) {
  if (!attr) return fallback;
  return attr->isNumber ? attr->number : TextToIntOr(attr->value, fallback);
}

bool BoolOf(const Attr* attr, bool fallback) {
  if (!attr) return fallback;
  if (attr->isNumber) return attr->number != 0;  // the writer's "-1" and "0", and other numbers
  return TextToBoolOr(attr->value, fallback);
}

float SingleOf(const Attr* attr, float fallback) {
  if (!attr) return fallback;
  // A number of the integer form reads as the single nearest to it, as its text would.
  if (attr->isNumber && attr->value[0] != '-') return static_cast<float>(attr->number);
  return TextToSingleOr(attr->value, fallback);
}

// Whether name is the literal; the fixed length lets the compiler compare without a call.
template <std::size_t N>
bool NameIs(std::string_view name, const char (&literal)[N]) {
  return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// The index of a name made by IndexedName(prefix, index): prefix, then decimal digits without
// leading zeros; -1 for any other name.
int IndexAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 5 || (digits[0] == '0' && digits.size() > 1)) return -1;
  int index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

// The attributes a Unit element may have.
enum class Key {
  Name,
  Width,
  Height,
  UnitType,
  X,
  Y,
  Enabled,
  Orientation,
  Quantity,
  Speed,
  Tag,
  StaticImage,
  Target,
  Sprite,
  Weapon,
  Team,
  Count
};

int KeyOf(std::string_view name) {
  auto key = [](Key k) { return static_cast<int>(k); };
  switch (name.size()) {
    case 1:
      if (name[0] == 'X') return key(Key::X);
      if (name[0] == 'Y') return key(Key::Y);
      return -1;
    case 3:
      return NameIs(name, "Tag") ? key(Key::Tag) : -1;
    case 4:
      if (NameIs(name, "Name")) return key(Key::Name);
      return NameIs(name, "Team") ? key(Key::Team) : -1;
    case 5:
      if (NameIs(name, "Width")) return key(Key::Width);
      return NameIs(name, "Speed") ? key(Key::Speed) : -1;
    case 6:
      if (NameIs(name, "Height")) return key(Key::Height);
      if (NameIs(name, "Target")) return key(Key::Target);
      if (NameIs(name, "Sprite")) return key(Key::Sprite);
      return NameIs(name, "Weapon") ? key(Key::Weapon) : -1;
    case 7:
      return NameIs(name, "Enabled") ? key(Key::Enabled) : -1;
    case 8:
      if (NameIs(name, "UnitType")) return key(Key::UnitType);
      return NameIs(name, "Quantity") ? key(Key::Quantity) : -1;
    case 11:
      if (NameIs(name, "Orientation")) return key(Key::Orientation);
      return NameIs(name, "StaticImage") ? key(Key::StaticImage) : -1;
    default:
      return -1;
  }
}

// The attributes a Gauge element may have.
enum class GaugeKey {
  Max,
  Value,
  Vital,
  Interval,
  Increment,
  IncrLowerLimit,
  IncrUpperLimit,
  Count
};

int GaugeKeyOf(std::string_view name) {
  auto key = [](GaugeKey k) { return static_cast<int>(k); };
  if (NameIs(name, "Max")) return key(GaugeKey::Max);
  if (NameIs(name, "Value")) return key(GaugeKey::Value);
  if (NameIs(name, "Vital")) return key(GaugeKey::Vital);
  if (NameIs(name, "Interval")) return key(GaugeKey::Interval);
  if (NameIs(name, "Increment")) return key(GaugeKey::Increment);
  if (NameIs(name, "IncrLowerLimit")) return key(GaugeKey::IncrLowerLimit);
  if (NameIs(name, "IncrUpperLimit")) return key(GaugeKey::IncrUpperLimit);
  return -1;
}

// Unit attribute A<index> is recorded under key kDataKey + index.
constexpr int kDataKey = static_cast<int>(Key::Count);
constexpr int kMaxDataIndex = 30000;

int UnitKeyOf(std::string_view name) {
  if (!name.empty() && name[0] == 'A') {
    const int index = IndexAfter(name, "A");
    return index >= 0 && index <= kMaxDataIndex ? kDataKey + index : -1;
  }
  return KeyOf(name);
}

// Whether the unit field of key is a text (names and the tag), which is never read as a number.
bool IsTextKey(int key) {
  switch (static_cast<Key>(key)) {
    case Key::Name:
    case Key::Tag:
    case Key::Target:
    case Key::Sprite:
    case Key::Weapon:
    case Key::Team:
      return true;
    default:
      return false;
  }
}

Attr Recorded(const XmlAttr& attr, int key, bool number) {
  Attr out{attr.value, 0, static_cast<std::int16_t>(key), false};
  if (number) out.isNumber = WriterInt(attr.value, &out.number);
  return out;
}

}  // namespace

void RecordedUnits::AddUnit(const XmlAttr* attrs, std::size_t count) {
  units_.push_back({attrs_.size(), count, gauges_.size(), 0});
  for (std::size_t i = 0; i < count; ++i) {
    const int key = UnitKeyOf(attrs[i].name);
    attrs_.push_back(Recorded(attrs[i], key, key >= 0 && !IsTextKey(key)));
  }
}

void RecordedUnits::AddChild(std::string_view name, const XmlAttr* attrs, std::size_t count) {
  const int index = IndexAfter(name, "Gauge");
  if (index < 0 || units_.empty()) return;
  gauges_.push_back({index, attrs_.size(), count});
  ++units_.back().gaugeCount;
  for (std::size_t i = 0; i < count; ++i) {
    const int key = GaugeKeyOf(attrs[i].name);
    attrs_.push_back(Recorded(attrs[i], key, key >= 0));
  }
}

namespace {

// The attributes of one element, sorted into their places in a single pass: a unit reads some
// twenty of them, and looking each up by name would walk the attribute list every time. As with
// a look-up by name, the first of repeated attributes counts.
class AttrTable {
 public:
  // Sorts the attributes; the table is reused from element to element.
  void Fill(const Attr* attrs, std::size_t count, int dataCount) {
    values_.fill(nullptr);
    data_.assign(static_cast<std::size_t>(std::max(dataCount, 0)), nullptr);
    for (std::size_t i = 0; i < count; ++i) {
      const Attr& attr = attrs[i];
      const int key = attr.key;
      const Attr** slot = nullptr;
      if (key >= kDataKey) {
        const auto index = static_cast<std::size_t>(key - kDataKey);
        if (index < data_.size()) slot = &data_[index];
      } else if (key >= 0) {
        slot = &values_[static_cast<std::size_t>(key)];
      }
      if (slot && !*slot) *slot = &attr;
    }
  }

  // The attribute, or none.
  const Attr* Find(Key key) const { return values_[static_cast<std::size_t>(key)]; }
  std::string Text(Key key) const {
    const Attr* a = Find(key);
    return a ? std::string(a->value) : std::string();
  }
  std::int32_t Int(Key key, std::int32_t fallback) const { return IntOf(Find(key), fallback); }
  bool Bool(Key key, bool fallback) const { return BoolOf(Find(key), fallback); }
  float Single(Key key, float fallback) const { return SingleOf(Find(key), fallback); }
  // Attribute A<index>, or none.
  const Attr* Data(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < data_.size()
               ? data_[static_cast<std::size_t>(index)]
               : nullptr;
  }

 private:
  std::array<const Attr*, static_cast<std::size_t>(Key::Count)> values_{};
  std::vector<const Attr*> data_;
};

// Items of a keyed collection looked up by the names units give, each text asked once: a file
// names the same few weapons, sprites and teams over and over.
template <class T>
class NameLookup {
 public:
  explicit NameLookup(const KeyedList<T>& list) : list_(list) {}
  // The item of that name, or none.
  const std::shared_ptr<T>& Find(const Attr* attr) {
    const std::string_view name = attr ? attr->value : std::string_view();
    auto it = known_.find(name);
    if (it == known_.end()) {
      const std::shared_ptr<T>* item = list_.Find(name);
      it = known_.emplace(std::string(name), item ? *item : nullptr).first;
    }
    return it->second;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const KeyedList<T>& list_;
  std::unordered_map<std::string, std::shared_ptr<T>, Hash, std::equal_to<>> known_;
};

class UnitReader {
 public:
  UnitReader(VKNMap& map, ReadUnitsMode mode, std::int32_t dx, std::int32_t dy)
      : map_(map), mode_(mode), dx_(dx), dy_(dy) {}

  void Read(const RecordedUnits& units, const RecordedUnits::Element& element);

 private:
  UnitPtr Add(const std::string& name);
  void ReadLinks(Unit& unit);
  void ReadValues(Unit& unit, const RecordedUnits& units, const RecordedUnits::Element& element);
  void ReadGauges(Unit& unit, const RecordedUnits& units, const RecordedUnits::Element& element);
  void ReadGauge(Gauge& gauge, const Attr* attrs, std::size_t count);

  VKNMap& map_;
  ReadUnitsMode mode_;
  std::int32_t dx_, dy_;
  NameLookup<Weapon> weapons_{map_.Weapons().List()};
  NameLookup<Sprite> sprites_{map_.Sprites().List()};
  NameLookup<Team> teams_{map_.Teams().List()};
  // Reused from unit to unit.
  AttrTable attrs_;
  std::vector<const RecordedUnits::Gauge*> gaugeElements_;
};

UnitPtr UnitReader::Add(const std::string& name) {
  if (mode_ == ReadUnitsMode::Template) {
    return map_.Templates().Add(1, 1, attrs_.Int(Key::UnitType, 4), name);
  }
  try {
    return map_.Units().AddBare(name);
  } catch (const VknError&) {
    return map_.Units().AddBare({});  // the name is taken: a generated one
  }
}

void UnitReader::ReadLinks(Unit& unit) {
  Try([&] {
    if (const WeaponPtr& weapon = weapons_.Find(attrs_.Find(Key::Weapon))) unit.SetWeapon(weapon);
  });
  Try([&] {
    const SpritePtr& sprite = sprites_.Find(attrs_.Find(Key::Sprite));
    unit.SetSprite(sprite ? sprite : map_.Sprites().DefaultUnitSprite());
  });
  Try([&] {
    const TeamPtr& team = teams_.Find(attrs_.Find(Key::Team));
    unit.SetTeam(team ? team : map_.Teams().Neutrals());
  });
}

void UnitReader::ReadGauge(Gauge& gauge, const Attr* attrs, std::size_t count) {
  GaugeState state = gauge.GetState();
  std::int32_t value = state.Value;
  // As with a look-up by name, the first of repeated attributes counts.
  std::array<const Attr*, static_cast<std::size_t>(GaugeKey::Count)> found{};
  for (std::size_t i = 0; i < count; ++i) {
    const auto key = static_cast<std::size_t>(attrs[i].key);
    if (attrs[i].key >= 0 && key < found.size() && !found[key]) {
      found[key] = &attrs[i];
    }
  }
  auto at = [&found](GaugeKey key) { return found[static_cast<std::size_t>(key)]; };
  state.Max = IntOf(at(GaugeKey::Max), state.Max);
  value = IntOf(at(GaugeKey::Value), value);
  state.Vital = BoolOf(at(GaugeKey::Vital), state.Vital != 0) ? -1 : 0;
  state.Interval = IntOf(at(GaugeKey::Interval), state.Interval);
  state.Increment = IntOf(at(GaugeKey::Increment), state.Increment);
  state.IncrLowerLimit = IntOf(at(GaugeKey::IncrLowerLimit), state.IncrLowerLimit);
  state.IncrUpperLimit = IntOf(at(GaugeKey::IncrUpperLimit), state.IncrUpperLimit);
  // Straight into the record: reading a file raises no gauge events and costs no individuals.
  gauge.SetState(state);
  map_.Engine().GAUSetValue(gauge.StateAddress(), value);
}

// Element Gauge<i> for every gauge index i, the first of that name.
void UnitReader::ReadGauges(Unit& unit, const RecordedUnits& units,
                            const RecordedUnits::Element& element) {
  const int count = unit.GaugeCount();
  if (count <= 0) return;
  gaugeElements_.assign(static_cast<std::size_t>(count), nullptr);
  for (std::size_t g = element.gaugeFirst; g < element.gaugeFirst + element.gaugeCount; ++g) {
    const RecordedUnits::Gauge& gauge = units.Gauges()[g];
    if (gauge.index < count && !gaugeElements_[static_cast<std::size_t>(gauge.index)]) {
      gaugeElements_[static_cast<std::size_t>(gauge.index)] = &gauge;
    }
  }
  for (int i = 0; i < count; ++i) {
    const RecordedUnits::Gauge* gauge = gaugeElements_[static_cast<std::size_t>(i)];
    if (gauge) {
      Try([&] {
        ReadGauge(*unit.GaugeAddress(i), units.AttrsOf(gauge->attrFirst), gauge->attrCount);
      });
    }
  }
}

void UnitReader::ReadValues(Unit& unit, const RecordedUnits& units,
                            const RecordedUnits::Element& element) {
  ReadGauges(unit, units, element);
  if (const Attr* tag = attrs_.Find(Key::Tag)) unit.SetTag(TagFromText(tag->value));
  // A disabled unit only stores its cell; a pasted one is placed below.
  unit.AssignX(attrs_.Int(Key::X, unit.X()));
  unit.AssignY(attrs_.Int(Key::Y, unit.Y()));
  unit.SetWidth(attrs_.Int(Key::Width, unit.Width()));
  unit.SetHeight(attrs_.Int(Key::Height, unit.Height()));
  unit.SetSpeed(attrs_.Int(Key::Speed, unit.Speed()));
  unit.SetQuantity(attrs_.Int(Key::Quantity, unit.Quantity()));
  unit.SetOrientation(attrs_.Single(Key::Orientation, unit.Orientation()));
  unit.SetPendingTarget(attrs_.Text(Key::Target));
  unit.SetStaticImage(attrs_.Int(Key::StaticImage, unit.StaticImage()));
  Try([&] { unit.SetUnitType(attrs_.Int(Key::UnitType, unit.UnitType())); });
  for (int i = 0; i < unit.DataCount(); ++i) unit.SetData(i, IntOf(attrs_.Data(i), 0));
}

void UnitReader::Read(const RecordedUnits& units, const RecordedUnits::Element& element) {
  attrs_.Fill(units.AttrsOf(element.attrFirst), element.attrCount, map_.UnitAttributeCount());
  UnitPtr unit;
  try {
    unit = Add(attrs_.Text(Key::Name));
  } catch (const VknError&) {
    return;  // a template of a bad kind or a taken name
  }
  ReadLinks(*unit);
  Try([&] { ReadValues(*unit, units, element); });
  if (mode_ == ReadUnitsMode::Paste) {
    unit->SetSelected(true);
    Try([&] { map_.PlaceUnit(*unit, unit->X() + dx_, unit->Y() + dy_); });
  }
  Try([&] { unit->SetEnabled(attrs_.Bool(Key::Enabled, false)); });
}

void ResolvePendingTargets(VKNMap& map) {
  UnitList& all = map.Units().List();
  for (const auto& entry : all) {
    Unit& unit = *entry.item;
    if (unit.PendingTarget().empty()) continue;
    const UnitPtr* target = all.Find(unit.PendingTarget());
    unit.SetTarget(target ? *target : nullptr);
    unit.SetPendingTarget({});
  }
}

// A run of reading: bulk placement, the reader, the progress bar from 40 to 88 over count
// elements, and the targets resolved at the end.
class UnitsReading {
 public:
  UnitsReading(VKNMap& map, ReadUnitsMode mode, std::size_t count, std::int32_t dx,
               std::int32_t dy)
      : map_(map),
        bulk_(map),
        reader_(map, mode, dx, dy),
        step_(count == 0 ? 1.0 : 48.0 / static_cast<double>(count)) {
    map_.ViewHost().SetProgress(shown_);
    if (mode != ReadUnitsMode::Template) {
      map_.Units().Reserve(count);
      map_.ActiveUnits().Reserve(count);
    }
  }

  void Read(const RecordedUnits& units, const RecordedUnits::Element& element) {
    reader_.Read(units, element);
    progress_ += step_;
    // The bar moves by whole pixels; telling it more often only costs time.
    if (static_cast<int>(progress_) != shown_) {
      shown_ = static_cast<int>(progress_);
      map_.ViewHost().SetProgress(shown_);
    }
  }

  void Finish() { ResolvePendingTargets(map_); }

 private:
  VKNMap& map_;
  BulkPlacement bulk_;
  UnitReader reader_;
  double step_;
  double progress_ = 40;
  int shown_ = 40;
};

// The attributes of a pugixml element as views (its texts stay in the tree).
const std::vector<XmlAttr>& AttrsOf(const pugi::xml_node& node, std::vector<XmlAttr>& out) {
  out.clear();
  for (pugi::xml_attribute attr : node.attributes()) out.push_back({attr.name(), attr.value()});
  return out;
}

void ReadAll(UnitsReading& reading, const RecordedUnits& units) {
  for (const RecordedUnits::Element& unit : units.Units()) reading.Read(units, unit);
  reading.Finish();
}

}  // namespace

void ReadUnits(VKNMap& map, const pugi::xml_node& node, ReadUnitsMode mode, std::int32_t dx,
               std::int32_t dy) {
  RecordedUnits units;
  std::vector<XmlAttr> attrs;
  for (pugi::xml_node element : node.children("Unit")) {
    const std::vector<XmlAttr>& own = AttrsOf(element, attrs);
    units.AddUnit(own.data(), own.size());
    for (pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::vector<XmlAttr>& childAttrs = AttrsOf(child, attrs);
      units.AddChild(child.name(), childAttrs.data(), childAttrs.size());
    }
  }
  UnitsReading reading(map, mode, units.Units().size(), dx, dy);
  ReadAll(reading, units);
}

void ReadRecordedUnits(VKNMap& map, const RecordedUnits& units) {
  UnitsReading reading(map, ReadUnitsMode::Map, units.Units().size(), 0, 0);
  ReadAll(reading, units);
}

}  // namespace vkn
