/*
 * Turns pane records, dock site sizes and the palette position into attribute text and back. Each
 * writer has a reader that looks up the same attribute names, so a name changed on one side alone
 * loses the stored value. The readers share ParseAttributes, whose node is only a handle into the
 * caller's document, so that document must live as long as the node is read.
 */
#include "ui/panes/layout_text.h"

#include <algorithm>
#include <pugixml.hpp>

#include "base/xml_text.h"

namespace vkn {
namespace {

// The value's attributes on an element named tag; an empty node when the text is empty or
// does not parse.
pugi::xml_node ParseAttributes(pugi::xml_document& doc, std::string_view tag,
                               std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  std::string wrapped = "<";
  wrapped.append(tag).append(" ").append(text).append(" />");
  if (!LoadXmlText(doc, wrapped)) return {};
  pugi::xml_node node = doc.first_child();
  if (tag != node.name()) return {};
  return node;
}

}  // namespace

std::string PaneValueText(const PaneRecord& r) {
  return AttrList({{"X", r.X},
                   {"Y", r.Y},
                   {"W", r.W},
                   {"H", r.H},
                   {"Docked", r.Docked},
                   {"Visible", r.Visible},
                   {"Align", r.Align},
                   {"Percent", r.Percent}},
                  0, false);
}

PaneRecord ReadPaneValue(std::string_view text, const PaneRecord& current) {
  pugi::xml_document doc;
  // The node is not tested: an empty one makes every lookup give its default, so an unreadable
  // value still sets the rectangle to 0, 0, 200, 200.
  const pugi::xml_node node = ParseAttributes(doc, "pane", text);
  PaneRecord r = current;
  const std::int32_t align = GetAttr(node, "Align", current.Align);
  r.Align = IsDockSide(align) ? align : current.Align;
  const float percent = GetAttr(node, "Percent", current.Percent);
  // A NaN fails both comparisons and so keeps current's share too; 1.0 passes, 1.02 does not.
  r.Percent = percent >= 0.0f && percent <= 1.0f ? percent : current.Percent;
  r.Docked = GetAttr(node, "Docked", current.Docked);
  r.X = GetAttr(node, "X", std::int32_t{0});
  r.Y = GetAttr(node, "Y", std::int32_t{0});
  r.W = std::max(0, GetAttr(node, "W", std::int32_t{200}));
  r.H = std::max(0, GetAttr(node, "H", std::int32_t{200}));
  r.Visible = GetAttr(node, "Visible", current.Visible);
  return r;
}

std::string DockSitesText(const DockSiteSizes& s) {
  return AttrList({{"Left", s.left}, {"Top", s.top}, {"Right", s.right}, {"Bottom", s.bottom}}, 0,
                  false);
}

std::optional<DockSiteSizes> ReadDockSites(std::string_view text) {
  pugi::xml_document doc;
  const pugi::xml_node node = ParseAttributes(doc, "sites", text);
  // No sizes rather than the defaults, so that RestoreLayout leaves the sites at the sizes they
  // have.
  if (!node) return std::nullopt;
  DockSiteSizes s;
  // Each field is its own default: a missing Left stays 100, a stored -5 becomes 0.
  s.left = std::max(0, GetAttr(node, "Left", s.left));
  s.right = std::max(0, GetAttr(node, "Right", s.right));
  s.top = std::max(0, GetAttr(node, "Top", s.top));
  s.bottom = std::max(0, GetAttr(node, "Bottom", s.bottom));
  return s;
}

std::string ActionKeysText(PalettePosition p) {
  return AttrList({{"X", p.x}, {"Y", p.y}}, 0, false);
}

std::optional<PalettePosition> ReadActionKeys(std::string_view text, PalettePosition current) {
  pugi::xml_document doc;
  const pugi::xml_node node = ParseAttributes(doc, "ActionKeys", text);
  if (!node) return std::nullopt;
  return PalettePosition{GetAttr(node, "X", current.x), GetAttr(node, "Y", current.y)};
}

}  // namespace vkn
