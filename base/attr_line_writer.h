// Lines of a large text file written through a cursor: the text grows in long steps and each line
// is stored where it goes, instead of one string append (a size check and a copy call) per line.
// The writers of map files put ten thousand units of some forty lines each through it.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/short_copy.h"

namespace vkn {

class AttrLineWriter {
 public:
  // Appends to out; out holds exactly what was written once the writer is gone. Nothing else may
  // change out meanwhile.
  explicit AttrLineWriter(std::string& out) : out_(out), used_(out.size()) {}
  ~AttrLineWriter() { out_.resize(used_); }
  AttrLineWriter(const AttrLineWriter&) = delete;
  AttrLineWriter& operator=(const AttrLineWriter&) = delete;

  void Append(std::string_view text) {
    char* p = Room(text.size());
    Advance(CopyShort(p, text));
  }
  // tabs tab characters, name="value", then CR LF when lineBreak, else one space: as the
  // AppendAttrLine functions of xml_text.h write them. Inline, so that the names, mostly
  // literals, are copied by moves of a size known in advance.
  void Line(std::string_view name, std::int32_t value, int tabs = 0, bool lineBreak = true) {
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    PlainLine(name, std::string_view(digits, static_cast<std::size_t>(end - digits)), tabs,
              lineBreak);
  }
  void Line(std::string_view name, std::uint32_t value, int tabs = 0, bool lineBreak = true) {
    Line(name, static_cast<std::int32_t>(value), tabs, lineBreak);
  }
  void FlagLine(std::string_view name, bool value, int tabs = 0, bool lineBreak = true) {
    PlainLine(name, value ? std::string_view("-1") : std::string_view("0"), tabs, lineBreak);
  }
  void Line(std::string_view name, float value, int tabs = 0, bool lineBreak = true);
  // The text escaped as an attribute value wherever it needs it.
  void TextLine(std::string_view name, std::string_view text, int tabs = 0, bool lineBreak = true);

  // Room for n more bytes at the cursor; Advance(p) then moves the cursor to p, the end of what
  // was stored there.
  char* Room(std::size_t n) {
    if (out_.size() - used_ < n) Grow(n);
    return out_.data() + used_;
  }
  void Advance(char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }

  // What was written so far, out included; Drain hands it to take (as a view good during the
  // call) and writes on from the front of out again, its room kept.
  std::size_t Pending() const { return used_; }
  template <class Take>
  void Drain(Take&& take) {
    take(std::string_view(out_.data(), used_));
    used_ = 0;
  }

 private:
  void Grow(std::size_t n);

  void PlainLine(std::string_view name, std::string_view text, int tabs, bool lineBreak) {
    const std::size_t indent = tabs > 0 ? static_cast<std::size_t>(tabs) : 0;
    char* p = Room(indent + name.size() + text.size() + 5);
    for (std::size_t i = 0; i < indent; ++i) *p++ = '\t';
    p = CopyShort(p, name);
    *p++ = '=';
    *p++ = '"';
    p = CopyShort(p, text);
    *p++ = '"';
    if (lineBreak) {
      *p++ = '\r';
      *p++ = '\n';
    } else {
      *p++ = ' ';
    }
    Advance(p);
  }

  std::string& out_;
  std::size_t used_;  // out_ beyond it is room, not text
};

}  // namespace vkn
