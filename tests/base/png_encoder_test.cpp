#include "base/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vkn {
namespace {

// The pixels of a PNG file as 0x00RRGGBB words, read back by libpng; empty when it refuses them.
std::vector<std::uint32_t> Decode(const std::string& bytes, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;  // the alpha libpng adds, 255
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return pixels;
}

struct Picture {
  const char* name;
  int width, height, stride;
  bool smooth;
};

TEST(PngEncoder, DecodesToTheSamePixels) {
  const Picture pictures[] = {{"noise", 37, 23, 37, false},
                              {"noise inside a wider buffer", 29, 17, 40, false},
                              {"smooth artwork", 300, 200, 300, true},
                              {"one pixel", 1, 1, 1, false}};
  std::mt19937 random(3);
  for (const Picture& p : pictures) {
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(p.stride) * p.height);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.stride; ++x) {
        buffer[static_cast<std::size_t>(y) * p.stride + x] =
            p.smooth ? static_cast<std::uint32_t>((x * 255 / p.width) << 16 |
                                                  (y * 255 / p.height) << 8 | ((x + y) & 255))
                     : random() & 0xFFFFFF;
      }
    }
    // What lies beyond the width must not show: it is marked, not picture.
    if (p.stride > p.width) buffer[static_cast<std::size_t>(p.width)] |= 0xFF000000u;
    std::string error;
    const std::string png = EncodePng(buffer.data(), p.width, p.height, p.stride, &error);
    ASSERT_FALSE(png.empty()) << p.name << ": " << error;
    int width = 0, height = 0;
    const std::vector<std::uint32_t> decoded = Decode(png, &width, &height);
    ASSERT_EQ(width, p.width) << p.name;
    ASSERT_EQ(height, p.height) << p.name;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        ASSERT_EQ(decoded[static_cast<std::size_t>(y) * p.width + x],
                  buffer[static_cast<std::size_t>(y) * p.stride + x] & 0xFFFFFF)
            << p.name << " at " << x << "," << y;
      }
    }
  }
}

// Row filters make smooth pictures small: a gradient must pack far below its raw size.
TEST(PngEncoder, FiltersSmoothPicturesWell) {
  const int w = 640, h = 480;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      pixels[static_cast<std::size_t>(y) * w + x] =
          static_cast<std::uint32_t>((x * 7 + y * 3) % 256) << 16 |
          static_cast<std::uint32_t>((x * 5) % 256) << 8 | static_cast<std::uint32_t>(y % 256);
    }
  }
  std::string error;
  const std::string png = EncodePng(pixels.data(), w, h, w, &error);
  ASSERT_FALSE(png.empty()) << error;
  EXPECT_LT(png.size(), static_cast<std::size_t>(w) * h * 3 / 50);
}

TEST(PngEncoder, RefusesAnEmptyPicture) {
  const std::uint32_t pixel = 0;
  struct Case {
    const std::uint32_t* pixels;
    int width, height;
    std::size_t stride;
  };
  for (const Case& c : {Case{nullptr, 1, 1, 1}, Case{&pixel, 0, 1, 1}, Case{&pixel, 1, 0, 1},
                        Case{&pixel, 2, 1, 1}}) {
    std::string error;
    EXPECT_TRUE(EncodePng(c.pixels, c.width, c.height, c.stride, &error).empty());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace vkn
