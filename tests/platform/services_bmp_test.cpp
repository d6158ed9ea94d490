// The bitmap file loader on small files written here: depths, row order, padding, bad files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bmp_image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of v, low byte first, and drops the rest. The two bytes must already
// exist, since indexing does not grow the vector.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
// Low byte first, like Put16. A negative number cast to unsigned keeps its two's complement bits,
// so a height of -2 becomes FE FF FF FF.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A bitmap file with a 40-byte info header; rows are given as the file stores them.
Bytes MakeBmp(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
              const std::vector<Bytes>& fileRows, std::uint32_t compression = 0,
              const std::vector<std::uint32_t>& masks = {}) {
  // Masks and palette entries take four bytes each and push the pixels back: four colours and no
  // masks put the first pixel at 14 + 40 + 16 = 70.
  std::size_t tables = palette.size() * 4 + masks.size() * 4;
  std::size_t offset = 14 + 40 + tables;
  // The vector starts zero-filled, so header fields that are not set below read as 0.
  Bytes b(offset);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 10, static_cast<std::uint32_t>(offset));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<std::uint32_t>(bits));
  Put32(b, 30, compression);
  Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
  std::size_t at = 54;
  for (std::uint32_t m : masks) Put32(b, at, m), at += 4;
  for (std::uint32_t c : palette) Put32(b, at, c), at += 4;  // stored as B, G, R, 0
  // Rows are copied as given, with no padding or reordering, so each test has to supply the
  // padding bytes and the file's row order itself.
  for (const Bytes& row : fileRows) b.insert(b.end(), row.begin(), row.end());
  // The file size can only be filled in once the rows have been appended.
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  return b;
}

// Gives each test its own temporary folder. Load and Reject both put their bytes on disk through
// Write before calling the loader, so the real file path is exercised and TearDown knows what to
// delete.
class BmpLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vkn_bmp_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // rmdir only removes an empty folder, so the files go first. A name written several times is
    // listed several times; the later removals fail and their result is ignored.
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
  }

  std::string Write(const std::string& name, const Bytes& bytes) {
    std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned. Opening it also truncates, so a rewritten bad.bmp keeps nothing of the
    // previous case.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    files_.push_back(path);
    return path;
  }

  // Pixels (0x00RRGGBB, top row first) of a loaded file; the test fails when it does not load.
  std::vector<std::uint32_t> Load(const Bytes& bytes, int* width = nullptr, int* height = nullptr) {
    std::string error;
    gdi::HBITMAP bitmap = loader_.LoadPicture(Write("picture.bmp", bytes), &error);
    // EXPECT with a separate return, because the ASSERT macros only work in functions returning
    // void.
    EXPECT_NE(bitmap, nullptr) << error;
    if (!bitmap) return {};
    EXPECT_EQ(bitmap->bitsPerPixel, 32);
    if (width) *width = bitmap->width;
    if (height) *height = bitmap->height;
    // The pixels are copied out before DeleteObject gives up the bitmap that owns them.
    std::vector<std::uint32_t> pixels = bitmap->pixels;
    gdi::DeleteObject(bitmap);
    return pixels;
  }

  // Expects the load to fail with a message containing the full path, and returns that message so
  // that a test can also check the reason.
  std::string Reject(const Bytes& bytes) {
    std::string error;
    std::string path = Write("bad.bmp", bytes);
    gdi::HBITMAP bitmap = loader_.LoadPicture(path, &error);
    EXPECT_EQ(bitmap, nullptr);
    if (bitmap) gdi::DeleteObject(bitmap);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    return error;
  }

  std::string dir_;
  std::vector<std::string> files_;
  plat::BmpImageLoader loader_;
};

TEST_F(BmpLoaderTest, TwentyFourBitBottomUpWithRowPadding) {
  // 3 pixels of 3 bytes = 9 bytes, padded to 12; the last file row is the top row.
  Bytes bottom = {0xFF, 0, 0, /**/ 0, 0xFF, 0, /**/ 0, 0, 0xFF, /**/ 0xEE, 0xEE, 0xEE};
  // File bytes 1, 2, 3 are blue, green, red and must load as 0x030201. The 0xEE padding would show
  // up in the pixels if the loader did not skip it.
  Bytes top = {1, 2, 3, /**/ 4, 5, 6, /**/ 7, 8, 9, /**/ 0xEE, 0xEE, 0xEE};
  int w = 0, h = 0;
  auto pixels = Load(MakeBmp(3, 2, 24, {}, {bottom, top}), &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x030201, 0x060504, 0x090807,  //
                                                0x0000FF, 0x00FF00, 0xFF0000}));
}

TEST_F(BmpLoaderTest, ThirtyTwoBitTopDownIgnoresAlpha) {
  Bytes row0 = {0x10, 0x20, 0x30, 0x80, /**/ 0x40, 0x50, 0x60, 0x00};
  Bytes row1 = {0, 0, 0, 0xFF, /**/ 0xFF, 0xFF, 0xFF, 0xFF};
  // The negative height marks the rows as stored top first, so row0 stays on top. Fourth bytes of
  // 0x80, 0x00 and 0xFF must all load as a zero top byte.
  auto pixels = Load(MakeBmp(2, -2, 32, {}, {row0, row1}));
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x302010, 0x605040, 0x000000, 0xFFFFFF}));
}

TEST_F(BmpLoaderTest, ThirtyTwoBitWithBitFieldMasks) {
  // Masks R = low byte, G = second, B = third: the reverse of the usual order.
  Bytes row = {0x11, 0x22, 0x33, 0x00};
  // The stored word is 0x00332211. The red mask picks 0x11 and the blue one 0x33, giving 0x112233;
  // ignoring the masks would give 0x332211.
  auto pixels = Load(MakeBmp(1, 1, 32, {}, {row}, 3, {0x0000FF, 0x00FF00, 0xFF0000}));
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x112233}));
}

TEST_F(BmpLoaderTest, EightBitPalette) {
  std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};  // 0x00RRGGBB
  // Width 5: 5 index bytes padded to 8.
  Bytes row = {0, 1, 2, 3, 1, 0xAA, 0xAA, 0xAA};
  auto pixels = Load(MakeBmp(5, 1, 8, palette, {row}));
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000}));
}

TEST_F(BmpLoaderTest, FourAndOneBitPalettes) {
  // The high half of a byte is the left pixel: 0x01 gives indexes 0 and 1, and the high half of
  // the next byte gives the third pixel.
  auto four = Load(MakeBmp(3, 1, 4, {0x0000FF, 0x00FF00}, {{0x01, 0x00, 0, 0}}));
  EXPECT_EQ(four, (std::vector<std::uint32_t>{0x0000FF, 0x00FF00, 0x0000FF}));
  // The highest bit is the leftmost pixel. The first byte sets pixels 0 and 2, the second sets
  // pixel 9, and its last six bits lie beyond the width of 10.
  auto one = Load(MakeBmp(10, 1, 1, {0x000000, 0xFFFFFF}, {{0b10100000, 0b01000000, 0, 0}}));
  EXPECT_EQ(one, (std::vector<std::uint32_t>{0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0xFFFFFF}));
}

TEST_F(BmpLoaderTest, SixteenBitIsFiveFiveFive) {
  Bytes row = {0x00, 0x7C, /**/ 0x1F, 0x00};  // 0x7C00 = full red, 0x001F = full blue
  auto pixels = Load(MakeBmp(2, 1, 16, {}, {row}));
  // A full five-bit channel, 31, has to widen to 0xFF; a plain shift by three would stop at 0xF8.
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
}

TEST_F(BmpLoaderTest, TruncatedPixelsAreRejected) {
  // Two pixels take 6 bytes, padded to 8. The byte cut off next is only padding of the last row,
  // so the loader must insist on complete padded rows.
  Bytes file = MakeBmp(2, 2, 24, {}, {Bytes(8, 0), Bytes(8, 0)});
  file.resize(file.size() - 1);
  EXPECT_NE(Reject(file).find("truncated"), std::string::npos);
}

TEST_F(BmpLoaderTest, MalformedFilesAreRejectedWithTheFileNamed) {
  // A valid 1x1 file. Each case damages one field of a fresh copy, so the rejection can be traced
  // to that field.
  Bytes good = MakeBmp(1, 1, 24, {}, {Bytes(4, 0)});
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    // True for four-byte fields. Planes and depth are neighbouring two-byte fields, so a four-byte
    // write at 26 would also wipe the depth at 28.
    bool wide;
  };
  // The large values probe arithmetic: 0x80000000 has no positive counterpart as a 32-bit int, and
  // adding a size to 0xFFFFFFF0 can wrap around in 32 bits.
  const Case cases[] = {
      {"magic", 0, 'X', false},
      {"header size", 14, 20, true},
      {"header longer than the file", 14, 4000, true},
      {"zero width", 18, 0, true},
      {"negative width", 18, 0xFFFFFFFF, true},
      {"zero height", 22, 0, true},
      {"height of INT_MIN", 22, 0x80000000, true},
      {"huge size", 18, 0x7FFFFFFF, true},
      {"planes", 26, 2, false},
      {"depth", 28, 7, false},
      {"RLE compression", 30, 1, true},
      {"pixel offset past the end", 10, 0xFFFFFFF0, true},
  };
  for (const Case& c : cases) {
    // Adds the case name to failures raised inside Reject, which would otherwise not tell which
    // case failed.
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    if (c.wide) {
      Put32(bad, c.at, c.value);
    } else {
      Put16(bad, c.at, c.value);
    }
    Reject(bad);
  }
  // Two files too short for the headers: one with the right first two bytes, one with no bytes at
  // all.
  Reject(Bytes{'B', 'M', 0, 0});
  Reject(Bytes{});
}

TEST_F(BmpLoaderTest, PaletteIndexOutsideThePaletteIsRejected) {
  // Index 5 with a palette of two colours: the loader must refuse the file, not substitute a
  // colour.
  EXPECT_NE(Reject(MakeBmp(1, 1, 8, {0x000000, 0xFFFFFF}, {{5, 0, 0, 0}})).find("palette"),
            std::string::npos);
}

TEST_F(BmpLoaderTest, PaletteLongerThanTheFileIsRejected) {
  Bytes file = MakeBmp(1, 1, 8, {0x000000}, {{0, 0, 0, 0}});
  // 200 colours would need 800 bytes and end at byte 854, far beyond this 62-byte file.
  Put32(file, 46, 200);  // claims 200 colours, the file holds 1
  file.resize(14 + 40 + 4 + 4);
  Reject(file);
}

TEST_F(BmpLoaderTest, MissingFileNamesTheFile) {
  std::string error;
  // Calls the loader directly because Reject would create the file first.
  EXPECT_EQ(loader_.LoadPicture(dir_ + "/none.bmp", &error), nullptr);
  EXPECT_NE(error.find("none.bmp"), std::string::npos) << error;
}

}  // namespace
