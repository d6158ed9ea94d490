// State shared by every map control of the process: the engine and language libraries and the
// number of controls using them, the scripting-safety flags, the counter of default map titles
// and the remembered custom colours. The language itself (library, ids, font) is UiLanguage's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/engine_api.h"
#include "platform/gdi.h"
#include "platform/services.h"

namespace vkn {

// Messages of a failed library load.
inline constexpr char kMsgLanguageLibraryMissing[] =
    "Could not load the DLL for the selected language.";
inline constexpr char kMsgEngineLibraryMissing[] = "Could not load the Vornak Engine DLL.";

class ProcessState {
 public:
  static ProcessState& Instance();

  // Loads what is not loaded yet: the language library for setting "LangID" (default
  // localeId; 0 gives 1033) and the engine, both from the program's folder. A failure is shown
  // in an error box and the control goes on without that library.
  void LoadLibraries(const plat::Services& services, std::int32_t localeId);
  // The last user gone: unloads both libraries and writes the language id to save, when not 0.
  void ReleaseLibraries(plat::SettingsStore* settings);

  // 0 while the engine is not loaded.
  const EngineApi* Engine() const { return engine_ ? &engine_->api : nullptr; }
  bool HasEngine() const { return engine_ != nullptr; }

  int LibraryUsers() const { return libraryUsers_; }
  void AddLibraryUser() { ++libraryUsers_; }
  // One user fewer; at 0 or less the libraries are released and the count is 0.
  void RemoveLibraryUser(plat::SettingsStore* settings);

  // Numbers default map titles: 1 for the first default map of the process, and so on.
  int NextMapCounter() { return ++mapCounter_; }
  int MapCounter() const { return mapCounter_; }

  // Answers of the scripting-safety queries, read once at program start.
  void ReadIetFlags(const plat::SettingsStore& settings);
  bool IetCaller() const { return ietCaller_; }
  bool IetData() const { return ietData_; }
  void SetIetFlags(bool caller, bool data) {
    ietCaller_ = caller;
    ietData_ = data;
  }

  // The 16 custom colours of the colour dialog, kept for the whole process.
  std::vector<gdi::COLORREF>& CustomColors() { return customColors_; }

  // Back to the state of a new process (tests); unloads what is loaded without saving.
  void Reset();

 private:
  ProcessState();

  std::unique_ptr<EngineLibrary> engine_;
  int libraryUsers_ = 0;
  int mapCounter_ = 0;
  bool ietCaller_ = false;
  bool ietData_ = true;
  std::vector<gdi::COLORREF> customColors_;
};

}  // namespace vkn
