/*
 * Writes XML as text and reads it back through pugixml trees. Attribute lines end up in
 * AppendPlainAttrLine when nothing needs escaping, otherwise AppendTextAttrLine builds them
 * through AppendXmlEscaped. On the reading side LoadXmlText brings the input to UTF-8 before
 * parsing and checks the decoded values afterwards; GetAttr, GetChildText and GetChildComment then
 * pick values out, giving a fallback or an empty text for what is absent. The last functions
 * format hexadecimal texts and split texts at a separator.
 */
#include "base/xml_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/short_copy.h"
#include "base/text_encoding.h"
#include "base/text_number.h"

namespace vkn {
namespace {

std::string Tabs(int count) {
  // A negative count gives no tabs; converted to size_t it would ask for a huge string.
  return std::string(count > 0 ? static_cast<size_t>(count) : 0, '\t');
}

template <typename List>
std::string JoinAttrs(const List& attrs, int tabs, bool lineBreak) {
  std::string out;
  // The last attribute ends like the others, so without line breaks the list closes with a space.
  for (const Attr& attr : attrs) out += AttrLine(attr.name, attr.value, tabs, lineBreak);
  return out;
}

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// In document order without recursion: a file may nest elements as deep as it likes.
void AppendText(const pugi::xml_node& top, std::string& out) {
  if (IsText(top)) {
    out += top.value();
    return;
  }
  // Goes down to the first child, else on to the next sibling, else up until an ancestor has one.
  // For a top holding x, an element with y, and z, it takes x, enters the element for y, climbs
  // back and takes z: "xyz".
  pugi::xml_node node = top.first_child();
  while (node) {
    if (IsText(node)) out += node.value();
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (node && node != top && !node.next_sibling()) node = node.parent();
    // Back at top the walk is over; going on would collect text from the siblings of top.
    if (!node || node == top) break;
    node = node.next_sibling();
  }
}

// Must name every character that the switch in AppendXmlEscaped replaces: text for which this says
// false is copied without looking at it again.
bool NeedsEscape(char c, bool attribute) {
  switch (c) {
    case '&':
    case '<':
    case '>':
      return true;
    case '"':  // element text keeps its quotes as they are
    // XML readers turn raw line ends and tabs inside attribute values into spaces, so there they
    // are written as character references.
    case '\r':
    case '\n':
    case '\t':
      return attribute;
    default:
      return false;
  }
}

std::string Trimmed(std::string_view text) {
  return std::string(TrimBlanks(text));
}

}  // namespace

std::string XmlEscape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  AppendXmlEscaped(out, text, attribute);
  return out;
}

// text must not point into out, because growing out can move the bytes still to be read.
void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute) {
  // Most values need no escaping at all: the plain start goes in one piece.
  size_t plain = 0;
  while (plain < text.size() && !NeedsEscape(text[plain], attribute)) ++plain;
  out.append(text.data(), plain);
  for (char c : text.substr(plain)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      case '\r':
        out += attribute ? "&#13;" : "\r";
        break;
      case '\n':
        out += attribute ? "&#10;" : "\n";
        break;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        break;
      default:
        out += c;
    }
  }
}

AttrValue::AttrValue(std::int32_t value) : text_(std::to_string(value)) {}
// Written as the signed number with the same 32 bits, so 0xFFFFFFFF becomes "-1"; the unsigned
// GetAttr turns it back.
AttrValue::AttrValue(std::uint32_t value)
    : text_(std::to_string(static_cast<std::int32_t>(value))) {}
AttrValue::AttrValue(bool value) : text_(BoolToText(value)) {}
AttrValue::AttrValue(float value) : text_(SingleToText(value)) {}

std::string AttrLine(std::string_view name, const AttrValue& value, int tabs, bool lineBreak) {
  std::string out;
  AppendAttrLine(out, name, value, tabs, lineBreak);
  return out;
}

namespace {

// tabs, name="text", then the line end, appended at once: for texts that need no escaping. A
// usual line is put together on the stack first, so that the text grows by one append.
void AppendPlainAttrLine(std::string& out, std::string_view name, std::string_view text, int tabs,
                         bool lineBreak) {
  const size_t indent = tabs > 0 ? static_cast<size_t>(tabs) : 0;
  // The 4 are the equals sign, two quotes and a closing space; CR and LF make it 5. This must
  // match the writes below byte for byte, as both paths rely on it. One tab, name "X", text "10"
  // and a line break give 1 + 1 + 2 + 5 = 9.
  const size_t length = indent + name.size() + text.size() + (lineBreak ? 5 : 4);
  char line[128];
  const bool usual = length <= sizeof line;
  const size_t at = out.size();
  // Has to come before out.data() is taken, since growing may move the buffer. For the same reason
  // name and text must not point into out.
  if (!usual) out.resize(at + length);
  char* p = usual ? line : out.data() + at;
  for (size_t i = 0; i < indent; ++i) *p++ = '\t';
  p = usual ? CopyShort(p, name) : std::copy(name.begin(), name.end(), p);
  *p++ = '=';
  *p++ = '"';
  p = usual ? CopyShort(p, text) : std::copy(text.begin(), text.end(), p);
  *p++ = '"';
  if (lineBreak) {
    *p++ = '\r';
    *p = '\n';
  } else {
    *p = ' ';
  }
  if (usual) out.append(line, length);
}

}  // namespace

void AppendAttrLine(std::string& out, std::string_view name, const AttrValue& value, int tabs,
                    bool lineBreak) {
  AppendTextAttrLine(out, name, value.Text(), tabs, lineBreak);
}

void AppendTextAttrLine(std::string& out, std::string_view name, std::string_view text, int tabs,
                        bool lineBreak) {
  // The usual line has nothing to escape.
  if (std::none_of(text.begin(), text.end(), [](char c) { return NeedsEscape(c, true); })) {
    AppendPlainAttrLine(out, name, text, tabs, lineBreak);
    return;
  }
  // Keep this layout equal to that of AppendPlainAttrLine, or the form of a line would depend on
  // whether its value needs escaping.
  if (tabs > 0) out.append(static_cast<size_t>(tabs), '\t');
  out += name;
  out += "=\"";
  AppendXmlEscaped(out, text, true);
  out += '"';
  out += lineBreak ? kCrLf : " ";
}

void AppendAttrLine(std::string& out, std::string_view name, std::int32_t value, int tabs,
                    bool lineBreak) {
  // The longest value, "-2147483648", takes 11 characters, so the conversion cannot run out of
  // room. Digits and a minus sign need no escaping, hence the direct way to AppendPlainAttrLine.
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  AppendPlainAttrLine(out, name, std::string_view(digits, static_cast<size_t>(end - digits)), tabs,
                      lineBreak);
}

void AppendAttrLine(std::string& out, std::string_view name, std::uint32_t value, int tabs,
                    bool lineBreak) {
  AppendAttrLine(out, name, static_cast<std::int32_t>(value), tabs, lineBreak);
}

void AppendFlagAttrLine(std::string& out, std::string_view name, bool value, int tabs,
                        bool lineBreak) {
  // The same texts as BoolToText, so a flag looks alike whether it comes through here or through
  // AttrValue.
  AppendPlainAttrLine(out, name, value ? std::string_view("-1") : std::string_view("0"), tabs,
                      lineBreak);
}

void AppendAttrLine(std::string& out, std::string_view name, float value, int tabs,
                    bool lineBreak) {
  AppendAttrLine(out, name, AttrValue(value), tabs, lineBreak);
}

std::string AttrList(std::initializer_list<Attr> attrs, int tabs, bool lineBreak) {
  return JoinAttrs(attrs, tabs, lineBreak);
}

std::string AttrList(const std::vector<Attr>& attrs, int tabs, bool lineBreak) {
  return JoinAttrs(attrs, tabs, lineBreak);
}

std::string IndentLine(std::string_view text, int tabs, bool lineBreak) {
  std::string out = Tabs(tabs);
  // Goes in as it is; any escaping must be done before the call.
  out += text;
  if (lineBreak) out += kCrLf;
  return out;
}

std::string ElementText(std::string_view tag, std::string_view value, bool lineBreak) {
  std::string out = "<";
  out += tag;
  out += '>';
  out += XmlEscape(value, false);
  out += "</";
  out += tag;
  out += '>';
  if (lineBreak) out += kCrLf;
  return out;
}

std::string CommentElement(std::string_view tag, std::string_view value, bool lineBreak) {
  // GetChildComment gives an empty text for a missing element, so leaving the element out still
  // reads back as empty.
  if (value.empty()) return {};
  std::string body(value);
  for (size_t at = body.find("-->"); at != std::string::npos; at = body.find("-->", at + 3)) {
    // The closing mark of a comment inside the value would end it early, so a space goes in before
    // its bracket. The space stays in the value when it is read back.
    body.insert(at + 2, 1, ' ');
  }
  std::string out = "<";
  out += tag;
  out += "><!--";
  out += body;
  out += "--></";
  out += tag;
  out += '>';
  if (lineBreak) out += kCrLf;
  return out;
}

bool LoadXmlText(pugi::xml_document& doc, std::string_view text) {
  // Lives outside the if because text refers to it until the function ends.
  std::string converted;
  if (!IsUtf8(text)) {
    converted = Utf8FromWindows1252(text);
    text = converted;
  }
  // The encoding is given outright because text is UTF-8 by now, even if its XML declaration names
  // another one.
  if (!doc.load_buffer(text.data(), text.size(), kXmlParseOptions, pugi::encoding_utf8)) {
    return false;
  }
  // The check before parsing does not cover character references: the parser decodes them, and one
  // for a surrogate number can yield bytes that are not well-formed UTF-8.
  KeepTreeUtf8(doc, text);
  return true;
}

void KeepTreeUtf8(pugi::xml_document& doc, std::string_view text) {
  if (text.find("&#") != std::string_view::npos) KeepTreeUtf8(doc);
}

void KeepTreeUtf8(pugi::xml_document& doc) {
  // traverse walks the tree without recursion, however deep it is.
  struct Walker : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute attr : node.attributes()) {
        if (!IsUtf8(attr.value())) attr.set_value(Utf8FromWindows1252(attr.value()).c_str());
      }
      if (!IsUtf8(node.value())) node.set_value(Utf8FromWindows1252(node.value()).c_str());
      // Returning false would end the walk at this node.
      return true;
    }
  } walker;
  doc.traverse(walker);
}

std::string XmlParseErrorText(const pugi::xml_parse_result& result, std::string_view text) {
  const auto offset = static_cast<size_t>(result.offset > 0 ? result.offset : 0);
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column =
      lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
  return std::string(result.description()) + " (line " + std::to_string(line) + ", column " +
         std::to_string(column) + ")";
}

bool LoadXmlFile(pugi::xml_document& doc, const std::string& path) {
  // Unlike LoadXmlText, this leaves the encoding to pugixml's own detection and does not call
  // KeepTreeUtf8.
  return static_cast<bool>(doc.load_file(path.c_str(), kXmlParseOptions));
}

std::string GetAttr(const pugi::xml_node& node, std::string_view name, std::string_view fallback) {
  pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
  // An attribute that is present but empty gives an empty text, whereas the numeric and bool
  // overloads cannot convert it and take the fallback.
  return attr ? std::string(attr.value()) : std::string(fallback);
}

// Without this overload a string literal as fallback would choose the bool one, since C++ prefers
// pointer to bool over the conversion to string_view. A null fallback counts as empty.
std::string GetAttr(const pugi::xml_node& node, std::string_view name, const char* fallback) {
  return GetAttr(node, name, std::string_view(fallback ? fallback : ""));
}

std::int32_t GetAttr(const pugi::xml_node& node, std::string_view name, std::int32_t fallback) {
  pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
  return attr ? TextToIntOr(attr.value(), fallback) : fallback;
}

std::uint32_t GetAttr(const pugi::xml_node& node, std::string_view name, std::uint32_t fallback) {
  return static_cast<std::uint32_t>(GetAttr(node, name, static_cast<std::int32_t>(fallback)));
}

bool GetAttr(const pugi::xml_node& node, std::string_view name, bool fallback) {
  pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
  return attr ? TextToBoolOr(attr.value(), fallback) : fallback;
}

float GetAttr(const pugi::xml_node& node, std::string_view name, float fallback) {
  pugi::xml_attribute attr = node.attribute(std::string(name).c_str());
  return attr ? TextToSingleOr(attr.value(), fallback) : fallback;
}

pugi::xml_node SelectNode(const pugi::xml_node& node, std::string_view path) {
  // An empty path means the node itself, which lets GetChildText and GetChildComment work on the
  // node they are given.
  if (path.empty() || !node) return node;
  return node.first_element_by_path(std::string(path).c_str());
}

std::string GetChildText(const pugi::xml_node& node, std::string_view path) {
  std::string out;
  pugi::xml_node selected = SelectNode(node, path);
  if (selected) AppendText(selected, out);
  return out;
}

std::string GetChildComment(const pugi::xml_node& node, std::string_view path) {
  // Only the first child counts: a comment after text or another element gives an empty result. A
  // path that leads nowhere yields a null node, whose first child is null too.
  pugi::xml_node first = SelectNode(node, path).first_child();
  return first.type() == pugi::node_comment ? std::string(first.value()) : std::string();
}

std::string HexText(std::uint32_t value, int minDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Runs at least once, so 0 gives "0". The lowest digit comes first and later ones go in front:
  // 0x1F gives "F", then "1F".
  do {
    out.insert(out.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  // minDigits only pads; longer results are not cut. The signed comparison keeps a negative
  // minDigits from asking for padding.
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, minDigits - out.size(), '0');
  return out;
}

std::string ColorText(std::string_view prefix, std::uint32_t colour) {
  // With prefix "&H", 0xFF00 gives "&H0000FF00", which TextToInt reads back as 65280.
  return std::string(prefix) + HexText(colour, 8);
}

std::string TextBefore(std::string_view text, std::string_view separator) {
  size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
  // Without a separator in the text both this and TextAfter return all of it, untrimmed; only a
  // part that was split off is trimmed. Both cut at the first match: "a = b=c" at "=" gives "a"
  // and "b=c".
  if (at == std::string_view::npos) return std::string(text);
  return Trimmed(text.substr(0, at));
}

std::string TextAfter(std::string_view text, std::string_view separator) {
  size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
  if (at == std::string_view::npos) return std::string(text);
  return Trimmed(text.substr(at + separator.size()));
}

}  // namespace vkn
