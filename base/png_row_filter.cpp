#include "base/png_row_filter.h"

#include <algorithm>

// Built for plain and for wider vectors, one chosen when the library is loaded: the passes over
// each row are bound by instructions, not memory.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define VKN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VKN_VECTOR_CLONES
#endif

namespace vkn {
namespace {

constexpr std::size_t kPixelBytes = 3;
// A block's sums stay below 65536 (a byte costs at most 128), so they are kept in 16-bit lanes.
constexpr std::size_t kBlock = 504;

inline std::uint8_t Cost(std::uint8_t v) {
  return std::min(v, static_cast<std::uint8_t>(-v));
}

inline std::int16_t Distance(std::int16_t v) {
  return static_cast<std::int16_t>(v < 0 ? -v : v);
}

}  // namespace

VKN_VECTOR_CLONES void ToPngRgbRow(const std::uint32_t* __restrict pixels, int width,
                                   std::uint8_t* __restrict rgb) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = pixels[x];
    rgb[3 * x] = static_cast<std::uint8_t>(p >> 16);
    rgb[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
    rgb[3 * x + 2] = static_cast<std::uint8_t>(p);
  }
}

VKN_VECTOR_CLONES PngRowFilter ChoosePngRowFilter(const std::uint8_t* row,
                                                  const std::uint8_t* above, std::size_t bytes) {
  std::uint32_t sub = 0, up = 0, paeth = 0;
  // The first pixel has no left neighbour: Sub keeps its bytes, and Paeth predicts from above.
  const std::size_t first = std::min(kPixelBytes, bytes);
  for (std::size_t i = 0; i < first; ++i) {
    sub += Cost(row[i]);
    up += Cost(static_cast<std::uint8_t>(row[i] - above[i]));
  }
  paeth = up;
  for (std::size_t start = first; start < bytes; start += kBlock) {
    const std::size_t end = std::min(bytes, start + kBlock);
    std::uint16_t blockSub = 0, blockUp = 0, blockPaeth = 0;
    for (std::size_t i = start; i < end; ++i) {
      // In 16-bit lanes: the distances reach 510.
      const std::int16_t x = row[i], a = row[i - kPixelBytes], b = above[i],
                         c = above[i - kPixelBytes];
      const std::int16_t p = static_cast<std::int16_t>(b - c), q = static_cast<std::int16_t>(a - c);
      const std::int16_t pa = Distance(p), pb = Distance(q),
                         pc = Distance(static_cast<std::int16_t>(p + q));
      const std::int16_t predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      blockSub += Cost(static_cast<std::uint8_t>(x - a));
      blockUp += Cost(static_cast<std::uint8_t>(x - b));
      blockPaeth += Cost(static_cast<std::uint8_t>(x - predicted));
    }
    sub += blockSub;
    up += blockUp;
    paeth += blockPaeth;
  }
  if (up < sub) return paeth < up ? PngRowFilter::kPaeth : PngRowFilter::kUp;
  return paeth < sub ? PngRowFilter::kPaeth : PngRowFilter::kSub;
}

}  // namespace vkn
