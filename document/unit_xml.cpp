#include "document/unit_xml.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <pugixml.hpp>
#include <unordered_map>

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

// The attributes of one element, gathered in a single pass: a unit reads some twenty of them,
// and looking each up in the element anew would walk its attribute list every time.
class AttrTable {
 public:
  explicit AttrTable(const pugi::xml_node& node) : node_(node) {
    for (pugi::xml_attribute attr : node.attributes()) {
      if (count_ == kCapacity) {
        overflow_ = true;  // the rest is looked up in the element itself
        break;
      }
      entries_[count_++] = {attr.name(), attr.value()};
    }
  }

  // The attribute's text, or none.
  const char* Find(std::string_view name) const {
    for (size_t i = 0; i < count_; ++i) {
      if (NameIs(entries_[i].name, name)) return entries_[i].value;
    }
    if (!overflow_) return nullptr;
    pugi::xml_attribute attr = node_.attribute(std::string(name).c_str());
    return attr ? attr.value() : nullptr;
  }
  std::string Text(std::string_view name, std::string_view fallback = {}) const {
    const char* v = Find(name);
    return std::string(v ? std::string_view(v) : fallback);
  }
  std::int32_t Int(std::string_view name, std::int32_t fallback) const {
    return IntOf(Find(name), fallback);
  }
  bool Bool(std::string_view name, bool fallback) const { return BoolOf(Find(name), fallback); }
  float Single(std::string_view name, float fallback) const {
    const char* v = Find(name);
    return v ? TextToSingleOr(v, fallback) : fallback;
  }

 private:
  struct Entry {
    const char* name;
    const char* value;
  };
  static constexpr size_t kCapacity = 64;
  pugi::xml_node node_;
  std::array<Entry, kCapacity> entries_;
  size_t count_ = 0;
  bool overflow_ = false;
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

  void Read(const pugi::xml_node& node);

 private:
  UnitPtr Add(const AttrTable& attrs, const std::string& name);
  void ReadLinks(Unit& unit, const AttrTable& attrs);
  void ReadValues(Unit& unit, const pugi::xml_node& node, const AttrTable& attrs);
  void ReadGauge(Gauge& gauge, const pugi::xml_node& node);
};

UnitPtr UnitReader::Add(const AttrTable& attrs, const std::string& name) {
  if (mode == ReadUnitsMode::Template) {
    return map.Templates().Add(1, 1, attrs.Int("UnitType", 4), name);
  }
  try {
    return map.Units().AddBare(name);
  } catch (const VknError&) {
    return map.Units().AddBare({});  // the name is taken: a generated one
  }
}

void UnitReader::ReadLinks(Unit& unit, const AttrTable& attrs) {
  Try([&] {
    if (const WeaponPtr& weapon = weapons.Find(attrs.Text("Weapon"))) unit.SetWeapon(weapon);
  });
  Try([&] {
    const SpritePtr& sprite = sprites.Find(attrs.Text("Sprite"));
    unit.SetSprite(sprite ? sprite : map.Sprites().DefaultUnitSprite());
  });
  Try([&] {
    const TeamPtr& team = teams.Find(attrs.Text("Team"));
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
    if (NameIs(name, "Max")) {
      state.Max = IntOf(text, state.Max);
    } else if (NameIs(name, "Value")) {
      value = IntOf(text, value);
    } else if (NameIs(name, "Vital")) {
      state.Vital = BoolOf(text, state.Vital != 0) ? -1 : 0;
    } else if (NameIs(name, "Interval")) {
      state.Interval = IntOf(text, state.Interval);
    } else if (NameIs(name, "Increment")) {
      state.Increment = IntOf(text, state.Increment);
    } else if (NameIs(name, "IncrLowerLimit")) {
      state.IncrLowerLimit = IntOf(text, state.IncrLowerLimit);
    } else if (NameIs(name, "IncrUpperLimit")) {
      state.IncrUpperLimit = IntOf(text, state.IncrUpperLimit);
    }
  }
  // Straight into the record: reading a file raises no gauge events and costs no individuals.
  gauge.SetState(state);
  map.Engine().GAUSetValue(gauge.StateAddress(), value);
}

void UnitReader::ReadValues(Unit& unit, const pugi::xml_node& node, const AttrTable& attrs) {
  for (int i = 0; i < unit.GaugeCount(); ++i) {
    pugi::xml_node gauge = node.child(IndexedName("Gauge", i).c_str());
    if (gauge) Try([&] { ReadGauge(*unit.Gauges(i), gauge); });
  }
  if (const char* tag = attrs.Find("Tag")) unit.SetTag(TagFromText(tag));
  // A disabled unit only stores its cell; a pasted one is placed below.
  unit.AssignX(attrs.Int("X", unit.X()));
  unit.AssignY(attrs.Int("Y", unit.Y()));
  unit.SetWidth(attrs.Int("Width", unit.Width()));
  unit.SetHeight(attrs.Int("Height", unit.Height()));
  unit.SetSpeed(attrs.Int("Speed", unit.Speed()));
  unit.SetQuantity(attrs.Int("Quantity", unit.Quantity()));
  unit.SetOrientation(attrs.Single("Orientation", unit.Orientation()));
  unit.SetPendingTarget(attrs.Text("Target"));
  unit.SetStaticImage(attrs.Int("StaticImage", unit.StaticImage()));
  Try([&] { unit.SetUnitType(attrs.Int("UnitType", unit.UnitType())); });
  for (int i = 0; i < unit.DataCount(); ++i) unit.SetData(i, attrs.Int(IndexedName("A", i), 0));
}

void UnitReader::Read(const pugi::xml_node& node) {
  const AttrTable attrs(node);
  UnitPtr unit;
  try {
    unit = Add(attrs, attrs.Text("Name"));
  } catch (const VknError&) {
    return;  // a template of a bad kind or a taken name
  }
  ReadLinks(*unit, attrs);
  Try([&] { ReadValues(*unit, node, attrs); });
  if (mode == ReadUnitsMode::Paste) {
    unit->SetSelected(true);
    Try([&] { map.PlaceUnit(*unit, unit->X() + dx, unit->Y() + dy); });
  }
  Try([&] { unit->SetEnabled(attrs.Bool("Enabled", false)); });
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
