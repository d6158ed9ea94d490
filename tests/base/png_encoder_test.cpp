#include "base/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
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
                              {"one pixel", 1, 1, 1, false},
                              // Rows shorter than a filter's reach to the left and above.
                              {"one column", 1, 9, 3, false},
                              {"two columns", 2, 9, 5, false},
                              {"three columns", 3, 9, 3, false},
                              {"one row", 8, 1, 8, false}};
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

// The file libpng writes of the pixels, with its default settings or, when filters is not 0,
// choosing its row filters among those; empty when it fails.
std::string LibpngFile(const std::vector<std::uint32_t>& pixels, int w, int h, int filters = 0) {
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &file,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      [](png_structp) {});
  if (filters != 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < h; ++y) {
    png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[std::size_t(y) * w]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return file;
}

// The size of the file libpng writes with its default settings.
std::size_t DefaultSize(const std::vector<std::uint32_t>& pixels, int w, int h) {
  return LibpngFile(pixels, w, h).size();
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

// The filter of each row of a PNG file of 8-bit RGB pixels, read from its inflated image data.
std::vector<int> RowFilters(const std::string& png, int width, int height) {
  std::string data;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint32_t>(std::uint8_t(png[i]));
    };
    const std::size_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (png.compare(at + 4, 4, "IDAT") == 0) data.append(png, at + 8, length);
    at += length + 12;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
  std::string rows(rowBytes * static_cast<std::size_t>(height), '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                 reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK ||
      size != rows.size()) {
    return {};
  }
  std::vector<int> filters;
  for (std::size_t at = 0; at < rows.size(); at += rowBytes) filters.push_back(rows[at]);
  return filters;
}

// libpng's own choice of row filters among Sub, Up and Paeth, the ones the encoder chooses from.
std::vector<int> LibpngRowFilters(const std::vector<std::uint32_t>& pixels, int w, int h) {
  return RowFilters(LibpngFile(pixels, w, h, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH), w,
                    h);
}

// Bands of rows that favour different filters: noise, a row repeated with a few changes (Up),
// colour ramps along the row (Sub), smooth diagonal shading (Paeth), grey levels a few steps
// apart, flat colour (every filter alike, so the tie decides).
std::vector<std::uint32_t> Banded(int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  std::mt19937 random(11);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = &pixels[static_cast<std::size_t>(y) * w];
    const std::uint32_t* above = y > 0 ? row - w : nullptr;
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = row[x];
      switch (y / 4 % 6) {
        case 0:
          p = random() & 0xFFFFFF;
          break;
        case 1:
          p = above && random() % 8 ? above[x] : random() & 0xFFFFFF;
          break;
        case 2:
          p = static_cast<std::uint32_t>((x * 5 + y) & 255) << 16 |
              static_cast<std::uint32_t>((x * 3) & 255) << 8 |
              static_cast<std::uint32_t>(y * 7 & 255);
          break;
        case 3:
          p = static_cast<std::uint32_t>((x * x / 7 + y * y / 5) & 255) * 0x010101u ^
              static_cast<std::uint32_t>((x + 2 * y) & 255);
          break;
        case 4:
          // Levels a few steps apart, where Paeth's predictor often ties between neighbours.
          p = static_cast<std::uint32_t>(random() % 4 * 10 + 100) * 0x010101u;
          break;
        default:
          p = 0x3050A0;
      }
    }
  }
  return pixels;
}

// The encoder picks each row's filter itself; it must pick what libpng would, row for row, or
// files grow. Narrow pictures try the first pixels, which have no left neighbour.
TEST(PngEncoder, ChoosesTheRowFiltersLibpngWould) {
  struct Case {
    const char* name;
    int width, height;
    bool crowd;
  };
  for (const Case& c : {Case{"bands", 61, 96, false}, Case{"a crowd", 640, 120, true},
                        Case{"two columns", 2, 60, false}, Case{"three columns", 3, 60, false},
                        Case{"one column", 1, 60, false}}) {
    const std::vector<std::uint32_t> pixels =
        c.crowd ? MapLike(c.width, c.height, 20) : Banded(c.width, c.height);
    std::string error;
    const std::string png = EncodePng(pixels.data(), c.width, c.height, c.width, &error);
    ASSERT_FALSE(png.empty()) << c.name << ": " << error;
    const std::vector<int> theirs = LibpngRowFilters(pixels, c.width, c.height);
    ASSERT_EQ(theirs.size(), static_cast<std::size_t>(c.height)) << c.name;
    EXPECT_EQ(RowFilters(png, c.width, c.height), theirs) << c.name;
  }
  // The bands must put every filter to the test, or the comparison above proves little.
  const std::vector<int> bands = LibpngRowFilters(Banded(61, 96), 61, 96);
  for (int filter : {PNG_FILTER_VALUE_SUB, PNG_FILTER_VALUE_UP, PNG_FILTER_VALUE_PAETH}) {
    EXPECT_NE(std::find(bands.begin(), bands.end(), filter), bands.end()) << filter;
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
