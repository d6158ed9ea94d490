/*
 * Starts the program as a child process, waits for it and returns its exit code with everything it
 * wrote. The two streams go to files, which are read only after the child has ended, so no pipe
 * can fill up and block it. Each run truncates them, so calls that share a scratch folder must not
 * overlap.
 */
#include "tools/cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/posix_library.h"

extern char** environ;

namespace vkn::testing {

std::string ReadFileBytes(const std::string& path) {
  // A file that cannot be opened yields empty text, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CliProgramPath() {
  return plat::PosixLibraryLoader().ProgramFolder() + "/vkncli";
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& scratchFolder,
                 const std::string& programPath) {
  const std::string program = programPath.empty() ? CliProgramPath() : programPath;
  const std::string outPath = scratchFolder + "/stdout.txt";
  const std::string errPath = scratchFolder + "/stderr.txt";
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // The pointers refer into argv, which must not change until the child has been started. The list
  // ends with a null pointer, as posix_spawn requires.
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  CliResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  return result;
}

}  // namespace vkn::testing
