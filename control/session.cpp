#include "control/session.h"

#include <optional>
#include <utility>

#include "base/paths.h"
#include "base/strings.h"
#include "control/process_state.h"
#include "control/session_container.h"
#include "document/configuration_file.h"
#include "document/map_file_reader.h"
#include "model/random.h"

namespace vkn {
namespace {

std::optional<RunEnd> Interrupted(VKNMap& map) {
  if (!map.Running()) return RunEnd::kStopped;
  if (map.Paused()) return RunEnd::kPaused;
  return std::nullopt;
}

// Between two ticks of the unit timer a turn is over in mode 4; in mode 2 only once the current
// sequence has been played to its end (or to a NextTurn action).
bool TurnOver(VKNMap& map) {
  return map.RunMode() != kRunModeSequence || map.Sequences().EndOfTurn();
}

}  // namespace

Session::Session(SessionOptions options, std::ostream* echo, std::string prefix)
    : ownServices_(std::make_unique<HeadlessServices>(echo, std::move(prefix))),
      services_(*ownServices_),
      options_(std::move(options)) {
  if (options_.images) services_.UseImages(*options_.images);
}

Session::Session(HeadlessServices& services, SessionOptions options)
    : services_(services), options_(std::move(options)) {}

Session::~Session() {
  // The control gives its map up (and the libraries) before its container and services go.
  map_.reset();
  ownContainer_.reset();
}

void Session::ReportError(const std::string& text) {
  if (plat::PromptService* prompts = Services().prompts) {
    prompts->MessageBox(text, plat::MB_OK | plat::MB_ICONERROR, "");
  }
}

bool Session::Start() {
  Container* container = options_.container;
  if (!container) {
    ownContainer_ = std::make_unique<SessionContainer>(options_.configurationText.empty()
                                                           ? StandardConfigurationText()
                                                           : options_.configurationText);
    container = ownContainer_.get();
  }
  map_ = std::make_unique<VKNMap>(Services(), container, options_.view, options_.events);
  if (options_.load) {
    map_->Load();
  } else {
    map_->InitNew();
  }
  // The load failures were reported by the control; without both libraries nothing works.
  if (!LibrariesLoaded() || !map_->HasMap()) return false;
  if (options_.acceptImport) {
    services_.answeringPrompts.AcceptPromptContaining(LoadString(kIdImportOtherConfiguration));
  }
  return true;
}

bool Session::LibrariesLoaded() {
  return ProcessState::Instance().HasEngine() && UiLanguage::Instance().Library();
}

bool Session::SetConfiguration(const std::string& path) {
  std::string error;
  if (!ReadConfigFile(map_->Configuration(), path, &error)) {
    const std::string sentence = LoadString(kIdConfigNotRead);
    ReportError(sentence.empty() ? error : sentence + "\n\n" + error);
    return false;
  }
  map_->Configuration().SetConfigPath(path);
  map_->ApplyConfiguration();
  // The default map is nobody's work: closing it for the map to be read must not ask.
  map_->SetDirty(false);
  return true;
}

bool Session::OpenMap(const std::string& path) {
  if (!FileExists(path)) {
    ReportError("Cannot open file \"" + path + "\": no such file");
    return false;
  }
  const int shown = services_.answeringPrompts.MessageCount();
  if (map_->ReadMapFile(path)) return true;
  // Every refusal of the reader comes with its message; make sure a failure never goes unsaid.
  if (Services().prompts != &services_.answeringPrompts ||
      services_.answeringPrompts.MessageCount() == shown) {
    ReportError("The map \"" + path + "\" was not read.");
  }
  return false;
}

void Session::Seed(std::uint32_t seed) {
  SeedRandom(seed);
}

bool Session::StartRun() {
  map_->Run(false);
  return map_->Running();
}

// The map-time timer was switched on when the run started, so its k-th tick falls due k
// intervals later; ticks of other timers due at the same moment fire with it.
RunEnd Session::RunTicks(std::int64_t ticks) {
  VKNMap& map = *map_;
  const std::int64_t interval = map.TimerInterval();
  const std::int64_t start = Clock().Now();
  if (interval <= 0) return Interrupted(map).value_or(RunEnd::kStalled);
  for (std::int64_t k = 1; k <= ticks; ++k) {
    if (const auto end = Interrupted(map)) return *end;
    Clock().AdvanceTo(start + k * interval);
  }
  return Interrupted(map).value_or(RunEnd::kLimit);
}

RunEnd Session::RunTurns(std::int64_t turns) {
  VKNMap& map = *map_;
  while (true) {
    if (const auto end = Interrupted(map)) return *end;
    if (map.TurnCount() >= turns && TurnOver(map)) return RunEnd::kLimit;
    if (!Clock().FireNext()) return RunEnd::kStalled;
  }
}

void Session::StopRun() {
  map_->Abort();
}

}  // namespace vkn
