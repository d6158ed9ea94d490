// The editor opening a map whose pictures cannot all be loaded: each failure is shown, the
// sprites and the texture set keep their paths and draw stand-ins, and saving loses nothing.
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>

#include "model/sprite.h"
#include "model/sprites.h"
#include "tests/ui/editor_fixture.h"
#include "ui/platform/qt_image_loader.h"

namespace vkn::test {
namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EditorUnloadablePicturesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    services().images = &pictures_;
    ASSERT_TRUE(folder_.isValid());
  }
  std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }

  plat::QtImageLoader pictures_;
  QTemporaryDir folder_;
};

TEST_F(EditorUnloadablePicturesTest, MissingAndCorruptPicturesKeepTheirPaths) {
  QImage strip(64, 32, QImage::Format_RGB32);
  strip.fill(QColor(10, 200, 30));
  ASSERT_TRUE(strip.save(folder_.filePath("good.png"), "PNG"));
  WriteBytes(Path("corrupt.png"), "\x89PNG\r\n\x1a\nbroken");
  WriteBytes(
      Path("map.vkm"),
      "<VornakMap Width=\"4\" Height=\"4\" CellWidth=\"32\" CellHeight=\"32\" UnitAttr=\"0\" "
      "UnitGauges=\"1\" WeaponAttr=\"0\" MapAttr=\"0\">\n"
      "<TileSet Src=\"./corrupt.png\" UseMask=\"0\"></TileSet>\n<Sprites>"
      "<Sprite Name=\"Good\" Src=\"./good.png\"/><Sprite Name=\"Gone\" Src=\"./missing.png\"/>"
      "<Sprite Name=\"Broken\" Src=\"./corrupt.png\"/></Sprites>\n"
      "<Units><Unit Name=\"U\" X=\"1\" Y=\"1\" Enabled=\"-1\" Sprite=\"Gone\"/></Units>\n"
      "</VornakMap>\n");
  OpenEditor();
  prompts().ExpectMessageBox(Path("corrupt.png"), plat::ID_OK);
  prompts().ExpectMessageBox(Path("missing.png"), plat::ID_OK);
  prompts().ExpectMessageBox(Path("corrupt.png"), plat::ID_OK);
  ASSERT_TRUE(map().ReadMapFile(Path("map.vkm")));
  Settle();
  EXPECT_TRUE(prompts().AllSatisfied());

  Sprites& sprites = map().Sprites();
  EXPECT_EQ(sprites.Item("Good")->Images()->Width(), 64);
  const PicturePtr standIn = map().BuiltInPicture(BuiltInImage::Unit);
  for (const char* name : {"Gone", "Broken"}) {
    EXPECT_EQ(sprites.Item(name)->Images(), standIn) << name;
  }
  EXPECT_EQ(sprites.Item("Gone")->Source(), Path("missing.png"));
  EXPECT_EQ(sprites.Item("Broken")->Source(), Path("corrupt.png"));
  EXPECT_EQ(map().Textures()->Source(), Path("corrupt.png"));
  EXPECT_GT(map().Textures()->ImageCols(), 0);  // the built-in set stands in

  prompts().ExpectFileDialog("", Path("saved.vkm"));
  map().SaveMap(true);
  const std::string saved = ReadBytes(Path("saved.vkm"));
  for (const char* src : {"<TileSet Src=\"./corrupt.png\"", "\r\nSrc=\"./good.png\"\r\n",
                          "\r\nSrc=\"./missing.png\"\r\n", "\r\nSrc=\"./corrupt.png\"\r\n"}) {
    EXPECT_NE(saved.find(src), std::string::npos) << src;
  }
}

}  // namespace
}  // namespace vkn::test
