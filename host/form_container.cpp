/*
 * Looks up a stored property, keeping an absent name distinct from an empty value.
 */
#include "host/form_container.h"

namespace vkn {

std::optional<std::string> FormContainer::ReadProperty(const std::string& name) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

}  // namespace vkn
