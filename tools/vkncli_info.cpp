// vkncli info: the map's header and the sizes of its collections as one line of JSON.
#include "base/paths.h"
#include "tools/vkncli_command.h"
#include "tools/vkncli_json.h"
#include "tools/vkncli_session.h"

namespace vkn::cli {
namespace {

// The collection counts from 1, so the loop runs up to and including Count().
int EnabledUnitCount(VKNMap& map) {
  int count = 0;
  vkn::Units& units = map.Units();
  for (int i = 1; i <= units.Count(); ++i) {
    if (units.Item(i)->Enabled()) ++count;
  }
  return count;
}

// Members appear in the output in the order of these calls. "units" counts every unit and
// "enabledUnits" only the enabled ones, so the second is never larger.
std::string MapInfoJson(VKNMap& map) {
  JsonObject json;
  json.Int("width", map.MapWidth())
      .Int("height", map.MapHeight())
      .Int("cellWidth", map.CellWidth())
      .Int("cellHeight", map.CellHeight())
      .Int("runMode", map.RunMode())
      .Int("timeStep", map.TimeStep())
      .String("title", map.Title())
      .String("description", map.Description())
      .Int("mapColor", static_cast<std::int64_t>(map.MapColor()))
      .Int("units", map.Units().Count())
      .Int("enabledUnits", EnabledUnitCount(map))
      .Int("templates", map.Templates().Count())
      .Int("weapons", map.Weapons().Count())
      .Int("teams", map.Teams().Count())
      .Int("sprites", map.Sprites().Count())
      .Int("sequence", static_cast<std::int64_t>(map.Sequences().NumActions()));
  return json.Text();
}

int RunInfo(const Invocation& invocation, Streams& io) {
  const std::string path = MakeAbsolute(invocation.operands[0]);
  Session session(SessionOptionsOf(invocation), &io.err, kMessagePrefix);
  // The order matters: the session has to start before a map is opened in it, and the || skips
  // OpenMap when starting fails. Nothing has been written to the output at that point, so a failed
  // command leaves it empty.
  if (!StartSession(session, invocation) || !session.OpenMap(path)) {
    return kExitFailed;
  }
  io.out << MapInfoJson(session.Map()) << "\n";
  // Flushing first brings out write errors that buffering would hide, so the exit code below
  // reflects them.
  io.out.flush();
  return io.out ? kExitOk : kExitFailed;
}

}  // namespace

// The single operand declared here is what lets RunInfo read operands[0] without a check.
const CommandSpec& InfoCommand() {
  static const CommandSpec command{
      "info",
      "MAP.vkm",
      "print the map's size, run mode, title and the numbers of its objects as one line of JSON",
      1,
      {kConfigOption, kImportOption},
      RunInfo};
  return command;
}

}  // namespace vkn::cli
