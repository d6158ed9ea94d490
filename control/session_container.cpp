/*
 * Serves properties from an in-memory map: a write adds or overwrites, and later reads return
 * copies of the last value.
 */
#include "control/session_container.h"

#include <utility>

namespace vkn {

SessionContainer::SessionContainer(std::string configurationText) {
  properties_.emplace(kPropFlags, "0");
  properties_.emplace(kPropConfiguration, std::move(configurationText));
}

std::optional<std::string> SessionContainer::ReadProperty(const std::string& name) const {
  const auto found = properties_.find(name);
  // An absent name stays distinct from a stored empty string.
  if (found == properties_.end()) return std::nullopt;
  return found->second;
}

void SessionContainer::WriteProperty(const std::string& name, const std::string& value) {
  properties_[name] = value;
}

}  // namespace vkn
