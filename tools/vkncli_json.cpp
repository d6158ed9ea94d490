/*
 * Builds JSON text by appending to a string. JsonString produces valid UTF-8 from any bytes: ASCII
 * goes through AppendEscaped, well-formed longer sequences are copied, and other bytes are
 * replaced. The JsonObject methods each write a key and one value into members_ and return the
 * object, so calls can be chained.
 */
#include "tools/vkncli_json.h"

namespace vkn::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at text[at] (overlong forms, surrogates and code
// points above U+10FFFF are not well formed); 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a truncated
  // sequence.
  if (at + length > text.size()) return 0;
  // The narrowed range applies to the second byte only: E0 80 80 fails here because 80 is below
  // A0.
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// Expects c below 0x80, as JsonString ensures; a larger byte would be copied unchecked.
void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (c < 0x20 || c == 0x7F) {
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  } else {
    out += static_cast<char>(c);
  }
}

}  // namespace

std::string JsonString(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out += '"';
  for (std::size_t at = 0; at < value.size();) {
    const auto c = static_cast<unsigned char>(value[at]);
    if (c < 0x80) {
      AppendEscaped(out, c);
      ++at;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(value, at);
    if (length == 0) {
      // Only one byte is skipped, so decoding resumes at the next one and valid text after a bad
      // byte survives. A lone E2 82 at the end gives two replacements.
      out += kReplacement;
      ++at;
    } else {
      out.append(value.substr(at, length));
      at += length;
    }
  }
  out += '"';
  return out;
}

// Adds the separating comma for every member but the first, and must be followed by exactly one
// value. Repeated keys are not detected; both would be written.
void JsonObject::Key(std::string_view key) {
  if (!members_.empty()) members_ += ',';
  members_ += JsonString(key);
  members_ += ':';
}

JsonObject& JsonObject::Int(std::string_view key, std::int64_t value) {
  Key(key);
  members_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::String(std::string_view key, std::string_view value) {
  Key(key);
  members_ += JsonString(value);
  return *this;
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) {
  Key(key);
  members_ += value ? "true" : "false";
  return *this;
}

}  // namespace vkn::cli
