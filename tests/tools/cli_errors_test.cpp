// Maps and configurations that cannot be read: every command reports the system's own message,
// exits with 1 and leaves its output file as it was.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "control/process_state.h"
#include "tools/cli_fixture.h"

namespace vkn::testing {
namespace {

struct RefusalCase {
  const char* name;
  const char* file;  // in tests/data/tools
  int stringId;      // the message's string id, 0 when literal is the message
  const char* literal;
};

const RefusalCase kRefusals[] = {
    {"MissingFile", "no_such_map.vkm", 0, "no such file"},
    {"Prose", "prose.vkm", 0, "XML Error"},
    {"Width256", "width256.vkm", 176, ""},
    {"RunModeNotAllowed", "runmode4.vkm", 177, ""},
    {"OtherCounts", "counts.vkm", 178, ""},
};

enum class Command { Info, Resave, Render };

class CliRefusalTest : public CliTest,
                       public ::testing::WithParamInterface<std::tuple<RefusalCase, Command>> {};

TEST_P(CliRefusalTest, ReportsExitsWithOneAndKeepsOutput) {
  const auto& [refusal, command] = GetParam();
  const std::string message = refusal.stringId ? Text(refusal.stringId) : refusal.literal;
  ASSERT_FALSE(message.empty());
  const std::string map = Data(refusal.file);
  const std::string fresh = Scratch("fresh.out");
  const std::string existing = Scratch("existing.out");
  WriteFileBytes(existing, "keep me");

  std::vector<std::vector<std::string>> calls;
  switch (command) {
    case Command::Info:
      calls = {{"info", map}};
      break;
    case Command::Resave:
      calls = {{"resave", map, fresh}, {"resave", map, existing}};
      break;
    case Command::Render:
      calls = {{"render", map, fresh}, {"render", map, existing}};
      break;
  }
  for (const auto& args : calls) {
    const CliResult result = Run(args);
    EXPECT_EQ(result.exitCode, 1) << args[0] << "\n" << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(Exists(fresh));
  EXPECT_EQ(ReadFileBytes(existing), "keep me");
}

std::string RefusalName(const ::testing::TestParamInfo<std::tuple<RefusalCase, Command>>& info) {
  static const char* const kNames[] = {"Info", "Resave", "Render"};
  return std::string(std::get<0>(info.param).name) +
         kNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Maps, CliRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kRefusals),
                                            ::testing::Values(Command::Info, Command::Resave,
                                                              Command::Render)),
                         RefusalName);

struct ConfigCase {
  const char* name;
  const char* file;
};

class CliConfigRefusalTest : public CliTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(CliConfigRefusalTest, ConfigurationThatCannotBeReadStopsTheCommand) {
  const std::string out = Scratch("out.vkm");
  WriteFileBytes(out, "keep me");
  const CliResult result =
      Run({"resave", "--config", Data(GetParam().file), Data("small.vkm"), out});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(Text(1244)), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(GetParam().file), std::string::npos) << result.err;
  EXPECT_EQ(ReadFileBytes(out), "keep me");
}

INSTANTIATE_TEST_SUITE_P(Files, CliConfigRefusalTest,
                         ::testing::Values(ConfigCase{"Missing", "no_such_rules.vkf"},
                                           ConfigCase{"NotXml", "prose.vkm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "XML Error" leads, then the map's file and the parser's reason with its line and column.
TEST_F(CliTest, AMapThatDoesNotParseSaysWhereAndWhy) {
  const std::string map = Scratch("bad.vkm");
  WriteFileBytes(map, "<VornakMap Width=\"2\">\r\n<Units>\r\n  <Unit></Units>\r\n</VornakMap>");
  const CliResult result = Run({"info", map});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("XML Error"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(map + ": Start-end tags mismatch (line 3, column 11)"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "");
}

// 8,000 units under a configuration of 10,000 gauges would take far more memory than there is:
// the command says that memory ran out (not that the file is no XML) and writes nothing.
TEST_F(CliTest, AMapTooLargeToHoldSaysThatMemoryRanOut) {
  std::string config = "<VornakConfig>";
  for (int i = 0; i < 10000; ++i) config += "<UnitGauge Name=\"G" + std::to_string(i) + "\"/>";
  WriteFileBytes(Scratch("gauges.vkf"), config + "</VornakConfig>");
  std::string map =
      "<VornakMap Width=\"4\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\" UnitAttr=\"0\" "
      "UnitGauges=\"10000\" WeaponAttr=\"0\" MapAttr=\"0\"><Units>";
  for (int i = 0; i < 8000; ++i) map += "<Unit X=\"1\"/>";
  WriteFileBytes(Scratch("big.vkm"), map + "</Units></VornakMap>");
  const std::string out = Scratch("out.vkm");
  WriteFileBytes(out, "keep me");
  const CliResult result =
      Run({"resave", "--config", Scratch("gauges.vkf"), Scratch("big.vkm"), out});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find(Text(189)), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(Scratch("big.vkm")), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("XML Error"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFileBytes(out), "keep me");
}

// The engine and the language library are looked for beside the program, nowhere else.
TEST_F(CliTest, ProgramWithoutItsLibrariesReportsAndWritesNothing) {
  const std::string lonely = Scratch("vkncli");
  std::filesystem::copy_file(CliProgramPath(), lonely);
  const std::string out = Scratch("out.vkm");
  const CliResult result = Run({"resave", Data("small.vkm"), out}, lonely);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(kMsgEngineLibraryMissing), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(kMsgLanguageLibraryMissing), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(out));
}

// A device or a FIFO is no map and no configuration: refused at once with the reason, never
// read for ever (/dev/zero) or waited on (a FIFO without a writer).
TEST_F(CliTest, DevicesAndFifosAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(Scratch("fifo.vkm").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Scratch("fifo.vkf").c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> calls = {
      {"info", "/dev/zero"},
      {"info", Scratch("fifo.vkm")},
      {"info", "--config", Scratch("fifo.vkf"), Data("small.vkm")}};
  for (const auto& args : calls) {
    const CliResult result = Run(args);
    EXPECT_EQ(result.exitCode, 1) << args[1] << "\n" << result.err;
    EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace vkn::testing
