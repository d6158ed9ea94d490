#include "base/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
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

// The size of the file libpng writes with its default settings.
std::size_t DefaultSize(const std::vector<std::uint32_t>& pixels, int w, int h) {
  std::size_t size = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_set_write_fn(
      png, &size,
      [](png_structp p, png_bytep, png_size_t n) {
        *static_cast<std::size_t*>(png_get_io_ptr(p)) += n;
      },
      [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    rows[static_cast<std::size_t>(y)] =
        reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(&pixels[std::size_t(y) * w]));
  }
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return size;
}

// Flat ground under square marks of a few colours with a dark outline, one in every
// `spacing` x `spacing` block, as a map picture with units.
std::vector<std::uint32_t> MapLike(int w, int h, int spacing) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0x206020);
  const std::uint32_t colours[] = {0xC00000, 0x0000C0, 0xC0C000};
  int k = 0;
  for (int by = 0; by + 16 <= h; by += spacing) {
    for (int bx = 0; bx + 16 <= w; bx += spacing, ++k) {
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
          pixels[static_cast<std::size_t>(by + y) * w + bx + x] = edge ? 0x101010 : colours[k % 3];
        }
      }
    }
  }
  return pixels;
}

// Whatever the picture, the file stays about as small as libpng's defaults make it.
TEST(PngEncoder, FilesAreAboutAsSmallAsLibpngsDefaults) {
  struct Case {
    const char* name;
    int spacing;
  };
  const int w = 640, h = 480;
  for (const Case& c :
       {Case{"a crowd on flat ground", 20}, Case{"a few marks on flat ground", 96}}) {
    const std::vector<std::uint32_t> pixels = MapLike(w, h, c.spacing);
    std::string error;
    const std::string png = EncodePng(pixels.data(), w, h, w, &error);
    ASSERT_FALSE(png.empty()) << c.name << ": " << error;
    const std::size_t defaults = DefaultSize(pixels, w, h);
    ASSERT_GT(defaults, 0u) << c.name;
    EXPECT_LE(png.size() * 10, defaults * 11)
        << c.name << ": " << png.size() << " against " << defaults;
  }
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
