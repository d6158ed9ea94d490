// vkncli: batch work on maps without a display. The first argument names the subcommand; the
// rest is parsed against that command's options.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/vkncli_command.h"

namespace {

using vkn::cli::CommandSpec;

// The list holds addresses, so each command function must return an object that lives as long as
// the program, as a function-local static does. FindCommand and the general usage text both work
// from this list, so a new subcommand has to be entered here.
const std::vector<const CommandSpec*>& Commands() {
  static const std::vector<const CommandSpec*> commands = {
      &vkn::cli::InfoCommand(), &vkn::cli::ResaveCommand(), &vkn::cli::RenderCommand(),
      &vkn::cli::RunCommand(), &vkn::cli::BatchCommand()};
  return commands;
}

// The name must match exactly, case included; null tells Main that no such subcommand exists.
const CommandSpec* FindCommand(const std::string& name) {
  for (const CommandSpec* command : Commands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

int UsageError(const std::string& message) {
  std::cerr << "vkncli: " << message << "\nTry \"vkncli --help\".\n";
  return vkn::cli::kExitUsage;
}

int Main(const std::vector<std::string>& args) {
  // A call without arguments is a usage error, so the text goes to the error stream; help that was
  // asked for goes to standard output with kExitOk.
  if (args.empty()) {
    std::cerr << vkn::cli::UsageText(Commands());
    return vkn::cli::kExitUsage;
  }
  const std::string& name = args[0];
  if (name == "-h" || name == "--help" || name == "help") {
    std::cout << vkn::cli::UsageText(Commands());
    return vkn::cli::kExitOk;
  }
  const CommandSpec* command = FindCommand(name);
  if (!command) return UsageError("unknown command \"" + name + "\"");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Checked before parsing, so that a request for help is not refused because the operands are
  // left out.
  if (vkn::cli::AsksForHelp(rest)) {
    std::cout << vkn::cli::CommandUsageText(*command);
    return vkn::cli::kExitOk;
  }
  vkn::cli::Invocation invocation;
  std::string error;
  if (!vkn::cli::ParseInvocation(*command, rest, &invocation, &error)) return UsageError(error);
  vkn::cli::Streams io{std::cout, std::cerr};
  return command->run(invocation, io);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "vkncli: error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "vkncli: error: unexpected failure\n";
  }
  // Reached only after one of the handlers above, since the try block returns Main's status.
  return vkn::cli::kExitFailed;
}
