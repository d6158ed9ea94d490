#include "document/unit_xml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "control/text_number.h"
#include "control/vknmap.h"
#include "control/xml_text.h"
#include "model/gauge.h"
#include "model/map_context.h"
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

std::string DoubleText(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The team a unit names in its element: none for templates and for the neutrals.
const Team* NamedTeam(const Unit& unit) {
  const Team* team = unit.GetTeam().get();
  if (!team) return nullptr;
  MapContext* map = unit.Map();
  if (map && team == map->TeamCollection().Neutrals().get()) return nullptr;
  return team->Name().empty() ? nullptr : team;
}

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

// The integer of an attribute text by the general rule, with the writer's own form (an optional
// minus and decimal digits) read straight away; fallback when absent or not a number.
std::int32_t IntOf(const char* text, std::int32_t fallback) {
  if (!text) return fallback;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::int64_t value = 0;
  int digits = 0;
  while (*p >= '0' && *p <= '9' && digits <= 10) {
    value = value * 10 + (*p++ - '0');
    ++digits;
  }
  if (*p == '\0' && digits > 0 && digits <= 10) {
    value = negative ? -value : value;
    if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<std::int32_t>(value);
  }
  return TextToIntOr(text, fallback);
}

bool BoolOf(const char* text, bool fallback) {
  if (!text) return fallback;
  if ((text[0] == '0' || (text[0] == '-' && text[1] == '1')) && text[text[0] == '0' ? 1 : 2] == 0) {
    return text[0] == '-';  // the writer's "-1" and "0"
  }
  return TextToBoolOr(text, fallback);
}

// Whether the attribute name (NUL-terminated) is name; stops at the first difference.
bool NameIs(const char* attrName, std::string_view name) {
  for (char c : name) {
    if (*attrName++ != c) return false;
  }
  return *attrName == '\0';
}

// The index of a name made by IndexedName(prefix, index): prefix, then decimal digits without
// leading zeros; -1 for any other name.
int IndexAfter(const char* name, std::string_view prefix) {
  for (char c : prefix) {
    if (*name++ != c) return -1;
  }
  if (*name < '0' || *name > '9' || (name[0] == '0' && name[1] != '\0')) return -1;
  int index = 0;
  for (; *name; ++name) {
    if (*name < '0' || *name > '9' || index > 99999) return -1;
    index = index * 10 + (*name - '0');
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

int KeyOf(const char* name) {
  auto is = [name](std::string_view wanted, Key key) {
    return NameIs(name, wanted) ? static_cast<int>(key) : -1;
  };
  switch (name[0]) {
    case 'E':
      return is("Enabled", Key::Enabled);
    case 'H':
      return is("Height", Key::Height);
    case 'N':
      return is("Name", Key::Name);
    case 'O':
      return is("Orientation", Key::Orientation);
    case 'Q':
      return is("Quantity", Key::Quantity);
    case 'S':
      if (name[1] == 'p' && name[2] == 'e') return is("Speed", Key::Speed);
      if (name[1] == 'p') return is("Sprite", Key::Sprite);
      return is("StaticImage", Key::StaticImage);
    case 'T':
      if (name[1] != 'a') return is("Team", Key::Team);
      return name[2] == 'g' ? is("Tag", Key::Tag) : is("Target", Key::Target);
    case 'U':
      return is("UnitType", Key::UnitType);
    case 'W':
      return name[1] == 'i' ? is("Width", Key::Width) : is("Weapon", Key::Weapon);
    case 'X':
      return is("X", Key::X);
    case 'Y':
      return is("Y", Key::Y);
    default:
      return -1;
  }
}

// The attributes of one element, sorted into their places in a single pass: a unit reads some
// twenty of them, and looking each up by name would walk the attribute list every time. As with
// a look-up by name, the first of repeated attributes counts.
class AttrTable {
 public:
  // Sorts the attributes of node; the table is reused from element to element.
  void Fill(const pugi::xml_node& node, int dataCount) {
    values_.fill(nullptr);
    data_.assign(static_cast<size_t>(std::max(dataCount, 0)), nullptr);
    for (pugi::xml_attribute attr : node.attributes()) {
      const char* name = attr.name();
      const char** slot = nullptr;
      if (name[0] == 'A') {
        const int index = IndexAfter(name, "A");
        if (index >= 0 && static_cast<size_t>(index) < data_.size()) {
          slot = &data_[static_cast<size_t>(index)];
        }
      } else if (const int key = KeyOf(name); key >= 0) {
        slot = &values_[static_cast<size_t>(key)];
      }
      if (slot && !*slot) *slot = attr.value();
    }
  }

  // The attribute's text, or none.
  const char* Find(Key key) const { return values_[static_cast<size_t>(key)]; }
  std::string Text(Key key) const {
    const char* v = Find(key);
    return v ? std::string(v) : std::string();
  }
  std::int32_t Int(Key key, std::int32_t fallback) const { return IntOf(Find(key), fallback); }
  bool Bool(Key key, bool fallback) const { return BoolOf(Find(key), fallback); }
  float Single(Key key, float fallback) const {
    const char* v = Find(key);
    return v ? TextToSingleOr(v, fallback) : fallback;
  }
  // Attribute A<index>, or none.
  const char* Data(int index) const {
    return index >= 0 && static_cast<size_t>(index) < data_.size()
               ? data_[static_cast<size_t>(index)]
               : nullptr;
  }

 private:
  std::array<const char*, static_cast<size_t>(Key::Count)> values_{};
  std::vector<const char*> data_;
};

// Items of a keyed collection looked up by the names units give, each text asked once: a file
// names the same few weapons, sprites and teams over and over.
template <class T>
class NameLookup {
 public:
  explicit NameLookup(const KeyedList<T>& list) : list_(list) {}
  // The item of that name, or none.
  const std::shared_ptr<T>& Find(const std::string& name) {
    auto it = known_.find(name);
    if (it == known_.end()) {
      it = known_.emplace(name, list_.KeyExists(name) ? list_.Item(name) : nullptr).first;
    }
    return it->second;
  }

 private:
  const KeyedList<T>& list_;
  std::unordered_map<std::string, std::shared_ptr<T>> known_;
};

struct UnitReader {
  VKNMap& map;
  ReadUnitsMode mode;
  std::int32_t dx, dy;
  NameLookup<Weapon> weapons{map.Weapons().List()};
  NameLookup<Sprite> sprites{map.Sprites().List()};
  NameLookup<Team> teams{map.Teams().List()};
  // Reused from unit to unit.
  AttrTable attrs{};
  std::vector<pugi::xml_node> gaugeElements{};

  void Read(const pugi::xml_node& node);

 private:
  UnitPtr Add(const AttrTable& attrs, const std::string& name);
  void ReadLinks(Unit& unit, const AttrTable& attrs);
  void ReadValues(Unit& unit, const pugi::xml_node& node, const AttrTable& attrs);
  void ReadGauges(Unit& unit, const pugi::xml_node& node);
  void ReadGauge(Gauge& gauge, const pugi::xml_node& node);
};

UnitPtr UnitReader::Add(const AttrTable& attrs, const std::string& name) {
  if (mode == ReadUnitsMode::Template) {
    return map.Templates().Add(1, 1, attrs.Int(Key::UnitType, 4), name);
  }
  try {
    return map.Units().AddBare(name);
  } catch (const VknError&) {
    return map.Units().AddBare({});  // the name is taken: a generated one
  }
}

void UnitReader::ReadLinks(Unit& unit, const AttrTable& attrs) {
  Try([&] {
    if (const WeaponPtr& weapon = weapons.Find(attrs.Text(Key::Weapon))) unit.SetWeapon(weapon);
  });
  Try([&] {
    const SpritePtr& sprite = sprites.Find(attrs.Text(Key::Sprite));
    unit.SetSprite(sprite ? sprite : map.Sprites().DefaultUnitSprite());
  });
  Try([&] {
    const TeamPtr& team = teams.Find(attrs.Text(Key::Team));
    unit.SetTeam(team ? team : map.Teams().Neutrals());
  });
}

void UnitReader::ReadGauge(Gauge& gauge, const pugi::xml_node& node) {
  GaugeState state = gauge.GetState();
  std::int32_t value = state.Value;
  // One pass over the element: a gauge has a handful of attributes and every one is read.
  for (pugi::xml_attribute attr : node.attributes()) {
    const char* name = attr.name();
    const char* text = attr.value();
    switch (name[0]) {
      case 'M':
        if (NameIs(name, "Max")) state.Max = IntOf(text, state.Max);
        break;
      case 'V':
        if (NameIs(name, "Value")) {
          value = IntOf(text, value);
        } else if (NameIs(name, "Vital")) {
          state.Vital = BoolOf(text, state.Vital != 0) ? -1 : 0;
        }
        break;
      case 'I':
        if (NameIs(name, "Interval")) {
          state.Interval = IntOf(text, state.Interval);
        } else if (NameIs(name, "Increment")) {
          state.Increment = IntOf(text, state.Increment);
        } else if (NameIs(name, "IncrLowerLimit")) {
          state.IncrLowerLimit = IntOf(text, state.IncrLowerLimit);
        } else if (NameIs(name, "IncrUpperLimit")) {
          state.IncrUpperLimit = IntOf(text, state.IncrUpperLimit);
        }
        break;
      default:
        break;
    }
  }
  // Straight into the record: reading a file raises no gauge events and costs no individuals.
  gauge.SetState(state);
  map.Engine().GAUSetValue(gauge.StateAddress(), value);
}

// Element Gauge<i> for every gauge index i, the first of that name; one pass over the children.
void UnitReader::ReadGauges(Unit& unit, const pugi::xml_node& node) {
  const int count = unit.GaugeCount();
  if (count <= 0) return;
  std::vector<pugi::xml_node>& elements = gaugeElements;
  elements.assign(static_cast<size_t>(count), pugi::xml_node());
  for (pugi::xml_node child : node.children()) {
    const int i = IndexAfter(child.name(), "Gauge");
    if (i >= 0 && i < count && !elements[static_cast<size_t>(i)]) {
      elements[static_cast<size_t>(i)] = child;
    }
  }
  for (int i = 0; i < count; ++i) {
    const pugi::xml_node& gauge = elements[static_cast<size_t>(i)];
    if (gauge) Try([&] { ReadGauge(*unit.Gauges(i), gauge); });
  }
}

void UnitReader::ReadValues(Unit& unit, const pugi::xml_node& node, const AttrTable& attrs) {
  ReadGauges(unit, node);
  if (const char* tag = attrs.Find(Key::Tag)) unit.SetTag(TagFromText(tag));
  // A disabled unit only stores its cell; a pasted one is placed below.
  unit.AssignX(attrs.Int(Key::X, unit.X()));
  unit.AssignY(attrs.Int(Key::Y, unit.Y()));
  unit.SetWidth(attrs.Int(Key::Width, unit.Width()));
  unit.SetHeight(attrs.Int(Key::Height, unit.Height()));
  unit.SetSpeed(attrs.Int(Key::Speed, unit.Speed()));
  unit.SetQuantity(attrs.Int(Key::Quantity, unit.Quantity()));
  unit.SetOrientation(attrs.Single(Key::Orientation, unit.Orientation()));
  unit.SetPendingTarget(attrs.Text(Key::Target));
  unit.SetStaticImage(attrs.Int(Key::StaticImage, unit.StaticImage()));
  Try([&] { unit.SetUnitType(attrs.Int(Key::UnitType, unit.UnitType())); });
  for (int i = 0; i < unit.DataCount(); ++i) unit.SetData(i, IntOf(attrs.Data(i), 0));
}

void UnitReader::Read(const pugi::xml_node& node) {
  attrs.Fill(node, map.UnitAttributeCount());
  UnitPtr unit;
  try {
    unit = Add(attrs, attrs.Text(Key::Name));
  } catch (const VknError&) {
    return;  // a template of a bad kind or a taken name
  }
  ReadLinks(*unit, attrs);
  Try([&] { ReadValues(*unit, node, attrs); });
  if (mode == ReadUnitsMode::Paste) {
    unit->SetSelected(true);
    Try([&] { map.PlaceUnit(*unit, unit->X() + dx, unit->Y() + dy); });
  }
  Try([&] { unit->SetEnabled(attrs.Bool(Key::Enabled, false)); });
}

void ResolvePendingTargets(VKNMap& map) {
  UnitList& all = map.Units().List();
  for (const auto& entry : all) {
    Unit& unit = *entry.item;
    if (unit.PendingTarget().empty()) continue;
    const std::string& name = unit.PendingTarget();
    unit.SetTarget(all.KeyExists(name) ? all.Item(name) : nullptr);
    unit.SetPendingTarget({});
  }
}

}  // namespace

std::string IndexedName(std::string_view prefix, int index) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
  std::string name(prefix);
  name.append(digits, ec == std::errc() ? end : digits);
  return name;
}

std::string TagText(const Variant& tag) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int32_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return DoubleText(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, tag);
}

Variant TagFromText(std::string_view text) {
  if (text.empty()) return Variant{};
  return Variant{std::string(text)};
}

void AppendGaugeElement(std::string& out, const Gauge& gauge, int index) {
  out += IndexedName("<Gauge", index);
  out += kCrLf;
  AppendAttrLine(out, "Max", gauge.Max(), 1);
  AppendAttrLine(out, "Value", gauge.Value(), 1);
  AppendAttrLine(out, "Vital", gauge.Vital(), 1);
  AppendAttrLine(out, "Interval", gauge.Interval(), 1);
  AppendAttrLine(out, "Increment", gauge.Increment(), 1);
  AppendAttrLine(out, "IncrLowerLimit", gauge.IncrLowerLimit(), 1);
  AppendAttrLine(out, "IncrUpperLimit", gauge.IncrUpperLimit(), 1);
  out += "/>";
  out += kCrLf;
}

void AppendUnitElement(std::string& out, const Unit& unit) {
  out += "<Unit";
  out += kCrLf;
  AppendAttrLine(out, "Name", unit.Name());
  AppendAttrLine(out, "Width", unit.Width());
  AppendAttrLine(out, "Height", unit.Height());
  AppendAttrLine(out, "UnitType", unit.UnitType());
  AppendAttrLine(out, "X", unit.X());
  AppendAttrLine(out, "Y", unit.Y());
  AppendAttrLine(out, "Enabled", unit.Enabled());
  AppendAttrLine(out, "Orientation", unit.Orientation());
  AppendAttrLine(out, "Quantity", unit.Quantity());
  AppendAttrLine(out, "Speed", unit.Speed());
  AppendAttrLine(out, "Tag", TagText(unit.Tag()));
  AppendAttrLine(out, "StaticImage", unit.StaticImage());
  if (unit.Target()) AppendAttrLine(out, "Target", unit.Target()->Name());
  if (unit.GetSprite()) AppendAttrLine(out, "Sprite", unit.GetSprite()->Name());
  if (unit.GetWeapon()) AppendAttrLine(out, "Weapon", unit.GetWeapon()->Name());
  if (const Team* team = NamedTeam(unit)) AppendAttrLine(out, "Team", team->Name());
  for (int i = 0; i < unit.DataCount(); ++i) {
    AppendAttrLine(out, IndexedName("A", i), unit.Data(i));
  }
  out += '>';
  out += kCrLf;
  for (int i = 0; i < unit.GaugeCount(); ++i) AppendGaugeElement(out, *unit.Gauges(i), i);
  out += "</Unit>";
  out += kCrLf;
}

void ReadUnits(VKNMap& map, const pugi::xml_node& node, ReadUnitsMode mode, std::int32_t dx,
               std::int32_t dy) {
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node element : node.children("Unit")) elements.push_back(element);
  const double step = elements.empty() ? 1.0 : 48.0 / static_cast<double>(elements.size());
  BulkPlacement bulk(map);
  double progress = 40;
  int shown = 40;
  map.ViewHost().SetProgress(shown);
  if (mode != ReadUnitsMode::Template) {
    map.Units().Reserve(elements.size());
    map.ActiveUnits().Reserve(elements.size());
  }
  UnitReader reader{map, mode, dx, dy};
  for (const pugi::xml_node& element : elements) {
    reader.Read(element);
    progress += step;
    // The bar moves by whole pixels; telling it more often only costs time.
    if (static_cast<int>(progress) != shown) {
      shown = static_cast<int>(progress);
      map.ViewHost().SetProgress(shown);
    }
  }
  ResolvePendingTargets(map);
}

}  // namespace vkn
