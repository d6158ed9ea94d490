#include "base/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <utility>
#include <vector>

#include "base/png_row_filter.h"

namespace vkn {
namespace {

struct Output {
  std::string bytes;
  std::string error;
};

void Write(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  try {
    out->bytes.append(reinterpret_cast<const char*>(data), size);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

void Flush(png_structp) {}

void Fail(png_structp png, png_const_charp message) {
  static_cast<Output*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// zlib's default effort (level 6) pays on pictures of flat colour, such as a map's plain ground
// under its units, even a crowd of them: its lazy matching packs them a third smaller than the
// lighter levels, and they pack fast at any level. On textured or shaded pictures it buys about
// 1 % for twice the time of level 3, the last of zlib's fast levels, so those get level 3. Told
// from every eighth row: a picture is shaded when more than one pixel in fifty differs from its
// left neighbour by a little (each channel by at most 8), unless nine in ten equal it.
int CompressionLevel(const std::uint32_t* pixels, int width, int height, std::size_t stride) {
  std::size_t same = 0, shaded = 0, seen = 0;
  for (int y = 0; y < height; y += 8) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 1; x < width; ++x) {
      const std::uint32_t a = row[x] & 0xFFFFFF, b = row[x - 1] & 0xFFFFFF;
      bool near = a != b;
      for (int shift = 0; shift < 24 && near; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
        near = d >= -8 && d <= 8;
      }
      same += a == b;
      shaded += near;
    }
    seen += static_cast<std::size_t>(width - 1);
  }
  return shaded * 50 < seen || same * 10 >= seen * 9 ? 6 : 3;
}

int FilterFlag(PngRowFilter filter) {
  switch (filter) {
    case PngRowFilter::kSub:
      return PNG_FILTER_SUB;
    case PngRowFilter::kUp:
      return PNG_FILTER_UP;
    case PngRowFilter::kPaeth:
      break;
  }
  return PNG_FILTER_PAETH;
}

// Everything libpng may jump out of lives in this function, with no object of its own that would
// need destroying: the output and the row buffers belong to the caller.
bool Encode(const std::uint32_t* pixels, int width, int height, std::size_t stride,
            std::vector<png_byte>& rows, Output& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, Fail, Warn);
  if (!png) {
    out.error = "libpng could not start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (out.error.empty()) out.error = "libpng could not start";
    return false;
  }
  png_set_write_fn(png, &out, Write, Flush);
  png_set_compression_level(png, CompressionLevel(pixels, width, height, stride));
  // The filters that win on map pictures: trying None and Average as well costs a sixth more
  // time and, on such pictures, saves no byte in a thousand. All are set before the first row,
  // for libpng keeps the row above only for filters it knows of then; from the second row on,
  // each row gets the one filter chosen for it here, libpng's choice made faster.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  png_bytep row = rows.data(), above = rows.data() + bytes;
  // A single column leaves libpng nothing to choose but Up.
  const bool choose = width > 1;
  int filter = 0;
  for (int y = 0; y < height; ++y) {
    ToPngRgbRow(pixels + static_cast<std::size_t>(y) * stride, width, row);
    if (y > 0 && choose) {
      const int next = FilterFlag(ChoosePngRowFilter(row, above, bytes));
      if (next != filter) png_set_filter(png, PNG_FILTER_TYPE_BASE, filter = next);
    }
    png_write_row(png, row);
    std::swap(row, above);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                      std::string* error) {
  if (!pixels || width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width)) {
    if (error) *error = "The picture is empty.";
    return {};
  }
  std::vector<png_byte> rows(static_cast<std::size_t>(width) * 3 * 2);
  Output out;
  if (!Encode(pixels, width, height, stride, rows, out)) {
    if (error) *error = "The picture could not be encoded as PNG: " + out.error;
    return {};
  }
  return std::move(out.bytes);
}

}  // namespace vkn
