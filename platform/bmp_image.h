// Picture loading without a window system: Windows bitmap files, uncompressed, 1, 4 and 8 bits
// with a palette and 16, 24 and 32 bits direct (bit-field masks accepted), bottom-up or top-down.
// Every size in the file is checked against the file's length before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services.h"

namespace plat {

// A new colour bitmap from the bytes of a bitmap file; 0 with the reason in error otherwise.
gdi::HBITMAP DecodeBmp(const std::uint8_t* data, std::size_t size, std::string* error);

class BmpImageLoader : public ImageLoader {
 public:
  gdi::HBITMAP LoadPicture(const std::string& path, std::string* error) override;
};

}  // namespace plat
