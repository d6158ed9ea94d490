#include "document/unit_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/attr_line_writer.h"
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

void AppendGaugeElement(AttrLineWriter& out, const Gauge& gauge, int index) {
  ShortIndexedName start("<Gauge", index);
  out.Append(start.View());
  out.Append(kCrLf);
  out.Line("Max", gauge.Max(), 1);
  out.Line("Value", gauge.Value(), 1);
  out.FlagLine("Vital", gauge.Vital(), 1);
  out.Line("Interval", gauge.Interval(), 1);
  out.Line("Increment", gauge.Increment(), 1);
  out.Line("IncrLowerLimit", gauge.IncrLowerLimit(), 1);
  out.Line("IncrUpperLimit", gauge.IncrUpperLimit(), 1);
  out.Append("/>\r\n");
}

void AppendUnitElement(AttrLineWriter& out, const Unit& unit) {
  out.Append("<Unit\r\n");
  out.TextLine("Name", unit.Name());
  out.Line("Width", unit.Width());
  out.Line("Height", unit.Height());
  out.Line("UnitType", unit.UnitType());
  out.Line("X", unit.X());
  out.Line("Y", unit.Y());
  out.FlagLine("Enabled", unit.Enabled());
  out.Line("Orientation", unit.Orientation());
  out.Line("Quantity", unit.Quantity());
  out.Line("Speed", unit.Speed());
  out.TextLine("Tag", TagText(unit.Tag()));
  out.Line("StaticImage", unit.StaticImage());
  if (unit.Target()) out.TextLine("Target", unit.Target()->Name());
  if (unit.GetSprite()) out.TextLine("Sprite", unit.GetSprite()->Name());
  if (unit.GetWeapon()) out.TextLine("Weapon", unit.GetWeapon()->Name());
  if (const Team* team = NamedTeam(unit)) out.TextLine("Team", team->Name());
  for (int i = 0; i < unit.DataCount(); ++i)
    out.Line(ShortIndexedName("A", i).View(), unit.Data(i));
  out.Append(">\r\n");
  for (int i = 0; i < unit.GaugeCount(); ++i) AppendGaugeElement(out, *unit.GaugeAddress(i), i);
  out.Append("</Unit>\r\n");
}

void AppendGaugeElement(std::string& out, const Gauge& gauge, int index) {
  AttrLineWriter writer(out);
  AppendGaugeElement(writer, gauge, index);
}

void AppendUnitElement(std::string& out, const Unit& unit) {
  AttrLineWriter writer(out);
  AppendUnitElement(writer, unit);
}

}  // namespace vkn
