// The free value a host keeps in an object's Tag: nothing, a truth value, a number or a text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vkn {

using Variant = std::variant<std::monostate, bool, std::int32_t, double, std::string>;

}  // namespace vkn
