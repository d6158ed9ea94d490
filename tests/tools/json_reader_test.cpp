// The strict JSON reader the tools' tests check the program's output with.
#include "tools/json_reader.h"

#include <gtest/gtest.h>

namespace vkn::testing {
namespace {

TEST(JsonReaderTest, ReadsNestedValues) {
  JsonValue v;
  std::string error;
  // The text has white space on both sides and every kind of value but false, with escapes inside
  // the string.
  ASSERT_TRUE(
      ParseJson(" {\"a\":[1,-2.5e1,true,null],\"b\":\"x\\\"\\u00e9\\n\",\"c\":{}}\n", &v, &error))
      << error;
  EXPECT_EQ(v.keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(v["a"].items.size(), 4u);
  // -25 has an exact double, so comparing without a tolerance holds.
  EXPECT_EQ(v["a"][1].number, -25);
  EXPECT_TRUE(v["a"][2].boolean);
  EXPECT_EQ(v["a"][3].kind, JsonValue::Kind::Null);
  EXPECT_EQ(v["b"].text, "x\"\xC3\xA9\n");
  EXPECT_EQ(v["c"].kind, JsonValue::Kind::Object);
}

class JsonReaderRefusalTest : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonReaderRefusalTest, RefusesTextThatIsNotOneWellFormedValue) {
  JsonValue v;
  std::string error;
  EXPECT_FALSE(ParseJson(GetParam(), &v, &error)) << GetParam();
  EXPECT_NE(error.find("offset"), std::string::npos);
}

// C++ turns \t into a real tab, so that case has a raw control character inside a string, while
// "\\x" reaches the parser as an unknown escape.
INSTANTIATE_TEST_SUITE_P(Texts, JsonReaderRefusalTest,
                         ::testing::Values("", "{", "{\"a\":1,}", "[1,]", "{\"a\":1}{}",
                                           "{\"a\":1,\"a\":2}", "{a:1}", "\"tab\there\"", "\"\\x\"",
                                           "01", "1.", "-", "tru", "[1 2]", "{\"a\" 1}", "\"open"));

}  // namespace
}  // namespace vkn::testing
