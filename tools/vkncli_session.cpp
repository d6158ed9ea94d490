#include "tools/vkncli_session.h"

#include "base/paths.h"
#include "base/strings.h"
#include "control/process_state.h"
#include "document/configuration_file.h"
#include "platform/bmp_image.h"
#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "tools/vkncli_container.h"

namespace vkn::cli {
namespace {

constexpr int kIdImportOtherConfiguration = 178;

}  // namespace

// The services the session owns beside the clock and the prompts.
struct Session::Machine {
  plat::MemorySettingsStore settings;
  plat::PosixLibraryLoader libraries;
  plat::MemoryClipboard clipboard;
  plat::BmpImageLoader images;
  plat::RecordingCursorService cursor;
};

SessionOptions SessionOptionsOf(const Invocation& invocation) {
  SessionOptions options;
  if (invocation.Has(kConfigOption.name)) {
    options.configPath = MakeAbsolute(invocation.Value(kConfigOption.name));
  }
  options.acceptImport = invocation.Has(kImportOption.name);
  return options;
}

Session::Session(std::ostream& err)
    : machine_(std::make_unique<Machine>()),
      clock_(std::make_unique<plat::VirtualClockTimerService>()),
      prompts_(std::make_unique<NonInteractivePromptService>(err)) {
  services_.timers = clock_.get();
  services_.settings = &machine_->settings;
  services_.libraries = &machine_->libraries;
  services_.prompts = prompts_.get();
  services_.clipboard = &machine_->clipboard;
  services_.images = &machine_->images;
  services_.cursor = &machine_->cursor;
}

Session::~Session() {
  // The control gives its map up (and the libraries) before the services go.
  map_.reset();
  container_.reset();
}

void Session::ReportError(const std::string& text) {
  prompts_->MessageBox(text, plat::MB_OK | plat::MB_ICONERROR, "");
}

bool Session::Start(const SessionOptions& options) {
  container_ = std::make_unique<CliContainer>(StandardConfigurationText());
  map_ = std::make_unique<VKNMap>(services_, container_.get(), nullptr, options.events);
  map_->Load();
  // The load failures were reported by the control; without both libraries nothing works.
  if (!ProcessState::Instance().HasEngine() || !UiLanguage::Instance().Library()) return false;
  if (!map_->HasMap()) {
    ReportError("The map control could not be started.");
    return false;
  }
  if (options.acceptImport) {
    prompts_->AcceptPromptContaining(LoadString(kIdImportOtherConfiguration));
  }
  if (options.configPath.empty()) return true;
  std::string error;
  if (!ReadConfigFile(map_->Configuration(), options.configPath, &error)) {
    const std::string sentence = LoadString(kIdConfigNotRead);
    ReportError(sentence.empty() ? error : sentence + "\n\n" + error);
    return false;
  }
  map_->Configuration().SetConfigPath(options.configPath);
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
  const int shown = prompts_->MessageCount();
  if (map_->ReadMapFile(path)) return true;
  // Every refusal of the reader comes with its message; make sure a failure never goes unsaid.
  if (prompts_->MessageCount() == shown) ReportError("The map \"" + path + "\" was not read.");
  return false;
}

}  // namespace vkn::cli
