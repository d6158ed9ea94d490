// Hit test of the editor's pictures: whether a point lies inside a width x height area.
#pragma once

namespace vkn {

// True when 0 <= x < width and 0 <= y < height.
constexpr bool PointInRect(int x, int y, int width, int height) {
  return x >= 0 && x < width && y >= 0 && y < height;
}

}  // namespace vkn
