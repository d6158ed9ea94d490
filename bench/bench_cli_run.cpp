// Throughput of "vkncli run": simulated seconds per wall second of a real-time engagement of 200
// armed units (two lines of 100 facing each other, shells in flight), the whole program timed as
// a user runs it, its battle log going to /dev/null. The program is the one beside this bench.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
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

// Exit status of the program, or -1 when it could not be run or did not end normally.
int RunProgram(const std::vector<std::string>& args, const std::string& errPath) {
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
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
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

}  // namespace

BENCHMARK_MAIN();
