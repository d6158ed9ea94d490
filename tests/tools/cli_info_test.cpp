// vkncli info: the JSON line of a map, hand-written or written by the program.
#include "tools/cli_fixture.h"

namespace vkn::testing {
namespace {

// Quotes, a backslash, CR LF, a tab and a control character in the texts; one enabled and one
// disabled unit; a template; the two built-in sprites.
constexpr char kSmallInfo[] =
    "{\"width\":4,\"height\":3,\"cellWidth\":32,\"cellHeight\":32,\"runMode\":1,"
    "\"timeStep\":250,\"title\":\"Fort \\\"Alpha\\\" \\\\ \xC3\xA9\","
    "\"description\":\"first line\\r\\nsecond\\tline\\u0001\",\"mapColor\":11852980,"
    "\"units\":2,\"enabledUnits\":1,\"templates\":1,\"weapons\":1,\"teams\":2,\"sprites\":2,"
    "\"sequence\":2}\n";

TEST_F(CliTest, InfoOfHandWrittenMap) {
  const CliResult result = Run({"info", Data("small.vkm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kSmallInfo);
  EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, InfoOfMapWrittenByTheProgram) {
  const std::string written = Scratch("written.vkm");
  ASSERT_EQ(Run({"resave", Data("small.vkm"), written}).exitCode, 0);
  const CliResult result = Run({"info", written});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kSmallInfo);
}

// Old maps carry their texts in the Windows code page: read as such, printed as UTF-8.
TEST_F(CliTest, InfoReadsBytesThatAreNotUtf8AsWindows1252) {
  const CliResult result = Run({"info", Data("latin1.vkm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("\"title\":\"Caf\xC3\xA9 au lait\""), std::string::npos) << result.out;
}

TEST_F(CliTest, InfoUnderAnotherConfiguration) {
  // Run mode 4 is refused by the standard configuration and allowed by this one.
  EXPECT_EQ(Run({"info", Data("runmode4.vkm")}).exitCode, 1);
  const CliResult result = Run({"info", "--config", Data("scripted.vkf"), Data("runmode4.vkm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("\"runMode\":4,"), std::string::npos) << result.out;
  EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, ImportAcceptsOtherCounts) {
  const CliResult result = Run({"info", "--import", Data("counts.vkm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("\"width\":3,\"height\":2,"), std::string::npos) << result.out;
  // The question is still shown, with its answer.
  EXPECT_NE(result.err.find(Text(178)), std::string::npos) << result.err;
}

}  // namespace
}  // namespace vkn::testing
