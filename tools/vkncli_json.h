// One JSON object on one line, built key by key. Strings are escaped as JSON requires and bytes
// that are not valid UTF-8 become U+FFFD, so the output is always valid JSON text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vkn::cli {

// value as a JSON string literal, quotes included.
std::string JsonString(std::string_view value);

class JsonObject {
 public:
  JsonObject& Int(std::string_view key, std::int64_t value);
  JsonObject& String(std::string_view key, std::string_view value);
  JsonObject& Bool(std::string_view key, bool value);
  // "{...}" without a line break.
  std::string Text() const { return "{" + members_ + "}"; }

 private:
  void Key(std::string_view key);

  std::string members_;
};

}  // namespace vkn::cli
