// How large a picture file may be to be loaded. A file of a few megabytes can describe gigabytes
// of pixels (a 1-bit bitmap of 16384 x 16384 pixels takes 32 MB on disk and 1 GB in colour), and
// every sprite that draws a picture keeps a copy of its own: larger ones are refused before they
// are decoded.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{8192} * 4096;
// Bytes of a picture file: room for the largest picture stored without compression.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{1} << 30;

// Empty when a picture of width x height pixels may be loaded, else why not (a sentence).
inline std::string PictureSizeRefusal(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || width * height <= kMaxPicturePixels) return {};
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels; pictures of more than " + std::to_string(kMaxPicturePixels) +
         " pixels are not loaded";
}

}  // namespace plat
