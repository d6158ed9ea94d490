/*
 * Gives each test a temporary folder that lasts from SetUp to TearDown, and wraps program runs and
 * message lookups so that their failures fail the test.
 */
#include "tools/cli_fixture.h"

#include <stdlib.h>

#include "base/language_library.h"
#include "platform/posix_library.h"

namespace vkn::testing {

void CliTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vkncli_test_XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure the assertion returns with folder_ still empty,
  // which TearDown checks.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void CliTest::TearDown() {
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

CliResult CliTest::Run(const std::vector<std::string>& args, const std::string& program) {
  CliResult result = RunCli(args, folder_, program);
  // EXPECT, since ASSERT cannot be used in a function returning a value.
  EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
  EXPECT_NE(result.exitCode, -1) << "vkncli did not end normally\n" << result.err;
  return result;
}

std::string CliTest::Data(const std::string& name) {
  return std::string(VKN_TEST_DATA) + "/tools/" + name;
}

std::string CliTest::Text(int id) {
  plat::PosixLibraryLoader loader;
  std::string error;
  static const auto library = LanguageLibrary::Load(loader, loader.ProgramFolder(), 1033, &error);
  if (!library) {
    // Searching for the empty text returned below would always succeed, so the failure is recorded
    // here.
    ADD_FAILURE() << "language library: " << error;
    return {};
  }
  return library->String(id);
}

}  // namespace vkn::testing
