// The headless session of one command: the map control on its own services, whose unanswered
// prompts go to the error stream as "vkncli: ..." lines, set up as the command line asks.
#pragma once

#include "control/session.h"
#include "tools/vkncli_command.h"

namespace vkn::cli {

inline constexpr char kMessagePrefix[] = "vkncli: ";

// --import of a command line.
SessionOptions SessionOptionsOf(const Invocation& invocation);

// Starts the session and applies --config (the path made absolute). False when a library or the
// configuration file could not be loaded; the reason was reported.
bool StartSession(Session& session, const Invocation& invocation);

}  // namespace vkn::cli
