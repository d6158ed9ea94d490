/*
 * Converts between text and numbers so that the readers accept what the writers produce. The
 * readers that return an optional trim blanks and then demand that the whole text is used up;
 * their Or variants replace a missing result by the fallback. TextToBool and TextToSingle share
 * the hexadecimal path of TextToInt. LeadingInt stands apart, as it stops at the first non-digit
 * and clamps instead of refusing. SingleToText wraps SingleToChars, which writes into a buffer of
 * the caller.
 */
#include "base/text_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vkn {
namespace {

// Folds only A to Z, by hand, so the result does not depend on the locale; all other bytes must
// match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h');
}

// "&H" digits as a 32-bit pattern; leading zeros do not count against the 8 digits.
std::optional<std::int32_t> HexToInt(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    // Once the top four bits are in use, another shift would push a digit out. "&H00000001F"
    // passes, as its leading zeros keep value at 0, while "&H123456789" fails at the 9.
    if (d < 0 || (value >> 28) != 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return static_cast<std::int32_t>(value);
}

// from_chars takes no '+'; drop one, and refuse a second sign after it ("+-3").
bool StripPlus(std::string_view& text) {
  if (text.empty() || text[0] != '+') return true;
  text.remove_prefix(1);
  return !text.empty() && text[0] != '+' && text[0] != '-';
}

std::optional<std::int32_t> DecimalToInt(std::string_view text) {
  if (!StripPlus(text)) return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character it cannot use, so the end test is
  // what refuses "12x"; ec covers an empty text and values such as 2147483648.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::optional<std::int32_t> TextToInt(std::string_view text) {
  text = TrimBlanks(text);
  if (IsHexPrefix(text)) return HexToInt(text.substr(2));
  return DecimalToInt(text);
}

std::int32_t TextToIntOr(std::string_view text, std::int32_t fallback) {
  return TextToInt(text).value_or(fallback);
}

std::optional<bool> TextToBool(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  if (EqualsNoCase(t, "true")) return true;
  if (EqualsNoCase(t, "false")) return false;
  if (auto n = TextToInt(t)) return *n != 0;
  return std::nullopt;
}

bool TextToBoolOr(std::string_view text, bool fallback) {
  return TextToBool(text).value_or(fallback);
}

std::optional<float> TextToSingle(std::string_view text) {
  text = TrimBlanks(text);
  if (IsHexPrefix(text)) {
    auto n = HexToInt(text.substr(2));
    if (!n) return std::nullopt;
    return static_cast<float>(*n);
  }
  if (!StripPlus(text)) return std::nullopt;
  float value = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan"; the isfinite test turns them away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

float TextToSingleOr(std::string_view text, float fallback) {
  return TextToSingle(text).value_or(fallback);
}

std::int32_t LeadingInt(std::string_view text) {
  size_t i = text.find_first_not_of(kBlanks);
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::int64_t value = 0;
  // 2147483648, the magnitude of the lowest 32-bit value. Clamping after each digit keeps value *
  // 10 within 64 bits however long the text is: "99999999999" ends at 2147483647 and
  // "-99999999999" at -2147483648.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

char* SingleToChars(float value, char* out) {
  if (!std::isfinite(value) || value == 0.0f) {
    *out = '0';
    return out + 1;
  }
  float magnitude = std::fabs(value);
  // Whole numbers and quarters below 2^16, the orientations and speeds maps are full of, without
  // the general shortest-digits search: at these magnitudes a float's neighbours lie closer than
  // a twentieth, so the exact decimal is also the shortest one that reads back as the same float.
  if (magnitude < 65536.0f && magnitude * 4.0f == std::trunc(magnitude * 4.0f)) {
    // Exact, since the product is whole and below 262144. 12.25 gives 49: 49 / 4 writes "12", and
    // 49 % 4 is 1, which picks ".25".
    const auto quarters = static_cast<std::uint32_t>(magnitude * 4.0f);
    if (value < 0) *out++ = '-';
    out = std::to_chars(out, out + kSingleTextRoom - 1, quarters / 4).ptr;
    static constexpr char kFractions[4][4] = {"", ".25", ".5", ".75"};
    const std::size_t length = quarters % 4 == 0 ? 0 : quarters % 4 == 2 ? 2 : 3;
    // Copies three bytes whatever the fraction, from rows filled up with zero bytes, and length
    // says how many count. The buffer therefore needs room for them even after a whole number.
    std::memcpy(out, kFractions[quarters % 4], 3);
    return out + length;
  }
  auto format = magnitude >= 1e-4f && magnitude < 1e15f ? std::chars_format::fixed
                                                        : std::chars_format::scientific;
  auto [end, ec] = std::to_chars(out, out + kSingleTextRoom, value, format);
  if (ec != std::errc()) {
    *out = '0';
    return out + 1;
  }
  return end;
}

std::string SingleToText(float value) {
  char buffer[kSingleTextRoom];
  return std::string(buffer, SingleToChars(value, buffer));
}

std::string BoolToText(bool value) {
  return value ? "-1" : "0";
}

}  // namespace vkn
