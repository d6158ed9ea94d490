// Configuration files (".vkf"): reading, writing, and the open, save and information prompts of
// the configuration editor.
#pragma once

#include <string>

#include "document/configuration.h"
#include "platform/services.h"

namespace vkn {

// String ids of the prompts.
inline constexpr int kIdConfigFileFilter = 175;
inline constexpr int kIdConfigWillLoad = 1238;
inline constexpr int kIdConfigOpenTitle = 1239;
inline constexpr int kIdConfigSaveTitle = 1240;
inline constexpr int kIdConfigNotRead = 1244;
inline constexpr int kIdConfigNotWritten = 1245;
inline constexpr int kIdInfoFile = 1409;
inline constexpr int kIdInfoName = 1482;
inline constexpr int kIdInfoDescription = 1483;
inline constexpr int kIdConfigInfoTitle = 1484;
inline constexpr char kConfigFileExtension[] = "vkf";

// Reads the configuration file at path into config (its rule set only). A file that cannot be
// read or does not parse leaves config as it was; false, with error naming the fault.
bool ReadConfigFile(Configuration& config, const std::string& path, std::string* error);

// When ConfigPath names an existing file, reads it. A file that cannot be read is reported in an
// error box and leaves the configuration as it was. True when a file was read.
bool LoadConfigFile(Configuration& config, plat::PromptService& prompts);

// Writes ConfigToText and a CR LF to ConfigPath (UTF-8, no byte-order mark). The file is
// replaced only once the new one is complete; a failure is reported in an error box and leaves
// the old file as it was. True when written.
bool WriteConfigFile(const Configuration& config, plat::PromptService& prompts);

// Asks for a configuration file and loads it. False when cancelled or when the file cannot be
// read; then the configuration and ConfigPath stay as they were.
bool OpenConfig(Configuration& config, plat::PromptService& prompts);

// Saves to ConfigPath, asking for a file name when ask is set or ConfigPath names no existing
// file. True when written; a cancelled dialog writes nothing, and a failed write keeps the
// previous ConfigPath.
bool SaveConfig(Configuration& config, bool ask, plat::PromptService& prompts);

// The information box: name, description and file of the configuration.
void ShowConfigInfo(const Configuration& config, plat::PromptService& prompts);
// The text of that box.
std::string ConfigInfoText(const Configuration& config);

}  // namespace vkn
