// The Unit element text (with its Gauge elements) of map files and of the unit clipboard, and
// ReadUnits, which makes units of such elements (unit_reader.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml_scanner.h"
#include "model/variant.h"

namespace pugi {
class xml_node;
}

namespace vkn {

class AttrLineWriter;
class Gauge;
class Unit;
class DocumentMap;

// prefix followed by index in decimal: the names A0, A1 ... and Gauge0, Gauge1 ...
std::string IndexedName(std::string_view prefix, int index);

// A Tag as the files store it: empty for no value, "True"/"False", numbers in decimal
// (locale-independent), texts as they stand.
std::string TagText(const Variant& tag);
// What a Tag attribute reads back as: no value for an empty text, else the text.
Variant TagFromText(std::string_view text);

// "<Gauge<index>", one tab-indented attribute line per field, "/>".
void AppendGaugeElement(std::string& out, const Gauge& gauge, int index);
void AppendGaugeElement(AttrLineWriter& out, const Gauge& gauge, int index);
// "<Unit", the attribute lines, ">", the gauge elements, "</Unit>" (each line ending CR LF).
// Target, Sprite, Weapon and Team are written only when set; the neutral team counts as none.
void AppendUnitElement(std::string& out, const Unit& unit);
void AppendUnitElement(AttrLineWriter& out, const Unit& unit);

enum class ReadUnitsMode { Map, Paste, Template };

// Makes a unit of every Unit child of node: map units (named as written when the name is free),
// pasted units (also selected and placed at X + dx, Y + dy) or templates. Targets are resolved by
// name among all map units once every element is read. Bulk placement is on meanwhile; progress
// goes from 40 to 88.
void ReadUnits(DocumentMap& map, const pugi::xml_node& node, ReadUnitsMode mode,
               std::int32_t dx = 0, std::int32_t dy = 0);
// Unit elements recorded as a scan of the text passes them, without a pugixml tree: each
// attribute put in the place of the field it fills, its number read while its text is at hand
// (unit_reader.cpp). Every unit has the same places: its own fields, the configuration's
// attributes A0 .. A<attributes - 1>, and per gauge a mark that its element was there and the
// gauge's fields. As with a look-up by name, the first of repeated attributes or elements counts.
// A place is eight bytes: a number, or where its text lies among the texts copied here. Texts
// are copied while the scan has them at hand: read back from the scanned text later, when it has
// long left the cache, each name would cost a wait on memory.
class RecordedUnits {
 public:
  // An attribute's value.
  class Value {
   public:
    bool Present() const { return bits_ != 0; }
    // Whether the text is in the writer's integer form (an optional minus and up to ten digits
    // within 32 bits, not "-0"); Number is then its value, and the text is not kept.
    bool IsNumber() const { return (bits_ & kNumber) != 0; }
    std::int32_t Number() const { return static_cast<std::int32_t>(at_); }

   private:
    friend class RecordedUnits;
    static constexpr std::uint32_t kPresent = 1u << 31, kNumber = 1u << 30;
    static constexpr std::uint32_t kLength = kNumber - 1;
    std::uint32_t at_ = 0;    // the number, or the offset of the text among the copies
    std::uint32_t bits_ = 0;  // 0 while absent; else flags and the text's length
  };

  RecordedUnits(int attributes, int gauges);

  // A Unit element and, after it, its child elements (only Gauge<i> ones are kept). A unit past
  // kMaxGaugesRead gauges throws std::bad_alloc.
  void AddUnit(const XmlAttr* attrs, std::size_t count);
  void AddChild(std::string_view name, const XmlAttr* attrs, std::size_t count);
  // Room for that many values (a guess: each unit takes the same number) and bytes of texts.
  void Reserve(std::size_t values, std::size_t textBytes) {
    values_.reserve(values);
    if (textBytes > copiedRoom_) GrowCopies(textBytes - copiedSize_);
  }

  std::size_t Count() const { return count_; }
  int Attributes() const { return attributes_; }
  int GaugeCount() const { return gauges_; }
  // The values of unit i, in the places described above.
  const Value* ValuesOf(std::size_t i) const { return values_.data() + i * perUnit_; }
  // Where among a unit's values the mark of element Gauge<index> lies (its fields follow).
  std::size_t GaugePlace(int index) const;
  // Asks the cache ahead for the values of unit i, and for the texts of unit i once its values
  // are at hand: they were recorded long before the unit is made, and have left the cache.
  void PrefetchValues(std::size_t i) const {
    const char* at = reinterpret_cast<const char*>(ValuesOf(i));
    for (std::size_t b = 0; b < perUnit_ * sizeof(Value); b += 64) __builtin_prefetch(at + b);
  }
  void PrefetchTexts(std::size_t i) const {
    const Value& first = ValuesOf(i)[0];  // place 0 is the name, the first of its texts
    if (!first.Present() || first.IsNumber()) return;
    __builtin_prefetch(copied_.get() + first.at_);
    __builtin_prefetch(copied_.get() + first.at_ + 64);
  }
  // The text of a present value that is no number.
  std::string_view TextOf(const Value& value) const {
    return {copied_.get() + value.at_, value.bits_ & Value::kLength};
  }

 private:
  // Where the attribute of that name goes (see unit_reader.cpp).
  int UnitCode(std::string_view name) const;
  void Put(Value* place, std::string_view text, bool number);
  void PutText(Value* place, std::string_view text);
  // Room for more bytes of texts than are left.
  void GrowCopies(std::size_t more);

  int attributes_, gauges_;
  std::size_t perUnit_;
  std::size_t count_ = 0;
  std::vector<Value> values_;
  // The copied texts, one after the other; not cleared before they are written.
  std::unique_ptr<char[]> copied_;
  std::size_t copiedSize_ = 0, copiedRoom_ = 0;
};

// The gauges one read may make: units times the configuration's gauges. A file of a few
// megabytes read under a configuration of thousands of gauges would ask for more memory than
// there is; past this count the read is refused (as std::bad_alloc) before the gauges are made.
inline constexpr std::uint64_t kMaxGaugesRead = std::uint64_t{1} << 21;
// Whether units units of gauges gauges each stay within kMaxGaugesRead.
inline bool GaugesFit(std::uint64_t units, int gauges) {
  return gauges <= 0 || units <= kMaxGaugesRead / static_cast<std::uint64_t>(gauges);
}

// The same as ReadUnits for map units recorded from a map file's Units element.
void ReadRecordedUnits(DocumentMap& map, const RecordedUnits& units);

}  // namespace vkn
