// The one text-to-number rule of every reader (attributes, settings, list texts), and the text
// forms the writers use for numbers, so that whatever is written reads back the same.
//
// Reading: blanks (space, tab, CR, LF) around the number are ignored. An integer is a decimal
// number with an optional sign, or "&H" (any case) followed by 1 to 8 hexadecimal digits taken as
// a 32-bit pattern ("&HFFFFFFFF" is -1, "&H0000FF00" is 65280). A decimal number outside the
// 32-bit range, an empty text or anything else does not convert (no value), so the caller's
// default applies. Booleans are "True"/"False" in any case or an integer (non-zero is true).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vkn {

// The blanks ignored around numbers and around the parts of split texts.
inline constexpr std::string_view kBlanks = " \t\r\n";
std::string_view TrimBlanks(std::string_view text);

std::optional<std::int32_t> TextToInt(std::string_view text);
std::int32_t TextToIntOr(std::string_view text, std::int32_t fallback);

std::optional<bool> TextToBool(std::string_view text);
bool TextToBoolOr(std::string_view text, bool fallback);

// Locale-independent: "." is the decimal point, an exponent ("1.5e7") is allowed, and so is
// everything TextToInt accepts. Infinite, NaN and out-of-range values do not convert.
std::optional<float> TextToSingle(std::string_view text);
float TextToSingleOr(std::string_view text, float fallback);

// The leading number of a text, as forms use it for numeric placeholders and typed counts:
// leading blanks skipped, an optional sign and the decimal digits that follow; 0 when the text
// does not start with a number. Values beyond the 32-bit range are clamped.
std::int32_t LeadingInt(std::string_view text);

// Shortest text that reads back to the same float: plain decimal ("0.5", "8", "-12.25") for
// magnitudes from 1e-4 up to 1e15, otherwise the shortest exponent form ("1e+20", "2.5e-07").
// Negative zero and non-finite values are written as "0" (they cannot be read back otherwise).
std::string SingleToText(float value);
// The same text into out, which has room for kSingleTextRoom bytes; returns its end.
inline constexpr std::size_t kSingleTextRoom = 64;
char* SingleToChars(float value, char* out);

// Booleans of the object model and of the settings store: "-1" for true, "0" for false.
std::string BoolToText(bool value);

}  // namespace vkn
