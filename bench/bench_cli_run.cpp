// Throughput of "vkncli run": simulated seconds per wall second of a real-time engagement of 200
// armed units (two lines of 100 facing each other, shells in flight), the whole program timed as
// a user runs it, its battle log going to /dev/null. The program is the one beside this bench.
//
// BM_ArmedCrowd: how a run of 1,000 ticks grows with the crowd: 1,000 to 60,000 armed units of
// two teams in bands three columns wide, all three layers half full, on a map that grows with
// them so that every unit meets the same neighbourhood; shots fly (the built-in sprite), hit for
// a sixteenth of a unit's health points and eliminate most units within the run. Wall time of the
// whole program and its peak resident memory (counter peak_MB, as /usr/bin/time reports it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_library.h"

extern char** environ;

namespace {

constexpr int kMapWidth = 34, kMapHeight = 20;
constexpr int kTimeStep = 100;  // simulated milliseconds per tick

// Blue in columns 10..14, Red in 19..23: every unit has enemies within its range of 8 cells, and
// the first candidate in list order differs from row to row.
std::string EngagementMap() {
  std::ostringstream map;
  map << "<VornakMap Width=\"" << kMapWidth << "\" Height=\"" << kMapHeight
      << "\" CellWidth=\"16\" CellHeight=\"16\" RunMode=\"1\" TimeStep=\"" << kTimeStep
      << "\" UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">\r\n"
      << "<Teams><Team Name=\"Blue\" Color=\"16711680\"/><Team Name=\"Red\" Color=\"255\"/>"
      << "</Teams>\r\n<Weapons>"
      << "<Weapon Name=\"Gun\" MaxRange=\"8\" Targets=\"7\" MissileSpeed=\"6\" Interval=\"1000\" "
         "A0=\"4\" />"
      << "</Weapons>\r\n<Units>\r\n";
  int number = 0;
  for (const auto& [team, firstColumn] : {std::pair{"Blue", 10}, std::pair{"Red", 19}}) {
    for (int x = firstColumn; x < firstColumn + 5; ++x) {
      for (int y = 0; y < kMapHeight; ++y) {
        map << "<Unit Name=\"U" << ++number << "\" UnitType=\"2\" X=\"" << x << "\" Y=\"" << y
            << "\" Enabled=\"-1\" Weapon=\"Gun\" Team=\"" << team << "\">"
            << "<Gauge0 Max=\"100\" Value=\"100\" Vital=\"-1\" /></Unit>\r\n";
      }
    }
  }
  map << "</Units>\r\n</VornakMap>\r\n";
  return map.str();
}

struct Scratch {
  std::string folder;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_cli_XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A crowd of `units` armed units; see BM_ArmedCrowd.
std::string CrowdMap(int units) {
  const int side = std::max(8, static_cast<int>(std::ceil(std::sqrt(units / 1.5))));
  std::ostringstream map;
  map << "<VornakMap Width=\"" << side << "\" Height=\"" << side
      << "\" CellWidth=\"16\" CellHeight=\"16\" RunMode=\"1\" TimeStep=\"" << kTimeStep
      << "\" UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">\r\n"
      << "<Teams><Team Name=\"Blue\" Color=\"16711680\"/><Team Name=\"Red\" Color=\"255\"/>"
      << "</Teams>\r\n<Weapons>"
      << "<Weapon Name=\"Gun\" MaxRange=\"4\" Targets=\"7\" MissileSpeed=\"6\" Interval=\"1000\" "
         "A0=\"25\" />"
      << "</Weapons>\r\n<Units>\r\n";
  const int kinds[] = {1, 2, 4};
  int made = 0;
  for (int place = 0; made < units && place < side * side * 3; ++place) {
    const int cell = place / 3, layer = place % 3;
    const int x = cell % side, y = cell / side;
    if ((x + y + layer) % 2 != 0) continue;
    map << "<Unit Name=\"U" << ++made << "\" UnitType=\"" << kinds[layer] << "\" X=\"" << x
        << "\" Y=\"" << y << "\" Enabled=\"-1\" Weapon=\"Gun\" Team=\""
        << ((x / 3) % 2 == 0 ? "Blue" : "Red") << "\">"
        << "<Gauge0 Max=\"400\" Value=\"400\" Vital=\"-1\" /></Unit>\r\n";
  }
  map << "</Units>\r\n</VornakMap>\r\n";
  return map.str();
}

// Exit status of the program, or -1 when it could not be run or did not end normally; its peak
// resident memory in kilobytes into maxRssKb when given.
int RunProgram(const std::vector<std::string>& args, const std::string& errPath,
               long* maxRssKb = nullptr) {
  std::vector<std::string> argv = args;
  std::vector<char*> cargv;
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (maxRssKb) *maxRssKb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The mapTime member of the summary (the run may have paused before its limit).
double SimulatedSeconds(const std::string& summary) {
  const std::string key = "\"mapTime\":";
  const std::size_t at = summary.find(key);
  return at == std::string::npos ? 0 : std::stod(summary.substr(at + key.size())) / 1000.0;
}

void BM_RealTimeEngagement(benchmark::State& state) {
  Scratch scratch;
  if (scratch.folder.empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string map = scratch.folder + "/engagement.vkm";
  const std::string summary = scratch.folder + "/summary.json";
  const std::string err = scratch.folder + "/stderr.txt";
  std::ofstream(map, std::ios::binary) << EngagementMap();
  const std::vector<std::string> args{plat::PosixLibraryLoader().ProgramFolder() + "/vkncli",
                                      "run",
                                      map,
                                      "--ticks",
                                      std::to_string(state.range(0)),
                                      "--summary",
                                      summary};
  double simulated = 0;
  for (auto _ : state) {
    const int status = RunProgram(args, err);
    if (status != 0) {
      state.SkipWithError(
          ("vkncli run failed (" + std::to_string(status) + "): " + ReadAll(err)).c_str());
      return;
    }
    simulated += SimulatedSeconds(ReadAll(summary));
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_s_per_run"] = simulated / static_cast<double>(state.iterations());
}

// 10 ticks shows the cost of starting the program and reading the map; 1000 ticks (100 s) stay
// within the engagement, which dies down after about 108 s when the survivors are out of range.
BENCHMARK(BM_RealTimeEngagement)
    ->Arg(10)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ArmedCrowd(benchmark::State& state) {
  Scratch scratch;
  if (scratch.folder.empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string map = scratch.folder + "/crowd.vkm";
  const std::string summary = scratch.folder + "/summary.json";
  const std::string err = scratch.folder + "/stderr.txt";
  std::ofstream(map, std::ios::binary) << CrowdMap(static_cast<int>(state.range(0)));
  const std::vector<std::string> args{plat::PosixLibraryLoader().ProgramFolder() + "/vkncli",
                                      "run",
                                      map,
                                      "--ticks",
                                      "1000",
                                      "--summary",
                                      summary};
  long peakKb = 0;
  double simulated = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    long rss = 0;
    const int status = RunProgram(args, err, &rss);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (status != 0) {
      state.SkipWithError(
          ("vkncli run failed (" + std::to_string(status) + "): " + ReadAll(err)).c_str());
      return;
    }
    peakKb = std::max(peakKb, rss);
    simulated = SimulatedSeconds(ReadAll(summary));
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["sim_s"] = simulated;
}
BENCHMARK(BM_ArmedCrowd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
