/*
 * Ends the process on a failed property, after printing to stderr what failed and, for two texts,
 * the stretch of each around the first byte that differs.
 */
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vkn::fuzz {
namespace {

// A few characters around a place, with the invisible ones shown.
std::string Around(std::string_view text, std::size_t at) {
  // Shows at most 80 bytes, up to 40 of them before the place: 100 shows bytes 60 to 139, and 10
  // starts from byte 0.
  const std::size_t from = at > 40 ? at - 40 : 0;
  std::string shown;
  for (char c : text.substr(from, 80)) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (static_cast<unsigned char>(c) < 32) {
      shown += '?';
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
  }
  std::abort();
}

void CheckSame(std::string_view first, std::string_view second, std::string_view what) {
  if (first == second) return;
  // Given both ends, mismatch stops with the shorter text, so "abc" against "abcd" parts at byte 3
  // and neither is read past its end.
  const auto parted = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  const auto at = static_cast<std::size_t>(parted.first - first.begin());
  Fail(what, "they part at byte " + std::to_string(at) + " of " + std::to_string(first.size()) +
                 " / " + std::to_string(second.size()) + ":\n  first:  " + Around(first, at) +
                 "\n  second: " + Around(second, at));
}

}  // namespace vkn::fuzz
