// Rows of 8-bit RGB pixels as the PNG encoder hands them to libpng: made from pixel words, and
// each with the row filter libpng's adaptive choice would take, chosen in one pass over the row
// for every candidate at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vkn {

// width pixel words 0x00RRGGBB as 3 * width bytes red, green, blue; the top byte is dropped.
void ToPngRgbRow(const std::uint32_t* pixels, int width, std::uint8_t* rgb);

enum class PngRowFilter { kSub, kUp, kPaeth };

// Of Sub, Up and Paeth, the filter whose filtered bytes lie nearest zero in sum (a byte v counts
// min(v, 256 - v)), ties going to the first of them: libpng's measure and order, so that a file
// comes out as libpng's own choice among these filters would write it. row and above hold bytes
// bytes of 3-byte pixels; above is all zero for the first row of a picture.
PngRowFilter ChoosePngRowFilter(const std::uint8_t* row, const std::uint8_t* above,
                                std::size_t bytes);

}  // namespace vkn
