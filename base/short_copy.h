// Copying the short runs of bytes that attribute lines are made of (names, numbers): two moves of
// fixed size, which may overlap, cost less than a call or a loop over the bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vkn {

// Copies text to p and returns the end of the copy.
inline char* CopyShort(char* p, std::string_view text) {
  const char* s = text.data();
  const std::size_t n = text.size();
  if (n >= 8 && n <= 16) {
    std::memcpy(p, s, 8);
    std::memcpy(p + n - 8, s + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(p, s, 4);
    std::memcpy(p + n - 4, s + n - 4, 4);
  } else if (n != 0 && n < 4) {
    p[0] = s[0];
    p[n / 2] = s[n / 2];
    p[n - 1] = s[n - 1];
  } else if (n != 0) {
    std::memcpy(p, s, n);
  }
  return p + n;
}

}  // namespace vkn
