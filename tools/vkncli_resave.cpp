// vkncli resave: read a map and write it again in the current file format.
#include "base/paths.h"
#include "document/map_file_writer.h"
#include "tools/vkncli_command.h"
#include "tools/vkncli_session.h"

namespace vkn::cli {
namespace {

int RunResave(const Invocation& invocation, Streams& io) {
  // Reading moves the current folder to the map's: both paths are fixed first.
  const std::string in = MakeAbsolute(invocation.operands[0]);
  const std::string out = MakeAbsolute(invocation.operands[1]);
  Session session(SessionOptionsOf(invocation), &io.err, kMessagePrefix);
  if (!StartSession(session, invocation) || !session.OpenMap(in)) return kExitFailed;
  VKNMap& map = session.Map();
  map.SetMapFilePath(out);
  // Image paths are written relative to the new file's folder; a failure was reported and
  // leaves an existing file as it was.
  return WriteMapFileChecked(map) ? kExitOk : kExitFailed;
}

}  // namespace

const CommandSpec& ResaveCommand() {
  static const CommandSpec command{"resave",
                                   "IN.vkm OUT.vkm",
                                   "read a map and write it to OUT.vkm (IN.vkm is not changed)",
                                   2,
                                   {kConfigOption, kImportOption},
                                   RunResave};
  return command;
}

}  // namespace vkn::cli
