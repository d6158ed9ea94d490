/*
 * Plays one map repeatedly with consecutive seeds and gathers what is left of each team. Every run
 * goes through the same steps: a session and its host are prepared, the run is started and
 * advanced by its limit, and the outcome is read before the run is stopped. With one job this
 * happens in the calling process. With more, forked children play interleaved runs and send each
 * outcome through a pipe as length-prefixed text, which the parent reassembles and files by run
 * index. Failures travel as text in the outcome, so one failed run does not end the batch.
 */
#include "control/batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/paths.h"
#include "control/session.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"

namespace vkn {
namespace {

constexpr std::int64_t kDefaultTicks = 1000;
constexpr std::int64_t kDefaultTurns = 10;

// A configured, opened map with its host, ready to run; error set when it is not.
struct PreparedRun {
  // The session is given a pointer to the host as its event receiver. Members are destroyed in
  // reverse order, so declaring the host first keeps it alive until the session is gone.
  explicit PreparedRun(StochasticRule rule, std::uint32_t seed) : host(rule, seed) {}
  BatchHost host;
  std::unique_ptr<Session> session;
  // Ticks when the map runs in real time, turns in the other run modes; Prepare fills it once the
  // mode is known.
  std::int64_t limit = 0;
  std::string error;
};

// Prefers the last error the session's prompts recorded, as it is more specific than the fallback
// text.
std::string LastError(Session& session, const std::string& fallback) {
  const auto& errors = session.Machine().answeringPrompts.Errors();
  return errors.empty() ? fallback : errors.back();
}

// Compares names exactly, case included, and returns the first match, or -1 when there is none.
int AttributeIndex(VKNMap& map, const std::string& name) {
  const Configuration& config = map.Configuration();
  for (int i = 0; i < config.WeaponAttributes(); ++i) {
    if (config.WeaponAttributeName(i) == name) return i;
  }
  return -1;
}

// Always returns an object; callers must check its error before using the session, since a failed
// preparation stops at the step that went wrong. The order matters: the configuration is set
// before the map is opened, and attribute names can be looked up only after that.
std::unique_ptr<PreparedRun> Prepare(const BatchSettings& settings, std::uint32_t seed) {
  // The rule's attributes are known once the configuration is read: the host is told later.
  auto run = std::make_unique<PreparedRun>(StochasticRule{}, seed);
  SessionOptions options;
  options.acceptImport = settings.acceptImport;
  options.events = &run->host;
  run->session = std::make_unique<Session>(options);
  Session& session = *run->session;
  if (settings.libraries) session.Machine().UseLibraries(*settings.libraries);
  if (!session.Start()) {
    run->error = LastError(session, "The map control could not be started.");
    return run;
  }
  if ((!settings.configPath.empty() && !session.SetConfiguration(settings.configPath)) ||
      !session.OpenMap(settings.mapPath)) {
    run->error = LastError(session, "The map \"" + settings.mapPath + "\" could not be opened.");
    return run;
  }
  VKNMap& map = session.Map();
  StochasticRule rule;
  // With neither name given, the default-constructed rule stays in force and no lookup is made.
  if (!settings.hitChanceAttribute.empty() || !settings.damageAttribute.empty()) {
    rule.hitChanceAttribute = AttributeIndex(map, settings.hitChanceAttribute);
    rule.damageAttribute = AttributeIndex(map, settings.damageAttribute);
    for (const auto& [index, name] :
         {std::pair{rule.hitChanceAttribute, settings.hitChanceAttribute},
          std::pair{rule.damageAttribute, settings.damageAttribute}}) {
      if (index < 0) {
        run->error = "The configuration has no weapon attribute \"" + name + "\".";
        return run;
      }
    }
  }
  // Settings are applied in the caller's order, and the first refusal ends the preparation with
  // its reason.
  for (const MapSetting& setting : settings.mapSettings) {
    if (auto refused = ApplyMapSetting(map, setting)) {
      run->error = *refused;
      return run;
    }
  }
  // Seeded once the map is read, as a script seeds the map it opened.
  Session::Seed(seed);
  run->host.SetRule(rule, seed);
  run->host.Attach(map);
  // Read after the map settings are applied, so the limit is checked against the map in the state
  // it will run in.
  const std::int32_t mode = map.RunMode();
  if (mode == kRunModeRealTime) {
    if (settings.turns) {
      run->error = "The map runs in real time (run mode 1): give ticks, not turns.";
      return run;
    }
    run->limit = settings.ticks.value_or(kDefaultTicks);
  } else if (mode == kRunModeSequence || mode == kRunModeScripted) {
    if (settings.ticks) {
      run->error =
          "The map runs in turns (run mode " + std::to_string(mode) + "): give turns, not ticks.";
      return run;
    }
    run->limit = settings.turns.value_or(kDefaultTurns);
  } else {
    run->error = "The map cannot be run: its run mode is " + std::to_string(mode) + ".";
  }
  return run;
}

// Reads the live map and the host's counters, so it must be called while the run's state is still
// there.
RunOutcome Outcome(PreparedRun& run, std::uint32_t seed) {
  RunOutcome outcome;
  outcome.seed = seed;
  VKNMap& map = run.session->Map();
  outcome.mapTime = map.MapTime();
  outcome.turns = map.TurnCount();
  outcome.shots = run.host.Shots();
  outcome.hits = run.host.Hits();
  outcome.teams = TeamOutcomes(map);
  outcome.winner = Winner(outcome.teams);
  return outcome;
}

// --- Outcomes through a pipe: fields as length-prefixed texts -----------------------------------

void Put(std::string& out, const std::string& text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

// Seven numbers come first, the last being the team count that tells Decode how many name, units
// and vital triples follow. Decode reads by position, so any change to the fields or their order
// must be made in both. The whole record gets its own length prefix, which lets the receiver tell
// when it has arrived completely.
std::string Encode(int index, const RunOutcome& o) {
  std::string out;
  for (const std::int64_t n :
       {std::int64_t{index}, std::int64_t{o.seed}, std::int64_t{o.mapTime}, std::int64_t{o.turns},
        o.shots, o.hits, static_cast<std::int64_t>(o.teams.size())}) {
    Put(out, std::to_string(n));
  }
  for (const TeamOutcome& t : o.teams) {
    Put(out, t.name);
    Put(out, std::to_string(t.units));
    Put(out, std::to_string(t.vital));
  }
  Put(out, o.winner);
  Put(out, o.error);
  return std::to_string(out.size()) + ':' + out;
}

// Takes texts off the front of a buffer.
class Reader {
 public:
  // Keeps a reference, so the text must outlive the reader.
  explicit Reader(const std::string& text) : text_(text) {}
  bool Next(std::string* field) {
    const size_t colon = text_.find(':', at_);
    // On failure neither the position nor the field changes.
    if (colon == std::string::npos) return false;
    const size_t size = std::stoul(text_.substr(at_, colon - at_));
    if (colon + 1 + size > text_.size()) return false;
    *field = text_.substr(colon + 1, size);
    at_ = colon + 1 + size;
    return true;
  }
  std::int64_t Number() {
    std::string field;
    Next(&field);
    return std::stoll(field);
  }
  size_t Used() const { return at_; }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// Expects one complete record without its outer length prefix, as PlayBatch cuts it out of the
// buffer.
RunOutcome Decode(const std::string& record, int* index) {
  Reader reader(record);
  RunOutcome o;
  *index = static_cast<int>(reader.Number());
  o.seed = static_cast<std::uint32_t>(reader.Number());
  o.mapTime = static_cast<std::int32_t>(reader.Number());
  o.turns = static_cast<std::int32_t>(reader.Number());
  o.shots = reader.Number();
  o.hits = reader.Number();
  const auto teams = reader.Number();
  for (std::int64_t i = 0; i < teams; ++i) {
    TeamOutcome t;
    reader.Next(&t.name);
    t.units = static_cast<int>(reader.Number());
    t.vital = reader.Number();
    o.teams.push_back(std::move(t));
  }
  reader.Next(&o.winner);
  reader.Next(&o.error);
  return o;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // A pipe may accept only part of the text, so writing resumes after the bytes already taken;
    // an interrupted call is simply repeated.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reading a map makes its folder the current one; a batch leaves its caller's as it was.
class KeepCurrentFolder {
 public:
  KeepCurrentFolder() : folder_(CurrentFolder()) {}
  ~KeepCurrentFolder() {
    if (!folder_.empty()) SetCurrentFolder(folder_);
  }
  KeepCurrentFolder(const KeepCurrentFolder&) = delete;
  KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

 private:
  std::string folder_;
};

// The parent's side of one child: its process, the read end of its pipe (-1 once closed or never
// opened) and the bytes received but not yet decoded.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
};

}  // namespace

std::vector<TeamOutcome> TeamOutcomes(VKNMap& map) {
  std::vector<TeamOutcome> outcomes;
  Teams& teams = map.Teams();
  // Teams and their units are numbered from 1, a unit's gauges from 0.
  for (int i = 1; i <= teams.Count(); ++i) {
    const TeamPtr& team = teams.Item(i);
    TeamOutcome result{team->Name(), 0, 0};
    for (int u = 1; u <= team->Count(); ++u) {
      const UnitPtr& unit = team->Item(u);
      // Disabled units count neither as units nor towards the vital sum.
      if (!unit->Enabled()) continue;
      ++result.units;
      for (int g = 0; g < unit->GaugeCount(); ++g) {
        if (Gauge* gauge = unit->GaugeAddress(g); gauge && gauge->Vital()) {
          result.vital += gauge->Value();
        }
      }
    }
    outcomes.push_back(std::move(result));
  }
  return outcomes;
}

std::string Winner(const std::vector<TeamOutcome>& teams) {
  const TeamOutcome* standing = nullptr;
  for (const TeamOutcome& team : teams) {
    if (team.units == 0) continue;
    // A second team with units means nobody has won yet. Unit counts 3, 0, 0 give the first team;
    // 3, 0, 2 give an empty name, as do all zeros.
    if (standing) return {};
    standing = &team;
  }
  return standing ? standing->name : std::string();
}

RunOutcome PlayBatchRun(const BatchSettings& settings, std::uint32_t seed) {
  // Declared before the run, so it is destroyed after it: the folder is restored once the session
  // is gone, on the early returns too.
  const KeepCurrentFolder folder;
  std::unique_ptr<PreparedRun> run = Prepare(settings, seed);
  if (!run->error.empty()) {
    RunOutcome failed;
    failed.seed = seed;
    failed.error = run->error;
    return failed;
  }
  Session& session = *run->session;
  if (!session.StartRun()) {
    RunOutcome failed;
    failed.seed = seed;
    failed.error = LastError(session, "The run did not start.");
    return failed;
  }
  if (session.Map().RunMode() == kRunModeRealTime) {
    session.RunTicks(run->limit);
  } else {
    session.RunTurns(run->limit);
  }
  // Taken before the run is ended: ending it resets the map.
  RunOutcome outcome = Outcome(*run, seed);
  session.StopRun();
  return outcome;
}

std::optional<std::string> CheckBatch(const BatchSettings& settings) {
  const KeepCurrentFolder folder;
  // Goes through the full preparation but does not start the run; the seed has no bearing on the
  // checks, so 0 will do.
  std::unique_ptr<PreparedRun> run = Prepare(settings, 0);
  if (!run->error.empty()) return run->error;
  return std::nullopt;
}

std::vector<RunOutcome> PlayBatch(const BatchSettings& settings, std::uint32_t first, int runs,
                                  int jobs, const std::function<void(int)>& progress) {
  std::vector<RunOutcome> outcomes(static_cast<size_t>(std::max(runs, 0)));
  // Unsigned arithmetic wraps: with first 4294967295, run 1 gets seed 0.
  const auto seedOf = [first](int k) { return static_cast<std::uint32_t>(first + k); };
  // No more processes than runs, and at least one; with no runs this gives 1, and the loop below
  // returns an empty result.
  jobs = std::max(1, std::min(jobs, runs));
  if (jobs == 1) {
    for (int k = 0; k < runs; ++k) {
      outcomes[static_cast<size_t>(k)] = PlayBatchRun(settings, seedOf(k));
      if (progress) progress(k + 1);
    }
    return outcomes;
  }
  std::vector<Worker> workers(static_cast<size_t>(jobs));
  for (int j = 0; j < jobs; ++j) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // Runs are dealt out in strides: with 7 runs and 3 jobs, child 0 plays 0, 3 and 6, child 1
      // plays 1 and 4, child 2 plays 2 and 5.
      for (int k = j; k < runs; k += jobs) {
        if (!WriteAll(fds[1], Encode(k, PlayBatchRun(settings, seedOf(k))))) _exit(1);
      }
      close(fds[1]);
      // Leaves without the exit handlers and stream flushing inherited from the parent, which
      // would otherwise run a second time here.
      _exit(0);
    }
    // The parent must drop its write end before the next fork: the pipe reports its end only when
    // no process holds that end open.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    workers[static_cast<size_t>(j)] = Worker{pid, fds[0], {}};
  }
  std::vector<bool> done(outcomes.size(), false);
  int finished = 0;
  for (;;) {
    std::vector<pollfd> polls;
    // Parallel to polls, so entry i belongs to the same worker in both; workers is not resized, so
    // the pointers stay valid.
    std::vector<Worker*> open;
    for (Worker& w : workers) {
      if (w.fd >= 0) {
        polls.push_back({w.fd, POLLIN, 0});
        open.push_back(&w);
      }
    }
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < polls.size(); ++i) {
      // Tests for any event, not just readable data, because a child that closed its pipe may show
      // up as a hang-up; the read then returns 0 and the pipe is closed.
      if (!polls[i].revents) continue;
      Worker& w = *open[i];
      char chunk[4096];
      const ssize_t n = read(w.fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(w.fd);
        w.fd = -1;
        continue;
      }
      w.buffer.append(chunk, static_cast<size_t>(n));
      // One chunk may hold several records or only part of one. Complete ones are taken off the
      // front; with "5:ab" buffered, 7 bytes are needed and 4 are there, so the rest is awaited.
      for (;;) {
        const size_t colon = w.buffer.find(':');
        if (colon == std::string::npos) break;
        const size_t size = std::stoul(w.buffer.substr(0, colon));
        if (w.buffer.size() < colon + 1 + size) break;
        int index = 0;
        RunOutcome outcome = Decode(w.buffer.substr(colon + 1, size), &index);
        w.buffer.erase(0, colon + 1 + size);
        if (index >= 0 && index < runs && !done[static_cast<size_t>(index)]) {
          done[static_cast<size_t>(index)] = true;
          outcomes[static_cast<size_t>(index)] = std::move(outcome);
          // Records arrive in whatever order the children finish, so progress hears a running
          // count, not the run's index.
          if (progress) progress(++finished);
        }
      }
    }
  }
  for (Worker& w : workers) {
    // Collects each started child so that none remains as a zombie.
    if (w.pid > 0) waitpid(w.pid, nullptr, 0);
  }
  // A process that died or could not be started leaves its runs undone: say so in each.
  for (int k = 0; k < runs; ++k) {
    if (done[static_cast<size_t>(k)]) continue;
    outcomes[static_cast<size_t>(k)].seed = seedOf(k);
    outcomes[static_cast<size_t>(k)].error = "The process playing this run ended before it.";
  }
  return outcomes;
}

}  // namespace vkn
