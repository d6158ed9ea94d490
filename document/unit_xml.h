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
// Unit elements recorded as a scan of the text passes them, without a pugixml tree: each
// attribute already sorted to the field it fills and its number read while its text is at hand
// (unit_reader.cpp). Values view the text or the scanner's storage, which must outlive this.
class RecordedUnits {
 public:
  struct Attr {
    std::string_view value;
    std::int32_t number;  // the value in the writer's integer form, where isNumber
    std::int16_t key;     // the field (unit or gauge field, or 16 + attribute index); -1: none
    bool isNumber;
  };
  struct Gauge {
    int index;  // of element Gauge<index>
    std::size_t attrFirst, attrCount;
  };
  struct Element {
    std::size_t attrFirst, attrCount, gaugeFirst, gaugeCount;
  };

  // A Unit element and, after it, its child elements (only Gauge<i> ones are kept).
  void AddUnit(const XmlAttr* attrs, std::size_t count);
  void AddChild(std::string_view name, const XmlAttr* attrs, std::size_t count);
  void Reserve(std::size_t attrs) { attrs_.reserve(attrs); }

  const std::vector<Element>& Units() const { return units_; }
  const Attr* AttrsOf(std::size_t first) const { return attrs_.data() + first; }
  const std::vector<Gauge>& Gauges() const { return gauges_; }

 private:
  std::vector<Attr> attrs_;
  std::vector<Gauge> gauges_;
  std::vector<Element> units_;
};

// The same as ReadUnits for map units recorded from a map file's Units element.
void ReadRecordedUnits(VKNMap& map, const RecordedUnits& units);

}  // namespace vkn
