/*
 * Turns the bytes of a bitmap file into a colour bitmap in two stages. The header stage fills a
 * Layout and proves that the palette and all pixel rows lie inside the data; the row stage relies
 * on that and reads without further bounds checks. Rows are decoded into a top-down array of
 * 0x00RRGGBB words, from which the bitmap is created. A failure travels up as a reason text, and
 * an empty optional means success.
 */
#include "platform/bmp_image.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/picture_limits.h"
#include "platform/regular_file.h"

namespace plat {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint64_t kMaxPixels = 1ull << 28;  // the raster's own limit

enum Compression : std::uint32_t { kRgb = 0, kBitFields = 3, kAlphaBitFields = 6 };

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Subtracts instead of adding offset and count, so huge values from a file cannot wrap around
  // and pass. The number readers below do no checking of their own, so their callers must have
  // covered the range with this first.
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(data_[at] | data_[at + 1] << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(data_[at]) | static_cast<std::uint32_t>(data_[at + 1]) << 8 |
           static_cast<std::uint32_t>(data_[at + 2]) << 16 |
           static_cast<std::uint32_t>(data_[at + 3]) << 24;
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  const std::uint8_t* At(std::size_t at) const { return data_ + at; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // Splits a mask into position and width: 0x03E0 gives shift 5 and 5 bits. A zero mask leaves
  // bits at 0, which Extract reads as an absent channel with value 0.
  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    bits = std::popcount(mask >> shift);
  }
  // The channel as 0..255, the top bits repeated into the low ones.
  std::uint32_t Extract(std::uint32_t word) const {
    if (bits == 0) return 0;
    std::uint32_t v = (word & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    std::uint32_t out = 0;
    // Repeats the value until at least 8 bits are filled, then drops the surplus. With 5 bits, 16
    // (10000) becomes 1000010000 after two rounds; 10 - 8 = 2 bits are shifted out, leaving
    // 10000100, or 132. Full scale 31 becomes 255 and 0 stays 0.
    for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | v;
    return (out >> (((8 + bits - 1) / bits) * bits - 8)) & 0xFF;
  }
};

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows in the file
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t pixelOffset = 0;
  std::uint64_t stride = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  Channel red, green, blue;
};

using Failure = std::string;

std::optional<Failure> ReadHeader(const Reader& in, Layout& out) {
  // The 4 extra bytes cover the header size field, which is read before the header's full length
  // is known.
  if (!in.Has(0, kFileHeaderSize + 4) || in.At(0)[0] != 'B' || in.At(0)[1] != 'M')
    return "not a bitmap file";
  out.pixelOffset = in.U32(10);
  std::uint32_t headerSize = in.U32(kFileHeaderSize);
  if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) return "unknown bitmap header";
  if (!in.Has(kFileHeaderSize, headerSize)) return "the file is truncated";
  const std::size_t h = kFileHeaderSize;
  int planes = 0;
  std::uint32_t colorsUsed = 0;
  if (headerSize == kCoreHeaderSize) {
    out.width = in.U16(h + 4);
    out.height = in.U16(h + 6);
    planes = in.U16(h + 8);
    out.bitsPerPixel = in.U16(h + 10);
  } else {
    out.width = in.I32(h + 4);
    // Widened to 64 bits before the sign is flipped, since the lowest 32-bit value has no positive
    // 32-bit counterpart. A negative height marks rows stored from the top; the short header's
    // unsigned sizes cannot express that.
    std::int64_t height = in.I32(h + 8);
    out.topDown = height < 0;
    out.height = height < 0 ? -height : height;
    planes = in.U16(h + 12);
    out.bitsPerPixel = in.U16(h + 14);
    out.compression = in.U32(h + 16);
    colorsUsed = in.U32(h + 32);
  }
  if (planes != 1) return "bad plane count";
  if (out.width <= 0 || out.height <= 0) return "bad picture size";
  // Both factors are positive here and below 2^31, so the 64-bit product cannot overflow.
  // DecodeBmp sizes its pixel array from these numbers, so the limit must hold before it
  // allocates.
  if (static_cast<std::uint64_t>(out.width) * static_cast<std::uint64_t>(out.height) > kMaxPixels)
    return "the picture is too large";
  if (std::string why = PictureSizeRefusal(out.width, out.height); !why.empty()) return why;
  switch (out.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return "unsupported colour depth of " + std::to_string(out.bitsPerPixel) + " bits";
  }
  bool bitFields = out.compression == kBitFields || out.compression == kAlphaBitFields;
  // Bit fields pass only with 16 or 32 bits, so the palette depths and 24 bits always arrive
  // uncompressed.
  if (out.compression != kRgb && !(bitFields && (out.bitsPerPixel == 16 || out.bitsPerPixel == 32)))
    return "compressed bitmaps are not supported";

  // Masks follow a plain info header, or sit inside the longer headers at the same place.
  std::uint64_t tableOffset = h + headerSize;
  if (bitFields) {
    if (!in.Has(h + kInfoHeaderSize, 12)) return "the file is truncated";
    out.red = Channel(in.U32(h + 40));
    out.green = Channel(in.U32(h + 44));
    out.blue = Channel(in.U32(h + 48));
    if (headerSize == kInfoHeaderSize) tableOffset += 12;
  } else if (out.bitsPerPixel == 16) {
    out.red = Channel(0x7C00), out.green = Channel(0x03E0), out.blue = Channel(0x001F);
  } else if (out.bitsPerPixel == 32) {
    out.red = Channel(0xFF0000), out.green = Channel(0xFF00), out.blue = Channel(0xFF);
  }

  if (out.bitsPerPixel <= 8) {
    std::uint32_t capacity = 1u << out.bitsPerPixel;
    // Zero stands for a full palette, and a count above capacity is cut to it: at 4 bits, 0 and
    // 300 both give 16 entries, while 10 gives 10. A short palette makes higher indexes invalid,
    // which DecodeRow checks for each pixel.
    std::uint32_t count = colorsUsed == 0 || colorsUsed > capacity ? capacity : colorsUsed;
    std::uint64_t entry = headerSize == kCoreHeaderSize ? 3 : 4;
    if (!in.Has(tableOffset, count * entry)) return "the file is truncated (palette)";
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* p = in.At(tableOffset + i * entry);
      // Entries are stored blue, green, red; the fourth byte of the longer form is skipped.
      out.palette.push_back(static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0]);
    }
  }

  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, so 16 bytes for 15 bytes of colour.
  out.stride = ((static_cast<std::uint64_t>(out.width) * out.bitsPerPixel + 31) / 32) * 4;
  if (!in.Has(out.pixelOffset, out.stride * static_cast<std::uint64_t>(out.height)))
    return "the file is truncated (pixels)";
  return std::nullopt;
}

std::optional<Failure> DecodeRow(const Layout& l, const std::uint8_t* row, std::uint32_t* out) {
  for (std::int64_t x = 0; x < l.width; ++x) {
    switch (l.bitsPerPixel) {
      case 1:
      case 4:
      case 8: {
        std::uint64_t bit = static_cast<std::uint64_t>(x) * l.bitsPerPixel;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so it is
        // in byte 1 with shift 8 - 4 - 4 = 0, the low half.
        unsigned shift = 8 - l.bitsPerPixel - static_cast<unsigned>(bit % 8);
        std::uint32_t index = (row[bit / 8] >> shift) & ((1u << l.bitsPerPixel) - 1);
        if (index >= l.palette.size()) return "colour index outside the palette";
        out[x] = l.palette[index];
        break;
      }
      case 24: {
        const std::uint8_t* p = row + x * 3;
        out[x] = static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
        break;
      }
      default: {  // 16 and 32 bits through the channel masks
        std::uint32_t word = l.bitsPerPixel == 16
                                 ? static_cast<std::uint32_t>(row[x * 2] | row[x * 2 + 1] << 8)
                                 : static_cast<std::uint32_t>(row[x * 4]) |
                                       static_cast<std::uint32_t>(row[x * 4 + 1]) << 8 |
                                       static_cast<std::uint32_t>(row[x * 4 + 2]) << 16 |
                                       static_cast<std::uint32_t>(row[x * 4 + 3]) << 24;
        out[x] = l.red.Extract(word) << 16 | l.green.Extract(word) << 8 | l.blue.Extract(word);
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

gdi::HBITMAP DecodeBmp(const std::uint8_t* data, std::size_t size, std::string* error) {
  auto fail = [error](const std::string& why) -> gdi::HBITMAP {
    if (error) *error = why;
    return nullptr;
  };
  if (data == nullptr) return fail("no data");
  Reader in(data, size);
  Layout layout;
  if (auto why = ReadHeader(in, layout)) return fail(*why);

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.width * layout.height));
  for (std::int64_t y = 0; y < layout.height; ++y) {
    // Bottom-up files are flipped here: with 3 rows, output row 0 comes from file row 2. The
    // output is always filled from the top, the order CreateBitmapFromPixels expects.
    std::int64_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    const std::uint8_t* row = in.At(layout.pixelOffset + fileRow * layout.stride);
    if (auto why = DecodeRow(layout, row, &pixels[y * layout.width])) return fail(*why);
  }
  gdi::HBITMAP bitmap = gdi::CreateBitmapFromPixels(static_cast<int>(layout.width),
                                                    static_cast<int>(layout.height), pixels.data());
  if (!bitmap) return fail("the picture is too large");
  return bitmap;
}

gdi::HBITMAP BmpImageLoader::LoadPicture(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> gdi::HBITMAP {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::string bytes, why;
  // The size cap goes to the reader, ahead of any decoding. Both stages put their reason in the
  // local why, so fail can add the path even though the caller's error pointer may be null.
  if (!ReadRegularFile(path, kMaxPictureFileBytes, &bytes, &why)) return fail(why);
  gdi::HBITMAP bitmap =
      DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &why);
  if (!bitmap) return fail(why);
  return bitmap;
}

}  // namespace plat
