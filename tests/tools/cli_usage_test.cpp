// The command line itself: help, and every way of calling the program wrongly.
#include "tools/cli_fixture.h"

namespace vkn::testing {
namespace {

// The general help goes to standard output with exit code 0, whereas calling the program with no
// command at all prints the usage as an error (see NoCommand below).
TEST_F(CliTest, HelpListsCommandsOptionsAndExitCodes) {
  const CliResult result = Run({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* text : {"Usage: vkncli", "info MAP.vkm", "resave IN.vkm OUT.vkm",
                           "render IN.vkm OUT.png", "--config FILE.vkf", "--import",
                           "--view X,Y,W,H", "--grid", "--walls", "Exit status", "  2  "}) {
    EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
  }
}

// --view belongs to render, so finding it here would mean that the help of one command lists the
// options of another.
TEST_F(CliTest, CommandHelpShowsOnlyItsOptions) {
  const CliResult result = Run({"info", "--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("Usage: vkncli info [OPTIONS] MAP.vkm"), std::string::npos);
  EXPECT_NE(result.out.find("--import"), std::string::npos);
  EXPECT_EQ(result.out.find("--view"), std::string::npos);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;  // "@small" stands for the fixture map, "@out" for OUT
  const char* message;
};

// Runs one test per wrong call in the table below.
class CliUsageTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageTest, ExitsWithTwoAndWritesNothing) {
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) {
    // Only an argument equal to a mark is replaced. The marks are needed because the real paths
    // are known only while the test runs, not when the table is built.
    args.push_back(arg == "@small" ? Data("small.vkm") : arg == "@out" ? Scratch("out") : arg);
  }
  const CliResult result = Run(args);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
  // Several cases name an output file that could have been created. It must not appear, so the
  // arguments have to be checked before any output is opened.
  EXPECT_FALSE(Exists(Scratch("out")));
}

// The view cases probe the limits one by one. A width of 0 is below the range and 9000 above it.
// In ViewOutsideMap each number is fine by itself, but 100 + 29 = 129 reaches one pixel past the
// map width of 128. OptionOfAnotherCommand passes --grid, which render accepts, to show that
// options are checked per command. MissingValue puts --config last, so that nothing follows it.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CliUsageTest,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "Usage: vkncli"},
        UsageCase{"UnknownCommand", {"frobnicate", "@small"}, "unknown command \"frobnicate\""},
        UsageCase{"TooFewOperands", {"resave", "@small"}, "too few arguments"},
        UsageCase{"TooManyOperands", {"info", "@small", "@out"}, "too many arguments"},
        UsageCase{"UnknownOption",
                  {"render", "@small", "@out", "--colour"},
                  "unknown option \"--colour\""},
        UsageCase{
            "OptionOfAnotherCommand", {"info", "--grid", "@small"}, "unknown option \"--grid\""},
        UsageCase{"ShortOption", {"render", "-g", "@small", "@out"}, "unknown option \"-g\""},
        UsageCase{"MissingValue", {"resave", "@small", "@out", "--config"}, "needs a value"},
        UsageCase{
            "SwitchWithValue", {"resave", "--import=yes", "@small", "@out"}, "takes no value"},
        UsageCase{"OptionTwice", {"render", "--grid", "--grid", "@small", "@out"}, "twice"},
        UsageCase{"ViewNotFourNumbers",
                  {"render", "@small", "@out", "--view", "1,2,3"},
                  "four whole numbers"},
        UsageCase{
            "ViewWithText", {"render", "@small", "@out", "--view=1,2,3,x"}, "four whole numbers"},
        UsageCase{"ViewEmptyWidth",
                  {"render", "@small", "@out", "--view", "0,0,0,5"},
                  "between 1 and 8192"},
        UsageCase{"ViewTooLarge",
                  {"render", "@small", "@out", "--view", "0,0,9000,5"},
                  "between 1 and 8192"},
        UsageCase{"ViewNegative",
                  {"render", "@small", "@out", "--view", "-1,0,4,4"},
                  "must not be negative"},
        UsageCase{"ViewOutsideMap",
                  {"render", "@small", "@out", "--view", "100,0,29,10"},
                  "outside the map of 128 x 96 pixels"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vkn::testing
