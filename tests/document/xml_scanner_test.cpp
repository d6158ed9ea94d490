// The one-pass scanner of map files: what it takes and what it leaves to pugixml, attribute
// values decoded as pugixml decodes them, and map files read the same way whichever of the two
// reads their units.
#include "document/xml_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/text_number.h"
#include "base/xml_text.h"
#include "document/map_file_writer.h"
#include "map_file_fixture.h"
#include "model/gauge.h"
#include "model/unit.h"

namespace vkn {
namespace {

using testing_support::MapFileTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::size_t depth;
  bool empty;
};

class Recorder : public XmlScanSink {
 public:
  void StartElement(std::string_view name, const XmlAttr* attrs, std::size_t count,
                    std::size_t depth, std::size_t, bool empty) override {
    Tag tag{std::string(name), {}, depth, empty};
    for (std::size_t i = 0; i < count; ++i) {
      tag.attrs.emplace_back(std::string(attrs[i].name), std::string(attrs[i].value));
    }
    tags.push_back(tag);
  }
  void EndElement(std::string_view name, std::size_t depth, std::size_t) override {
    ends.emplace_back(std::string(name) + "@" + std::to_string(depth));
  }
  std::vector<Tag> tags;
  std::vector<std::string> ends;
};

bool PugixmlReads(const std::string& text) {
  pugi::xml_document doc;
  return LoadXmlText(doc, text);
}

TEST(XmlScanner, TakesPlainXmlAndLeavesEverythingElseToPugixml) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"<a/>", true},
      {"\xEF\xBB\xBF<a b=\"1\" c='2'>\r\n<d/></a>", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true},
      {"<a><!-- x -- y --><![CDATA[ <b> ]]><?pi x?>text &stray; > </a >", true},
      {"<a:b c.d-e_f=\"1\"\r\n\tg=\"2\"/>", true},
      {"<a/><b/>", true},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", false},
      {"<!DOCTYPE a><a/>", false},
      {"<a b = \"1\"/>", false},
      {"<a b=\"1\"c=\"2\"/>", false},
      {"<a b=1/>", false},
      {"<a b=\"x\ty\"/>", false},
      {"<a b=\"x\r\ny\"/>", false},
      {"<a b=\"x<y\"/>", false},
      {"<a b=\"&nbsp;\"/>", false},
      {"<a b=\"&#0;\"/>", false},
      {"<a b=\"&#xD800;\"/>", false},
      {"<a b=\"&amp\"/>", false},
      {"<a></b>", false},
      {"<a>", false},
      {"<a b=\"1\"", false},
      {"<a><!-- open</a>", false},
      {"< a/>", false},
      {"<\xC3\xA9/>", false},
      {"text only", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    Recorder sink;
    XmlScanner scanner;
    EXPECT_EQ(scanner.Scan(text, sink, true) == XmlScanResult::Ok, c.ok) << text;
    // What the scanner takes pugixml takes too.
    if (c.ok) {
      EXPECT_TRUE(PugixmlReads(text)) << text;
    }
  }
  std::string withNul = "<a b=\"1\"/>";
  withNul.insert(3, 1, '\0');
  Recorder sink;
  EXPECT_EQ(XmlScanner().Scan(withNul, sink, true), XmlScanResult::Unsupported);
}

TEST(XmlScanner, HandsOverTagsWithDepthsAndValuesDecodedAsPugixmlDoes) {
  const std::string text =
      "<r x=\"&lt;&amp;&gt;&quot;&apos;\" y='say \"hi\"' z=\"&#65;&#x42;&#xe9;&#8364;&#128512;\">"
      "<c/><d><e k=\"\"/></d></r>";
  Recorder sink;
  XmlScanner scanner;
  ASSERT_EQ(scanner.Scan(text, sink, true), XmlScanResult::Ok);
  ASSERT_EQ(sink.tags.size(), 4u);
  EXPECT_EQ(sink.tags[0].name, "r");
  EXPECT_EQ(sink.tags[1].name, "c");
  EXPECT_TRUE(sink.tags[1].empty);
  EXPECT_EQ(sink.tags[3].name, "e");
  EXPECT_EQ(sink.tags[3].depth, 2u);
  EXPECT_EQ(sink.ends, (std::vector<std::string>{"d@1", "r@0"}));

  pugi::xml_document doc;
  ASSERT_TRUE(LoadXmlText(doc, text));
  const pugi::xml_node r = doc.child("r");
  ASSERT_EQ(sink.tags[0].attrs.size(), 3u);
  for (const auto& [name, value] : sink.tags[0].attrs) {
    EXPECT_EQ(value, r.attribute(name.c_str()).value()) << name;
  }
  EXPECT_EQ(sink.tags[0].attrs[0].second, "<&>\"'");

  // Without decoding the raw text is passed.
  Recorder raw;
  ASSERT_EQ(XmlScanner().Scan(text, raw, false), XmlScanResult::Ok);
  EXPECT_EQ(raw.tags[0].attrs[0].second, "&lt;&amp;&gt;&quot;&apos;");
}

// Elements of one name are mostly laid out alike, and the scanner learns their layout; every
// departure from it (order, blanks, quotes, names, counts) must still read as pugixml reads it,
// and a memo noted for a name is only ever handed out again with that name.
class MemoChecker : public XmlScanSink {
 public:
  void StartElement(std::string_view name, const XmlAttr* attrs, std::size_t count,
                    std::size_t, std::size_t, bool) override {
    std::vector<std::pair<std::string, std::string>> seen;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string key = std::string(name) + "/" + std::string(attrs[i].name);
      if (attrs[i].memo && *attrs[i].memo != XmlAttr::kNoMemo) {
        EXPECT_EQ(names[static_cast<std::size_t>(*attrs[i].memo)], key);
        ++memosUsed;
      } else if (attrs[i].memo) {
        *attrs[i].memo = static_cast<std::int16_t>(names.size());
        names.push_back(key);
      }
      seen.emplace_back(std::string(attrs[i].name), std::string(attrs[i].value));
    }
    elements.push_back(seen);
  }
  void EndElement(std::string_view, std::size_t, std::size_t) override {}
  std::vector<std::string> names;
  std::vector<std::vector<std::pair<std::string, std::string>>> elements;
  int memosUsed = 0;
};

// The attributes of the children of the root r as pugixml reads them, after an empty first
// entry for the root itself.
std::vector<std::vector<std::pair<std::string, std::string>>> PugixmlElements(
    const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(LoadXmlText(doc, text));
  std::vector<std::vector<std::pair<std::string, std::string>>> elements{{}};
  for (pugi::xml_node node : doc.child("r").children()) {
    std::vector<std::pair<std::string, std::string>> attrs;
    for (pugi::xml_attribute attr : node.attributes()) attrs.emplace_back(attr.name(), attr.value());
    elements.push_back(attrs);
  }
  return elements;
}

TEST(XmlScanner, ElementsOfOneNameReadAlikeWhateverTheirLayout) {
  const std::string elements =
      "<e a=\"1\" b=\"2\"/>"
      "<e a=\"3\" b=\"4\"/>"
      "<e b=\"5\" a=\"6\"/>"
      "<e  a=\"7\"\tb=\"8\"/>"
      "<e\r\n\ta=\"9\"\r\n\tb='10'/>"
      "<e\r\n\ta=\"9\"\r\n\tb=\"10\"/>"
      "<e a=\"11\" b=\"12\" c=\"13\"/>"
      "<e a=\"14\"/>"
      "<f a=\"14\" b=\"0\"/>"
      "<e ab=\"15\" b=\"16\"/>"
      "<e a=\"\" b=\"\"/>"
      "<e a=\"x&amp;y\" b=\"'\"/>"
      "<e alongnamethatdoesnotfitinthirtytwobytes=\"17\" b=\"18\"/>"
      "<e alongnamethatdoesnotfitinthirtytwobytes=\"19\" b=\"20\"/>";
  const std::string text = "<r>" + elements + elements + "<g/><h/><i/><j/><k/>" + elements + "</r>";
  MemoChecker sink;
  ASSERT_EQ(XmlScanner().Scan(text, sink, true), XmlScanResult::Ok);
  EXPECT_GT(sink.memosUsed, 0);
  EXPECT_EQ(sink.elements, PugixmlElements(text));
}

// Once a layout is learned, most values are taken without a look beyond their first 16 bytes;
// values that end later, hold references, bytes of the upper half or a ">", or stand at the end
// of the text must still read as pugixml reads them, and values pugixml would change (tabs,
// line ends) or refuses ("<") still leave the text to it.
TEST(XmlScanner, ValuesAfterALearnedLayoutReadAsPugixmlDoes) {
  struct Case {
    std::string value;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"123456789012345", true},   // its quote the 16th byte
      {"1234567890123456", true},  // its quote just past the first 16
      {"a value of forty bytes, well past sixteen", true},
      {"caf\xC3\xA9 na\xC3\xAFve", true},  // UTF-8
      {"a > b", true},
      {"x&amp;y", true},
      {"it's", true},
      {"0123456789abcdef&lt;", true},  // a reference past the first 16 bytes
      {std::string(62, 'x'), true},     // values that end near, at and past 64 bytes
      {std::string(63, 'x'), true},
      {std::string(64, 'x'), true},
      {std::string(65, 'x'), true},
      {std::string(100, 'x') + "&amp;", true},
      {"\x01\x08\x0B\x0C", true},  // control bytes that stay as they stand
      {"a\tb", false},
      {"a\nb", false},
      {"a<b", false},
      {std::string(40, 'x') + "\r", false},
      {std::string(40, 'x') + "<", false},
  };
  for (const Case& c : cases) {
    // The value among short ones, whose ends are found in the same stretch of bytes.
    auto element = [](const std::string& value) {
      return "<e\r\nname=\"" + value + "\"\r\nv=\"" + value + "\"\r\nw=\"t\"/>";
    };
    // In the middle, and last, where fewer than 16 bytes follow the value's start.
    const std::string text = "<r>" + element("n0") + element("n1") + element(c.value) +
                             element("n3") + element(c.value) + "</r>";
    MemoChecker sink;
    ASSERT_EQ(XmlScanner().Scan(text, sink, true) == XmlScanResult::Ok, c.ok) << c.value;
    if (c.ok) {
      EXPECT_EQ(sink.elements, PugixmlElements(text)) << c.value;
    }
  }
}

// Elements that now and then leave an attribute out (every other unit has a Target) keep what
// was learned: each name is noted once. Leaving out two in a row, adding one, more attributes
// than are learned, and element names that share a place among the learned ones still read as
// pugixml reads them, with every memo handed out only with its own name.
TEST(XmlScanner, ElementsThatLeaveAttributesOutKeepWhatWasLearned) {
  std::string text = "<r>";
  for (int i = 0; i < 40; ++i) {
    text += i % 2 ? "<u\r\nn=\"" + std::to_string(i) + "\"\r\nx=\"1\"\r\nt=\"2\"\r\nw=\"3\"/>"
                  : "<u\r\nn=\"" + std::to_string(i) + "\"\r\nx=\"1\"\r\nw=\"3\"/>";
  }
  MemoChecker alternating;
  ASSERT_EQ(XmlScanner().Scan(text + "</r>", alternating, true), XmlScanResult::Ok);
  EXPECT_EQ(alternating.names.size(), 4u);  // u/n, u/x, u/t, u/w
  EXPECT_EQ(alternating.elements, PugixmlElements(text + "</r>"));

  text += "<u n=\"a\" w=\"b\"/><u n=\"c\" x=\"d\" y=\"e\" t=\"f\" w=\"g\"/><u w=\"h\" n=\"i\"/>";
  for (int round = 0; round < 3; ++round) {
    for (int leaveOut : {-1, 0, 33, 69, 70}) {
      text += "<m";
      for (int i = 0; i < 71 + round; ++i) {
        if (i != leaveOut) text += " a" + std::to_string(i) + "=\"" + std::to_string(i * round) + "\"";
        if (i == 11 && round == 2) text += " z=\"9\"";  // new in the middle of a full table
      }
      text += "/>";
    }
  }
  for (int i = 0; i < 60; ++i) {
    const std::string name = "Gauge" + std::to_string((i * 7) % 30);
    text += "<" + name + " Max=\"" + std::to_string(i) + "\" Value=\"1\"/><" + name.substr(0, 1) +
            " Value=\"2\" Max=\"3\"/>";
  }
  text += "</r>";
  MemoChecker sink;
  ASSERT_EQ(XmlScanner().Scan(text, sink, true), XmlScanResult::Ok);
  EXPECT_GT(sink.memosUsed, 0);
  EXPECT_EQ(sink.elements, PugixmlElements(text));
}

// Units that pugixml reads from its tree and units the scanner recorded must come out the same;
// a DOCTYPE makes the scanner leave a file to pugixml.
class ScannedMapFile : public MapFileTest {
 protected:
  std::string ResavedText(const std::string& bytes, const std::string& name) {
    WriteBytes(Path(name), bytes);
    EXPECT_TRUE(Map().ReadMapFile(Path(name))) << name;
    return MapFileText(Map());
  }
  void ExpectBothPathsAgree(const std::string& bytes) {
    const std::string scanned = ResavedText(bytes, "scanned.vkm");
    const std::string parsed = ResavedText("<!DOCTYPE VornakMap>\r\n" + bytes, "parsed.vkm");
    EXPECT_EQ(scanned, parsed);
  }
};

TEST_F(ScannedMapFile, ReadsTheSameUnitsAsTheTree) {
  ExpectBothPathsAgree(ReadBytes(std::string(VKN_TEST_DATA) + "/map_golden.vkm"));
  ExpectBothPathsAgree(ReadBytes(std::string(VKN_TEST_DATA) + "/map_tolerant.vkm"));

  const std::string tricky =
      "<?xml version=\"1.0\"?>\r\n"
      "<VornakMap Width=\"6\" Height=\"3\" CellWidth=\"8\" CellHeight=\"8\" UnitAttr=\"2\" "
      "UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">\r\n"
      "<Teams><Team Name=\"R&amp;D\" Color=\"255\"/></Teams>\r\n"
      "<Units>\r\n"
      "<!-- <Unit Name=\"InAComment\"/> -->\r\n"
      "<![CDATA[<Unit Name=\"InCdata\"/>]]>loose text\r\n"
      "<Unit Name=\"Fish &amp; Chips\" Name=\"Second\" X=\"1\" Y=\"0\" Enabled=\"-1\" "
      "Team=\"R&amp;D\" Tag=\"&lt;b&gt;&#233;\" A1=\"7\" A1=\"8\" Target=\"Last\">\r\n"
      "<Gauge1 Max=\"40\" Value=\"30\" Max=\"50\"><Gauge0 Max=\"1\"/></Gauge1>\r\n"
      "<Gauge1 Max=\"99\"/><Gauge0 Max=\"12\" Value=\"6\" Vital=\"0\"/><Other/>\r\n"
      "</Unit>\r\n"
      "<Squad><Unit Name=\"Nested\"/></Squad>\r\n"
      "<Unit Name='Last' X='3' Y='1' UnitType='2' Enabled='True' Orientation='-0'/>\r\n"
      "</Units>\r\n"
      "<Units><Unit Name=\"SecondSection\"/></Units>\r\n"
      "</VornakMap>\r\n";
  ExpectBothPathsAgree(tricky);
  ResavedText(tricky, "check.vkm");
  ASSERT_EQ(Map().Units().Count(), 2);
  const UnitPtr& first = Map().Units().Item(1);
  EXPECT_EQ(first->Name(), "Fish & Chips");
  EXPECT_EQ(first->Data(1), 7);
  EXPECT_EQ(first->Gauges(0)->Max(), 12);
  EXPECT_EQ(first->Gauges(1)->Max(), 40);
  EXPECT_EQ(first->Target(), Map().Units().Item(2));
  EXPECT_TRUE(std::signbit(Map().Units().Item(2)->Orientation()));  // "-0" is no integer
}

// Numbers in the writer's form are read while the units are recorded; every other text is read
// by the general rule. Both must give what the general rule gives for the same text.
TEST_F(ScannedMapFile, NumbersReadAsTheirTextsDo) {
  const std::vector<std::string> texts = {
      "0", "7", "-7", "10", "99", "100", "999", "-10", "-99", "-100", "007", "1234", "12345678",
      "123456789", "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999",
      "00000000", "000000000000", "1234567a", "12345678a", "1234567:", "a2345678", "1/345678",
      "1a", "12a", "-", "--1", "+5", " 3", "3 ", "0x10", "&amp;H10", "1e3", "-0", "1.5", ""};
  std::string units;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    units += "<Unit\r\nName=\"U" + std::to_string(i) + "\"\r\nA0=\"" + texts[i] + "\"\r\n>\r\n" +
             "<Gauge0\r\n\tMax=\"" + texts[i] + "\"\r\n/>\r\n</Unit>\r\n";
  }
  ResavedText("<VornakMap Width=\"6\" Height=\"3\" CellWidth=\"8\" CellHeight=\"8\" "
              "UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">\r\n<Units>\r\n" +
                  units + "</Units>\r\n</VornakMap>\r\n",
              "numbers.vkm");
  ASSERT_EQ(Map().Units().Count(), static_cast<int>(texts.size()));
  const std::int32_t defaultMax = Gauge(Map().Engine()).Max();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string text = texts[i];
    if (text == "&amp;H10") text = "&H10";
    const UnitPtr& unit = Map().Units().Item(static_cast<int>(i) + 1);
    EXPECT_EQ(unit->Data(0), TextToIntOr(text, 0)) << texts[i];
    EXPECT_EQ(unit->Gauges(0)->Max(), TextToIntOr(text, defaultMax)) << texts[i];
  }
}

TEST_F(ScannedMapFile, BrokenUnitsGiveXmlErrorAndKeepTheMap) {
  const int width = Map().MapWidth();
  WriteBytes(Path("broken.vkm"),
             "<VornakMap Width=\"4\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\">"
             "<Units><Unit Name=\"A\"><Gauge0 Max=\"1\"></Unit></Units></VornakMap>");
  prompts_.ExpectMessageBox("XML Error", plat::ID_OK);
  EXPECT_FALSE(Map().ReadMapFile(Path("broken.vkm")));
  EXPECT_EQ(Map().MapWidth(), width);
}

}  // namespace
}  // namespace vkn
