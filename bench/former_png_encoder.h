// The PNG encoder vkncli and the editor's export used before they moved to libpng: no row
// filters, LZ77 with deflate's fixed Huffman codes. Kept only as a yardstick for the time the
// present encoder takes ("no slower than before"); nothing outside bench/ uses it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vkn::bench::former {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
inline std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

// --- Checksums -----------------------------------------------------------------------------
inline std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

inline void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// --- Bits of a deflate stream: values least significant bit first, Huffman codes most
// significant bit first.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}

  void Put(std::uint32_t value, int count) {
    acc_ |= static_cast<std::uint64_t>(value) << bits_;
    bits_ += count;
    while (bits_ >= 8) {
      out_ += static_cast<char>(acc_ & 0xFF);
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  void PutCode(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Put(reversed, length);
  }
  void Flush() {
    if (bits_ > 0) Put(0, 8 - bits_);
  }

 private:
  std::string& out_;
  std::uint64_t acc_ = 0;
  int bits_ = 0;
};

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Index of the last table entry not above value.
template <std::size_t N>
int BaseIndex(const std::array<int, N>& bases, int value) {
  return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

// The fixed literal/length code of deflate (RFC 1951, 3.2.6).
inline void PutSymbol(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.PutCode(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.PutCode(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.PutCode(symbol - 256, 7);
  } else {
    bits.PutCode(0xC0 + symbol - 280, 8);
  }
}

// LZ77 over a sliding window, fed piece by piece so that a large picture never has to be
// held twice in memory.
class Deflater {
 public:
  explicit Deflater(std::string& out)
      : bits_(out), head_(kHashSize, -1), prev_(static_cast<std::size_t>(kWindow), -1) {
    bits_.Put(0, 1);  // not the final block: the stream ends with an empty final one
    bits_.Put(1, 2);  // fixed Huffman codes
  }

  void Feed(const std::uint8_t* data, std::size_t size) {
    buffer_.insert(buffer_.end(), data, data + size);
    Encode(false);
  }

  void Finish() {
    Encode(true);
    PutSymbol(bits_, 256);
    bits_.Put(1, 1);
    bits_.Put(1, 2);
    PutSymbol(bits_, 256);
    bits_.Flush();
  }

 private:
  static constexpr std::int64_t kWindow = 32768;
  static constexpr int kMaxMatch = 258;
  static constexpr int kMinMatch = 3;
  static constexpr int kMaxChain = 48;
  static constexpr std::size_t kHashSize = 1 << 15;

  std::uint8_t At(std::int64_t pos) const { return buffer_[static_cast<std::size_t>(pos - base_)]; }
  std::int64_t End() const { return base_ + static_cast<std::int64_t>(buffer_.size()); }

  std::size_t Hash(std::int64_t pos) const {
    return ((static_cast<std::size_t>(At(pos)) << 10) ^
            (static_cast<std::size_t>(At(pos + 1)) << 5) ^ At(pos + 2)) &
           (kHashSize - 1);
  }

  void Insert(std::int64_t pos) {
    if (pos + kMinMatch > End()) return;
    const std::size_t h = Hash(pos);
    prev_[static_cast<std::size_t>(pos % kWindow)] = head_[h];
    head_[h] = pos;
  }

  // The longest earlier match for pos; its length (0 when below kMinMatch) and distance.
  int LongestMatch(std::int64_t pos, int* distance) const {
    const std::int64_t end = End();
    if (pos + kMinMatch > end) return 0;
    const int limit = static_cast<int>(std::min<std::int64_t>(kMaxMatch, end - pos));
    int best = 0;
    std::int64_t candidate = head_[Hash(pos)];
    for (int chain = 0; chain < kMaxChain && candidate >= 0 && pos - candidate < kWindow; ++chain) {
      int length = 0;
      while (length < limit && At(candidate + length) == At(pos + length)) ++length;
      if (length > best) {
        best = length;
        *distance = static_cast<int>(pos - candidate);
        if (length == limit) break;
      }
      candidate = prev_[static_cast<std::size_t>(candidate % kWindow)];
    }
    return best >= kMinMatch ? best : 0;
  }

  void PutMatch(int length, int distance) {
    const int li = BaseIndex(kLengthBase, length);
    PutSymbol(bits_, 257 + li);
    bits_.Put(static_cast<std::uint32_t>(length - kLengthBase[li]), kLengthExtra[li]);
    const int di = BaseIndex(kDistanceBase, distance);
    bits_.PutCode(static_cast<std::uint32_t>(di), 5);
    bits_.Put(static_cast<std::uint32_t>(distance - kDistanceBase[di]), kDistanceExtra[di]);
  }

  // Encodes what is buffered; until the last piece, stops where a longest match could still
  // grow into bytes not yet fed.
  void Encode(bool final) {
    const std::int64_t stop = final ? End() : End() - kMaxMatch;
    while (pos_ < stop) {
      int distance = 0;
      const int length = LongestMatch(pos_, &distance);
      Insert(pos_);
      if (length == 0) {
        PutSymbol(bits_, At(pos_));
        ++pos_;
        continue;
      }
      PutMatch(length, distance);
      for (std::int64_t q = pos_ + 1; q < pos_ + length; ++q) Insert(q);
      pos_ += length;
    }
    // Keep one window behind the next position; drop the rest.
    const std::int64_t keepFrom = pos_ - kWindow;
    if (keepFrom - base_ > 4 * kWindow) {
      buffer_.erase(buffer_.begin(),
                    buffer_.begin() + static_cast<std::ptrdiff_t>(keepFrom - base_));
      base_ = keepFrom;
    }
  }

  BitWriter bits_;
  std::vector<std::uint8_t> buffer_;
  std::int64_t base_ = 0;  // stream position of buffer_[0]
  std::int64_t pos_ = 0;   // next position to encode
  std::vector<std::int64_t> head_;
  std::vector<std::int64_t> prev_;  // by position modulo the window
};

// A zlib stream: header, deflate data and the Adler-32 of what was fed.
class ZlibWriter {
 public:
  ZlibWriter() : deflater_(out_) {}
  void Feed(const std::uint8_t* data, std::size_t size) {
    adler_ = Adler32(data, size, adler_);
    deflater_.Feed(data, size);
  }
  std::string Finish() {
    deflater_.Finish();
    PutBigEndian(out_, adler_);
    return std::move(out_);
  }

 private:
  std::string out_{"\x78\x01", 2};  // deflate, 32 KiB window, check bits
  Deflater deflater_;
  std::uint32_t adler_ = 1;
};

inline void PutChunk(std::string& out, const char type[4], std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(out.data() + start);
  PutBigEndian(out, Crc32(bytes, out.size() - start));
}

// Streams the filtered rows (filter type 0) into a zlib stream.
inline std::string CompressRows(const std::uint32_t* pixels, int width, int height,
                                std::size_t stride) {
  ZlibWriter z;
  std::vector<std::uint8_t> row(1 + static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = pixels + static_cast<std::size_t>(y) * stride;
    row[0] = 0;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 1 + static_cast<std::size_t>(x) * 3;
      row[at] = static_cast<std::uint8_t>(source[x] >> 16);
      row[at + 1] = static_cast<std::uint8_t>(source[x] >> 8);
      row[at + 2] = static_cast<std::uint8_t>(source[x]);
    }
    z.Feed(row.data(), row.size());
  }
  return z.Finish();
}

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

inline std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  while (size > 0) {
    // 5552 bytes is the most that cannot overflow 32 bits before the reduction.
    const std::size_t n = std::min<std::size_t>(size, 5552);
    for (std::size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= kMod;
    b %= kMod;
    data += n;
    size -= n;
  }
  return (b << 16) | a;
}

inline std::string EncodePng(const std::uint32_t* pixels, int width, int height,
                             std::size_t stride) {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += '\x08';        // bits per sample
  header += '\x02';        // colour type RGB
  header.append(3, '\0');  // deflate, adaptive filtering, no interlace
  PutChunk(png, "IHDR", header);
  const std::string z = CompressRows(pixels, width, height, stride);
  constexpr std::size_t kChunk = 1 << 20;
  for (std::size_t at = 0; at < z.size(); at += kChunk) {
    PutChunk(png, "IDAT", std::string_view(z).substr(at, kChunk));
  }
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace vkn::bench::former
