// Runs the built vkncli program (beside the test program in the bin folder) and captures its
// exit code and both output streams.
#pragma once

#include <string>
#include <vector>

namespace vkn::testing {

struct CliResult {
  int exitCode = -1;  // -1 when the program did not end normally
  std::string out;
  std::string err;
};

// args exclude the program name. Output goes through files in scratchFolder. program: another
// copy of the program to run (empty: the built one).
CliResult RunCli(const std::vector<std::string>& args, const std::string& scratchFolder,
                 const std::string& program = {});
// The built program.
std::string CliProgramPath();

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace vkn::testing
