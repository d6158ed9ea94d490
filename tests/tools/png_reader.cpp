/*
 * Decodes PNG bytes into 0x00RRGGBB pixels with an inflate of its own. DecodePng walks the chunks,
 * checks their CRCs, joins the IDAT data, inflates it, undoes the row filters in place and packs
 * the pixels. Inflating reads one bit stream block by block, and the blocks append to one string
 * because a copy may reach back into an earlier block. Helpers throw on bad input, and the two
 * public functions turn that into false and a message.
 */
#include "tools/png_reader.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace vkn::testing {
namespace {

// Derives from a standard exception so that one catch takes it together with the std::out_of_range
// that at() throws on short data.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// CRC-32 worked out bit by bit, lowest bit first. The register starts as all ones and is inverted
// at the end, as PNG prescribes.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Throws when fewer than four bytes are left, so callers need no length check of their own. The
// unsigned char cast keeps bytes from 0x80 up from sign-extending into the higher bits.
std::uint32_t BigEndian(const std::string& s, std::size_t at) {
  if (at + 4 > s.size()) throw Bad("truncated");
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i]));
  };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Takes bits from the low end of each byte, as deflate packs them. It keeps a reference, so the
// string must outlive the reader; bit_ stays within 0 to 7.
class BitReader {
 public:
  explicit BitReader(const std::string& data, std::size_t start) : data_(data), byte_(start) {}
  int Bit() {
    if (byte_ >= data_.size()) throw Bad("deflate data ends early");
    const int bit = (static_cast<unsigned char>(data_[byte_]) >> bit_) & 1;
    if (++bit_ == 8) {
      bit_ = 0;
      ++byte_;
    }
    return bit;
  }
  // The first bit read becomes the lowest: 1, 0, 1 gives 5. A count of 0 reads nothing and gives
  // 0, which the table entries without extra bits rely on.
  std::uint32_t Bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(Bit()) << i;
    return value;
  }
  void AlignToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++byte_;
    }
  }
  std::size_t BytePos() const { return byte_; }
  void Skip(std::size_t bytes) { byte_ += bytes; }

 private:
  const std::string& data_;
  std::size_t byte_;
  int bit_ = 0;
};

// A canonical Huffman code given by its code lengths (RFC 1951, 3.2.2), decoded bit by bit.
class Huffman {
 public:
  // Sorts the symbols by code length, then by value. Lengths {2,1,3,3} give offsets 0, 1 and 2 for
  // lengths 1 to 3, and symbols_ becomes {1,0,2,3}.
  explicit Huffman(const std::vector<int>& lengths) {
    counts_.fill(0);
    for (int length : lengths) ++counts_[static_cast<std::size_t>(length)];
    // Length 0 means the symbol has no code; counting those would push offsets[1] and all later
    // ones too far.
    counts_[0] = 0;
    std::array<int, 16> offsets{};
    for (int len = 1; len < 16; ++len) offsets[len] = offsets[len - 1] + counts_[len - 1];
    symbols_.resize(lengths.size());
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] != 0) symbols_[offsets[lengths[symbol]]++] = static_cast<int>(symbol);
    }
  }
  // first is the lowest code of the current length and index is where that length's symbols begin.
  // With the lengths {2,1,3,3}, bits 1, 1, 0 reach length 3 with code 6, first 6 and index 2,
  // which gives symbol 2.
  int Decode(BitReader& bits) const {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= bits.Bit();
      const int count = counts_[len];
      if (code - count < first) return symbols_[static_cast<std::size_t>(index + code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    throw Bad("invalid Huffman code");
  }

 private:
  std::array<int, 16> counts_;
  std::vector<int> symbols_;
};

// Indexed by symbol - 257: symbol 265 is entry 8, base 11 with one extra bit, so length 11 or 12.
constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by distance symbol: symbol 4 has base 5 and one extra bit, so distance 5 or 6.
constexpr int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void InflateBlock(BitReader& bits, const Huffman& lit, const Huffman& dist, std::string& out) {
  for (;;) {
    const int symbol = lit.Decode(bits);
    if (symbol < 256) {
      out += static_cast<char>(symbol);
      continue;
    }
    if (symbol == 256) return;
    const int li = symbol - 257;
    // The fixed code also has codes for symbols 286 and 287, which lie past the end of the length
    // tables.
    if (li >= 29) throw Bad("invalid length symbol");
    const int length = kLengthBase[li] + static_cast<int>(bits.Bits(kLengthExtra[li]));
    const int di = dist.Decode(bits);
    // A dynamic block may define up to 32 distance codes, but the tables have 30 entries.
    if (di >= 30) throw Bad("invalid distance symbol");
    const std::size_t distance =
        static_cast<std::size_t>(kDistBase[di]) + bits.Bits(kDistExtra[di]);
    if (distance > out.size()) throw Bad("distance before the start");
    // Copies byte by byte because the source may overlap what is being written: "ab" with distance
    // 2 and length 5 becomes "abababa". out.size() grows with each byte, so the source moves along
    // too.
    for (int i = 0; i < length; ++i) out += out[out.size() - distance];
  }
}

void DynamicCodes(BitReader& bits, std::vector<int>* litLengths, std::vector<int>* distLengths) {
  const int hlit = static_cast<int>(bits.Bits(5)) + 257;
  const int hdist = static_cast<int>(bits.Bits(5)) + 1;
  const int hclen = static_cast<int>(bits.Bits(4)) + 4;
  // The lengths arrive in this order, and those past hclen stay 0.
  static constexpr int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                     11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::vector<int> codeLengths(19, 0);
  for (int i = 0; i < hclen; ++i) codeLengths[kOrder[i]] = static_cast<int>(bits.Bits(3));
  const Huffman lengthCode(codeLengths);
  std::vector<int> lengths;
  // Both lists are read as one run, since a repeat may cross from the literal lengths into the
  // distance lengths.
  while (static_cast<int>(lengths.size()) < hlit + hdist) {
    const int symbol = lengthCode.Decode(bits);
    if (symbol < 16) {
      lengths.push_back(symbol);
    } else if (symbol == 16) {
      if (lengths.empty()) throw Bad("repeat without a length");
      lengths.insert(lengths.end(), 3 + bits.Bits(2), lengths.back());
    } else if (symbol == 17) {
      lengths.insert(lengths.end(), 3 + bits.Bits(3), 0);
    } else {
      lengths.insert(lengths.end(), 11 + bits.Bits(7), 0);
    }
  }
  // A repeat can overshoot: with one length still wanted, a run of three leaves two too many.
  if (static_cast<int>(lengths.size()) != hlit + hdist) throw Bad("code lengths overrun");
  litLengths->assign(lengths.begin(), lengths.begin() + hlit);
  distLengths->assign(lengths.begin() + hlit, lengths.end());
}

// Taking the remainder at each step keeps both sums below 65521, so each fits its 16-bit half.
// Empty data gives 1.
std::uint32_t Adler32(const std::string& data) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string InflateOrThrow(const std::string& z) {
  if (z.size() < 6) throw Bad("zlib stream too short");
  const auto cmf = static_cast<unsigned char>(z[0]), flg = static_cast<unsigned char>(z[1]);
  // The two bytes read as one big-endian number must divide by 31: 0x78 0x9C is 30876, or 31 *
  // 996. Bit 0x20 announces a preset dictionary, which is refused.
  if ((cmf & 15) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20)) {
    throw Bad("bad zlib header");
  }
  BitReader bits(z, 2);
  std::string out;
  bool final = false;
  while (!final) {
    final = bits.Bit() != 0;
    const std::uint32_t type = bits.Bits(2);
    if (type == 0) {
      bits.AlignToByte();
      const std::size_t at = bits.BytePos();
      const std::uint32_t len =
          static_cast<unsigned char>(z.at(at)) | (static_cast<unsigned char>(z.at(at + 1)) << 8);
      const std::uint32_t nlen = static_cast<unsigned char>(z.at(at + 2)) |
                                 (static_cast<unsigned char>(z.at(at + 3)) << 8);
      // The second length is the first with its 16 bits inverted: 0x0005 goes with 0xFFFA.
      if ((len ^ 0xFFFF) != nlen) throw Bad("stored block length check");
      if (at + 4 + len > z.size()) throw Bad("stored block ends early");
      out.append(z, at + 4, len);
      bits.Skip(4 + len);
    } else if (type == 1) {
      // The fixed code is set by the format, so nothing is read for it: 8 bits except for 144 to
      // 255 (9) and 256 to 279 (7).
      std::vector<int> lit(288, 8);
      for (int i = 144; i < 256; ++i) lit[i] = 9;
      for (int i = 256; i < 280; ++i) lit[i] = 7;
      InflateBlock(bits, Huffman(lit), Huffman(std::vector<int>(30, 5)), out);
    } else if (type == 2) {
      std::vector<int> lit, dist;
      DynamicCodes(bits, &lit, &dist);
      InflateBlock(bits, Huffman(lit), Huffman(dist), out);
    } else {
      throw Bad("reserved block type");
    }
  }
  bits.AlignToByte();
  if (BigEndian(z, bits.BytePos()) != Adler32(out)) throw Bad("Adler-32 mismatch");
  return out;
}

// Picks the neighbour nearest to a + b - c. For a=50, b=60, c=40 the estimate is 70, so b wins.
// Ties go to a, then b, and the order must match the encoder's.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row filters in place; raw holds height rows of 1 + rowBytes bytes.
void Unfilter(std::string& raw, int height, std::size_t rowBytes, int bpp) {
  for (int y = 0; y < height; ++y) {
    unsigned char* row = reinterpret_cast<unsigned char*>(&raw[y * (rowBytes + 1)]);
    // The row above is already unfiltered here, which the filters need, so rows must be handled
    // from the top down.
    const unsigned char* prev = y > 0 ? row - (rowBytes + 1) : nullptr;
    const int filter = row[0];
    unsigned char* px = row + 1;
    const unsigned char* up = prev ? prev + 1 : nullptr;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const int a = i >= static_cast<std::size_t>(bpp) ? px[i - bpp] : 0;
      const int b = up ? up[i] : 0;
      const int c = (up && i >= static_cast<std::size_t>(bpp)) ? up[i - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          add = 0;
          break;
        case 1:
          add = a;
          break;
        case 2:
          add = b;
          break;
        case 3:
          // The sum is an int and does not wrap: 200 and 100 average to 150.
          add = (a + b) / 2;
          break;
        case 4:
          add = Paeth(a, b, c);
          break;
        default:
          throw Bad("unknown filter type");
      }
      // Filter arithmetic is modulo 256: 250 + 10 is stored as 4.
      px[i] = static_cast<unsigned char>(px[i] + add);
    }
  }
}

}  // namespace

bool Inflate(const std::string& zlib, std::string* out, std::string* error) {
  try {
    *out = InflateOrThrow(zlib);
    return true;
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
}

bool DecodePng(const std::string& bytes, DecodedPng* png, std::string* error) {
  try {
    if (bytes.compare(0, 8, std::string("\x89PNG\r\n\x1A\n", 8)) != 0) throw Bad("no signature");
    std::size_t at = 8;
    std::string idat;
    int width = 0, height = 0, channels = 0;
    bool ended = false;
    while (!ended) {
      const std::uint32_t length = BigEndian(bytes, at);
      if (at + 12 + length > bytes.size()) throw Bad("chunk ends early");
      const std::string type = bytes.substr(at + 4, 4);
      // Starts at the type, because the CRC covers type and data but not the length field.
      const auto* chunk = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
      if (Crc32(chunk, 4 + length) != BigEndian(bytes, at + 8 + length)) {
        throw Bad("CRC mismatch in " + type);
      }
      const std::string data = bytes.substr(at + 8, length);
      if (type == "IHDR") {
        width = static_cast<int>(BigEndian(data, 0));
        height = static_cast<int>(BigEndian(data, 4));
        if (data[8] != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
          throw Bad("unsupported IHDR");
        }
        channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
        if (!channels || width <= 0 || height <= 0) throw Bad("unsupported colour type");
      } else if (type == "IDAT") {
        // One zlib stream may be split across IDAT chunks at any byte, so the parts are joined
        // before inflating.
        idat += data;
      } else if (type == "IEND") {
        ended = true;
      }
      at += 12 + length;
    }
    if (at != bytes.size()) throw Bad("bytes after IEND");
    std::string raw = InflateOrThrow(idat);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // Each row has one filter byte in front: 40 by 30 RGB pixels need (120 + 1) * 30 = 3630 bytes.
    // Unfilter and the pixel loop index by these sizes without further checks.
    if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(height)) {
      throw Bad("image data of the wrong size");
    }
    Unfilter(raw, height, rowBytes, channels);
    png->width = width;
    png->height = height;
    png->pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const unsigned char*>(&raw[y * (rowBytes + 1) + 1]);
      for (int x = 0; x < width; ++x) {
        // For RGBA the step is four bytes, and the alpha byte is left out of the pixel.
        const unsigned char* p = row + static_cast<std::size_t>(x) * channels;
        png->pixels[static_cast<std::size_t>(y) * width + x] =
            (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
      }
    }
    return true;
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
}

}  // namespace vkn::testing
