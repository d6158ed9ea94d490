/*
 * Keeps the libraries and flags shared by the process's controls in one instance. LoadLibraries
 * fills in whatever is absent but does not count its caller; AddLibraryUser does that, and the
 * matching RemoveLibraryUser releases everything when the last user goes.
 */
#include "control/process_state.h"

#include "base/language_library.h"
#include "base/settings.h"
#include "base/strings.h"
#include "platform/install_folders.h"

namespace vkn {
namespace {

constexpr int kCustomColorCount = 16;

void ShowLoadError(const plat::Services& services, const char* message) {
  if (services.prompts) services.prompts->MessageBox(message, plat::MB_OK | plat::MB_ICONERROR, "");
}

}  // namespace

ProcessState& ProcessState::Instance() {
  // Built on the first call and kept until the program ends.
  static ProcessState instance;
  return instance;
}

ProcessState::ProcessState() : customColors_(kCustomColorCount, 0xFFFFFF) {}

void ProcessState::LoadLibraries(const plat::Services& services, std::int32_t localeId) {
  plat::LibraryLoader* loader = services.libraries;
  const std::vector<std::string> folders =
      loader ? loader->SearchFolders() : std::vector<std::string>();
  UiLanguage& ui = UiLanguage::Instance();
  // The language library and the engine are tested separately, so a later call retries only the
  // one that is absent, and reports again if it fails.
  if (!ui.Library()) {
    std::int32_t id = services.settings ? settings::ReadLanguageId(*services.settings, localeId)
                                        : (localeId > 0 ? localeId : 1033);
    std::string error;
    // Loading sets the language id in use and the one to save, also when the file is missing.
    bool loaded = loader && ui.LoadLibrary(*loader,
                                           plat::FolderHolding(folders, LanguageLibrary::FileName(id)),
                                           id, &error);
    // Without a loader LoadLibrary never runs, so the ids it would have set are set here.
    if (!loader) {
      ui.SetLanguageId(id);
      ui.SetLanguageIdToSave(id);
    }
    if (!loaded) ShowLoadError(services, kMsgLanguageLibraryMissing);
  }
  if (!engine_) {
    std::string error;
    if (loader) engine_ = LoadEngine(*loader, plat::FolderHolding(folders, "vkneng.so"), &error);
    if (!engine_) ShowLoadError(services, kMsgEngineLibraryMissing);
  }
}

void ProcessState::ReleaseLibraries(plat::SettingsStore* store) {
  UiLanguage& ui = UiLanguage::Instance();
  ui.UnloadLibrary();
  // Pointers obtained from Engine() are invalid from here on.
  engine_.reset();
  // Read after the unload, so UnloadLibrary must leave the id to save in place.
  if (store && ui.LanguageIdToSave() != 0) {
    settings::WriteInt(*store, settings::kLangId, ui.LanguageIdToSave());
  }
}

void ProcessState::RemoveLibraryUser(plat::SettingsStore* store) {
  --libraryUsers_;
  // With two users the first removal stops here at 1 and the second releases. A surplus call
  // reaches -1, releases again and is set back to 0, so the next user counts as 1.
  if (libraryUsers_ > 0) return;
  ReleaseLibraries(store);
  libraryUsers_ = 0;
}

void ProcessState::ReadIetFlags(const plat::SettingsStore& store) {
  ietCaller_ = settings::ReadBool(store, settings::kIetCaller);
  ietData_ = settings::ReadBool(store, settings::kIetData);
}

void ProcessState::Reset() {
  engine_.reset();
  UiLanguage::Instance().Reset();
  libraryUsers_ = 0;
  mapCounter_ = 0;
  ietCaller_ = false;
  ietData_ = true;
  customColors_.assign(kCustomColorCount, 0xFFFFFF);
}

}  // namespace vkn
