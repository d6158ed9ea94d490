// vkncli batch: play a map many times with seeds S, S+1, ... on local processes, write one CSV
// row per run and print per team its win rate with its uncertainty.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/paths.h"
#include "control/batch.h"
#include "document/atomic_file.h"
#include "tools/vkncli_batch_report.h"
#include "tools/vkncli_command.h"

namespace vkn::cli {
namespace {

constexpr OptionSpec kRunsOption{"runs", "N", "play the map N times (1 to 1000000)"};
constexpr OptionSpec kSeedOption{"seed", "S", "run k uses seed S + k for every draw (default 1)"};
constexpr OptionSpec kJobsOption{"jobs", "J", "spread the runs over J processes (default 1)"};
constexpr OptionSpec kTicksOption{"ticks", "N",
                                  "each run plays N ticks (real-time maps; default 1000)"};
constexpr OptionSpec kTurnsOption{"turns", "N", "each run plays N turns (turn maps; default 10)"};
constexpr OptionSpec kHitOption{
    "hit-chance-attr", "NAME",
    "the stochastic rule: an impact hits with the chance in percent of this weapon attribute"};
constexpr OptionSpec kDamageOption{
    "damage-attr", "NAME",
    "the stochastic rule: a hit costs gauge 0 a damage drawn from 1 to this weapon attribute"};
constexpr OptionSpec kOutOption{"out", "FILE.csv", "write one row per run here (required)"};

// The whole text must be a number: from_chars skips no leading blanks and accepts no '+', and next
// != end rejects a tail, as in "12x". Empty text and values too large for 64 bits come back in ec.
std::optional<std::int64_t> ParseWhole(const std::string& text, std::int64_t low,
                                       std::int64_t high) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || next != end || value < low || value > high) return std::nullopt;
  return value;
}

// An option that was not given is a success that leaves *value empty, so callers can tell "absent"
// from any number. False means the text was given but is malformed or outside low to high, both
// ends included.
bool Whole(const Invocation& invocation, const OptionSpec& spec, std::int64_t low,
           std::int64_t high, std::optional<std::int64_t>* value, std::string* error) {
  if (!invocation.Has(spec.name)) return true;
  const std::string text = invocation.Value(spec.name);
  *value = ParseWhole(text, low, high);
  if (!*value) {
    *error = "--" + std::string(spec.name) + " takes a whole number from " + std::to_string(low) +
             " to " + std::to_string(high) + ", not \"" + text + "\"";
  }
  return value->has_value();
}

// A bar with the time left, redrawn in place on a terminal.
class ProgressBar {
 public:
  ProgressBar(std::ostream& err, int total)
      : err_(err),
        total_(total),
        on_(isatty(STDERR_FILENO) != 0),
        start_(std::chrono::steady_clock::now()) {}
  void Show(int done) {
    if (!on_) return;
    constexpr int kWidth = 30;
    // Multiplying before dividing keeps the integer fraction: 20 of 100 gives 600 / 100 = 6 marks.
    // With at most 1000000 runs the product stays within a 32-bit int.
    const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Assumes that the remaining runs take the average time so far: 20 of 100 done in 10 s leaves
    // 0.5 * 80 = 40 s. Before the first run ends there is no average, so 0 is shown.
    const long left = done > 0 ? static_cast<long>(elapsed / done * (total_ - done) + 0.5) : 0;
    // The carriage return goes back to the line start without erasing it; the trailing spaces
    // cover what is left of a longer text when the seconds lose a digit.
    err_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total_
         << "  " << left << " s left  " << std::flush;
    if (done == total_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  int total_;
  bool on_;
  std::chrono::steady_clock::time_point start_;
};

// Checks everything before playing anything: first the command line, which fails with kExitUsage,
// then the assembled settings through CheckBatch, which fail with kExitFailed. The CSV file is
// written before the summary is printed, so a summary on the output means that the file write
// reported success.
int RunBatch(const Invocation& invocation, Streams& io) {
  std::string error;
  std::optional<std::int64_t> runs, seed, jobs, ticks, turns;
  constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
  // The chain stops at the first bad option, so error describes that one. The limits also make the
  // later narrowing casts lossless: seed fits in 32 unsigned bits, runs and jobs in an int.
  if (!Whole(invocation, kRunsOption, 1, 1000000, &runs, &error) ||
      !Whole(invocation, kSeedOption, 0, std::numeric_limits<std::uint32_t>::max(), &seed,
             &error) ||
      !Whole(invocation, kJobsOption, 1, 256, &jobs, &error) ||
      !Whole(invocation, kTicksOption, 1, kMaxCount, &ticks, &error) ||
      !Whole(invocation, kTurnsOption, 1, kMaxCount, &turns, &error)) {
    io.err << "vkncli: " << error << "\n";
    return kExitUsage;
  }
  // The parser knows no required options, so their presence is tested here.
  if (!runs || !invocation.Has(kOutOption.name)) {
    io.err << "vkncli: batch needs --runs N and --out FILE.csv\n";
    return kExitUsage;
  }
  if (ticks && turns) {
    io.err << "vkncli: --ticks and --turns cannot be given together\n";
    return kExitUsage;
  }
  // The two values differ exactly when one option is given without the other; both or neither
  // passes.
  if (invocation.Has(kHitOption.name) != invocation.Has(kDamageOption.name)) {
    io.err << "vkncli: --hit-chance-attr and --damage-attr go together\n";
    return kExitUsage;
  }
  BatchSettings settings;
  // The operand exists because the spec below asks for exactly one and ParseInvocation rejects any
  // other count.
  settings.mapPath = MakeAbsolute(invocation.operands[0]);
  if (invocation.Has(kConfigOption.name)) {
    settings.configPath = MakeAbsolute(invocation.Value(kConfigOption.name));
  }
  settings.acceptImport = invocation.Has(kImportOption.name);
  // Passed on as optionals, so "not given" stays distinct from a number; the defaults named in the
  // help are not filled in here, unlike those for seed and jobs.
  settings.ticks = ticks;
  settings.turns = turns;
  // Both are empty strings when the options are absent.
  settings.hitChanceAttribute = invocation.Value(kHitOption.name);
  settings.damageAttribute = invocation.Value(kDamageOption.name);
  if (const auto refused = CheckBatch(settings)) {
    io.err << "vkncli: " << *refused << "\n";
    return kExitFailed;
  }
  const int count = static_cast<int>(*runs);
  ProgressBar bar(io.err, count);
  const std::vector<RunOutcome> outcomes =
      PlayBatch(settings, static_cast<std::uint32_t>(seed.value_or(1)), count,
                static_cast<int>(jobs.value_or(1)), [&bar](int done) { bar.Show(done); });
  // One failed run discards the batch: the first failure in the list is reported and neither CSV
  // nor summary is produced, so the rates never rest on a partial set.
  for (const RunOutcome& o : outcomes) {
    if (!o.error.empty()) {
      io.err << "vkncli: the run with seed " << o.seed << " failed: " << o.error << "\n";
      return kExitFailed;
    }
  }
  if (!WriteFileAtomically(MakeAbsolute(invocation.Value(kOutOption.name)), BatchCsv(outcomes),
                           &error)) {
    io.err << "vkncli: " << error << "\n";
    return kExitFailed;
  }
  io.out << BatchSummary(outcomes);
  return io.out ? kExitOk : kExitFailed;
}

}  // namespace

// Built on the first call and shared from then on, so the reference, and pointers to its options,
// stay valid until the program ends. The operand count must be kept in step with the operand text,
// since the parser checks the one and prints the other.
const CommandSpec& BatchCommand() {
  static const CommandSpec command{
      "batch",
      "MAP.vkm",
      "play the map --runs times with seeds S, S+1, ... on --jobs processes, answered by the "
      "standard rule or the stochastic one; one CSV row per run, win rates with 95 % Wilson "
      "intervals on the output",
      1,
      {kConfigOption, kImportOption, kRunsOption, kSeedOption, kJobsOption, kTicksOption,
       kTurnsOption, kHitOption, kDamageOption, kOutOption},
      RunBatch};
  return command;
}

}  // namespace vkn::cli
