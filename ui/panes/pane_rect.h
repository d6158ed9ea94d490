// A window rectangle in pixels of the map control's client area: left, top, width, height.
#pragma once

namespace vkn {

struct PaneRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const PaneRect&) const = default;
};

}  // namespace vkn
