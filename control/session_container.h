// The container of a headless session's map control: a running host (user mode) in the language
// of the program's own texts, whose property bag starts with Flags 0 and the configuration text
// and keeps what the control writes back for as long as it lives. Nothing is persisted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "control/container.h"

namespace vkn {

inline constexpr std::int32_t kSessionLocaleId = 1033;

class SessionContainer : public Container {
 public:
  explicit SessionContainer(std::string configurationText);

  bool UserMode() const override { return true; }
  std::int32_t LocaleId() const override { return kSessionLocaleId; }
  std::string ControlName() const override { return "VKNMap1"; }

  std::optional<std::string> ReadProperty(const std::string& name) const override;
  void WriteProperty(const std::string& name, const std::string& value) override;
  void PropertyChanged(const std::string& /*name*/) override {}

 private:
  std::map<std::string, std::string> properties_;
};

}  // namespace vkn
