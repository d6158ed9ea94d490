// The toolbox's own 16 x 16 pictures, keyed as its image list keys them: "Pointer", "Wall",
// "NoWall", "Units", "TWall", "TGround", "TErase", "Fish", "Walker", "Plane", "Eraser", "TFill".
// Drawn by code, so they need no files; the list view wraps the pixels into its own image type.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vkn {

struct ToolIcon {
  static constexpr int kSize = 16;
  // 0xAARRGGBB, row by row from the top; alpha 0 is transparent.
  std::array<std::uint32_t, kSize * kSize> pixels{};

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kSize + x)]; }
};

// The picture of a key, or nullptr for a key that has none. Made once, kept for the process.
const ToolIcon* ToolboxIcon(std::string_view key);

// Every key, in the image list's order.
const std::vector<std::string_view>& ToolboxIconKeys();

}  // namespace vkn
