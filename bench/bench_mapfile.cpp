// Map files of the largest size: 255 x 255 cells, 10,000 units with two gauges and two attributes
// each, 50 weapons and 20 teams. Reading is set against pugixml alone parsing the same file;
// writing against writing the same bytes from one prepared string (both through the same atomic
// replacement, fsync included). Memory per unit is what the allocator holds after a read.
//
// The benchmarks of this program run in a steady state of the allocator, set up in main (glibc's
// trim and mmap thresholds at 1 GB, as MALLOC_TRIM_THRESHOLD_ and MALLOC_MMAP_THRESHOLD_ would):
// memory freed by one iteration serves the next on both sides, so that neither pays page faults
// for fresh memory. Without it, which side pays them depends on the order and choice of the
// benchmarks, since glibc raises its thresholds to the largest block freed so far. The output's
// context says so. The "first" benchmarks measure what a user meets instead: one read, or one
// pugixml parse, in a process of its own (this program run again, without the steady state),
// where both pay for fresh memory; only the read or the parse is timed, not the start.
//
// BM_ReadMapFile and BM_WriteMapFile time their floors in the same run (counters x_pugixml and
// x_prepared, wall time; x_*_cpu, the process's CPU time).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "base/strings.h"
#include "base/xml_text.h"
#include "bench/bench_floor.h"
#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "document/atomic_file.h"
#include "document/configuration.h"
#include "document/map_file_writer.h"
#include "document/unit_xml.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace {

constexpr int kCells = 255;
constexpr int kUnits = 10000;
constexpr int kWeapons = 50;
constexpr int kTeams = 20;

// One map control holding the big map, and the file it was saved to.
// A map control in a headless session, its engine loaded.
class HeadlessMap {
 public:
  HeadlessMap() { session_.Start(); }
  vkn::VKNMap& Map() { return session_.Map(); }

 private:
  vkn::Session session_;
};

class BigMapFile {
 public:
  static BigMapFile& Instance() {
    static BigMapFile instance;
    return instance;
  }

  vkn::VKNMap& Map() { return *map_; }
  // The big map as read from its file, for the benchmarks that write it.
  vkn::VKNMap& LoadedMap() {
    if (map_->Units().Count() != kUnits) map_->ReadMapFile(path_);
    return *map_;
  }
  const std::string& Path() const { return path_; }
  const std::string& Text() const { return text_; }
  std::size_t HeapBeforeUnits() const { return heapBeforeUnits_; }
  std::size_t HeapWithUnits() const { return heapWithUnits_; }

 private:
  BigMapFile() {
    folder_ = std::filesystem::temp_directory_path() /
              ("vkn_bench_mapfile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "big.vkm").string();
    headless_ = std::make_unique<HeadlessMap>();
    map_ = &headless_->Map();
    if (!map_->HasMap()) {
      std::fprintf(stderr, "bench_mapfile: vkneng.so or vknlg1033.so did not load\n");
      std::exit(1);
    }
    Build();
    map_->SetMapFilePath(path_);
    map_->WriteMapFile();
    map_->SetDirty(false);
    text_ = vkn::MapFileText(*map_);
  }
  ~BigMapFile() {
    headless_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void Build() {
    vkn::VKNMap& m = *map_;
    m.SetupMap(kCells, kCells, 32, 32, vkn::kRunModeRealTime);
    for (int y = 0; y < kCells; ++y) {
      for (int x = 0; x < kCells; ++x) {
        m.SetTileTexture(x, y, ((x + y) % 4 + 1) * 256 + x % 8 + 1);
        if ((x * 7 + y) % 13 == 0) m.SetTileWall(x, y, 1);
      }
    }
    for (int i = 0; i < kTeams; ++i) m.Teams().Add(vkn::IndexedName("Team", i + 1), 255u * i);
    for (int i = 0; i < kWeapons; ++i) {
      vkn::WeaponPtr w = m.Weapons().Add(vkn::IndexedName("Weapon", i + 1), 1 + i % 9);
      w->SetData(0, i);
      w->SetData(1, -i);
    }
    heapBeforeUnits_ = mallinfo2().uordblks;
    // Air units on their own cells: walls never refuse them.
    for (int i = 0; i < kUnits; ++i) {
      const int cell = i * 6;
      vkn::UnitPtr u = m.Units().Add(cell % kCells, cell / kCells, 1, 1, 4);
      u->SetTeam(m.Teams().Item(1 + i % kTeams));
      u->SetWeapon(m.Weapons().Item(1 + i % kWeapons));
      u->SetData(0, i);
      u->SetData(1, 100 - i);
      u->Gauges(0)->SetValue(i % 100);
      u->Gauges(1)->SetMax(200);
      u->SetOrientation(0.5f * static_cast<float>(i % 7));
    }
    for (int i = 0; i + 1 < kUnits; i += 2) {
      m.Units().Item(i + 1)->SetTarget(m.Units().Item(i + 2));
    }
    heapWithUnits_ = mallinfo2().uordblks;
  }

  std::unique_ptr<HeadlessMap> headless_;
  vkn::VKNMap* map_ = nullptr;
  std::filesystem::path folder_;
  std::string path_;
  std::string text_;
  std::size_t heapBeforeUnits_ = 0;
  std::size_t heapWithUnits_ = 0;
};

// Into a control whose current map is small: closing the big map is measured apart. The floor:
// pugixml parsing the same file into a document of its own.
void BM_ReadMapFile(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  vkn::bench::Floor floor;
  bool read = true;
  for (auto _ : state) {
    floor.Step(
        state,
        [&] {
          pugi::xml_document doc;
          benchmark::DoNotOptimize(vkn::LoadXmlFile(doc, file.Path()));
        },
        [&] { read = file.Map().ReadMapFile(file.Path()) && read; },
        [&] { file.Map().SetupMap(1, 1, 32, 32, vkn::kRunModeRealTime); });
  }
  if (!read) state.SkipWithError("the map did not read");
  floor.Report(state, "pugixml");
  state.counters["units"] = file.Map().Units().Count();
  state.counters["MB"] = static_cast<double>(file.Text().size()) / 1e6;
}
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMillisecond);

// What replacing the big map costs before any file is read: every unit leaves the map.
void BM_CloseBigMap(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    file.Map().ReadMapFile(file.Path());
    state.ResumeTiming();
    file.Map().SetupMap(1, 1, 32, 32, vkn::kRunModeRealTime);
  }
}
BENCHMARK(BM_CloseBigMap)->Unit(benchmark::kMillisecond);

// The object model's share of a read: the same units made through its calls, without a file.
void BM_SameUnitsWithoutFile(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  vkn::VKNMap& map = file.Map();
  for (auto _ : state) {
    state.PauseTiming();
    map.SetupMap(kCells, kCells, 32, 32, vkn::kRunModeRealTime);
    for (int i = 0; i < kTeams; ++i) map.Teams().Add(vkn::IndexedName("Team", i + 1), 255u * i);
    for (int i = 0; i < kWeapons; ++i) map.Weapons().Add(vkn::IndexedName("Weapon", i + 1), 5);
    map.SetBulkPlacement(true);
    state.ResumeTiming();
    for (int i = 0; i < kUnits; ++i) {
      vkn::UnitPtr u = map.Units().AddBare(vkn::IndexedName("Unit", i + 1));
      u->SetWeapon(map.Weapons().Item(1 + i % kWeapons));
      u->SetSprite(map.Sprites().DefaultUnitSprite());
      u->SetTeam(map.Teams().Item(1 + i % kTeams));
      const int cell = i * 6;
      u->AssignX(cell % kCells);
      u->AssignY(cell / kCells);
      u->SetData(0, i);
      u->SetEnabled(true);
    }
    state.PauseTiming();
    map.SetBulkPlacement(false);
    map.SetDirty(false);
    map.SetupMap(1, 1, 32, 32, vkn::kRunModeRealTime);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SameUnitsWithoutFile)->Unit(benchmark::kMillisecond);

// The share of a read that sets up the empty map of that size (tiles, grid, view, mini-map).
void BM_SetupEmptyBigMap(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  vkn::VKNMap& map = file.Map();
  for (auto _ : state) {
    state.PauseTiming();
    map.SetupMap(1, 1, 32, 32, vkn::kRunModeRealTime);
    state.ResumeTiming();
    map.SetupMap(kCells, kCells, 32, 32, vkn::kRunModeRealTime);
  }
}
BENCHMARK(BM_SetupEmptyBigMap)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseSameFile(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(vkn::LoadXmlFile(doc, file.Path()));
  }
}
BENCHMARK(BM_PugixmlParseSameFile)->Unit(benchmark::kMillisecond);

// The floor: the same bytes, prepared, written through the same atomic replacement; both flush
// the file to disk.
void BM_WriteMapFile(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  vkn::VKNMap& map = file.LoadedMap();
  vkn::bench::Floor floor;
  bool written = true;
  for (auto _ : state) {
    floor.Step(
        state,
        [&] { written = vkn::WriteFileAtomically(file.Path(), file.Text(), nullptr) && written; },
        [&] { map.WriteMapFile(); });
  }
  if (!written) state.SkipWithError("the file could not be written");
  floor.Report(state, "prepared");
}
BENCHMARK(BM_WriteMapFile)->Unit(benchmark::kMillisecond);

void BM_MapFileTextOnly(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  vkn::VKNMap& map = file.LoadedMap();
  for (auto _ : state) benchmark::DoNotOptimize(vkn::MapFileText(map));
}
BENCHMARK(BM_MapFileTextOnly)->Unit(benchmark::kMillisecond);

void BM_WritePreparedString(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  for (auto _ : state) {
    if (!vkn::WriteFileAtomically(file.Path(), file.Text(), nullptr)) {
      state.SkipWithError("the file could not be written");
    }
  }
}
BENCHMARK(BM_WritePreparedString)->Unit(benchmark::kMillisecond);

// Heap held by the units of a map read from the file: all units released, then read again.
void BM_MemoryPerUnit(benchmark::State& state) {
  BigMapFile& file = BigMapFile::Instance();
  vkn::VKNMap& map = file.Map();
  double perUnitRead = 0;
  for (auto _ : state) {
    map.SetupMap(kCells, kCells, 32, 32, vkn::kRunModeRealTime);
    malloc_trim(0);
    const std::size_t empty = mallinfo2().uordblks;
    map.ReadMapFile(file.Path());
    const std::size_t full = mallinfo2().uordblks;
    perUnitRead = (static_cast<double>(full) - static_cast<double>(empty)) / kUnits;
  }
  state.counters["bytes_per_unit_read"] = perUnitRead;
  state.counters["bytes_per_unit_built"] =
      (static_cast<double>(file.HeapWithUnits()) - static_cast<double>(file.HeapBeforeUnits())) /
      kUnits;
}
BENCHMARK(BM_MemoryPerUnit)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- One read or parse in a process of its own -------------------------------------------------

constexpr const char* kFreshFlag = "--vkn-fresh";

// In the child: reads or parses the file once and prints the milliseconds it took.
int FreshChild(const std::string& what, const std::string& path) {
  double ms = -1;
  if (what == "parse") {
    const auto start = std::chrono::steady_clock::now();
    pugi::xml_document doc;
    const bool ok = vkn::LoadXmlFile(doc, path);
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) return 1;
  } else {
    HeadlessMap headless;
    vkn::VKNMap& map = headless.Map();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = map.ReadMapFile(path);
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok || map.Units().Count() != kUnits) return 1;
  }
  std::printf("%.6f\n", ms);
  return 0;
}

// In the benchmark: this program run again for one read or parse; its own time, in ms, or < 0.
double RunFreshChild(const char* what, const std::string& path) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string flag = kFreshFlag, kind = what, file = path;
  char* argv[] = {self.data(), flag.data(), kind.data(), file.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::strtod(text.c_str(), nullptr);
}

void FirstInFreshProcess(benchmark::State& state, const char* what) {
  const std::string& path = BigMapFile::Instance().Path();
  for (auto _ : state) {
    const double ms = RunFreshChild(what, path);
    if (ms < 0) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

void BM_FirstReadMapFileInFreshProcess(benchmark::State& state) {
  FirstInFreshProcess(state, "read");
}
BENCHMARK(BM_FirstReadMapFileInFreshProcess)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_FirstPugixmlParseInFreshProcess(benchmark::State& state) {
  FirstInFreshProcess(state, "parse");
}
BENCHMARK(BM_FirstPugixmlParseInFreshProcess)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kFreshFlag) == 0) return FreshChild(argv[2], argv[3]);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::AddCustomContext("allocator",
                              "steady: glibc trim and mmap thresholds at 1 GB, set in main; the "
                              "fresh-process benchmarks run without");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
