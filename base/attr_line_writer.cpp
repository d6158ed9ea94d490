#include "base/attr_line_writer.h"

#include <algorithm>

#include "base/text_number.h"
#include "base/xml_text.h"

namespace vkn {
namespace {

bool NeedsAttributeEscape(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\r' || c == '\n' || c == '\t';
  });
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

void AttrLineWriter::Line(std::string_view name, float value, int tabs, bool lineBreak) {
  char text[kSingleTextRoom];
  const char* end = SingleToChars(value, text);
  PlainLine(name, std::string_view(text, static_cast<std::size_t>(end - text)), tabs, lineBreak);
}

void AttrLineWriter::TextLine(std::string_view name, std::string_view text, int tabs,
                              bool lineBreak) {
  if (!NeedsAttributeEscape(text)) {
    PlainLine(name, text, tabs, lineBreak);
    return;
  }
  PlainLine(name, XmlEscape(text, true), tabs, lineBreak);
}

}  // namespace vkn
