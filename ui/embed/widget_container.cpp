/*
 * Looks up a stored property by exact name; an unwritten name gives nothing.
 */
#include "ui/embed/widget_container.h"

namespace vkn {

std::optional<std::string> WidgetContainer::ReadProperty(const std::string& name) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

}  // namespace vkn
