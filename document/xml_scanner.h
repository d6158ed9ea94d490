// A one-pass scanner for the plain XML that map files are made of: elements, attributes in
// quotes, text, comments, CDATA sections and processing instructions, in UTF-8. It builds no
// tree; it hands every start and end tag to a sink as it passes.
//
// It reads a strict subset of what pugixml reads. Whatever lies outside the subset (another
// encoding, a DOCTYPE, spaces around "=", entities other than the five named ones and
// character references, white space other than blanks inside attribute values, names outside
// ASCII) and whatever is not well-formed makes it answer Unsupported, and the caller leaves the
// text to pugixml, which then decides. Where the scanner answers Ok, pugixml accepts the text
// too and reads the same elements with the same attribute values.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vkn {

struct XmlAttr {
  static constexpr std::int16_t kNoMemo = INT16_MIN;

  std::string_view name;
  std::string_view value;
  // A note the sink may keep about this attribute's name (what it stands for), shared by the
  // attributes of that name, set apart the same way, in elements of the same name during one
  // scan: kNoMemo until the sink writes it. None where the scanner does not keep one. A sink that
  // writes notes must mean the same by a name wherever an element of that name stands. The
  // address is good during the StartElement call that hands it over, not after.
  std::int16_t* memo = nullptr;
};

class XmlScanSink {
 public:
  virtual ~XmlScanSink() = default;
  // depth 0 is the top level of the scanned text; contentBegin is the offset just after the tag.
  // An element written <name/> has empty set and no EndElement.
  virtual void StartElement(std::string_view name, const XmlAttr* attrs, std::size_t count,
                            std::size_t depth, std::size_t contentBegin, bool empty) = 0;
  // tagBegin is the offset of the "</".
  virtual void EndElement(std::string_view name, std::size_t depth, std::size_t tagBegin) = 0;
};

enum class XmlScanResult { Ok, Unsupported };

class XmlScanner {
 public:
  // With decode, attribute values reach the sink with their entity and character references
  // replaced; values without any point into text, the others into storage of the scanner that
  // stays valid until it scans again. Without decode the raw text between the quotes is passed
  // (and still checked).
  // The byte after text must be a NUL, as after the text of a std::string.
  XmlScanResult Scan(std::string_view text, XmlScanSink& sink, bool decode);

 private:
  bool ScanTag(std::string_view text, std::size_t& at, XmlScanSink& sink, bool decode);
  bool ScanEndTag(std::string_view text, std::size_t& at, XmlScanSink& sink);
  // Replaces the references of a value; with keep, value is set to the result.
  bool Decode(std::string_view raw, bool keep, std::string_view* value);

  // Attributes as learned from earlier elements of the same name, in their order: elements of
  // one kind repeat their attributes in the same order and set apart the same way, some leaving
  // one out now and then, and one comparison of 32 bytes then takes the place of the loops over
  // the blanks and the name.
  // At a stride of 48 bytes, 16-aligned: the lead-in is then never split across cache lines.
  struct alignas(16) LearnedAttr {
    char bytes[32];  // what led in to the value: blanks, the name, "=" and the quote; then zeros
    unsigned mask = 0;         // one bit per byte of the lead-in; 0 while nothing is learned
    unsigned char length = 0;  // of the lead-in
    unsigned char nameBegin = 0, nameLength = 0;
    char quote = '"';
    std::int16_t memo = XmlAttr::kNoMemo;
  };
  // Lead-ins learned per element name; room for them is kept from the start, so that the memos
  // the sink is handed stay where they are.
  static constexpr std::size_t kLearnedPositions = 64;
  struct LearnedElement {
    std::string_view name;
    std::vector<LearnedAttr> attrs;
  };
  // The element names learned, by a hash of their length, first and last two letters: a unit
  // with ten gauges has eleven kinds of elements, each with a place of its own; two names that
  // meet in one place take turns, which costs only the learning.
  LearnedElement& LearnedFor(std::string_view name);

  std::array<LearnedElement, 32> learned_;
  std::deque<std::string> decoded_;
  std::vector<XmlAttr> attrs_;
  std::vector<std::string_view> open_;  // names of the open elements, outermost first
  std::size_t elements_ = 0;
};

}  // namespace vkn
