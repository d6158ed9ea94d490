// One map control run headless for one command: the machine's services without a display (a
// virtual clock, settings in memory, prompts that nobody answers), the container, and the
// control in user mode with no view host. Everything it reports goes to the error stream.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "control/vknmap.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"
#include "tools/vkncli_command.h"
#include "tools/vkncli_prompts.h"

namespace vkn::cli {

struct SessionOptions {
  std::string configPath;     // empty: the standard configuration
  bool acceptImport = false;  // answer Yes when a map's counts differ from the configuration
  MapEvents* events = nullptr;  // the control's event listener (not owned); none: no handlers
};

// --config and --import of a command line (the path made absolute).
SessionOptions SessionOptionsOf(const Invocation& invocation);

class Session {
 public:
  explicit Session(std::ostream& err);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Creates the control with its configuration. False when a library or the configuration file
  // could not be loaded; the reason was reported.
  bool Start(const SessionOptions& options);
  // Reads a map file into the control. False when it is missing or was refused; the reason
  // (the control's own message) was reported.
  bool OpenMap(const std::string& path);
  // Reports a failure of the command as the control reports its errors.
  void ReportError(const std::string& text);

  VKNMap& Map() { return *map_; }
  plat::Services& Services() { return services_; }
  plat::VirtualClockTimerService& Clock() { return *clock_; }
  NonInteractivePromptService& Prompts() { return *prompts_; }

 private:
  struct Machine;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<plat::VirtualClockTimerService> clock_;
  std::unique_ptr<NonInteractivePromptService> prompts_;
  plat::Services services_;
  std::unique_ptr<Container> container_;
  std::unique_ptr<VKNMap> map_;
};

}  // namespace vkn::cli
