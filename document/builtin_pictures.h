// The control's own pictures, drawn by code at run time so they need no files: the default unit
// strip, the default weapon strip and the built-in wall-and-ground texture set. Every picture is
// drawn on the mask colour white, and no painted pixel is pure white, so with the mask on exactly
// the background is transparent. The art is deterministic: the same on every call and run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace vkn {

// A picture as pixel words 0x00RRGGBB, row by row from the top.
struct PixelPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The mask colour of the built-in pictures (0x00RRGGBB; white is the same as a COLORREF).
constexpr std::uint32_t kBuiltinMaskPixel = 0xFFFFFF;

// "UnitDefault": three 32 x 32 frames side by side; column 0 a sub-surface unit, 1 a ground unit,
// 2 an air unit (the frames new units get by their kind).
constexpr int kUnitFrameSize = 32;
constexpr int kUnitFrameCount = 3;
PixelPicture BuiltinUnitPicture();

// "WeaponDefault": 16 x 16 projectile frames side by side: 0 a round shot (it reads the same in
// every direction, fitting the default frame 0 of new weapons), 1 a rocket, 2 a bolt, 3 a bomb.
constexpr int kWeaponFrameSize = 16;
constexpr int kWeaponFrameCount = 4;
PixelPicture BuiltinWeaponPicture();

// The built-in texture set: kTextureColumns x kTextureRows frames of cellWidth x cellHeight pixels
// (each clamped to 1..255). Rows from the top: natural ground (grass first: the frame a new map
// selects), water and rough ground, made floors, walls. Each frame repeats seamlessly with itself.
constexpr int kTextureColumns = 8;
constexpr int kTextureRows = 4;
PixelPicture BuiltinTexturePicture(int cellWidth, int cellHeight);

// A new colour bitmap holding the picture (0 when it is empty); the caller owns it.
gdi::HBITMAP CreateBitmapFromPicture(const PixelPicture& picture);

}  // namespace vkn
