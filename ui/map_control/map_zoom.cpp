#include "ui/map_control/map_zoom.h"

#include <algorithm>
#include <cstdint>

namespace vkn {
namespace {

// Floor division, also for negative numerators (a mouse left of or above the view).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool MapZoom::SetLevel(int level) {
  level = std::clamp(level, 0, kLevels - 1);
  if (level == level_) return false;
  level_ = level;
  return true;
}

int MapZoom::PermilleOfHundred() const {
  const Scale s = Current();
  return static_cast<int>((s.num * 2000LL + s.den) / (2LL * s.den));
}

std::string MapZoom::PercentText(std::string_view decimalMark) const {
  const int tenths = PermilleOfHundred();
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += decimalMark.empty() ? std::string_view(".") : decimalMark;
    text += std::to_string(tenths % 10);
  }
  return text + " %";
}

int MapZoom::ToBuffer(int p) const {
  const Scale s = Current();
  // (p + 1/2) * den / num, rounded down.
  return static_cast<int>(FloorDiv((2LL * p + 1) * s.den, 2LL * s.num));
}

int MapZoom::ToViewport(int b) const {
  const Scale s = Current();
  // The smallest p whose centre falls on b or beyond: (p + 1/2) * den / num >= b.
  return static_cast<int>(FloorDiv(2LL * b * s.num - s.den + 2LL * s.den - 1, 2LL * s.den));
}

int MapZoom::BufferExtent(int extent) const {
  if (extent <= 0) return 0;
  const Scale s = Current();
  return static_cast<int>((static_cast<std::int64_t>(extent) * s.den + s.num - 1) / s.num);
}

}  // namespace vkn
