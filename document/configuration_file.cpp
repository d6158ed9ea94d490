/*
 * Moves a Configuration between its text form and a file on disk, together with the prompts around
 * that. Reads all go through ReadConfigFile, which fetches the whole file before
 * ConfigFromFileText parses it. Writes go through WriteConfigFile, which takes its target from
 * ConfigPath, so SaveConfig must set a newly chosen path before calling it. Read faults travel up
 * as text that already quotes the path, and the callers that hold a PromptService show them.
 */
#include "document/configuration_file.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/paths.h"
#include "base/strings.h"
#include "document/atomic_file.h"
#include "platform/regular_file.h"

namespace vkn {
namespace {

constexpr char kLineBreak[] = "\n";  // inside message texts

// The language's sentence, then what exactly went wrong (which names the file).
void ReportError(plat::PromptService& prompts, int id, const std::string& detail) {
  std::string text = LoadString(id);
  // With no sentence for this id the box starts directly with the detail, not with two blank
  // breaks.
  if (!text.empty()) text += std::string(kLineBreak) + kLineBreak;
  prompts.MessageBox(text + detail, plat::MB_OK | plat::MB_ICONERROR, "");
}

// A configuration text of this size is already far past any rule set.
constexpr std::uint64_t kMaxConfigurationBytes = std::uint64_t{256} << 20;

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
  if (!FileExists(path)) {
    if (error) *error = "Cannot open file \"" + path + "\": no such file";
    return false;
  }
  // Only regular files: a device or pipe could be endless, or block.
  std::string why;
  // The limit passed is 256 << 20, or 268,435,456 bytes.
  if (!plat::ReadRegularFile(path, kMaxConfigurationBytes, bytes, &why)) {
    if (error) *error = "Cannot read file \"" + path + "\": " + why;
    return false;
  }
  return true;
}

// Callers take an empty result as a cancelled dialog.
std::string AskFile(plat::PromptService& prompts, bool open, int titleId) {
  plat::FileDialogRequest request;
  request.open = open;
  request.filter = LoadString(kIdConfigFileFilter);
  request.defaultExtension = kConfigFileExtension;
  request.title = LoadString(titleId);
  return prompts.FileDialog(request);
}

}  // namespace

bool ReadConfigFile(Configuration& config, const std::string& path, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  std::string parseError;
  if (config.ConfigFromFileText(bytes, &parseError)) return true;
  // The parser is given only the bytes, so the path is put in front here.
  if (error) *error = "\"" + path + "\": " + parseError;
  return false;
}

bool LoadConfigFile(Configuration& config, plat::PromptService& prompts) {
  const std::string& path = config.ConfigPath();
  // No path or no file is not reported: false comes back without an error box.
  if (path.empty() || !FileExists(path)) return false;
  std::string error;
  if (ReadConfigFile(config, path, &error)) return true;
  ReportError(prompts, kIdConfigNotRead, error);
  return false;
}

bool WriteConfigFile(const Configuration& config, plat::PromptService& prompts) {
  std::string error;
  if (WriteFileAtomically(config.ConfigPath(), config.ConfigToText() + "\r\n", &error)) {
    return true;
  }
  ReportError(prompts, kIdConfigNotWritten, error);
  return false;
}

bool OpenConfig(Configuration& config, plat::PromptService& prompts) {
  const std::string path = AskFile(prompts, true, kIdConfigOpenTitle);
  if (path.empty()) return false;
  prompts.MessageBox(LoadString(kIdConfigWillLoad), plat::MB_OK | plat::MB_ICONINFORMATION, "");
  std::string error;
  if (!ReadConfigFile(config, path, &error)) {
    ReportError(prompts, kIdConfigNotRead, error);
    return false;
  }
  // Set only after a successful read, so a file that failed to load never becomes the target of
  // the next save.
  config.SetConfigPath(path);
  return true;
}

bool SaveConfig(Configuration& config, bool ask, plat::PromptService& prompts) {
  // A copy, because SetConfigPath below changes the stored path and a failed write has to put this
  // one back.
  const std::string previousPath = config.ConfigPath();
  if (previousPath.empty() || !FileExists(previousPath)) ask = true;
  if (ask) {
    const std::string path = AskFile(prompts, false, kIdConfigSaveTitle);
    if (path.empty()) return false;
    config.SetConfigPath(path);
  }
  if (WriteConfigFile(config, prompts)) return true;
  config.SetConfigPath(previousPath);
  return false;
}

// Empty parts drop out with their labels. For the name "Demo", no description and no path, the
// text is the name label, ": Demo", a blank line, 60 underscores and two line breaks.
std::string ConfigInfoText(const Configuration& config) {
  const std::string twoBreaks = std::string(kLineBreak) + kLineBreak;
  std::string text;
  if (!config.Name().empty()) {
    text += LoadString(kIdInfoName) + ": " + config.Name() + twoBreaks;
  }
  if (!config.Description().empty()) {
    text += LoadString(kIdInfoDescription) + ":" + kLineBreak + config.Description() + twoBreaks;
  }
  text += std::string(60, '_') + twoBreaks;
  if (!config.ConfigPath().empty()) {
    text += LoadString(kIdInfoFile) + " " + config.ConfigPath();
  }
  return text;
}

void ShowConfigInfo(const Configuration& config, plat::PromptService& prompts) {
  prompts.MessageBox(ConfigInfoText(config), plat::MB_OK | plat::MB_ICONINFORMATION,
                     LoadString(kIdConfigInfoTitle));
}

}  // namespace vkn
