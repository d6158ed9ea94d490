#include "document/unit_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/xml_text.h"
#include "model/gauge.h"
#include "model/map_context.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/weapon.h"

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

// IndexedName without a string of its own, for the names every unit of a file repeats. The
// prefix is a literal short enough that any index fits after it.
class ShortIndexedName {
 public:
  template <std::size_t N>
  ShortIndexedName(const char (&prefix)[N], int index) {
    static_assert(N - 1 + 11 <= sizeof text_, "a 32-bit index must fit after the prefix");
    std::copy_n(prefix, N - 1, text_);
    size_ = static_cast<std::size_t>(std::to_chars(text_ + N - 1, text_ + sizeof text_, index).ptr -
                                     text_);
  }
  std::string_view View() const { return {text_, size_}; }

 private:
  char text_[24];
  std::size_t size_;
};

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
  ShortIndexedName start("<Gauge", index);
  out += start.View();
  out += kCrLf;
  AppendAttrLine(out, "Max", gauge.Max(), 1);
  AppendAttrLine(out, "Value", gauge.Value(), 1);
  AppendAttrLine(out, "Vital", gauge.Vital(), 1);
  AppendAttrLine(out, "Interval", gauge.Interval(), 1);
  AppendAttrLine(out, "Increment", gauge.Increment(), 1);
  AppendAttrLine(out, "IncrLowerLimit", gauge.IncrLowerLimit(), 1);
  AppendAttrLine(out, "IncrUpperLimit", gauge.IncrUpperLimit(), 1);
  out += std::string_view("/>\r\n");
}

void AppendUnitElement(std::string& out, const Unit& unit) {
  out += std::string_view("<Unit\r\n");
  AppendTextAttrLine(out, "Name", unit.Name());
  AppendAttrLine(out, "Width", unit.Width());
  AppendAttrLine(out, "Height", unit.Height());
  AppendAttrLine(out, "UnitType", unit.UnitType());
  AppendAttrLine(out, "X", unit.X());
  AppendAttrLine(out, "Y", unit.Y());
  AppendAttrLine(out, "Enabled", unit.Enabled());
  AppendAttrLine(out, "Orientation", unit.Orientation());
  AppendAttrLine(out, "Quantity", unit.Quantity());
  AppendAttrLine(out, "Speed", unit.Speed());
  AppendTextAttrLine(out, "Tag", TagText(unit.Tag()));
  AppendAttrLine(out, "StaticImage", unit.StaticImage());
  if (unit.Target()) AppendTextAttrLine(out, "Target", unit.Target()->Name());
  if (unit.GetSprite()) AppendTextAttrLine(out, "Sprite", unit.GetSprite()->Name());
  if (unit.GetWeapon()) AppendTextAttrLine(out, "Weapon", unit.GetWeapon()->Name());
  if (const Team* team = NamedTeam(unit)) AppendTextAttrLine(out, "Team", team->Name());
  for (int i = 0; i < unit.DataCount(); ++i) {
    AppendAttrLine(out, ShortIndexedName("A", i).View(), unit.Data(i));
  }
  out += std::string_view(">\r\n");
  for (int i = 0; i < unit.GaugeCount(); ++i) AppendGaugeElement(out, *unit.GaugeAddress(i), i);
  out += std::string_view("</Unit>\r\n");
}

}  // namespace vkn
