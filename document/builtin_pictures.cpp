/*
 * Turns a pixel picture into a GDI bitmap, or null when a side is not positive or the pixel count
 * does not fit.
 */
#include "document/builtin_pictures.h"

namespace vkn {

gdi::HBITMAP CreateBitmapFromPicture(const PixelPicture& picture) {
  const auto expected =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected) {
    return nullptr;
  }
  return gdi::CreateBitmapFromPixels(picture.width, picture.height, picture.pixels.data());
}

}  // namespace vkn
