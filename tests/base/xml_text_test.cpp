/*
 * Checks the helpers that write XML as text and those that read values back from a pugixml tree.
 * The writers build attribute lines, elements and script comments, with optional tabs and line
 * breaks; the readers fetch attributes, text and comments by node or path, with defaults for what
 * is missing. Several tests join the two halves by writing, parsing and comparing. The last tests
 * cover hexadecimal texts and splitting at a separator.
 */
#include "base/xml_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text_encoding.h"

namespace vkn {
namespace {

pugi::xml_document Parse(const std::string& text) {
  pugi::xml_document doc;
  // EXPECT is used because ASSERT can't return from a function with a result. After a failure the
  // test goes on with whatever the document holds.
  EXPECT_TRUE(LoadXmlText(doc, text)) << text;
  return doc;
}

TEST(AttrLine, WritesOneAttributePerLineOrSpaceSeparated) {
  EXPECT_EQ(AttrLine("Width", 32, 0, true), "Width=\"32\"\r\n");
  EXPECT_EQ(AttrLine("Name", "HP", 2, false), "\t\tName=\"HP\" ");
  // The last two arguments default to no tabs and a line break. Booleans are written as -1 and 0.
  EXPECT_EQ(AttrLine("Enabled", true), "Enabled=\"-1\"\r\n");
  EXPECT_EQ(AttrLine("Vital", false), "Vital=\"0\"\r\n");
  EXPECT_EQ(AttrLine("Orientation", 22.5f), "Orientation=\"22.5\"\r\n");
  // Colours are written as signed 32-bit numbers, so all bits set gives -1.
  EXPECT_EQ(AttrLine("Color", std::uint32_t{0xFFFFFFFF}), "Color=\"-1\"\r\n");
  std::string title = "a & b";
  EXPECT_EQ(AttrLine("Title", title), "Title=\"a &amp; b\"\r\n");
}

// Names and texts of every length up to past the longest line put together apart, each appended
// after what the text already holds.
TEST(AppendTextAttrLine, WritesNamesAndTextsOfEveryLength) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out = "<U\r\n";
  std::string expected = out;
  for (std::size_t nameLength = 1; nameLength <= 40; nameLength += 3) {
    for (std::size_t textLength = 0; textLength <= 140; ++textLength) {
      const std::string name = letters.substr(0, nameLength);
      std::string text;
      // Stepping by 7 through 62 characters makes neighbours differ and repeats only after 62
      // places, so a shifted or shortened copy shows up. None of the characters needs escaping,
      // which lets the expected line be built by plain joining.
      for (std::size_t i = 0; i < textLength; ++i)
        text += letters[(i * 7 + nameLength) % letters.size()];
      // Tabs cycle through 0, 1 and 2 while line breaks alternate, so six successive lengths cover
      // every combination.
      const int tabs = static_cast<int>(textLength % 3);
      const bool lineBreak = textLength % 2 == 0;
      AppendTextAttrLine(out, name, text, tabs, lineBreak);
      expected += std::string(static_cast<std::size_t>(tabs), '\t') + name + "=\"" + text + "\"" +
                  (lineBreak ? "\r\n" : " ");
      // The output is never cleared, so comparing it whole also proves that an append leaves the
      // earlier lines intact.
      ASSERT_EQ(out, expected) << nameLength << " " << textLength;
    }
  }
}

TEST(AttrList, ConcatenatesThePairsInOrder) {
  EXPECT_EQ(AttrList({{"Name", "Armor"}, {"Tip", "x<y"}, {"Color", 65280}}, 0, false),
            "Name=\"Armor\" Tip=\"x&lt;y\" Color=\"65280\" ");
  // Tabs and the line break apply to each pair, not once to the whole list.
  EXPECT_EQ(AttrList({{"A0", 1}, {"A1", -2}}, 1, true), "\tA0=\"1\"\r\n\tA1=\"-2\"\r\n");
  EXPECT_EQ(AttrList({}, 0, true), "");
}

TEST(AttrLine, AnyTextSurvivesAWriteAndAParse) {
  // An XML parser turns raw line breaks and tabs in an attribute value into spaces. This text
  // comes back unchanged only if they are written as character references.
  const std::string tricky = "He said \"go\" & <run>\r\n\tthen 'stop' > end\n";
  std::string xml = "<R\r\n" + AttrLine("Description", tricky) + AttrLine("N", -5) + "/>";
  pugi::xml_document doc = Parse(xml);
  pugi::xml_node root = doc.child("R");
  EXPECT_EQ(GetAttr(root, "Description", ""), tricky);
  EXPECT_EQ(GetAttr(root, "N", 0), -5);
}

TEST(IndentLineAndElementText, BuildLines) {
  EXPECT_EQ(IndentLine("<Sprites>", 1, true), "\t<Sprites>\r\n");
  EXPECT_EQ(IndentLine("/>", 0, false), "/>");
  EXPECT_EQ(ElementText("Title", "A&B", true), "<Title>A&amp;B</Title>\r\n");
  // In element text, quotes and line breaks stay as they are; only markup characters are escaped.
  EXPECT_EQ(ElementText("S", "x \"<y>\"\r\n", false), "<S>x \"&lt;y&gt;\"\r\n</S>");
  EXPECT_EQ(ElementText("T", "", false), "<T></T>");
}

TEST(CommentElement, IsEmptyForAnEmptyValue) {
  // An empty value drops the whole element, whereas ElementText still writes an empty pair of
  // tags.
  EXPECT_EQ(CommentElement("Fire", "", true), "");
  EXPECT_EQ(CommentElement("Fire", "x = 1", false), "<Fire><!--x = 1--></Fire>");
}

TEST(CommentElement, ScriptsWithLineBreaksReadBackIdentical) {
  // Comments have no escapes, so "<" and "&" must pass through as they are. The final hyphen is
  // the hard case, because it would touch the closing mark of the comment.
  const std::string script = "Sub Fire()\r\n  x = a < b & c\r\nEnd Sub-";
  pugi::xml_document doc = Parse("<C>" + CommentElement("Fire", script) + "</C>");
  EXPECT_EQ(GetChildComment(doc, "C/Fire"), script);
}

TEST(CommentElement, AClosingMarkInsideTheScriptDoesNotBreakTheFile) {
  pugi::xml_document doc = Parse("<C>" + CommentElement("Run", "a --> b") + "<Next/></C>");
  // The mark that would end the comment early is split by a space, and reading does not undo this:
  // the script comes back altered. Finding the Next element shows that the rest of the file still
  // parsed.
  EXPECT_EQ(GetChildComment(doc, "C/Run"), "a -- > b");
  EXPECT_TRUE(doc.child("C").child("Next"));
}

TEST(GetAttr, TakesTheDefaultForMissingOrNonConvertingValues) {
  pugi::xml_document doc = Parse(
      "<U Name=\"Tank\" Empty=\"\" X=\" 12 \" Bad=\"1x\" Hex=\"&amp;H10\" On=\"TRUE\" Off=\"0\" "
      "F=\"0.25\" Col=\"&amp;HFFFFFFFF\"/>");
  pugi::xml_node u = doc.child("U");
  EXPECT_EQ(GetAttr(u, "Name", "none"), "Tank");
  // An attribute that is present but empty counts as a value when read as text. Read as a number,
  // it does not convert and gives the default, as the check with 7 below shows.
  EXPECT_EQ(GetAttr(u, "Empty", "none"), "");
  EXPECT_EQ(GetAttr(u, "Missing", "none"), "none");
  EXPECT_EQ(GetAttr(u, "X", 0), 12);
  EXPECT_EQ(GetAttr(u, "Bad", 7), 7);
  EXPECT_EQ(GetAttr(u, "Empty", 7), 7);
  EXPECT_EQ(GetAttr(u, "Hex", 0), 16);
  EXPECT_EQ(GetAttr(u, "On", false), true);
  EXPECT_EQ(GetAttr(u, "Off", true), false);
  EXPECT_EQ(GetAttr(u, "Bad", true), true);
  EXPECT_EQ(GetAttr(u, "F", 1.0f), 0.25f);
  EXPECT_EQ(GetAttr(u, "Bad", 1.0f), 1.0f);
  EXPECT_EQ(GetAttr(u, "Col", std::uint32_t{0}), 0xFFFFFFFFu);
  // A null node behaves like a node without the attribute.
  EXPECT_EQ(GetAttr(pugi::xml_node(), "X", 3), 3);
}

TEST(GetChildText, FollowsSimplePaths) {
  pugi::xml_document doc = Parse(
      "<VornakMap><Textures>0101\r\n0202</Textures><Seq>a<b>c</b><![CDATA[<d>]]></Seq>"
      "</VornakMap>");
  EXPECT_EQ(GetChildText(doc, "VornakMap/Textures"), "0101\r\n0202");
  // Text of nested elements and of CDATA sections is joined in document order: "a", "c" and "<d>".
  EXPECT_EQ(GetChildText(doc.child("VornakMap"), "Seq"), "ac<d>");
  EXPECT_EQ(GetChildText(doc, "VornakMap/Missing"), "");
  // An empty path means the node itself.
  EXPECT_EQ(GetChildText(doc.child("VornakMap").child("Textures"), ""), "0101\r\n0202");
}

// Text is gathered in document order through any depth of nesting, and only below the node.
TEST(GetChildText, GathersTextThroughDeepNesting) {
  // Deep enough that a walk recursing once per level would risk exhausting the call stack.
  constexpr int kDepth = 200000;
  std::string text = "<M><T>a";
  for (int i = 0; i < kDepth; ++i) text += "<n>";
  text += "b";
  // "c" is placed halfway through the closing tags, so text met on the way back up is tested as
  // well.
  for (int i = 0; i < kDepth; ++i) text += i == kDepth / 2 ? "</n>c" : "</n>";
  text += "d<n/></T><After>x</After></M>";
  pugi::xml_document doc = Parse(text);
  EXPECT_EQ(GetChildText(doc, "M/T"), "abcd");
  EXPECT_EQ(GetChildText(doc, "M"), "abcdx");
}

TEST(LoadXmlText, RefusesTextThatDoesNotParse) {
  pugi::xml_document doc;
  EXPECT_FALSE(LoadXmlText(doc, "<VornakMap><Units></VornakMap>"));
  EXPECT_FALSE(LoadXmlText(doc, ""));
}

// References to no character: a surrogate, one past U+10FFFF, and a number that overflows.
TEST(LoadXmlText, ReferencesToNoCharacterStillGiveUtf8Texts) {
  for (const char* reference : {"&#xD800;", "&#1114112;", "&#214748364713;"}) {
    pugi::xml_document doc;
    const std::string text = std::string("<a b=\"x") + reference + "y\">t" + reference + "</a>";
    ASSERT_TRUE(LoadXmlText(doc, text)) << reference;
    const std::string attribute = GetAttr(doc.child("a"), "b", "");
    const std::string content = GetChildText(doc, "a");
    // The replacement for the bad reference is left open. The test only asks for valid UTF-8 with
    // the surrounding letters still in place.
    EXPECT_TRUE(IsUtf8(attribute)) << reference;
    EXPECT_TRUE(IsUtf8(content)) << reference;
    EXPECT_EQ(attribute.front(), 'x');
    EXPECT_EQ(attribute.back(), 'y');
    EXPECT_EQ(content.front(), 't');
  }
}

TEST(GetChildComment, OnlyWhenTheFirstChildIsAComment) {
  // A holds two comments and gives the first. B holds one too, but text comes before it, so the
  // result is empty.
  pugi::xml_document doc = Parse("<C><A><!--one--><!--two--></A><B>text<!--late--></B><E></E></C>");
  EXPECT_EQ(GetChildComment(doc, "C/A"), "one");
  EXPECT_EQ(GetChildComment(doc, "C/B"), "");
  EXPECT_EQ(GetChildComment(doc, "C/E"), "");
  EXPECT_EQ(GetChildComment(doc, "C/Missing"), "");
}

TEST(ColorText, PadsToEightUpperCaseDigits) {
  EXPECT_EQ(ColorText("&H", 65280), "&H0000FF00");
  EXPECT_EQ(ColorText("&H", 255), "&H000000FF");
  EXPECT_EQ(ColorText("&H", 0), "&H00000000");
  EXPECT_EQ(ColorText("", 0xFFAABBCC), "FFAABBCC");
  // The number is a minimum width: 0 means no padding, yet a zero value still gives one digit.
  EXPECT_EQ(HexText(0xABC, 0), "ABC");
  EXPECT_EQ(HexText(0, 0), "0");
  EXPECT_EQ(HexText(0x1F, 4), "001F");
}

struct SplitCase {
  const char* text;
  const char* separator;
  const char* before;
  const char* after;
};

class TextSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextSplitTest, SplitsAtTheFirstSeparator) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(TextBefore(c.text, c.separator), c.before);
  EXPECT_EQ(TextAfter(c.text, c.separator), c.after);
}

// When the separator is found, both parts are trimmed and later separators stay in the second
// part, as in "Red : 2". When it is missing or empty, both functions return the whole text
// untrimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, TextSplitTest,
    ::testing::Values(SplitCase{"UnitAttack: Attacker", ":", "UnitAttack", "Attacker"},
                      SplitCase{"  TeamAttack  :  Red : 2 ", ":", "TeamAttack", "Red : 2"},
                      SplitCase{" NextTurn ", ":", " NextTurn ", " NextTurn "},
                      SplitCase{"a:", ":", "a", ""}, SplitCase{"a=>b", "=>", "a", "b"},
                      SplitCase{"abc", "", "abc", "abc"}));

}  // namespace
}  // namespace vkn
