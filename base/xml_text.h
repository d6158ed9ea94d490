// Small XML and text helpers shared by the writers (which build their files by concatenation)
// and the readers (which use pugixml) of maps, configurations, clipboard texts and sequences.
// Written lines end with CR LF.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vkn {

inline constexpr std::string_view kCrLf = "\r\n";

// XML escaping of & < > (and " in attribute values). In attribute values CR, LF and TAB are
// written as character references too, because a parser turns them into spaces otherwise.
std::string XmlEscape(std::string_view text, bool attribute);
// XmlEscape appended to out.
void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute);

// The text form in which a value is written to an attribute: text as it stands, integers in
// decimal (unsigned values as their 32-bit signed pattern, so that the reader's 32-bit rule takes
// them back), booleans as -1 / 0, singles by SingleToText. Other types (double, 64-bit) must be
// converted by the caller on purpose; they do not compile here.
class AttrValue {
 public:
  AttrValue(std::string_view text) : text_(text) {}
  AttrValue(const std::string& text) : text_(text) {}
  AttrValue(const char* text) : text_(text ? text : "") {}
  AttrValue(std::int32_t value);
  AttrValue(std::uint32_t value);
  AttrValue(bool value);
  AttrValue(float value);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

struct Attr {
  std::string_view name;
  AttrValue value;
};

// tabs tab characters, name="value" (escaped), then CR LF when lineBreak, else one space.
std::string AttrLine(std::string_view name, const AttrValue& value, int tabs = 0,
                     bool lineBreak = true);
// AttrLine appended to out without building the line apart, for the writers of large files.
void AppendAttrLine(std::string& out, std::string_view name, const AttrValue& value, int tabs = 0,
                    bool lineBreak = true);
// The same for a text, without a copy of it.
void AppendTextAttrLine(std::string& out, std::string_view name, std::string_view text,
                        int tabs = 0, bool lineBreak = true);
// The same for numbers and flags, written straight into out. Each kind of value has its own
// overload, so that none is taken for another (a float for an integer, say).
void AppendAttrLine(std::string& out, std::string_view name, std::int32_t value, int tabs = 0,
                    bool lineBreak = true);
void AppendAttrLine(std::string& out, std::string_view name, std::uint32_t value, int tabs = 0,
                    bool lineBreak = true);
// Taken for bool values only: a text or pointer converts to bool as well.
void AppendFlagAttrLine(std::string& out, std::string_view name, bool value, int tabs,
                        bool lineBreak);
template <class Flag>
requires std::same_as<Flag, bool>
void AppendAttrLine(std::string& out, std::string_view name, Flag value, int tabs = 0,
                    bool lineBreak = true) {
  AppendFlagAttrLine(out, name, value, tabs, lineBreak);
}
void AppendAttrLine(std::string& out, std::string_view name, float value, int tabs = 0,
                    bool lineBreak = true);
// AttrLine for each pair in order, concatenated.
std::string AttrList(std::initializer_list<Attr> attrs, int tabs = 0, bool lineBreak = true);
std::string AttrList(const std::vector<Attr>& attrs, int tabs = 0, bool lineBreak = true);
// tabs tab characters, the text as it stands, then CR LF when lineBreak.
std::string IndentLine(std::string_view text, int tabs = 0, bool lineBreak = true);
// <tag>value</tag> with the value escaped as element text, then CR LF when lineBreak.
std::string ElementText(std::string_view tag, std::string_view value, bool lineBreak = true);
// Empty for an empty value; else <tag><!--value--></tag>, then CR LF when lineBreak. A comment
// cannot hold "-->", so each one in the value is written as "-- >" to keep the file readable.
std::string CommentElement(std::string_view tag, std::string_view value, bool lineBreak = true);

// How every reader parses: comments are kept (event scripts live in them) and line ends are left
// as written, so that a script reads back exactly. pugixml never validates and never resolves
// external entities.
inline constexpr unsigned kXmlParseOptions =
    (pugi::parse_default | pugi::parse_comments) & ~pugi::parse_eol;
// Parse a text or a file with those options; false when it does not parse. A text that is not
// UTF-8 is read as Windows-1252 (texts of older programs).
bool LoadXmlText(pugi::xml_document& doc, std::string_view text);
// The parser's complaint about text with the line and column where it stopped:
// "Start-end tags mismatch (line 3, column 17)".
std::string XmlParseErrorText(const pugi::xml_parse_result& result, std::string_view text);
// A character reference to no character (a surrogate, a number past U+10FFFF) leaves bytes in the
// parsed tree that are not UTF-8: they are read as Windows-1252, as bytes of the text are at the
// door, so that every text kept and written is UTF-8. text is what doc was parsed from; only a
// text holding "&#" is looked at further.
void KeepTreeUtf8(pugi::xml_document& doc, std::string_view text);
// The same without the look at the text, for a caller that has found "&#" in it already.
void KeepTreeUtf8(pugi::xml_document& doc);
bool LoadXmlFile(pugi::xml_document& doc, const std::string& path);

// The attribute's text, or fallback when the node has no such attribute.
std::string GetAttr(const pugi::xml_node& node, std::string_view name, std::string_view fallback);
std::string GetAttr(const pugi::xml_node& node, std::string_view name, const char* fallback);
// Typed readers: the text-to-number rule; fallback also when the text does not convert.
std::int32_t GetAttr(const pugi::xml_node& node, std::string_view name, std::int32_t fallback);
std::uint32_t GetAttr(const pugi::xml_node& node, std::string_view name, std::uint32_t fallback);
bool GetAttr(const pugi::xml_node& node, std::string_view name, bool fallback);
float GetAttr(const pugi::xml_node& node, std::string_view name, float fallback);

// The node a simple child path ("a", "a/b") selects below node; an empty path selects node.
pugi::xml_node SelectNode(const pugi::xml_node& node, std::string_view path);
// All text (and CDATA) below the selected node, in document order; empty when nothing is selected.
std::string GetChildText(const pugi::xml_node& node, std::string_view path);
// The value of the selected node's first child when that child is a comment, else empty.
std::string GetChildComment(const pugi::xml_node& node, std::string_view path);

// Upper-case hexadecimal, left-padded with "0" to minDigits.
std::string HexText(std::uint32_t value, int minDigits);
// prefix and the colour in 8 upper-case hexadecimal digits: ColorText("&H", 255) = "&H000000FF".
std::string ColorText(std::string_view prefix, std::uint32_t colour);

// The text before / after the first separator, trimmed of blanks; the whole text unchanged when
// it holds no separator (or the separator is empty).
std::string TextBefore(std::string_view text, std::string_view separator);
std::string TextAfter(std::string_view text, std::string_view separator);

}  // namespace vkn
