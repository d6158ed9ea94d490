/*
 * Checks the two text forms of a sequence action, the list form "Type: key" and the script
 * statement on VKNMap1, and the way from one to the other. SplitAction takes the list form apart,
 * StatementOf turns it into a statement line, and ParseStatements finds statements within other
 * text and gives their types and keys in the order they stand. Tables of cases cover splitting,
 * broken statements and quotes inside keys.
 */
#include "simulation/sequence_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include "simulation/sequence_action.h"

namespace vkn {
namespace {

// A list text with the type and key expected from it. Without a colon the trimmed text serves as
// both, so " Lonely " gives "Lonely" twice.
struct SplitCase {
  const char* text;
  const char* type;
  const char* key;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the struct's
// namespace; without it a failure would show the struct's raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SplitActionTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitActionTest, SplitsAtTheFirstColonAndTrims) {
  ActionParts parts = SplitAction(GetParam().text);
  EXPECT_EQ(parts.type, GetParam().type);
  EXPECT_EQ(parts.key, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitActionTest,
                         ::testing::Values(SplitCase{"UnitAttack: Unit1", "UnitAttack", "Unit1"},
                                           SplitCase{"  TeamAttack :  Red  ", "TeamAttack", "Red"},
                                           SplitCase{"NextTurn: ", "NextTurn", ""},
                                           SplitCase{"A: b: c", "A", "b: c"},
                                           SplitCase{" Lonely ", "Lonely", "Lonely"},
                                           SplitCase{"", "", ""}));

TEST(SequenceTextTest, StatementOfAnAction) {
  EXPECT_EQ(StatementOf("UnitAttack: Unit1"), "VKNMap1.UnitAttack \"Unit1\"\r\n");
  // An empty key still gets its pair of quotes; the reader skips a statement that has none.
  EXPECT_EQ(StatementOf("NextTurn: "), "VKNMap1.NextTurn \"\"\r\n");
}

TEST(SequenceTextTest, ReadsStatementsAndIgnoresTheTextAround) {
  // The prefix is matched whatever its case, and what follows the closing quote, here a script
  // comment, is dropped.
  auto found = ParseStatements(
      "Sub Go()\r\n  vknmap1.UnitAttack \"Unit 1\" ' first\r\n"
      "  VKNMAP1.TeamAttack \"(Neutral)\"\r\nVKNMap1.NextTurn \"\"\r\nEnd Sub");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].type, "UnitAttack");
  EXPECT_EQ(found[0].key, "Unit 1");
  EXPECT_EQ(found[1].type, "TeamAttack");
  EXPECT_EQ(found[1].key, "(Neutral)");
  EXPECT_EQ(found[2].type, "NextTurn");
  EXPECT_EQ(found[2].key, "");
}

struct MalformedCase {
  const char* name;
  const char* text;
};
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name;
}

class MalformedStatementTest : public ::testing::TestWithParam<MalformedCase> {};

// The broken statement is skipped; the good one after it is still read.
TEST_P(MalformedStatementTest, IsSkipped) {
  // The good statement stands on the next line, where its quotes could be taken for those the
  // broken line lacks. For "no closing quote", a search past the line end would still find one
  // statement, but with a key starting with Bad, so the key is checked as well as the count.
  std::string text = std::string(GetParam().text) + "\r\nVKNMap1.UnitAttack \"Good\"\r\n";
  auto found = ParseStatements(text);
  ASSERT_EQ(found.size(), 1u) << GetParam().name;
  EXPECT_EQ(found[0].type, "UnitAttack");
  EXPECT_EQ(found[0].key, "Good");
}

INSTANTIATE_TEST_SUITE_P(
    Statements, MalformedStatementTest,
    ::testing::Values(MalformedCase{"no blank and quote", "VKNMap1.UnitAttack"},
                      MalformedCase{"quote without blank", "VKNMap1.UnitAttack\"Bad\""},
                      MalformedCase{"no closing quote", "VKNMap1.UnitAttack \"Bad"},
                      MalformedCase{"empty type", "VKNMap1. \"Bad\""},
                      MalformedCase{"blank type", "VKNMap1.  \"Bad\""},
                      MalformedCase{"colon alone as type", "VKNMap1.: \"\""},
                      MalformedCase{"colon in type", "VKNMap1.Unit:Attack \"Bad\""},
                      MalformedCase{"prefix alone", "VKNMap1."}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, so "empty type"
      // becomes "empty_type".
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST(SequenceTextTest, ALastStatementWithoutClosingQuoteGivesNothing) {
  // No line follows here, so the search for the closing quote meets the end of the text instead of
  // a line end.
  EXPECT_TRUE(ParseStatements("VKNMap1.UnitAttack \"Unit1").empty());
  EXPECT_TRUE(ParseStatements("no statements here").empty());
}

TEST(SequenceTextTest, LinesEndingInLineFeedOnlyAreRead) {
  auto found = ParseStatements("VKNMap1.UnitAttack \"A\"\nVKNMap1.UnitAttack \"B\"\n");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].key, "B");
}

TEST(SequenceTextTest, WrittenStatementsReadBack) {
  const char* texts[] = {"UnitAttack: Unit1", "TeamAttack: Blue team", "NextTurn: "};
  std::string text;
  for (const char* t : texts) text += StatementOf(t);
  auto found = ParseStatements(text);
  ASSERT_EQ(found.size(), 3u);
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(ActionText(found[i].type, found[i].key), texts[i]);
  }
}

// A raw key and its quoted form within the statement, outer quotes included.
struct QuotedCase {
  const char* key;
  const char* statement;
};
void PrintTo(const QuotedCase& c, std::ostream* os) {
  *os << c.statement;
}

class QuotedKeyTest : public ::testing::TestWithParam<QuotedCase> {};

// A double quote inside a key is written twice and read back as one; the rest stands as it is.
TEST_P(QuotedKeyTest, DoubledQuotesCarryTheKey) {
  const QuotedCase& c = GetParam();
  const std::string statement = StatementOf(ActionText("UnitAttack", c.key));
  EXPECT_EQ(statement, std::string("VKNMap1.UnitAttack ") + c.statement + "\r\n");
  // The second statement shows that reading resumes at the right place after the key's closing
  // quote.
  auto found = ParseStatements(statement + "VKNMap1.NextTurn \"\"\r\n");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].key, c.key);
  EXPECT_EQ(found[1].type, "NextTurn");
}

// The outer quotes add two and each inner quote counts double: a key of one quote becomes four, a
// key of two becomes six. The last key shows that <, & and ' are not escaped.
INSTANTIATE_TEST_SUITE_P(
    Keys, QuotedKeyTest,
    ::testing::Values(QuotedCase{"say \"hi\" twice", "\"say \"\"hi\"\" twice\""},
                      QuotedCase{"\"", "\"\"\"\""}, QuotedCase{"end\"", "\"end\"\"\""},
                      QuotedCase{"\"\"", "\"\"\"\"\"\""},
                      QuotedCase{"A<B & C's", "\"A<B & C's\""}));

// The quote ends the key where no second quote follows, also at the very end of the text.
TEST(SequenceTextTest, AKeyEndsAtAQuoteThatIsNotDoubled) {
  // The two quotes after a stand for one. The quote after b is followed by a blank, so it closes
  // the key, and the quoted x belongs to no statement.
  auto found = ParseStatements("VKNMap1.UnitAttack \"a\"\"b\" tail \"x\"");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].key, "a\"b");
  // The quote after the opening one is the last character, so it has no partner to be read as
  // doubled and the key is empty.
  found = ParseStatements("VKNMap1.NextTurn \"\"");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].key, "");
}

}  // namespace
}  // namespace vkn
