#include "ui/platform/bitmap_image.h"

#include <cstdint>

namespace plat {

QImage ImageFromBitmap(gdi::HBITMAP bitmap) {
  if (!bitmap || bitmap->bitsPerPixel != 32 || bitmap->width <= 0 || bitmap->height <= 0 ||
      bitmap->pixels.size() < static_cast<std::size_t>(bitmap->width) * bitmap->height) {
    return {};
  }
  QImage image(bitmap->width, bitmap->height, QImage::Format_RGB32);
  for (int y = 0; y < bitmap->height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* source =
        bitmap->pixels.data() + static_cast<std::size_t>(y) * bitmap->width;
    // The top byte of a pixel word is no alpha: it is made opaque.
    for (int x = 0; x < bitmap->width; ++x) row[x] = source[x] | 0xFF000000u;
  }
  return image;
}

}  // namespace plat
