/*
 * Parses JSON strictly by recursive descent, so that a malformed summary fails a test instead of
 * being read leniently. ParseJson runs a Reader over the text; Value looks at the next character
 * and passes control to the method for that kind, and all of them advance one shared offset. Any
 * error throws Bad, which ParseJson turns into a false result with a message. The lookup operators
 * at the end report a missing member or item as a test failure.
 */
#include "tools/json_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace vkn::testing {
namespace {

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    SkipSpace();
    // Only white space may follow the value, so a second value or stray text is an error.
    if (at_ != s_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw Bad(what + " at offset " + std::to_string(at_));
  }
  void SkipSpace() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) {
      ++at_;
    }
  }
  // Skips white space but leaves the character it returns unread, so callers can choose a path
  // before consuming anything.
  char Peek() {
    SkipSpace();
    if (at_ >= s_.size()) Fail("unexpected end");
    return s_[at_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }
  void Literal(const char* word) {
    for (const char* p = word; *p; ++p, ++at_) {
      if (at_ >= s_.size() || s_[at_] != *p) Fail(std::string("expected ") + word);
    }
  }

  JsonValue Value() {
    JsonValue v;
    switch (Peek()) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"':
        v.kind = JsonValue::Kind::String;
        v.text = String();
        return v;
      case 't':
        Literal("true");
        v.kind = JsonValue::Kind::Bool;
        v.boolean = true;
        return v;
      case 'f':
        Literal("false");
        // boolean is left at its default, as is the whole value for null below.
        v.kind = JsonValue::Kind::Bool;
        return v;
      case 'n':
        Literal("null");
        return v;
      default:
        return Number();
    }
  }

  JsonValue Object() {
    JsonValue v;
    v.kind = JsonValue::Kind::Object;
    Expect('{');
    if (Peek() == '}') {
      ++at_;
      return v;
    }
    while (true) {
      if (Peek() != '"') Fail("expected a key");
      std::string key = String();
      Expect(':');
      // A repeated key is refused, since the lookup could return only one of the two values.
      if (v.members.count(key)) Fail("key \"" + key + "\" given twice");
      // Kept beside members so that tests can check the order in which keys were written.
      v.keys.push_back(key);
      v.members.emplace(key, Value());
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      Expect('}');
      return v;
    }
  }

  JsonValue Array() {
    JsonValue v;
    v.kind = JsonValue::Kind::Array;
    Expect('[');
    if (Peek() == ']') {
      ++at_;
      return v;
    }
    while (true) {
      // After a comma another value must follow, so "[1,]" fails.
      v.items.push_back(Value());
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      Expect(']');
      return v;
    }
  }

  JsonValue Number() {
    const std::size_t start = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      if (at_ == from) Fail("expected a digit");
    };
    // A leading zero stands alone: in "01" the number ends after the 0, and the caller then fails
    // on the 1.
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else {
      digits();
    }
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      digits();
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      digits();
    }
    JsonValue v;
    v.kind = JsonValue::Kind::Number;
    // strtod needs a terminated string, so exactly the checked characters are copied out first.
    v.number = std::strtod(s_.substr(start, at_ - start).c_str(), nullptr);
    return v;
  }

  unsigned Hex4() {
    if (at_ + 4 > s_.size()) Fail("short \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail("bad \\u escape");
      }
    }
    return value;
  }

  // Example: 0xE9 is below 0x800 and gives two bytes, 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
  static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (at_ >= s_.size()) Fail("unterminated string");
      // Unsigned, because with a signed char the bytes of UTF-8 text would be negative and fail
      // the control character check.
      const auto c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return out;
      if (c < 0x20) Fail("control character in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= s_.size()) Fail("unterminated escape");
      const char e = s_[at_++];
      if (e == 'u') {
        AppendUtf8(out, Hex4());
        continue;
      }
      // The two strings run in parallel: the position of the escape letter in the first gives its
      // meaning in the second.
      constexpr std::string_view kEscaped = "\"\\/bfnrt", kMeant = "\"\\/\b\f\n\r\t";
      const std::size_t k = kEscaped.find(e);
      if (k == std::string_view::npos) Fail("bad escape");
      out += kMeant[k];
    }
  }

  // Held by reference, so the text must outlive the Reader.
  const std::string& s_;
  std::size_t at_ = 0;
};

}  // namespace

// A missing member is recorded as a non-fatal failure and an empty value is returned, so chained
// lookups can go on.
const JsonValue& JsonValue::operator[](const std::string& key) const {
  static const JsonValue kNone;
  const auto found = members.find(key);
  if (found == members.end()) {
    ADD_FAILURE() << "no member \"" << key << "\"";
    return kNone;
  }
  return found->second;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  static const JsonValue kNone;
  if (index >= items.size()) {
    ADD_FAILURE() << "no item " << index << " of " << items.size();
    return kNone;
  }
  return items[index];
}

// On failure *value is left as it was, because the exception comes before the assignment. error
// may be null.
bool ParseJson(const std::string& text, JsonValue* value, std::string* error) {
  try {
    *value = Reader(text).Document();
    return true;
  } catch (const Bad& bad) {
    if (error) *error = bad.what();
    return false;
  }
}

}  // namespace vkn::testing
