// The control inside its host: creation, stored properties, common initialisation, the default
// map, showing, hiding and the end.
#include <algorithm>
#include <exception>

#include "base/errors.h"
#include "base/settings.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "control/process_state.h"
#include "control/vknmap.h"
#include "editing/undo/configuration_replaced.h"

namespace vkn {
namespace {

constexpr char kClassName[] = "VKNMap";
constexpr char kDefaultFontName[] = "MS Shell Dlg 2";
constexpr float kDefaultFontSize = 8;

// The run mode a default map starts with: the first mode the configuration allows.
std::int32_t FirstAllowedMode(int allowed) {
  for (int mode : {kRunModeRealTime, kRunModeSequence, kRunModeScripted}) {
    if (allowed & mode) return mode;
  }
  return 0;
}

}  // namespace

VKNMap::VKNMap(plat::Services& services, Container* container, MapViewHost* view, MapEvents* events)
    : services_(services),
      container_(container),
      view_(view),
      events_(events),
      picture_(std::make_unique<MapPicture>()) {
  if (!view_) {
    ownView_ = std::make_unique<MapViewHost>();
    view_ = ownView_.get();
  }
  if (!events_) {
    ownEvents_ = std::make_unique<MapEvents>();
    events_ = ownEvents_.get();
  }
  state_.MapColor = kDefaultMapColor;
  state_.MiniCellSize = 1;
  state_.ShowDisabledUnits = -1;
  state_.GaugeHeight = 6;
  state_.GaugeTopSpacing = 8;
  picture_->SetInvalidateSink([this](const gdi::RECT* rect) {
    if (rect) {
      view_->InvalidateMapRect(*rect);
    } else {
      view_->InvalidateView();
    }
  });
  picture_->SetScrollSink([this] { view_->ScrollStateChanged(); });
}

VKNMap::~VKNMap() {
  try {
    Destroy();
  } catch (const std::exception&) {
    // The control goes away in any case; nothing is left to report to.
  }
}

bool VKNMap::UserMode() const {
  return container_ ? container_->UserMode() : true;
}

int VKNMap::MessageBox(const std::string& text, int style, const std::string& title) {
  if (!services_.prompts) {
    int buttons = style & 0xF;
    return buttons == plat::MB_YESNO || buttons == plat::MB_YESNOCANCEL ? plat::ID_NO
                                                                        : plat::ID_CANCEL;
  }
  return services_.prompts->MessageBox(text, style, title);
}

// --- Hosting framework notifications -----------------------------------------------------------

void VKNMap::InitNew() {
  CommonInit();
}

void VKNMap::Load() {
  if (container_) {
    startupFile_ = container_->ReadProperty(kPropStartupFile).value_or("");
    flags_ = TextToIntOr(container_->ReadProperty(kPropFlags).value_or("0"), 0);
  }
  ReadStoredConfiguration();
  CommonInit();
}

// A stored text that does not parse leaves the control usable with the empty configuration; the
// text itself is kept and saved back unchanged until the configuration is replaced, so a
// damaged property is reported rather than silently lost.
void VKNMap::ReadStoredConfiguration() {
  std::string text = kEmptyConfigurationText;
  if (container_) {
    auto stored = container_->ReadProperty(kPropConfiguration);
    if (stored && !TrimBlanks(*stored).empty()) text = *stored;
  }
  std::string error;
  if (config_.ConfigFromText(text, &error)) return;
  config_.ConfigFromText(kEmptyConfigurationText, nullptr);
  unreadConfigText_ = text;
  MessageBox("The stored configuration could not be read (" + error +
                 "). The empty configuration is used instead; the stored text is kept until "
                 "the configuration is changed.",
             plat::MB_OK | plat::MB_ICONWARNING);
}

void VKNMap::Save() {
  if (!container_) return;
  container_->WriteProperty(kPropStartupFile, startupFile_);
  container_->WriteProperty(kPropConfiguration,
                            unreadConfigText_ ? *unreadConfigText_ : config_.ConfigToText());
  container_->WriteProperty(kPropFlags, std::to_string(flags_));
}

void VKNMap::Show() {
  if (!UserMode() || closing_ || destroyed_) return;
  view_->ShowEditor();
}

void VKNMap::Hide() {
  if (!UserMode() || closing_ || destroyed_) return;
  closing_ = true;
  CloseMap();
  view_->TearDownEditor();
}

void VKNMap::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (config_.ConfigModified() && (flags_ & kFlagChangeableConfig)) AskToReviewConfiguration();
  // The map's objects hold engine resources: they go before the engine may be unloaded.
  ReleaseMapSilently();
  if (libraryUser_) {
    libraryUser_ = false;
    ProcessState::Instance().RemoveLibraryUser(services_.settings);
  }
}

void VKNMap::AskToReviewConfiguration() {
  int answer = MessageBox(LoadString(kIdClosingPrefix) + LoadString(kIdReviewConfiguration),
                          plat::MB_YESNO | plat::MB_ICONWARNING);
  if (answer == plat::ID_YES) EditConfig();
}

// Without prompts: a control that ends without being hidden (headless hosts) gives its map up.
void VKNMap::ReleaseMapSilently() {
  if (HasMap()) {
    run_ = RunFields{};
    ReleaseMap();
  }
  textures_.reset();
  if (engine_.MAPDestroyBrushes) engine_.MAPDestroyBrushes(&state_);
}

// --- Stored properties -------------------------------------------------------------------------

void VKNMap::SetFlags(std::int32_t flags) {
  flags_ = flags;
  if (container_) container_->PropertyChanged(kPropFlags);
}

void VKNMap::SetStartupFile(const std::string& path) {
  if (UserMode()) {
    throw VknError(kErrStartupAtRunTime, "The start-up file can be set at design time only");
  }
  startupFile_ = path;
  if (container_) container_->PropertyChanged(kPropStartupFile);
}

void VKNMap::ConfigurationChanged() {
  unreadConfigText_.reset();
  if (container_) container_->PropertyChanged(kPropConfiguration);
}

void VKNMap::EditConfig() {
  if (Running()) {
    Alert(LoadString(kIdNoConfigEditWhileRunning));
    return;
  }
  if (UserMode()) events_->ConfigEdit();
  vkn::Configuration edited = config_;
  const bool accepted = view_->EditConfiguration(edited);
  // The file it was last opened from or saved to is remembered even when nothing was applied.
  config_.SetConfigPath(edited.ConfigPath());
  if (accepted) ReplaceConfiguration(std::move(edited));
}

void VKNMap::ReplaceConfiguration(vkn::Configuration config) {
  auto apply = [&] {
    config_ = std::move(config);
    ApplyConfiguration();
    ConfigurationChanged();
  };
  // Only an edit of the map is a step: none during a run, at design time or for a step's own
  // stepping.
  if (!UserMode() || !HasMap() || Running() || history_.Applying()) return apply();
  // The same rule set again (OK without a change) changes nothing of the map: no step, and the
  // mark it gets costs the saved position nothing.
  if (config.ConfigToText() == config_.ConfigToText()) return history_.MarkOnly(apply);
  auto step = std::make_unique<ConfigurationReplaced>(*this, config);
  apply();
  history_.Push(std::move(step));
}

// --- Common initialisation ---------------------------------------------------------------------

void VKNMap::CommonInit() {
  if (initialized_ || destroyed_) return;
  initialized_ = true;
  try {
    ProcessState& process = ProcessState::Instance();
    process.LoadLibraries(services_, container_ ? container_->LocaleId() : 0);
    process.AddLibraryUser();
    libraryUser_ = true;
    if (const EngineApi* engine = process.Engine()) engine_ = *engine;
    if (UserMode()) {
      readOnly_ = (flags_ & kFlagReadOnly) != 0;
      InitEditor();
      CreateDefaultMap();
    } else {
      std::string name = container_ ? container_->ControlName() : std::string();
      ShowStatus(kPanelMain, name + " - " + kClassName);
      PaintView();
    }
  } catch (const std::exception&) {
    // Errors of the initialisation end it silently; the control stays as far as it came.
  }
}

void VKNMap::InitEditor() {
  if (plat::SettingsStore* store = services_.settings) {
    state_.ShowDisabledUnits = settings::ReadInt(*store, settings::kShowDisabledUnits);
    state_.ShowWalls = settings::ReadInt(*store, settings::kShowWalls);
    state_.GaugeHeight = settings::ReadInt(*store, settings::kGaugeHeight);
    state_.GaugeTopSpacing = settings::ReadInt(*store, settings::kGaugeTopSpacing);
    log_.SetKeptLines(
        static_cast<std::size_t>(std::max(0, settings::ReadInt(*store, settings::kLogLines))));
    ReadFontSetting(*store, kDefaultFontName, kDefaultFontSize);
  }
  view_->BuildEditor(!startupFile_.empty(), (flags_ & kFlagChangeableConfig) != 0);
}

void VKNMap::CreateDefaultMap() {
  if (!ProcessState::Instance().HasEngine()) return;
  int counter = ProcessState::Instance().NextMapCounter();
  MapIdentity identity;
  identity.title = LoadString(kIdDefaultMapTitle) + std::to_string(counter);
  identity.description = LoadString(kIdDefaultMapDescription);
  identity.filePath = identity.title;
  SetupMap(kDefaultMapCells, kDefaultMapCells, kDefaultCellPixels, kDefaultCellPixels,
           FirstAllowedMode(config_.AllowedModes()), kGenerateNone, &identity);
  if (!startupFile_.empty()) {
    ReadMapFile(startupFile_);
  } else if (readOnly_) {
    OpenMap();
  }
}

}  // namespace vkn
