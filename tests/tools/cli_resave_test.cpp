// vkncli resave: reading and writing again is stable, and the input is never changed.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "tools/cli_fixture.h"

namespace vkn::testing {
namespace {

TEST_F(CliTest, ResavingItsOwnOutputGivesIdenticalBytes) {
  const std::string input = ReadFileBytes(Data("small.vkm"));
  const std::string first = Scratch("first.vkm");
  const std::string second = Scratch("second.vkm");
  const CliResult result = Run({"resave", Data("small.vkm"), first});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  ASSERT_EQ(Run({"resave", first, second}).exitCode, 0);
  const std::string bytes = ReadFileBytes(first);
  EXPECT_EQ(bytes.rfind("<VornakMap\r\n", 0), 0u);
  EXPECT_EQ(ReadFileBytes(second), bytes);
  EXPECT_EQ(ReadFileBytes(Data("small.vkm")), input);
}

TEST_F(CliTest, ResaveOverItsInput) {
  const std::string map = Scratch("map.vkm");
  ASSERT_EQ(Run({"resave", Data("small.vkm"), map}).exitCode, 0);
  const std::string before = ReadFileBytes(map);
  ASSERT_EQ(Run({"resave", map, map}).exitCode, 0);
  EXPECT_EQ(ReadFileBytes(map), before);
}

// An imported map is written under the configuration in use, so it reads back without asking.
TEST_F(CliTest, ImportedMapIsWrittenWithTheCurrentCounts) {
  const std::string out = Scratch("imported.vkm");
  ASSERT_EQ(Run({"resave", "--import", Data("counts.vkm"), out}).exitCode, 0);
  const CliResult again = Run({"info", out});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.err, "");
}

// Relative paths on the command line mean the working folder, though reading a map enters the
// map's folder.
TEST_F(CliTest, RelativePathsAreTakenFromTheWorkingFolder) {
  WriteFileBytes(Scratch("in.vkm"), ReadFileBytes(Data("small.vkm")));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  std::filesystem::create_directory("sub");
  const CliResult result = Run({"resave", "in.vkm", "sub/out.vkm"});
  std::filesystem::current_path(previous);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Exists(Scratch("sub/out.vkm")));
}

TEST_F(CliTest, ResaveIntoMissingFolderFails) {
  const std::string out = Scratch("no/such/folder/out.vkm");
  const CliResult result = Run({"resave", Data("small.vkm"), out});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("out.vkm"), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(out));
}

// Under a file-size limit (ulimit -f) the save fails with its message instead of the signal
// killing the program; the old file stays as it was and no temporary file is left beside it.
TEST_F(CliTest, ResaveUnderAFileSizeLimitReportsAndKeepsTheOldFile) {
  const std::string out = Scratch("out.vkm");
  WriteFileBytes(out, "keep me");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it
  struct rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const CliResult result = Run({"resave", Data("small.vkm"), out});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("out.vkm"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("too large"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFileBytes(out), "keep me");
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename().string().rfind(".out.vkm.tmp", 0), std::string::npos)
        << entry.path();
  }
}

}  // namespace
}  // namespace vkn::testing
