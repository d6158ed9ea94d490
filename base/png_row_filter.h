// The choice of a PNG row filter for a row of 8-bit RGB pixels, made the way libpng's adaptive
// choice makes it, but in one pass over the row for every candidate at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vkn {

enum class PngRowFilter { kSub, kUp, kPaeth };

// Of Sub, Up and Paeth, the filter whose filtered bytes lie nearest zero in sum (a byte v counts
// min(v, 256 - v)), ties going to the first of them: libpng's measure and order, so that a file
// comes out as libpng's own choice among these filters would write it. row and above hold bytes
// bytes of 3-byte pixels; above is all zero for the first row of a picture.
PngRowFilter ChoosePngRowFilter(const std::uint8_t* row, const std::uint8_t* above,
                                std::size_t bytes);

}  // namespace vkn
