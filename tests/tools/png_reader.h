// Reads PNG files back for the tests: 8-bit RGB or RGBA, not interlaced, every filter type, and
// a complete inflate (stored, fixed and dynamic Huffman blocks). Chunk CRCs and the zlib
// checksum are verified, so a picture that decodes was written correctly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vkn::testing {

struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// False with error set when the bytes are not such a PNG file.
bool DecodePng(const std::string& bytes, DecodedPng* png, std::string* error);

// The bytes a zlib stream inflates to; false with error set when it is damaged.
bool Inflate(const std::string& zlib, std::string* out, std::string* error);

}  // namespace vkn::testing
