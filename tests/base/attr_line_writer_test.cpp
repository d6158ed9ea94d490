#include "base/attr_line_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "base/xml_text.h"

namespace vkn {
namespace {

// The writer's lines must be the very bytes the AppendAttrLine functions give, whatever the
// value, the indent and the line end, and however often the text has to grow meanwhile.
TEST(AttrLineWriter, WritesTheSameLinesAsAppendAttrLine) {
  const std::string longText(70000, 'x');  // more than one step of room
  std::string expected = "head\r\n";
  std::string written = "head\r\n";
  {
    AttrLineWriter writer(written);
    for (int round = 0; round < 3; ++round) {
      for (int tabs : {0, 1, 2}) {
        for (bool lineBreak : {true, false}) {
          AppendAttrLine(expected, "Width", std::int32_t{-2147483647 - 1}, tabs, lineBreak);
          writer.Line("Width", std::int32_t{-2147483647 - 1}, tabs, lineBreak);
          AppendAttrLine(expected, "Color", std::uint32_t{0xFFFFFFFFu}, tabs, lineBreak);
          writer.Line("Color", std::uint32_t{0xFFFFFFFFu}, tabs, lineBreak);
          AppendAttrLine(expected, "Vital", true, tabs, lineBreak);
          writer.FlagLine("Vital", true, tabs, lineBreak);
          AppendAttrLine(expected, "V", false, tabs, lineBreak);
          writer.FlagLine("V", false, tabs, lineBreak);
          AppendAttrLine(expected, "Orientation", 0.1f, tabs, lineBreak);
          writer.Line("Orientation", 0.1f, tabs, lineBreak);
          for (const char* text : {"", "A", "Unit12345", "a<b & \"c\"\r\n\t'd'", "Ärger"}) {
            AppendTextAttrLine(expected, "Name", text, tabs, lineBreak);
            writer.TextLine("Name", text, tabs, lineBreak);
          }
          for (int index : {0, 9, 10, 2147483647}) {
            AppendAttrLine(expected, "A" + std::to_string(index), std::int32_t{-2147483647 - 1});
            writer.IndexedLine("A", index, std::int32_t{-2147483647 - 1});
            expected += "<Gauge" + std::to_string(index);
            writer.Append("<Gauge");
            writer.Number(index);
          }
          AppendTextAttrLine(expected, "AVeryLongAttributeNameIndeed", longText, tabs, lineBreak);
          writer.TextLine("AVeryLongAttributeNameIndeed", longText, tabs, lineBreak);
          expected += "</Unit>\r\n";
          writer.Append("</Unit>\r\n");
        }
      }
    }
  }
  EXPECT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
  // A second writer on the same text goes on where the first stopped.
  {
    AttrLineWriter writer(written);
    writer.Line("X", 5);
  }
  AppendAttrLine(expected, "X", 5);
  EXPECT_TRUE(written == expected);
}

}  // namespace
}  // namespace vkn
