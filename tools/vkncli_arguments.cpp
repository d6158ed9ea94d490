/*
 * Checks a subcommand's arguments against its CommandSpec and builds the help texts from the same
 * specs, so an option added to a spec is both parsed and listed. ParseInvocation walks the
 * arguments once, hands each "--name" to TakeOption and collects the rest as operands, which it
 * counts at the end. Failures come back as false with a message in error, and by then the
 * Invocation may be partly filled. UsageText and CommandUsageText share AppendColumns for the
 * two-column layout and AppendExitCodes for the closing section.
 */
#include <algorithm>
#include <sstream>

#include "tools/vkncli_command.h"

namespace vkn::cli {
namespace {

constexpr std::string_view kProgram = "vkncli";
constexpr int kHelpColumn = 24;
constexpr std::size_t kLineWidth = 100;

// The pointer returned points into command.options, so it is valid only while that vector lives
// unchanged. Names are compared whole, so an abbreviation such as "--conf" finds nothing.
const OptionSpec* FindOption(const CommandSpec& command, std::string_view name) {
  for (const OptionSpec& option : command.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string OptionLabel(const OptionSpec& option) {
  std::string label = "--" + std::string(option.name);
  if (!option.valueName.empty()) label += " " + std::string(option.valueName);
  return label;
}

// The words of text in lines of at most width characters (a longer word stands alone).
std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  // Starting with one empty line means that empty text still yields a line, so AppendColumns ends
  // its row even when there is no help text.
  std::vector<std::string> lines(1);
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    std::string& line = lines.back();
    // The extra 1 is the space that would join the word. The test for an empty line keeps an
    // overlong first word from leaving a blank line above it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(word);
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
  }
  return lines;
}

void AppendColumns(std::ostringstream& out, const std::string& left, std::string_view right) {
  const std::string indent(kHelpColumn, ' ');
  out << "  " << left;
  const int used = 2 + static_cast<int>(left.size());
  // At least two spaces must separate the columns, otherwise the help moves to the next line.
  // "--runs N" uses 2 + 8 = 10 columns and gets 14 spaces of padding; "--hit-chance-attr NAME"
  // uses 2 + 22 = 24 and breaks.
  if (used + 1 >= kHelpColumn) {
    out << "\n" << indent;
  } else {
    out << std::string(static_cast<std::size_t>(kHelpColumn - used), ' ');
  }
  const std::vector<std::string> lines = WrapWords(right, kLineWidth - kHelpColumn);
  for (std::size_t i = 0; i < lines.size(); ++i) out << (i ? indent : "") << lines[i] << "\n";
}

void AppendExitCodes(std::ostringstream& out) {
  out << "\nExit status:\n"
      << "  " << kExitOk << "  success\n"
      << "  " << kExitFailed
      << "  the map, the configuration or the output file could not be read or written,\n"
      << "     or the map cannot be run\n"
      << "  " << kExitUsage << "  the command line is wrong\n";
}

// Handles the option at args[i] and leaves i on the last argument it used, so the caller's own ++i
// goes on to the next one. Nothing is stored in the invocation unless every check passes.
bool TakeOption(const CommandSpec& command, const std::vector<std::string>& args, std::size_t& i,
                Invocation* invocation, std::string* error) {
  const std::string& arg = args[i];
  // The first '=' splits name from value, so "--out=a=b" gives "out" and "a=b". For "--seed=7"
  // equals is 6, the name is the 4 characters from index 2, and the value starts at index 7.
  const std::size_t equals = arg.find('=');
  const std::string name =
      arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const OptionSpec* option = FindOption(command, name);
  if (!option) {
    *error = "unknown option \"--" + name + "\" for \"" + std::string(command.name) + "\"";
    return false;
  }
  if (invocation->Has(name)) {
    *error = "option \"--" + name + "\" is given twice";
    return false;
  }
  std::string value;
  if (option->valueName.empty()) {
    if (equals != std::string::npos) {
      *error = "option \"--" + name + "\" takes no value";
      return false;
    }
  } else if (equals != std::string::npos) {
    value = arg.substr(equals + 1);
  } else if (i + 1 < args.size()) {
    // The next argument is taken whatever it looks like: in "--seed -5" the "-5" becomes the
    // value, and a "--" here does not end the options.
    value = args[++i];
  } else {
    *error = "option \"--" + name + "\" needs a value " + std::string(option->valueName);
    return false;
  }
  // Catches "--out=" as well as an empty argument after "--out", so an option with a value name is
  // never stored as empty.
  if (!option->valueName.empty() && value.empty()) {
    *error = "option \"--" + name + "\" needs a value " + std::string(option->valueName);
    return false;
  }
  invocation->options.emplace(name, std::move(value));
  return true;
}

}  // namespace

std::string Invocation::Value(std::string_view name, std::string fallback) const {
  const auto found = options.find(name);
  return found == options.end() ? fallback : found->second;
}

bool ParseInvocation(const CommandSpec& command, const std::vector<std::string>& args,
                     Invocation* invocation, std::string* error) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" is dropped; a later one falls through to the operands, as does a lone
    // "-", which is too short for either option test.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      // TakeOption receives i by reference because it may consume the following argument as the
      // value.
      if (!TakeOption(command, args, i, invocation, error)) return false;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option \"" + arg + "\" for \"" + std::string(command.name) + "\"";
      return false;
    } else {
      invocation->operands.push_back(arg);
    }
  }
  const int count = static_cast<int>(invocation->operands.size());
  if (count != command.operandCount) {
    *error = "\"" + std::string(command.name) + "\" takes " + std::string(command.operands) +
             (count < command.operandCount ? ": too few arguments" : ": too many arguments");
    return false;
  }
  return true;
}

// Looks at the raw arguments without a CommandSpec, so help can be recognised even where
// ParseInvocation would reject the line.
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "-h" || arg == "--help") return true;
  }
  return false;
}

std::string UsageText(const std::vector<const CommandSpec*>& commands) {
  std::ostringstream out;
  out << "Usage: " << kProgram << " COMMAND [OPTIONS] ARGUMENTS\n"
      << "Batch work on Vornakon map files (.vkm) without a display.\n\nCommands:\n";
  for (const CommandSpec* command : commands) {
    AppendColumns(out, std::string(command->name) + " " + std::string(command->operands),
                  command->summary);
  }
  // Every option once, with the commands that take it.
  out << "\nOptions:\n";
  // Options are told apart by name alone: when two commands declare the same name, the help of the
  // first one listed is shown. The pointers refer to the specs held by the commands, which must
  // outlive this call.
  std::vector<const OptionSpec*> seen;
  for (const CommandSpec* command : commands) {
    for (const OptionSpec& option : command->options) {
      const bool known = std::any_of(seen.begin(), seen.end(), [&option](const OptionSpec* s) {
        return s->name == option.name;
      });
      if (known) continue;
      seen.push_back(&option);
      std::string users;
      std::size_t userCount = 0;
      for (const CommandSpec* other : commands) {
        if (!FindOption(*other, option.name)) continue;
        users += (users.empty() ? "" : ", ") + std::string(other->name);
        ++userCount;
      }
      std::string help(option.help);
      // The note appears only if some command lacks the option. With five commands, one taken by
      // "batch" alone ends in "(batch only)", while one taken by all five gets no note.
      if (userCount < commands.size()) help += " (" + users + " only)";
      AppendColumns(out, OptionLabel(option), help);
    }
  }
  AppendColumns(out, "-h, --help", "show this help; \"vkncli COMMAND --help\" shows one command");
  out << "\nNothing is shown on screen and nobody is asked anything: the map's messages go to\n"
         "the error stream and are answered as if cancelled. Output files are written only\n"
         "when the whole command succeeds.\n";
  AppendExitCodes(out);
  return out.str();
}

std::string CommandUsageText(const CommandSpec& command) {
  std::ostringstream out;
  out << "Usage: " << kProgram << " " << command.name << " [OPTIONS] " << command.operands << "\n"
      << command.summary << "\n";
  if (!command.options.empty()) {
    out << "\nOptions:\n";
    for (const OptionSpec& option : command.options) {
      AppendColumns(out, OptionLabel(option), option.help);
    }
  }
  AppendExitCodes(out);
  return out.str();
}

}  // namespace vkn::cli
