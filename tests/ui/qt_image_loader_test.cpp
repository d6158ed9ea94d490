// Pictures through QImage: a PNG written here comes back pixel for pixel.
#include "ui/platform/qt_image_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(QtImageLoader, LoadsAPngWrittenByQImage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(QColor(0, 0, 0));
  // Pixels are expected row by row from the top, so (x, y) lands at index y * 3 + x: (2, 1) is
  // element 5 and (1, 1) is element 4.
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(2, 1, qRgb(1, 2, 3));
  image.setPixel(1, 1, qRgba(10, 20, 30, 0));  // transparent: the colour stays
  QString path = dir.filePath("picture.png");
  ASSERT_TRUE(image.save(path, "PNG"));

  plat::QtImageLoader loader;
  std::string error;
  gdi::HBITMAP bitmap = loader.LoadPicture(path.toStdString(), &error);
  ASSERT_NE(bitmap, nullptr) << error;
  EXPECT_EQ(bitmap->width, 3);
  EXPECT_EQ(bitmap->height, 2);
  // Each value is 0xRRGGBB with a zero top byte, although qRgb sets alpha to 255. The transparent
  // pixel 10, 20, 30 arrives as 0x0A141E, not as black.
  EXPECT_EQ(bitmap->pixels, (std::vector<std::uint32_t>{0xFF0000, 0, 0, 0, 0x0A141E, 0x010203}));
  gdi::DeleteObject(bitmap);
}

TEST(QtImageLoader, FailureNamesTheFile) {
  QTemporaryDir dir;
  QString path = dir.filePath("not_a_picture.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("plain text");
  file.close();
  plat::QtImageLoader loader;
  // Two ways to fail: a file that exists but holds no picture, and one that does not exist. Both
  // must give null and a message containing the path.
  for (const QString& p : {path, dir.filePath("missing.bmp")}) {
    std::string error;
    EXPECT_EQ(loader.LoadPicture(p.toStdString(), &error), nullptr);
    EXPECT_NE(error.find(p.toStdString()), std::string::npos) << error;
  }
}

}  // namespace
