// A scratch folder per test, the fixture maps of tests/data/tools, the language library's texts
// and a runner that fails the test when a sanitizer reported anything in the program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/cli_runner.h"

namespace vkn::testing {

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CliResult Run(const std::vector<std::string>& args, const std::string& program = {});
  static std::string Data(const std::string& name);
  std::string Scratch(const std::string& name) const { return folder_ + "/" + name; }
  // The text of a string id in the program's language library.
  static std::string Text(int id);
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  std::string folder_;
};

}  // namespace vkn::testing
