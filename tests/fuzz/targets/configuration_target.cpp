#include "document/configuration.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"

namespace vkn::fuzz {

int FuzzConfiguration(const std::uint8_t* data, std::size_t size) {
  // The control's language gives the default names, as when it reads its stored property.
  FuzzSession& session = FuzzSession::Instance();
  Configuration config;
  std::string error;
  if (!config.ConfigFromText(TextOf(data, size), &error)) {
    Check(!error.empty(), "a configuration text was refused without a reason");
    return 0;
  }
  const std::string first = config.ConfigToText();
  Configuration again;
  Check(again.ConfigFromText(first, &error), "a configuration we wrote was refused", error);
  CheckSame(first, again.ConfigToText(), "a configuration we wrote reads back to another");
  // Read as a file, the same text gives the same rules, when it holds any.
  Configuration file;
  if (file.ConfigFromFileText(TextOf(data, size), &error)) {
    CheckSame(first, file.ConfigToText(),
              "a configuration file reads to other rules than its text");
  }

  // The map takes it on (the counts of every list, the gauge colours, the run mode) and goes back
  // to the standard rules for the next input.
  VKNMap& map = session.Map();
  map.Configuration() = config;
  map.ApplyConfiguration();
  map.Configuration() = StandardConfiguration();
  map.ApplyConfiguration();
  map.SetDirty(false);
  return 0;
}

}  // namespace vkn::fuzz
