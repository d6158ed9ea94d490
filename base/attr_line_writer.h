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

  void Append(std::string_view text) { Advance(CopyShort(Room(text.size()), text)); }
  // tabs tab characters, name="value", then CR LF when lineBreak, else one space: as the
  // AppendAttrLine functions of xml_text.h write them. Inline, so that the names, mostly
  // literals, are copied by moves of a size known in advance.
  void Line(std::string_view name, std::int32_t value, int tabs = 0, bool lineBreak = true) {
    Advance(PutLine(Room(LineRoom(name, tabs)), name, value, tabs, lineBreak));
  }
  void Line(std::string_view name, std::uint32_t value, int tabs = 0, bool lineBreak = true) {
    Line(name, static_cast<std::int32_t>(value), tabs, lineBreak);
  }
  void FlagLine(std::string_view name, bool value, int tabs = 0, bool lineBreak = true) {
    Advance(PutFlagLine(Room(LineRoom(name, tabs)), name, value, tabs, lineBreak));
  }
  void Line(std::string_view name, float value, int tabs = 0, bool lineBreak = true) {
    Advance(PutLine(Room(LineRoom(name, tabs)), name, value, tabs, lineBreak));
  }
  // A line whose name is prefix followed by index ("A0", "A1"...).
  void IndexedLine(std::string_view prefix, int index, std::int32_t value) {
    Advance(PutIndexedLine(Room(IndexedLineRoom(prefix)), prefix, index, value));
  }
  void Number(std::int32_t value) { Advance(PutNumber(Room(kNumberRoom), value)); }
  // The text escaped as an attribute value wherever it needs it.
  void TextLine(std::string_view name, std::string_view text, int tabs = 0, bool lineBreak = true);

  // Room for n more bytes at the cursor; Advance(p) then moves the cursor to p, the end of what
  // was stored there.
  char* Room(std::size_t n) {
    if (out_.size() - used_ < n) Grow(n);
    return out_.data() + used_;
  }
  void Advance(char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }

  // Lines of numbers stored at p, which has room for them (LineRoom each), returning the end.
  // An element of many such lines takes its room once and writes them through a cursor that
  // stays in a register: through the writer, the cursor would be read back from memory after
  // every byte stored.
  static constexpr std::size_t kNumberRoom = 16;  // "-2147483648" or any float below 2^16
  static constexpr std::size_t LineRoom(std::string_view name, int tabs) {
    return (tabs > 0 ? static_cast<std::size_t>(tabs) : 0) + name.size() + kSingleRoom + 5;
  }
  static constexpr std::size_t IndexedLineRoom(std::string_view prefix) {
    return prefix.size() + 2 * kNumberRoom + 5;
  }
  static char* PutLine(char* p, std::string_view name, std::int32_t value, int tabs = 0,
                       bool lineBreak = true) {
    return CloseLine(PutNumber(OpenLine(p, name, tabs), value), lineBreak);
  }
  static char* PutFlagLine(char* p, std::string_view name, bool value, int tabs = 0,
                           bool lineBreak = true) {
    p = OpenLine(p, name, tabs);
    if (value) *p++ = '-';
    *p++ = value ? '1' : '0';
    return CloseLine(p, lineBreak);
  }
  static char* PutLine(char* p, std::string_view name, float value, int tabs = 0,
                       bool lineBreak = true);
  static char* PutIndexedLine(char* p, std::string_view prefix, int index, std::int32_t value) {
    p = PutNumber(CopyShort(p, prefix), index);
    *p++ = '=';
    *p++ = '"';
    return CloseLine(PutNumber(p, value), true);
  }
  // Most numbers of a map file are below a hundred: those are written without a call.
  static char* PutNumber(char* p, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    if (u < 10) {
      *p = static_cast<char>('0' + u);
      return p + 1;
    }
    if (u < 100) {
      p[0] = static_cast<char>('0' + u / 10);
      p[1] = static_cast<char>('0' + u % 10);
      return p + 2;
    }
    return std::to_chars(p, p + kNumberRoom, value).ptr;
  }

  // What was written so far, out included; Drain hands it to take (as a view good during the
  // call) and writes on from the front of out again, its room kept.
  std::size_t Pending() const { return used_; }
  template <class Take>
  void Drain(Take&& take) {
    take(std::string_view(out_.data(), used_));
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSingleRoom = 64;  // as kSingleTextRoom of text_number.h

  void Grow(std::size_t n);

  // The line up to its opening quote; returns where the value goes.
  static char* OpenLine(char* p, std::string_view name, int tabs) {
    for (int i = 0; i < tabs; ++i) *p++ = '\t';
    p = CopyShort(p, name);
    *p++ = '=';
    *p++ = '"';
    return p;
  }
  // Ends the line whose value ends at p.
  static char* CloseLine(char* p, bool lineBreak) {
    *p++ = '"';
    if (lineBreak) {
      *p++ = '\r';
      *p++ = '\n';
    } else {
      *p++ = ' ';
    }
    return p;
  }

  std::string& out_;
  std::size_t used_;  // out_ beyond it is room, not text
};

}  // namespace vkn
