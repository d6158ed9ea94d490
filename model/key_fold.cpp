#include "model/key_fold.h"

#include <cstdint>
#include <cstring>

namespace vkn {
namespace {

// Lower-case partner of a code point in the two-byte range (U+0080 .. U+07FF), or the code
// point itself.
char32_t FoldTwoByte(char32_t c) {
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;  // Latin-1 letters
  if (c == 0x178) return 0xFF;                                 // Y with diaeresis
  bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek capitals
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic capitals
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Cyrillic with marks
  return c;
}

}  // namespace

std::string FoldKey(std::string_view key) {
  // Every fold keeps the length of its byte sequence (two-byte letters have two-byte partners),
  // so the key is copied once and changed in place.
  std::string out(key);
  const size_t n = out.size();
  size_t i = 0;
  // Keys are mostly ASCII names: eight bytes a step while they are, the rest one by one.
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, out.data() + i, 8);
    if (word & kHigh) break;
    // Per byte below 0x80 (no carry reaches the next byte): the top bit of b + 0x3F is set
    // from 'A' on, that of b + 0x25 from the byte after 'Z' on.
    const std::uint64_t upper = (word + 0x3F3F3F3F3F3F3F3F) & ~(word + 0x2525252525252525) & kHigh;
    word |= upper >> 2;  // 0x20, the distance to the lower case
    std::memcpy(out.data() + i, &word, 8);
  }
  for (; i < n; ++i) {
    auto b = static_cast<unsigned char>(out[i]);
    if (b < 0x80) {
      if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b + ('a' - 'A'));
    } else if ((b & 0xE0) == 0xC0 && i + 1 < n &&
               (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
      char32_t c =
          (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3F);
      c = FoldTwoByte(c);
      out[i] = static_cast<char>(0xC0 | (c >> 6));
      out[i + 1] = static_cast<char>(0x80 | (c & 0x3F));
      ++i;
    }
  }
  return out;
}

}  // namespace vkn
