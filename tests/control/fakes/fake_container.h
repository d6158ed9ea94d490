// A hosting container for tests: user mode, locale and name as set, a property store in memory,
// and the names of every property-changed notification.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "control/container.h"

namespace vkn::test {

class FakeContainer : public Container {
 public:
  bool UserMode() const override { return userMode; }
  std::int32_t LocaleId() const override { return locale; }
  std::string ControlName() const override { return name; }
  std::optional<std::string> ReadProperty(const std::string& key) const override {
    auto it = properties.find(key);
    if (it == properties.end()) return std::nullopt;
    return it->second;
  }
  void WriteProperty(const std::string& key, const std::string& value) override {
    properties[key] = value;
  }
  void PropertyChanged(const std::string& key) override { changes.push_back(key); }

  bool userMode = true;
  std::int32_t locale = 1033;
  std::string name = "VKNMap1";
  std::map<std::string, std::string> properties;
  std::vector<std::string> changes;
};

}  // namespace vkn::test
