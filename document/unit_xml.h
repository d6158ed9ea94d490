// The Unit element text (with its Gauge elements) of map files and of the unit clipboard, and
// ReadUnits, which makes units of such elements (unit_reader.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml_scanner.h"
#include "model/variant.h"

namespace pugi {
class xml_node;
}

namespace vkn {

class Gauge;
class Unit;
class VKNMap;

// prefix followed by index in decimal: the names A0, A1 ... and Gauge0, Gauge1 ...
std::string IndexedName(std::string_view prefix, int index);

// A Tag as the files store it: empty for no value, "True"/"False", numbers in decimal
// (locale-independent), texts as they stand.
std::string TagText(const Variant& tag);
// What a Tag attribute reads back as: no value for an empty text, else the text.
Variant TagFromText(std::string_view text);

// "<Gauge<index>", one tab-indented attribute line per field, "/>".
void AppendGaugeElement(std::string& out, const Gauge& gauge, int index);
// "<Unit", the attribute lines, ">", the gauge elements, "</Unit>" (each line ending CR LF).
// Target, Sprite, Weapon and Team are written only when set; the neutral team counts as none.
void AppendUnitElement(std::string& out, const Unit& unit);

enum class ReadUnitsMode { Map, Paste, Template };

// Makes a unit of every Unit child of node: map units (named as written when the name is free),
// pasted units (also selected and placed at X + dx, Y + dy) or templates. Targets are resolved by
// name among all map units once every element is read. Bulk placement is on meanwhile; progress
// goes from 40 to 88.
void ReadUnits(VKNMap& map, const pugi::xml_node& node, ReadUnitsMode mode, std::int32_t dx = 0,
               std::int32_t dy = 0);
// Unit elements as a scan of the text recorded them, without a pugixml tree: every attribute
// (name and decoded value, viewing the text or the scanner's storage) in document order, the
// child elements of each unit, and the units.
struct RecordedUnits {
  struct Child {
    std::string_view name;
    std::size_t attrFirst, attrCount;
  };
  struct Element {
    std::size_t attrFirst, attrCount, childFirst, childCount;
  };
  std::vector<XmlAttr> attrs;
  std::vector<Child> children;
  std::vector<Element> units;
};

// The same as ReadUnits for map units recorded from a map file's Units element.
void ReadRecordedUnits(VKNMap& map, const RecordedUnits& units);

}  // namespace vkn
