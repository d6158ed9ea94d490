// The editor's own 16 x 16 command pictures, keyed as the image lists key them: "#" and a command
// id for a command's picture, "K" and a command id for the picture shown while it is checked.
// Plain C++ (no Qt): the views wrap the pixels into their own image types.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vkn::icons {

// Pixels 0xAARRGGBB, row by row from the top; alpha 0 is transparent.
struct Icon {
  static constexpr int kSize = 16;
  std::array<std::uint32_t, kSize * kSize> pixels{};

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kSize + x)]; }
};

// The picture of a key, or nullptr for a key that has none. The pictures live as long as the
// process.
const Icon* CommandIcon(std::string_view key);

// The keys of the three image lists, in their order: menu item bitmaps, main and sequence toolbar
// pictures, action palette pictures.
const std::vector<std::string_view>& ImlMenuKeys();
const std::vector<std::string_view>& ImlTbKeys();
const std::vector<std::string_view>& ImlActionsKeys();

// The icon over a key colour for image lists that mask by colour: 0x00RRGGBB words, transparent
// pixels in `key`, half-transparent ones blended onto it.
std::vector<std::uint32_t> IconOnKeyColour(const Icon& icon, std::uint32_t key = 0xFF00FF);

}  // namespace vkn::icons
