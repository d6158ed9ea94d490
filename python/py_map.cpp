/*
 * Runs a map control for Python callers and turns failures into Python exceptions. The constructor
 * starts a session with the module's libraries and attaches the host to its map; Open,
 * SetConfiguration and Run then work on that session. These three call Check before they act on
 * the session's answer, so an exception from a Python handler comes ahead of the report
 * RaiseReported takes from the error list.
 */
#include "python/py_map.h"

#include <dlfcn.h>

#include <filesystem>

#include "python/bindings.h"

namespace vkn::py {
namespace {

constexpr std::int64_t kDefaultTicks = 1000;
constexpr std::int64_t kDefaultTurns = 10;

class FolderLibraries : public plat::PosixLibraryLoader {
 public:
  explicit FolderLibraries(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() const override { return folder_; }

 private:
  std::string folder_;
};

// Installed, the libraries lie beside the module; in the build tree, in its program folder.
std::string LibraryFolder() {
  Dl_info info{};
  // The address of a function compiled into this module leads dladdr to the module's own file,
  // wherever it was loaded from.
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) && info.dli_fname) {
    const auto own = std::filesystem::path(info.dli_fname).parent_path();
    if (std::filesystem::exists(own / "vkneng.so")) return own.string();
  }
  return VKN_BUILD_LIBRARY_DIR;
}

}  // namespace

plat::LibraryLoader& ModuleLibraries() {
  // Built on the first call, so the folder is looked up once and later callers share one loader.
  static FolderLibraries libraries(LibraryFolder());
  return libraries;
}

PyMap::PyMap(const std::optional<std::string>& map, const std::optional<std::string>& config,
             bool acceptImport)
    : libraries_(std::make_unique<FolderLibraries>(LibraryFolder())) {
  SessionOptions options;
  options.acceptImport = acceptImport;
  options.events = &host_;
  session_ = std::make_unique<Session>(options);
  session_->Machine().UseLibraries(*libraries_);
  if (!session_->Start()) RaiseReported("The map control did not start.");
  host_.Attach(session_->Map());
  Check();
  if (config) SetConfiguration(*config);
  if (map) Open(*map);
}

PyMap::~PyMap() = default;

// errorsSeen_ tells a new report from an old one: with 2 errors seen and 3 listed the last is
// raised, with 3 seen and 3 listed the fallback is. The count is stored first because the raise
// does not return.
void PyMap::RaiseReported(const std::string& fallback) {
  const auto& errors = session_->Machine().answeringPrompts.Errors();
  const std::string text = errors.size() > errorsSeen_ ? errors.back() : fallback;
  errorsSeen_ = errors.size();
  RaiseControlError(0, text);
}

void PyMap::Open(const std::string& path) {
  // A relative path is resolved against the current working directory, while the message below
  // quotes it as given.
  const bool opened = session_->OpenMap(std::filesystem::absolute(path).string());
  Check();
  if (!opened) RaiseReported("The map \"" + path + "\" could not be opened.");
}

void PyMap::SetConfiguration(const std::string& path) {
  const bool read = session_->SetConfiguration(std::filesystem::absolute(path).string());
  Check();
  if (!read) RaiseReported("The configuration \"" + path + "\" could not be read.");
}

RunEnd PyMap::Run(std::optional<std::int64_t> ticks, std::optional<std::int64_t> turns) {
  if (ticks && turns) throw pyb::value_error("give ticks or turns, not both");
  if ((ticks && *ticks < 1) || (turns && *turns < 1)) {
    throw pyb::value_error("ticks and turns count from 1");
  }
  VKNMap& map = Map();
  const std::int32_t mode = map.RunMode();
  const bool realTime = mode == kRunModeRealTime;
  if (mode != kRunModeRealTime && mode != kRunModeSequence && mode != kRunModeScripted) {
    RaiseControlError(0, "The map cannot be run: its run mode is " + std::to_string(mode) + ".");
  }
  if (realTime && turns) {
    throw pyb::value_error("the map runs in real time (run mode 1): give ticks, not turns");
  }
  if (!realTime && ticks) {
    throw pyb::value_error("the map runs in turns (run mode " + std::to_string(mode) +
                           "): give turns, not ticks");
  }
  if (!map.Running()) {
    const bool started = session_->StartRun();
    Check();
    if (!started) RaiseReported("The run did not start.");
  }
  // The checks above leave at most the argument that fits the mode, so value_or only fills in a
  // missing one: 1000 ticks or 10 turns.
  const RunEnd end = realTime ? session_->RunTicks(ticks.value_or(kDefaultTicks))
                              : session_->RunTurns(turns.value_or(kDefaultTurns));
  Check();
  return end;
}

void PyMap::StopRun() {
  session_->StopRun();
  Check();
}

}  // namespace vkn::py
