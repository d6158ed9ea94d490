// The reader the render tests rely on, checked against pictures made by zlib itself.
#include "tools/png_reader.h"

#include <gtest/gtest.h>

#include "tools/cli_runner.h"

namespace vkn::testing {
namespace {

// The pixels the reference pictures were made of (rows filtered with types 0 to 4 in turn).
std::uint32_t ReferencePixel(int x, int y) {
  const std::uint32_t r = (x * 37) & 255, g = (y * 53) & 255, b = (x * y * 7 + 11) & 255;
  return (r << 16) | (g << 8) | b;
}

class PngReaderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PngReaderTest, DecodesReferencePicture) {
  const std::string bytes = ReadFileBytes(std::string(VKN_TEST_DATA) + "/tools/" + GetParam());
  DecodedPng png;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes, &png, &error)) << error;
  ASSERT_EQ(png.width, 40);
  ASSERT_EQ(png.height, 30);
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      ASSERT_EQ(png.At(x, y), ReferencePixel(x, y)) << "at " << x << "," << y;
    }
  }
}

// Dynamic Huffman blocks (zlib level 9) and stored blocks (level 0).
INSTANTIATE_TEST_SUITE_P(Blocks, PngReaderTest,
                         ::testing::Values("reference_dynamic.png", "reference_stored.png"));

TEST(PngReader, RefusesDamagedChunk) {
  std::string bytes = ReadFileBytes(std::string(VKN_TEST_DATA) + "/tools/reference_dynamic.png");
  bytes[40] = static_cast<char>(bytes[40] ^ 0x10);
  DecodedPng png;
  std::string error;
  EXPECT_FALSE(DecodePng(bytes, &png, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vkn::testing
