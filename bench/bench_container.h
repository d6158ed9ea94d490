// The container the benchmarks run a map control in: user mode, English, a configuration text
// (the standard one unless given), Flags 0, and nothing stored back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "control/container.h"
#include "document/configuration.h"

namespace vkn::bench {

class BenchContainer : public Container {
 public:
  BenchContainer() : configuration_(StandardConfigurationText()) {}
  explicit BenchContainer(std::string configuration) : configuration_(std::move(configuration)) {}

  bool UserMode() const override { return true; }
  std::int32_t LocaleId() const override { return 1033; }
  std::string ControlName() const override { return "VKNMap1"; }
  std::optional<std::string> ReadProperty(const std::string& name) const override {
    if (name == kPropConfiguration) return configuration_;
    if (name == kPropFlags) return std::string("0");
    return std::nullopt;
  }
  void WriteProperty(const std::string&, const std::string&) override {}
  void PropertyChanged(const std::string&) override {}

 private:
  std::string configuration_;
};

}  // namespace vkn::bench
