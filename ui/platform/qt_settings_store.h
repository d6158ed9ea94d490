// The per-user settings store as INI files through QSettings: one file per application under the
// organisation "Vornak" (for example ~/.config/Vornak/Vornak.ini), a group per section.
#pragma once

#include <optional>
#include <string>

#include "platform/services.h"

namespace plat {

class QtSettingsStore : public SettingsStore {
 public:
  static constexpr const char* kOrganisation = "Vornak";

  std::optional<std::string> Read(const std::string& app, const std::string& section,
                                  const std::string& key) const override;
  // Written through at once, so a later crash loses nothing.
  void Write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
  // The file that holds the settings of app.
  static std::string FilePath(const std::string& app);
};

}  // namespace plat
