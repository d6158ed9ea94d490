#include "base/attr_line_writer.h"

#include <algorithm>
#include <array>

#include "base/text_number.h"
#include "base/xml_text.h"

namespace vkn {
namespace {

// The characters an attribute value must not hold as they are, looked up per byte: names are
// checked on every line of every unit.
constexpr auto kEscaped = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'&', '<', '>', '"', '\r', '\n', '\t'}) table[c] = true;
  return table;
}();

bool NeedsAttributeEscape(std::string_view text) {
  bool any = false;
  for (char c : text) any |= kEscaped[static_cast<unsigned char>(c)];
  return any;
}

}  // namespace

// The room grows by steps of 64 KiB within what out has reserved (a text reserved in one piece is
// never moved, and a writer of one short element clears no more than a step), and by half again
// beyond it.
void AttrLineWriter::Grow(std::size_t n) {
  constexpr std::size_t kStep = 64 * 1024;
  std::size_t size = used_ + std::max(n, kStep);
  if (size > out_.capacity()) size = std::max(size, out_.capacity() + out_.capacity() / 2);
  out_.resize(size);
}

char* AttrLineWriter::PutLine(char* p, std::string_view name, float value, int tabs,
                              bool lineBreak) {
  static_assert(kSingleRoom == kSingleTextRoom);
  return CloseLine(SingleToChars(value, OpenLine(p, name, tabs)), lineBreak);
}

void AttrLineWriter::TextLine(std::string_view name, std::string_view text, int tabs,
                              bool lineBreak) {
  const std::string escaped = NeedsAttributeEscape(text) ? XmlEscape(text, true) : std::string();
  if (!escaped.empty()) text = escaped;
  char* p = Room(LineRoom(name, tabs) + text.size());
  p = OpenLine(p, name, tabs);
  Advance(CloseLine(CopyShort(p, text), lineBreak));
}

}  // namespace vkn
