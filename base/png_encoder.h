// PNG files of pictures held as pixel words, written by libpng: 8-bit RGB, the row filters its
// adaptive choice would take (chosen here, faster), and zlib's default compression or, for
// pictures that gain little from it, a lighter one (files within about 1 % of libpng's
// defaults, in well under half the time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vkn {

// The bytes of a PNG file of width x height pixels given as 0x00RRGGBB words, row by row from
// the top, stride words apart. Empty, with error set, when the picture cannot be encoded (no
// pixels, a size of 0 or below, or libpng failing).
std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                      std::string* error);

}  // namespace vkn
