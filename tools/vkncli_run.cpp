// vkncli run: play the map in its own run mode on a virtual clock, answered as the standalone host
// answers, printing the battle log as it is written; optionally write where the run stopped.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>

#include "base/paths.h"
#include "document/atomic_file.h"
#include "document/configuration.h"
#include "tools/vkncli_command.h"
#include "tools/vkncli_run_host.h"
#include "tools/vkncli_run_summary.h"
#include "tools/vkncli_session.h"

namespace vkn::cli {
namespace {

// Both defaults are also written out in the help texts of --ticks and --turns below, so change
// them together.
constexpr std::int64_t kDefaultTicks = 1000;
constexpr std::int64_t kDefaultTurns = 10;

constexpr OptionSpec kTicksOption{
    "ticks", "N",
    "stop after N ticks of the map-time timer (real-time maps, run mode 1; default 1000)"};
constexpr OptionSpec kTurnsOption{"turns", "N",
                                  "stop after N turns (turn maps, run modes 2 and 4; default 10)"};
constexpr OptionSpec kSeedOption{
    "seed", "S",
    "seed the random generator with S (0 to 4294967295); without it the generator is not seeded"};
constexpr OptionSpec kSummaryOption{
    "summary", "FILE",
    "write the state the run stopped in as JSON: mapTime, turnCount, runState and units (name, "
    "enabled, quantity, x, y, gauges)"};
constexpr OptionSpec kTraceOption{
    "trace", "FILE.csv",
    "write every gauge value (at the start, then every change) and every shot as CSV rows: "
    "map_time,event,unit,team,gauge,value,target,weapon"};

// A whole number from low to high, or nothing.
std::optional<std::int64_t> ParseWhole(const std::string& text, std::int64_t low,
                                       std::int64_t high) {
  // The whole text must be the number: "12x" leaves next before the end, an empty text or a
  // leading plus sign or space sets ec, and so does a value too large for 64 bits.
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || next != end || value < low || value > high) return std::nullopt;
  return value;
}

// An empty optional means the option was not given, which LimitForMode needs in order to tell a
// default from a limit of the wrong kind. An empty path means that no such file is wanted.
struct RunOptions {
  std::optional<std::int64_t> ticks;
  std::optional<std::int64_t> turns;
  std::optional<std::uint32_t> seed;
  std::string summaryPath;
  std::string tracePath;
};

// Checks what can be judged without the map; whether the limit suits the run mode is left to
// LimitForMode.
bool ParseRunOptions(const Invocation& invocation, RunOptions* options, std::string* error) {
  constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
  // Both counts share one range, 1 to 2147483647, so a single loop parses them and the option's
  // address decides which field is filled.
  for (const OptionSpec* spec : {&kTicksOption, &kTurnsOption}) {
    if (!invocation.Has(spec->name)) continue;
    const std::string text = invocation.Value(spec->name);
    const auto count = ParseWhole(text, 1, kMaxCount);
    if (!count) {
      *error = "--" + std::string(spec->name) + " takes a whole number from 1 to " +
               std::to_string(kMaxCount) + ", not \"" + text + "\"";
      return false;
    }
    (spec == &kTicksOption ? options->ticks : options->turns) = count;
  }
  if (options->ticks && options->turns) {
    *error = "--ticks and --turns cannot be given together";
    return false;
  }
  if (invocation.Has(kSeedOption.name)) {
    const std::string text = invocation.Value(kSeedOption.name);
    // Parsed as a signed 64-bit number, so that 4294967295 fits and -1 is refused instead of
    // wrapping round to a large seed. The cast below therefore loses nothing.
    const auto seed = ParseWhole(text, 0, std::numeric_limits<std::uint32_t>::max());
    if (!seed) {
      *error = "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"";
      return false;
    }
    options->seed = static_cast<std::uint32_t>(*seed);
  }
  if (invocation.Has(kSummaryOption.name)) {
    // Made absolute now, because opening the map moves the current folder and the file is written
    // only after the run.
    options->summaryPath = MakeAbsolute(invocation.Value(kSummaryOption.name));
  }
  if (invocation.Has(kTraceOption.name)) {
    options->tracePath = MakeAbsolute(invocation.Value(kTraceOption.name));
  }
  return true;
}

// The number of ticks or turns to play in the map's run mode; false with error set when the
// limit given does not fit the mode.
bool LimitForMode(std::int32_t mode, const RunOptions& options, std::int64_t* count,
                  std::string* error) {
  // Each mode accepts only its own kind of limit. In mode 1, --turns 5 is refused and no option
  // gives 1000 ticks; in mode 2, --ticks 5 is refused and no option gives 10 turns.
  if (mode == kRunModeRealTime) {
    if (options.turns) {
      *error = "--turns counts turns, but the map runs in real time (run mode 1): use --ticks";
      return false;
    }
    *count = options.ticks.value_or(kDefaultTicks);
    return true;
  }
  if (options.ticks) {
    *error = "--ticks counts ticks of real time, but the map runs in turns (run mode " +
             std::to_string(mode) + "): use --turns";
    return false;
  }
  *count = options.turns.value_or(kDefaultTurns);
  return true;
}

// LimitForMode treats whatever is not real time as a turn mode, so CheckRunnable has to rule out
// other modes with this test first.
bool KnownRunMode(std::int32_t mode) {
  return mode == kRunModeRealTime || mode == kRunModeSequence || mode == kRunModeScripted;
}

std::string WhereItStopped(VKNMap& map) {
  return "map time " + std::to_string(map.MapTime()) + ", turn " + std::to_string(map.TurnCount());
}

// The number of ticks or turns to play, or the exit status when the map cannot be run so.
std::optional<int> CheckRunnable(Session& session, const std::string& path,
                                 const RunOptions& options, std::int64_t* limit, Streams& io) {
  const std::int32_t mode = session.Map().RunMode();
  if (!KnownRunMode(mode)) {
    session.ReportError("The map \"" + path + "\" cannot be run: its run mode is " +
                        std::to_string(mode) + (mode == 0 ? " (no run possible)." : "."));
    return kExitFailed;
  }
  std::string error;
  // A limit that does not fit the mode is a mistake in the command line and gives kExitUsage,
  // while a map that has no playable mode gives kExitFailed.
  if (!LimitForMode(mode, options, limit, &error)) {
    io.err << "vkncli: " << error << "\n";
    return kExitUsage;
  }
  // No value means the run may go ahead, and *limit has been set.
  return std::nullopt;
}

// False when the run ended otherwise than by its limit or a pause.
bool ReportEnd(RunEnd end, const std::string& where, const RunHost& host, Session& session,
               Streams& io) {
  // A pause or a stop is mentioned on the error stream but counts as success. Only a stalled run
  // leaves the switch and is reported as an error.
  switch (end) {
    case RunEnd::kLimit:
      return true;
    case RunEnd::kPaused:
      io.err << "vkncli: the run paused at " << where << ": " << host.PauseReason() << "\n";
      return true;
    case RunEnd::kStopped:
      io.err << "vkncli: the run ended at " << where << "\n";
      return true;
    case RunEnd::kStalled:
      break;
  }
  session.ReportError("The run stood still at " + where + ": no timer was left to drive it.");
  return false;
}

int RunRun(const Invocation& invocation, Streams& io) {
  RunOptions options;
  std::string error;
  if (!ParseRunOptions(invocation, &options, &error)) {
    io.err << "vkncli: " << error << "\n";
    return kExitUsage;
  }
  // Seeding comes before the map is opened, so random numbers drawn at any later point follow from
  // the given seed.
  if (options.seed) Session::Seed(*options.seed);
  const std::string path = MakeAbsolute(invocation.operands[0]);
  // The host is the control's listener: it is made first and goes last.
  RunHost host(io.out);
  SessionOptions sessionOptions = SessionOptionsOf(invocation);
  sessionOptions.events = &host;
  Session session(sessionOptions, &io.err, kMessagePrefix);
  if (!StartSession(session, invocation) || !session.OpenMap(path)) return kExitFailed;
  std::int64_t limit = 0;
  if (const auto refused = CheckRunnable(session, path, options, &limit, io)) return *refused;

  VKNMap& map = session.Map();
  // Attach needs the open map and must precede StartRun, or the first log lines would not be
  // printed: until then the host is not the log's listener.
  host.Attach(map);
  std::ofstream traceFile;
  Trace trace;
  if (!options.tracePath.empty()) {
    // Binary mode keeps the line ends as they are written, on every platform.
    traceFile.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      session.ReportError("The trace \"" + options.tracePath + "\" cannot be written.");
      return kExitFailed;
    }
    // The trace is started before the run so that it can record the starting gauge values ahead of
    // the first change. The host then passes changes and shots on to it.
    trace.Start(map, traceFile);
    host.TraceTo(trace);
  }
  if (!session.StartRun()) {
    // Flushed first, so that log lines already written appear ahead of the error message.
    io.out.flush();
    session.ReportError("The run of \"" + path + "\" did not start.");
    return kExitFailed;
  }
  // The same split as in LimitForMode: limit counts ticks in mode 1 and turns in the other modes.
  const RunEnd end =
      map.RunMode() == kRunModeRealTime ? session.RunTicks(limit) : session.RunTurns(limit);
  // Taken before the run is ended: ending it resets the map.
  const std::string summary = RunSummaryJson(map);
  const std::string where = WhereItStopped(map);
  session.StopRun();
  io.out.flush();
  // Closing writes out what is still buffered, so a full disk may show only now; that is why the
  // stream is tested after close. The file is closed after StopRun, so changes made while the run
  // is being ended still reach an open stream.
  if (traceFile.is_open()) {
    traceFile.close();
    if (!traceFile) {
      session.ReportError("The trace \"" + options.tracePath + "\" could not be written whole.");
      return kExitFailed;
    }
  }
  // A stalled run returns here, before the summary is written; its trace is already complete on
  // disk.
  if (!ReportEnd(end, where, host, session, io)) return kExitFailed;
  // The summary text was taken before StopRun, so it describes the state in which the run stopped
  // although it is stored only now.
  if (!options.summaryPath.empty() && !WriteFileAtomically(options.summaryPath, summary, &error)) {
    session.ReportError(error);
    return kExitFailed;
  }
  // If the battle log could not be written, for instance because standard output goes to a full
  // disk, the command fails even though the run itself went well.
  return io.out ? kExitOk : kExitFailed;
}

}  // namespace

// The 1 is the number of operands; RunRun reads only operands[0], as its output files are named by
// options.
const CommandSpec& RunCommand() {
  static const CommandSpec command{
      "run",
      "MAP.vkm",
      "play the map in its run mode on a virtual clock as fast as possible, answered as the "
      "standalone host answers, printing the battle log; it stops after its ticks or turns, or "
      "at the first pause or alert (reported on the error stream, exit status 0)",
      1,
      {kConfigOption, kImportOption, kTicksOption, kTurnsOption, kSeedOption, kSummaryOption,
       kTraceOption},
      RunRun};
  return command;
}

}  // namespace vkn::cli
