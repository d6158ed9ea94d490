/*
 * Turns units and gauges into XML text made of one attribute per CR LF line. The std::string
 * overloads only wrap the string in an AttrLineWriter and pass on to the writer overloads, which
 * do the work. Runs of numeric lines are put through a raw pointer into room asked for once, then
 * handed back with Advance; no other writer call comes between the two. AppendUnitElement finishes
 * its own attributes before it calls AppendGaugeElement for the child elements.
 */
#include "document/unit_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/attr_line_writer.h"
#include "base/short_copy.h"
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
  // The comparison also catches -0.0, which to_chars would write as "-0"; NaN and the infinities
  // have no numeric text here and become "0" too.
  if (!std::isfinite(value) || value == 0.0) return "0";
  char buffer[64];
  // Without a format or precision this gives the shortest text that reads back as the same double:
  // 0.1 becomes "0.1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The team a unit names in its element: none for templates and for the neutrals.
const Team* NamedTeam(const Unit& unit) {
  const Team* team = unit.GetTeam().get();
  if (!team) return nullptr;
  MapContext* map = unit.Map();
  // Neutrals are told by identity, not by name; a unit without a map skips this test.
  if (map && team == map->TeamCollection().Neutrals().get()) return nullptr;
  return team->Name().empty() ? nullptr : team;
}

}  // namespace

std::string IndexedName(std::string_view prefix, int index) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
  std::string name(prefix);
  // If the conversion failed, the range is empty and the prefix stands alone. "A" with 12 gives
  // "A12".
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

// The type is not restored: a true written as "True" comes back as the text "True".
Variant TagFromText(std::string_view text) {
  if (text.empty()) return Variant{};
  return Variant{std::string(text)};
}

void AppendGaugeElement(AttrLineWriter& out, const Gauge& gauge, int index) {
  using W = AttrLineWriter;
  // Seven lines, each sized for the longest name, plus "<Gauge", the index, CR LF and the closing
  // "/>" with CR LF. Another field needs the 7 raised.
  constexpr std::size_t kRoom = 6 + W::kNumberRoom + 2 + 7 * W::LineRoom("IncrLowerLimit", 1) + 4;
  char* p = out.Room(kRoom);
  p = CopyShort(p, "<Gauge");
  p = W::PutNumber(p, index);
  p = CopyShort(p, kCrLf);
  p = W::PutLine(p, "Max", gauge.Max(), 1);
  p = W::PutLine(p, "Value", gauge.Value(), 1);
  p = W::PutFlagLine(p, "Vital", gauge.Vital(), 1);
  p = W::PutLine(p, "Interval", gauge.Interval(), 1);
  p = W::PutLine(p, "Increment", gauge.Increment(), 1);
  p = W::PutLine(p, "IncrLowerLimit", gauge.IncrLowerLimit(), 1);
  p = W::PutLine(p, "IncrUpperLimit", gauge.IncrUpperLimit(), 1);
  out.Advance(CopyShort(p, "/>\r\n"));
}

void AppendUnitElement(AttrLineWriter& out, const Unit& unit) {
  using W = AttrLineWriter;
  out.Append("<Unit\r\n");
  out.TextLine("Name", unit.Name());
  {
    // Must match the nine lines put below, "Orientation" being the longest name among them.
    char* p = out.Room(9 * W::LineRoom("Orientation", 0));
    p = W::PutLine(p, "Width", unit.Width());
    p = W::PutLine(p, "Height", unit.Height());
    p = W::PutLine(p, "UnitType", unit.UnitType());
    p = W::PutLine(p, "X", unit.X());
    p = W::PutLine(p, "Y", unit.Y());
    p = W::PutFlagLine(p, "Enabled", unit.Enabled());
    p = W::PutLine(p, "Orientation", unit.Orientation());
    p = W::PutLine(p, "Quantity", unit.Quantity());
    p = W::PutLine(p, "Speed", unit.Speed());
    out.Advance(p);
  }
  const Variant& tag = unit.Tag();
  // A text is passed on directly, sparing the copy TagText would make.
  if (const auto* text = std::get_if<std::string>(&tag)) {
    out.TextLine("Tag", *text);
  } else {
    out.TextLine("Tag", TagText(tag));
  }
  out.Line("StaticImage", unit.StaticImage());
  if (unit.Target()) out.TextLine("Target", unit.Target()->Name());
  if (unit.GetSprite()) out.TextLine("Sprite", unit.GetSprite()->Name());
  if (unit.GetWeapon()) out.TextLine("Weapon", unit.GetWeapon()->Name());
  if (const Team* team = NamedTeam(unit)) out.TextLine("Team", team->Name());
  const int data = unit.DataCount();
  // The 3 is for ">" and CR LF, so a unit without data still has room to close its start tag.
  char* p = out.Room(static_cast<std::size_t>(data) * W::IndexedLineRoom("A") + 3);
  for (int i = 0; i < data; ++i) p = W::PutIndexedLine(p, "A", i, unit.Data(i));
  out.Advance(CopyShort(p, ">\r\n"));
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
