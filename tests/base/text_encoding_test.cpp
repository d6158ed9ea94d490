/*
 * Checks the detection of UTF-8 and the conversion from Windows-1252 on texts given as raw bytes.
 * Every case runs through the detector, the converting function and the in-place variant, so the
 * three must agree.
 */
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vkn {
namespace {

struct EncodingCase {
  const char* name;
  std::string in;
  bool utf8;
  std::string out;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.name;
}

class TextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// Well-formed UTF-8 stays as it is; every other byte is read as Windows-1252.
TEST_P(TextEncodingTest, ReadsBytesThatAreNotUtf8AsWindows1252) {
  const EncodingCase& c = GetParam();
  EXPECT_EQ(IsUtf8(c.in), c.utf8);
  EXPECT_EQ(Utf8FromWindows1252(c.in), c.out);
  EXPECT_TRUE(IsUtf8(Utf8FromWindows1252(c.in)));
  std::string text = c.in;
  // The in-place variant returns true only when it changed the text, hence the negation.
  EXPECT_EQ(MakeUtf8(text), !c.utf8);
  EXPECT_EQ(text, c.out);
}

// A malformed sequence is converted byte by byte, not dropped. In "Surrogate", ED, A0 and 80 each
// become a character of their own. In "Mixed", the valid pair stays and only the lone E9 turns
// into C3 A9.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEncodingTest,
    ::testing::Values(
        EncodingCase{"Ascii", "plain <text> & more than eight bytes", true,
                     "plain <text> & more than eight bytes"},
        EncodingCase{"Latin1Letter", "Caf\xE9 au lait", false, "Caf\xC3\xA9 au lait"},
        EncodingCase{"HighControls", "\x80 \x85 \x9F", false, "\xE2\x82\xAC \xE2\x80\xA6 \xC5\xB8"},
        EncodingCase{"UnassignedBytes", "\x81\x9D", false, "\xC2\x81\xC2\x9D"},
        EncodingCase{"Utf8Kept", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true,
                     "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        EncodingCase{"Mixed", "\xC3\xA9 and \xE9", false, "\xC3\xA9 and \xC3\xA9"},
        EncodingCase{"Overlong", "\xC0\xAF", false, "\xC3\x80\xC2\xAF"},
        EncodingCase{"Surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        EncodingCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false,
                     "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        EncodingCase{"CutAtTheEnd", "ab\xE2\x82", false, "ab\xC3\xA2\xE2\x80\x9A"},
        EncodingCase{"Empty", "", true, ""}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vkn
