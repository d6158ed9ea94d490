/*
 * Pins the conversions between text and integers, Booleans and single-precision numbers. The
 * strict readers return an empty optional for a text they refuse, the "Or" forms put a fallback in
 * its place, and LeadingInt takes whatever number a text starts with. The writers are checked
 * against the readers, so that a written value reads back as the same value.
 */
#include "base/text_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vkn {
namespace {

struct IntCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

class TextToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTest, Converts) {
  EXPECT_EQ(TextToInt(GetParam().text), GetParam().expected) << "text: [" << GetParam().text << "]";
}

// Blanks around the number are ignored, but the rest must be a number as a whole. Decimals outside
// 32 bits are refused, not clamped. Hexadecimal gives a 32-bit pattern, so &HFFFFFFFF is -1;
// leading zeros do not count against the width, so &H0000000001 is 1 while &H100000000 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntTest,
    ::testing::Values(
        IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"  42  ", 42}, IntCase{"\t-17\r\n", -17},
        IntCase{"+8", 8}, IntCase{"007", 7}, IntCase{"2147483647", 2147483647},
        IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
        IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
        IntCase{"99999999999999999999", std::nullopt}, IntCase{"&HFF", 255}, IntCase{"&hff", 255},
        IntCase{" &H0000FF00 ", 65280}, IntCase{"&HFFFFFFFF", -1},
        IntCase{"&H80000000", std::numeric_limits<std::int32_t>::min()}, IntCase{"&H0000000001", 1},
        IntCase{"&H100000000", std::nullopt}, IntCase{"&H", std::nullopt},
        IntCase{"&HFG", std::nullopt}, IntCase{"", std::nullopt}, IntCase{"   ", std::nullopt},
        IntCase{"abc", std::nullopt}, IntCase{"12abc", std::nullopt}, IntCase{"1 2", std::nullopt},
        IntCase{"1.5", std::nullopt}, IntCase{"+-3", std::nullopt}, IntCase{"--3", std::nullopt},
        IntCase{"-", std::nullopt}, IntCase{"0x10", std::nullopt}, IntCase{"True", std::nullopt}));

TEST(TextToIntOr, TakesTheFallbackWhenTheTextDoesNotConvert) {
  EXPECT_EQ(TextToIntOr("garbage", 100), 100);
  // 4294967296 is 2 to the power of 32; keeping just the low 32 bits would give 0, so the -7 shows
  // that overflow is noticed.
  EXPECT_EQ(TextToIntOr("4294967296", -7), -7);
  EXPECT_EQ(TextToIntOr(" 250 ", 100), 250);
}

struct BoolCase {
  const char* text;
  std::optional<bool> expected;
};

class TextToBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(TextToBoolTest, Converts) {
  EXPECT_EQ(TextToBool(GetParam().text), GetParam().expected)
      << "text: [" << GetParam().text << "]";
}

// Either a truth word in any case or an integer, where every value but zero is true. A number that
// overflows gives no value, even though it is plainly not zero.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToBoolTest,
    ::testing::Values(BoolCase{"True", true}, BoolCase{"false", false}, BoolCase{"TRUE", true},
                      BoolCase{"fAlSe", false}, BoolCase{" True ", true}, BoolCase{"-1", true},
                      BoolCase{"0", false}, BoolCase{"1", true}, BoolCase{"2", true},
                      BoolCase{"&H0", false}, BoolCase{"&H10", true}, BoolCase{"", std::nullopt},
                      BoolCase{"yes", std::nullopt}, BoolCase{"Truex", std::nullopt},
                      BoolCase{"99999999999", std::nullopt}));

TEST(TextToSingle, ReadsLocaleIndependentDecimals) {
  EXPECT_EQ(TextToSingle("0.5"), 0.5f);
  EXPECT_EQ(TextToSingle(" -12.25 "), -12.25f);
  EXPECT_EQ(TextToSingle("+8"), 8.0f);
  EXPECT_EQ(TextToSingle(".5"), 0.5f);
  EXPECT_EQ(TextToSingle("1.5e7"), 1.5e7f);
  EXPECT_EQ(TextToSingle("1.5E+07"), 1.5e7f);
  EXPECT_EQ(TextToSingle("&H10"), 16.0f);
}

// 1e99 is well formed but beyond the float range, and it is refused rather than turned into
// infinity. The words "inf" and "nan" are refused too, so a successful read is a finite number.
TEST(TextToSingle, RefusesWhatIsNotAFiniteNumber) {
  for (const char* text :
       {"", "1,5", "abc", "1.5x", "inf", "nan", "1e99", "-1e99", "++1", "&H", "1e", "0x10"}) {
    EXPECT_EQ(TextToSingle(text), std::nullopt) << text;
  }
  EXPECT_EQ(TextToSingleOr("1,5", 8.0f), 8.0f);
}

// Unlike TextToInt, this ignores what follows the number, gives 0 when there is none, and clamps
// to the 32-bit limits on overflow.
TEST(LeadingInt, TakesTheLeadingNumberOfAText) {
  EXPECT_EQ(LeadingInt("1401"), 1401);
  EXPECT_EQ(LeadingInt("  12 units"), 12);
  EXPECT_EQ(LeadingInt("-3x"), -3);
  EXPECT_EQ(LeadingInt("File:"), 0);
  EXPECT_EQ(LeadingInt(""), 0);
  EXPECT_EQ(LeadingInt("99999999999"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(LeadingInt("-99999999999"), std::numeric_limits<std::int32_t>::min());
}

TEST(SingleToText, WritesPlainDecimalsForUsualMagnitudes) {
  EXPECT_EQ(SingleToText(0.5f), "0.5");
  EXPECT_EQ(SingleToText(8.0f), "8");
  EXPECT_EQ(SingleToText(-12.25f), "-12.25");
  EXPECT_EQ(SingleToText(0.1f), "0.1");
  EXPECT_EQ(SingleToText(15000000.0f), "15000000");
  EXPECT_EQ(SingleToText(1e20f), "1e+20");
  // Negative zero loses its sign. NaN and infinity are written as "0", since TextToSingle would
  // refuse their names.
  EXPECT_EQ(SingleToText(-0.0f), "0");
  EXPECT_EQ(SingleToText(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(SingleToText(std::numeric_limits<float>::infinity()), "0");
}

// Whole numbers and quarters take a short way; its text must be the general one's, digit for
// digit, on both sides of where the short way ends and for the values beside each quarter.
TEST(SingleToText, QuartersAreWrittenAsTheShortestDigits) {
  // Without a precision, to_chars writes the shortest digits that read back as the same float. It
  // adds no terminating zero, so the returned end pointer sets the length.
  const auto general = [](float v) {
    char text[64];
    return std::string(text,
                       std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr);
  };
  int checked = 0;
  // q counts quarters, so the loop covers -70000 to 70000 in steps of 0.25.
  for (int q = -4 * 70000; q <= 4 * 70000; ++q) {
    const float v = static_cast<float>(q) / 4.0f;
    if (v == 0.0f) continue;
    // The neighbours differ from the quarter by the smallest possible float step. A test for
    // quarters that allowed some tolerance would write them as the quarter itself and fail here.
    for (float w : {v, std::nextafter(v, 1e9f), std::nextafter(v, -1e9f)}) {
      if (std::fabs(w) < 1e-4f) continue;
      ASSERT_EQ(SingleToText(w), general(w)) << q;
      ++checked;
    }
  }
  // Guards against a loop that skips its work: 560000 nonzero quarters with three values each make
  // 1680000 checks, above the bound of 1560000.
  EXPECT_GT(checked, 3 * 4 * 130000);
}

TEST(SingleToText, EveryValueReadsBackExactly) {
  // Includes the largest float, the smallest subnormal and values on both sides of 1e-4. The
  // comparison is exact, so the text must carry enough digits to identify the float.
  for (float v : {0.1f, 1.0f / 3.0f, 359.99f, 1e-4f, 9.999e-5f, 1e15f, 3.4028235e38f, 1.0e-38f,
                  -7.125f, 123456.789f, std::numeric_limits<float>::denorm_min()}) {
    std::string text = SingleToText(v);
    auto back = TextToSingle(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, v) << text;
  }
}

TEST(BoolToText, UsesMinusOneForTrue) {
  EXPECT_EQ(BoolToText(true), "-1");
  EXPECT_EQ(BoolToText(false), "0");
  EXPECT_EQ(TextToBool(BoolToText(true)), true);
}

}  // namespace
}  // namespace vkn
