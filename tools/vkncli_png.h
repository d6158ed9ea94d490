// PNG files of the map picture without any image library: 8-bit RGB, one zlib stream compressed
// with LZ77 and the fixed Huffman codes of deflate (good enough for tiled pictures, and small).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vkn::cli {

// CRC-32 as PNG chunks and zip use it (polynomial 0xEDB88320), continued from crc.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
// Adler-32 of zlib streams, continued from adler.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

// A zlib stream (RFC 1950/1951) of data.
std::string ZlibCompress(const std::uint8_t* data, std::size_t size);

// The bytes of a PNG file of width x height pixels given as 0x00RRGGBB words, row by row from
// the top, stride words apart. Width and height must be at least 1.
std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride);

}  // namespace vkn::cli
