// The map-independent texts of a map file: texture and wall rows, and sequence statements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/map_file_reader.h"
#include "document/map_file_writer.h"

namespace vkn {
namespace {

// Checks the row writers and scanners for textures and walls on plain arrays of Tile, with no map
// behind them. The writers turn cells into text and the scanners fill cells from text, while
// Textures and Walls pull out one field so that a whole result compares with a list of numbers.
// The scan cases count on the zeroed start: a cell the text does not reach still reads 0.
std::vector<Tile> Cells(size_t n) {
  return std::vector<Tile>(n, Tile{0, 0, 0});
}

std::vector<int> Textures(const std::vector<Tile>& tiles) {
  std::vector<int> out;
  for (const Tile& t : tiles) out.push_back(t.Texture);
  return out;
}

std::vector<int> Walls(const std::vector<Tile>& tiles) {
  std::vector<int> out;
  for (const Tile& t : tiles) out.push_back(t.Wall);
  return out;
}

TEST(MapFileText, TextureRowsAreFourUpperCaseDigitsPerCell) {
  std::vector<Tile> tiles = Cells(6);
  tiles[0].Texture = 0x0101;
  tiles[1].Texture = 0x0AFF;
  tiles[5].Texture = 0x1234;
  std::string out;
  AppendTextureRows(out, tiles.data(), 3, 2);
  EXPECT_EQ(out, "01010AFF0000\r\n000000001234\r\n");
}

TEST(MapFileText, WallRowsAreOneDigitPerCell) {
  std::vector<Tile> tiles = Cells(4);
  tiles[1].Wall = 1;
  tiles[2].Wall = 7;  // any nonzero value is a wall
  std::string out;
  // The 7 comes out as 1, so the text keeps whether a cell is a wall but not its value.
  AppendWallRows(out, tiles.data(), 2, 2);
  EXPECT_EQ(out, "01\r\n10\r\n");
}

struct TextureCase {
  const char* name;
  const char* text;
  std::vector<int> expected;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name when it prints the
// parameter.
void PrintTo(const TextureCase& c, std::ostream* os) {
  *os << c.name;
}

class TextureScan : public testing::TestWithParam<TextureCase> {};

TEST_P(TextureScan, ReadsFourDigitGroups) {
  std::vector<Tile> tiles = Cells(3);
  ScanTextures(GetParam().text, tiles.data(), tiles.size());
  EXPECT_EQ(Textures(tiles), GetParam().expected);
}

// In x0101zz0202 the scan drops x, reads 0101, drops each z and reads 0202, which leaves the third
// cell at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureScan,
    testing::Values(TextureCase{"plain", "010102020303", {0x101, 0x202, 0x303}},
                    TextureCase{"lowerCase", "0a0b0c0d0e0f", {0xA0B, 0xC0D, 0xE0F}},
                    TextureCase{
                        "spacedAndBroken", " 0101 \r\n\t0202\r\n  0303 ", {0x101, 0x202, 0x303}},
                    TextureCase{"junkSkippedByOne", "x0101zz0202", {0x101, 0x202, 0}},
                    TextureCase{"shortGroupNotRead", "0101 02", {0x101, 0, 0}},
                    TextureCase{"surplusIgnored", "0001000200030004000500060007", {1, 2, 3}},
                    TextureCase{"empty", "", {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapFileText, WallScanTakesEveryHexDigit) {
  std::vector<Tile> tiles = Cells(4);
  ScanWalls("0101", tiles.data(), tiles.size());
  EXPECT_EQ(Walls(tiles), (std::vector<int>{0, 1, 0, 1}));

  tiles = Cells(4);
  // The x is skipped, f is stored as 15 and not as 1, and the last two digits find no cell left.
  ScanWalls(" 1\r\n0 x f 1 1 1", tiles.data(), tiles.size());
  EXPECT_EQ(Walls(tiles), (std::vector<int>{1, 0, 15, 1}));
}

TEST(MapFileText, ScansNeverWritePastTheCells) {
  std::vector<Tile> tiles = Cells(3);
  tiles[2] = Tile{77, 77, 77};  // guard cell beyond the two handed over
  ScanTextures("000100020003", tiles.data(), 2);
  ScanWalls("111", tiles.data(), 2);
  EXPECT_EQ(tiles[2].Texture, 77);
  EXPECT_EQ(tiles[2].Wall, 77);
}

}  // namespace
}  // namespace vkn
