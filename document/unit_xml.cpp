#include "document/unit_xml.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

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

void ReadGauge(const EngineApi& engine, Gauge& gauge, const pugi::xml_node& node) {
  GaugeState state = gauge.GetState();
  state.Max = GetAttr(node, "Max", state.Max);
  state.Vital = GetAttr(node, "Vital", state.Vital != 0) ? -1 : 0;
  state.Interval = GetAttr(node, "Interval", state.Interval);
  state.Increment = GetAttr(node, "Increment", state.Increment);
  state.IncrLowerLimit = GetAttr(node, "IncrLowerLimit", state.IncrLowerLimit);
  state.IncrUpperLimit = GetAttr(node, "IncrUpperLimit", state.IncrUpperLimit);
  const std::int32_t value = GetAttr(node, "Value", state.Value);
  // Straight into the record: reading a file raises no gauge events and costs no individuals.
  gauge.SetState(state);
  engine.GAUSetValue(gauge.StateAddress(), value);
}

UnitPtr AddUnitToRead(VKNMap& map, const pugi::xml_node& node, ReadUnitsMode mode,
                      const std::string& name) {
  if (mode == ReadUnitsMode::Template) {
    return map.Templates().Add(1, 1, GetAttr(node, "UnitType", std::int32_t{4}), name);
  }
  try {
    return map.Units().AddBare(name);
  } catch (const VknError&) {
    return map.Units().AddBare({});  // the name is taken: a generated one
  }
}

void ReadLinks(VKNMap& map, Unit& unit, const pugi::xml_node& node) {
  Try([&] {
    const std::string weapon = GetAttr(node, "Weapon", "");
    if (map.Weapons().List().KeyExists(weapon)) unit.SetWeapon(map.Weapons().Item(weapon));
  });
  Try([&] {
    const std::string sprite = GetAttr(node, "Sprite", "");
    unit.SetSprite(map.Sprites().List().KeyExists(sprite) ? map.Sprites().Item(sprite)
                                                          : map.Sprites().DefaultUnitSprite());
  });
  Try([&] {
    const std::string team = GetAttr(node, "Team", "");
    unit.SetTeam(map.Teams().List().KeyExists(team) ? map.Teams().Item(team)
                                                    : map.Teams().Neutrals());
  });
}

void ReadUnitValues(VKNMap& map, Unit& unit, const pugi::xml_node& node) {
  for (int i = 0; i < unit.GaugeCount(); ++i) {
    pugi::xml_node gauge = node.child(IndexedName("Gauge", i).c_str());
    if (gauge) Try([&] { ReadGauge(map.Engine(), *unit.Gauges(i), gauge); });
  }
  Try([&] { unit.SetTag(TagFromText(GetAttr(node, "Tag", TagText(unit.Tag())))); });
  // A disabled unit only stores its cell; a pasted one is placed below.
  unit.AssignX(GetAttr(node, "X", unit.X()));
  unit.AssignY(GetAttr(node, "Y", unit.Y()));
  unit.SetWidth(GetAttr(node, "Width", unit.Width()));
  unit.SetHeight(GetAttr(node, "Height", unit.Height()));
  unit.SetSpeed(GetAttr(node, "Speed", unit.Speed()));
  unit.SetQuantity(GetAttr(node, "Quantity", unit.Quantity()));
  unit.SetOrientation(GetAttr(node, "Orientation", unit.Orientation()));
  unit.SetPendingTarget(GetAttr(node, "Target", ""));
  unit.SetStaticImage(GetAttr(node, "StaticImage", unit.StaticImage()));
  Try([&] { unit.SetUnitType(GetAttr(node, "UnitType", unit.UnitType())); });
  for (int i = 0; i < unit.DataCount(); ++i) {
    unit.SetData(i, GetAttr(node, IndexedName("A", i), std::int32_t{0}));
  }
}

void ReadUnit(VKNMap& map, const pugi::xml_node& node, ReadUnitsMode mode, std::int32_t dx,
              std::int32_t dy) {
  const std::string name = GetAttr(node, "Name", "");
  UnitPtr unit;
  try {
    unit = AddUnitToRead(map, node, mode, name);
  } catch (const VknError&) {
    return;  // a template of a bad kind or a taken name
  }
  ReadLinks(map, *unit, node);
  Try([&] { ReadUnitValues(map, *unit, node); });
  if (mode == ReadUnitsMode::Paste) {
    unit->SetSelected(true);
    Try([&] { map.PlaceUnit(*unit, unit->X() + dx, unit->Y() + dy); });
  }
  Try([&] { unit->SetEnabled(GetAttr(node, "Enabled", false)); });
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
  for (const pugi::xml_node& element : elements) {
    ReadUnit(map, element, mode, dx, dy);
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
