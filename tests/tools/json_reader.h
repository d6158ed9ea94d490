// A strict reader of JSON text (RFC 8259) for checking what the program writes: any text that is
// not exactly one well-formed value (surrounding white space aside) is refused.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vkn::testing {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // of a string, in UTF-8
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;
  std::vector<std::string> keys;  // the members' keys in the order written

  // A member of an object (a failing test when there is none).
  const JsonValue& operator[](const std::string& key) const;
  const JsonValue& operator[](std::size_t index) const;
  bool Has(const std::string& key) const { return members.count(key) != 0; }
};

// False with error set (naming the offset) when text is not well-formed JSON.
bool ParseJson(const std::string& text, JsonValue* value, std::string* error);

}  // namespace vkn::testing
