// The container vkncli holds its map control in: a running host (user mode) in the language of
// the program's own texts, whose property bag starts with Flags 0 and the configuration text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "control/container.h"

namespace vkn::cli {

inline constexpr std::int32_t kCliLocaleId = 1033;

class CliContainer : public Container {
 public:
  explicit CliContainer(std::string configurationText);

  bool UserMode() const override { return true; }
  std::int32_t LocaleId() const override { return kCliLocaleId; }
  std::string ControlName() const override { return "VKNMap1"; }

  std::optional<std::string> ReadProperty(const std::string& name) const override;
  void WriteProperty(const std::string& name, const std::string& value) override;
  // Nothing is persisted by a batch run.
  void PropertyChanged(const std::string& /*name*/) override {}

 private:
  std::map<std::string, std::string> properties_;
};

}  // namespace vkn::cli
