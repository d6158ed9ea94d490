// vkncli reads the pictures the editor reads, and a picture it cannot load keeps its path in
// every file it writes: the user sees why, and nothing is lost.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tools/cli_fixture.h"
#include "tools/png_reader.h"

namespace vkn::testing {
namespace {

// Frame 1 of the fixture pictures (32 x 16 pixels: frame 0 red, frame 1 blue).
constexpr std::uint32_t kFrameOne = 0x2828C8;

// A 2 x 1 map of 16-pixel cells; the unit in cell (1, 0) draws frame 1 of sprite "Pic".
std::string MapWithSprite(const std::string& src, int sprites = 1) {
  std::string map =
      "<VornakMap Width=\"2\" Height=\"1\" CellWidth=\"16\" CellHeight=\"16\" UnitAttr=\"2\" "
      "UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">\n<Sprites>";
  for (int i = 0; i < sprites; ++i) {
    map += "<Sprite Name=\"Pic" + (i == 0 ? std::string() : std::to_string(i)) +
           "\" UseMask=\"0\" BMPW=\"16\" BMPH=\"16\" Src=\"" + src + "\"/>";
  }
  return map +
         "</Sprites>\n<Units><Unit Name=\"U\" X=\"1\" Y=\"0\" Enabled=\"-1\" Sprite=\"Pic\" "
         "StaticImage=\"1\"/></Units>\n</VornakMap>\n";
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        12) {
      return false;
    }
  }
  return true;
}

class CliPictureTest : public CliTest {
 protected:
  // The map, written beside its pictures in the scratch folder.
  std::string WriteMap(const std::string& text) {
    const std::string path = Scratch("map.vkm");
    WriteFileBytes(path, text);
    return path;
  }
  void CopyPicture(const std::string& name) {
    std::filesystem::copy_file(Data("pictures/" + name), Scratch(name));
  }
  // The pixel inside the unit's cell, as vkncli renders the map.
  std::uint32_t UnitPixel(const std::string& map) {
    const std::string out = Scratch("view.png");
    const CliResult result = Run({"render", map, out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    DecodedPng png;
    std::string error;
    EXPECT_TRUE(DecodePng(ReadFileBytes(out), &png, &error)) << error;
    return png.width == 32 ? png.At(24, 8) : 0;
  }
};

class CliPictureFormatTest : public CliPictureTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(CliPictureFormatTest, ReadsTheFormatsTheEditorReads) {
  const std::string name = GetParam();
  CopyPicture(name);
  const std::string map = WriteMap(MapWithSprite("./" + name));
  const CliResult result = Run({"resave", map, Scratch("out.vkm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(ReadFileBytes(Scratch("out.vkm")).find("Src=\"./" + name + "\""), std::string::npos);
  const std::uint32_t pixel = UnitPixel(map);
  EXPECT_TRUE(Near(pixel, kFrameOne)) << std::hex << pixel;
}

INSTANTIATE_TEST_SUITE_P(Formats, CliPictureFormatTest,
                         ::testing::Values("sprite.png", "sprite.jpg", "sprite.gif", "sprite.bmp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(name.find('.') + 1);
                         });

struct UnloadableCase {
  const char* name;
  const char* file;
  void (*make)(const std::string& path);
  const char* reason;  // a part of the message
};
void PrintTo(const UnloadableCase& c, std::ostream* os) {
  *os << c.name;
}

class CliUnloadablePictureTest : public CliPictureTest,
                                 public ::testing::WithParamInterface<UnloadableCase> {};

// The message names the file and says why; the saved map still names the picture, the sprite and
// the texture set alike, and the view shows the stand-in picture.
TEST_P(CliUnloadablePictureTest, KeepsThePathAndSaysWhy) {
  const UnloadableCase& c = GetParam();
  if (c.make) c.make(Scratch(c.file));
  std::string text = MapWithSprite(std::string("./") + c.file);
  text.insert(text.find("<Sprites>"),
              std::string("<TileSet Src=\"./") + c.file + "\" UseMask=\"0\"></TileSet>\n");
  const std::string map = WriteMap(text);
  const CliResult result = Run({"resave", map, Scratch("out.vkm")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find(Scratch(c.file)), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  const std::string saved = ReadFileBytes(Scratch("out.vkm"));
  EXPECT_NE(saved.find(std::string("<TileSet Src=\"./") + c.file + "\""), std::string::npos)
      << saved;
  EXPECT_NE(saved.find(std::string("\r\nSrc=\"./") + c.file + "\"\r\n"), std::string::npos)
      << saved;
  EXPECT_NE(UnitPixel(map), kFrameOne);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliUnloadablePictureTest,
    ::testing::Values(
        UnloadableCase{"Missing", "missing.png", nullptr, "No such file"},
        UnloadableCase{"Corrupt", "corrupt.png",
                       [](const std::string& path) {
                         WriteFileBytes(path, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) +
                                                  "not the rest of a picture");
                       },
                       ""},
        // Opening a FIFO for reading would wait for a writer for ever.
        UnloadableCase{"Fifo", "fifo.png",
                       [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                       "not a regular file"},
        UnloadableCase{"Folder", "folder.png",
                       [](const std::string& path) { std::filesystem::create_directory(path); },
                       "folder"}),
    [](const ::testing::TestParamInfo<UnloadableCase>& info) { return info.param.name; });

// A 1-bit bitmap of 16384 x 16384 pixels is 32 MB on disk and a gigabyte in colour: refused by
// its size before it is decoded, however many sprites name it, with the path kept.
TEST_F(CliPictureTest, APictureTooLargeIsRefusedBeforeItIsDecoded) {
  std::string bmp(62, '\0');
  auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 62 + 16384u * 16384u / 8);
  put32(10, 62);
  put32(14, 40);
  put32(18, 16384);
  put32(22, 16384);
  bmp[26] = 1;
  bmp[28] = 1;
  put32(46, 2);
  bmp[58] = bmp[59] = bmp[60] = '\xFF';
  bmp.resize(62 + 16384u * 16384u / 8, '\x55');
  WriteFileBytes(Scratch("huge.bmp"), bmp);
  const std::string map = WriteMap(MapWithSprite("./huge.bmp", 3));
  const CliResult result = Run({"info", map});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("16384 x 16384"), std::string::npos) << result.err;
  ASSERT_EQ(Run({"resave", map, Scratch("out.vkm")}).exitCode, 0);
  const std::string saved = ReadFileBytes(Scratch("out.vkm"));
  std::size_t kept = 0;
  for (std::size_t at = saved.find("Src=\"./huge.bmp\""); at != std::string::npos;
       at = saved.find("Src=\"./huge.bmp\"", at + 1)) {
    ++kept;
  }
  EXPECT_EQ(kept, 3u);
}

}  // namespace
}  // namespace vkn::testing
