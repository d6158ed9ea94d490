// The subcommands of vkncli: each one is a CommandSpec (its operands, options and help) and a run
// function, defined in a file of its own (vkncli_<name>.cpp) and listed once in vkncli_main.cpp.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vkn::cli {

// Exit codes of the program.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,  // a map, configuration or output file could not be read or written
  kExitUsage = 2    // the command line is wrong
};

struct OptionSpec {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // empty for a switch
  std::string_view help;
};

// Options every map command takes.
inline constexpr OptionSpec kConfigOption{
    "config", "FILE.vkf", "read the map under this configuration instead of the standard one"};
inline constexpr OptionSpec kImportOption{
    "import", "",
    "accept a map made under a configuration with other numbers of attributes "
    "or gauges (values are matched by position)"};

// A parsed command line of one subcommand.
struct Invocation {
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> options;  // name -> value ("" for a switch)

  bool Has(std::string_view name) const { return options.find(name) != options.end(); }
  // The option's value, or fallback when it was not given.
  std::string Value(std::string_view name, std::string fallback = {}) const;
};

// Where a command prints: its result to out, messages to err.
struct Streams {
  std::ostream& out;
  std::ostream& err;
};

struct CommandSpec {
  std::string_view name;
  std::string_view operands;  // e.g. "IN.vkm OUT.png"
  std::string_view summary;
  int operandCount = 0;
  std::vector<OptionSpec> options;
  int (*run)(const Invocation& invocation, Streams& io) = nullptr;
};

// --- The subcommands ---
const CommandSpec& InfoCommand();
const CommandSpec& ResaveCommand();
const CommandSpec& RenderCommand();
const CommandSpec& RunCommand();
const CommandSpec& BatchCommand();

// --- Command line (vkncli_arguments.cpp) ---
// Parses the arguments after the command name. False with error set when an option is unknown,
// lacks its value, is given twice, or the number of operands is wrong. "--" ends the options;
// "--name=value" and "--name value" are both accepted.
bool ParseInvocation(const CommandSpec& command, const std::vector<std::string>& args,
                     Invocation* invocation, std::string* error);
// True when the arguments ask for help (-h or --help before any "--").
bool AsksForHelp(const std::vector<std::string>& args);
// The whole usage text, and that of one command.
std::string UsageText(const std::vector<const CommandSpec*>& commands);
std::string CommandUsageText(const CommandSpec& command);

}  // namespace vkn::cli
