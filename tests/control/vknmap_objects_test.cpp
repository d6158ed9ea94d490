// What the map does for its objects: placing units, gauge changes, and the texture set loaded from
// a picture file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/errors.h"
#include "model/gauge.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {
namespace {

using MapObjectsTest = MapControlTest;

// A 24-bit bottom-up bitmap file of one colour.
void WriteBmp(const std::string& path, int width, int height, std::uint8_t r, std::uint8_t g,
              std::uint8_t b) {
  // Each pixel row of a BMP file is padded to a multiple of four bytes. A width of 5 needs 15
  // bytes and takes (15 + 3) / 4 * 4 = 16, while a width of 64 needs 192 and gets no padding.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Zero filling matters:
  // the header fields not set below, such as the compression, and the padding at the end of each
  // row must be 0.
  std::vector<std::uint8_t> file(54 + dataSize, 0);
  // Writes the low byte first, as the format demands, whatever the byte order of the machine.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  // A positive height means that the bottom row is stored first. With a single colour the row
  // order cannot be seen in the result.
  put32(22, static_cast<std::uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, dataSize);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::size_t at = 54 + static_cast<std::size_t>(y * rowBytes + x * 3);
      // The bytes of a 24-bit pixel are stored as blue, green, red.
      file[at] = b;
      file[at + 1] = g;
      file[at + 2] = r;
    }
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a
  // caller can load the file at once.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

TEST_F(MapObjectsTest, PlacingClampsToTheMap) {
  VKNMap& map = StartMap();
  UnitPtr unit = map.Units().Add(0, 0, 2, 2, 2);
  // On the 32 by 32 map a unit two cells high fits down to row 32 - 2 = 30, so 100 becomes 30 and
  // -5 becomes 0.
  unit->SetPos(-5, 100);
  EXPECT_EQ(unit->X(), 0);
  EXPECT_EQ(unit->Y(), 30);
  EXPECT_TRUE(unit->Enabled());
}

TEST_F(MapObjectsTest, PlacingOntoAnOccupiedSpotDisablesTheUnitAtItsNewCell) {
  ControlUnderTest& control = Start();
  VKNMap& map = *control.map;
  UnitPtr first = map.Units().Add(5, 5, 1, 1, 2, "First");
  UnitPtr second = map.Units().Add(8, 8, 1, 1, 2, "Second");
  second->SetPos(5, 5);
  EXPECT_FALSE(second->Enabled());
  EXPECT_EQ(second->X(), 5);
  EXPECT_EQ(second->Y(), 5);
  EXPECT_TRUE(first->Enabled());
  EXPECT_EQ(control.events.Count("UnitEliminated Second"), 1);
  // The cell it left is free again.
  UnitPtr third = map.Units().Add(8, 8, 1, 1, 2, "Third");
  EXPECT_TRUE(third->Enabled());
}

TEST_F(MapObjectsTest, PlacingAnAirUnitOverAGroundUnitKeepsItEnabled) {
  VKNMap& map = StartMap();
  map.Units().Add(5, 5, 1, 1, 2);
  // The last argument is 4 here and 2 for the unit already there. Two units with 2 on the same
  // cell would end with the moved one disabled, as the test before shows.
  UnitPtr plane = map.Units().Add(0, 0, 1, 1, 4);
  plane->SetPos(5, 5);
  EXPECT_TRUE(plane->Enabled());
}

TEST_F(MapObjectsTest, GaugeChangeRaisesUnitGaugeChange) {
  ControlOptions options;
  options.configuration = StandardConfigurationText();
  ControlUnderTest& control = Start(options);
  control.map->ResizeView(200, 150);
  UnitPtr unit = control.map->Units().Add(1, 1, 1, 1, 2, "Tank");
  unit->Gauges(1)->SetMax(10);
  // Events raised while the unit and its gauge limit were set up are dropped, so the comparison of
  // the whole log below demands exactly one event, naming the unit and the gauge index.
  control.events.log.clear();
  unit->Gauges(1)->SetValue(4);
  EXPECT_EQ(control.events.log, std::vector<std::string>{"UnitGaugeChange Tank 1"});
}

TEST_F(MapObjectsTest, TextureSetFromAPictureFile) {
  ControlUnderTest& control = Start();
  VKNMap& map = *control.map;
  // With cells of 16 by 16 pixels, the 64 by 32 picture splits into 64 / 16 = 4 columns and 32 /
  // 16 = 2 rows of frames.
  ASSERT_TRUE(map.SetupMap(8, 8, 16, 16, 0));
  const std::string path = ::testing::TempDir() + "/vkn_textures_" +
                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                           ".bmp";
  WriteBmp(path, 64, 32, 200, 10, 10);
  map.LoadTextureSet(path, false);
  // The file is gone before the painting below, which can therefore use only what LoadTextureSet
  // kept in memory.
  std::filesystem::remove(path);
  EXPECT_EQ(map.Textures()->Source(), path);
  EXPECT_EQ(map.Textures()->ImageCols(), 4);
  EXPECT_EQ(map.Textures()->ImageRows(), 2);
  EXPECT_FALSE(map.Textures()->UseMask());
  EXPECT_TRUE(map.IsDirty());

  map.ResizeView(64, 64);
  // Both bytes of a texture number count from one: 0x101 is the frame in column 0, row 0, and 0
  // stands for no texture.
  map.SetTileTexture(0, 0, 0x101);
  map.PaintView();
  EXPECT_EQ(gdi::GetPixel(map.ViewDC(), 3, 3), gdi::RGB(200, 10, 10));
}

// The built-in set is bound once and again only when the transparency flag changes.
TEST_F(MapObjectsTest, BuiltInTextureSetFollowsTheMaskFlag) {
  VKNMap& map = StartMap();
  ASSERT_TRUE(map.Textures()->UseMask());
  EXPECT_NE(map.Textures()->GetState().MaskDC, nullptr);
  // Only the flag differs between the two loads, so the mask DC has to go with false and be made
  // again with true.
  map.LoadTextureSet("", false);
  EXPECT_FALSE(map.Textures()->UseMask());
  EXPECT_EQ(map.Textures()->GetState().MaskDC, nullptr);
  map.LoadTextureSet("", true);
  EXPECT_NE(map.Textures()->GetState().MaskDC, nullptr);
  map.Textures()->SetMaskColor(gdi::RGB(1, 2, 3));
  EXPECT_EQ(map.Textures()->GetState().MaskColor, gdi::RGB(1, 2, 3));
  EXPECT_EQ(map.Textures()->ImageCols(), 8);
}

// The path is kept (a map saved now still names its texture set); the built-in set stands in.
TEST_F(MapObjectsTest, TextureFileThatCannotBeLoadedIsReportedAndKeepsItsPath) {
  VKNMap& map = StartMap();
  // Read before the failing load, to show afterwards that the set still uses the same images.
  auto builtIn = map.Textures()->Images();
  // The answer has to be queued before the load, which raises the message box itself.
  prompts().ExpectMessageBox("vkn_no_such_texture.bmp", plat::ID_OK);
  map.LoadTextureSet("/nonexistent/vkn_no_such_texture.bmp", true);
  EXPECT_EQ(prompts().Shown().at(0).style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_EQ(map.Textures()->Images(), builtIn);
  EXPECT_EQ(map.Textures()->Source(), "/nonexistent/vkn_no_such_texture.bmp");
}

TEST_F(MapObjectsTest, BuiltInPicturesHaveTheirFrameSizes) {
  VKNMap& map = StartMap();
  PicturePtr unit = map.BuiltInPicture(BuiltInImage::Unit);
  PicturePtr weapon = map.BuiltInPicture(BuiltInImage::Weapon);
  ASSERT_TRUE(unit && weapon);
  EXPECT_EQ(unit->Height(), 32);
  // The picture is a strip of frames 32 pixels wide; their number is left open.
  EXPECT_EQ(unit->Width() % 32, 0);
  EXPECT_EQ(weapon->Height(), 16);
  EXPECT_EQ(map.BuiltInPicture(BuiltInImage::Unit), unit);  // made once
}

}  // namespace
}  // namespace vkn::test
