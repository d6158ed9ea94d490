// A back buffer on screen: its pixel words are shown as they are, opaque whatever their top byte
// holds (raster operations flip it), also on a surface with alpha.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "editing/map_picture.h"
#include "ui/map_control/buffer_image.h"

namespace vkn {
namespace {

class BufferImageTest : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(BufferImageTest, PaintsTheBuffersColoursOpaqueAndFillsTheRest) {
  BackBuffer buffer;
  buffer.Resize(4, 3, gdi::RGB(180, 220, 180));
  gdi::Bitmap* bitmap = buffer.Bitmap();
  bitmap->pixels[1] = 0x80336699;  // top bytes as raster operations may leave them
  bitmap->pixels[2] = 0xFF112233;

  QImage surface(6, 4, GetParam());
  surface.fill(Qt::transparent);
  {
    QPainter painter(&surface);
    PaintBuffer(painter, buffer, surface.rect(), QColor(1, 2, 3));
  }
  EXPECT_EQ(surface.pixelColor(0, 0), QColor(180, 220, 180));
  EXPECT_EQ(surface.pixelColor(1, 0), QColor(0x33, 0x66, 0x99));
  EXPECT_EQ(surface.pixelColor(2, 0), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(surface.pixelColor(3, 2).alpha(), 255);
  EXPECT_EQ(surface.pixelColor(5, 0), QColor(1, 2, 3));  // beyond the buffer
  EXPECT_EQ(surface.pixelColor(2, 3), QColor(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, BufferImageTest,
                         ::testing::Values(QImage::Format_RGB32,
                                           QImage::Format_ARGB32_Premultiplied),
                         [](const auto& info) {
                           return info.param == QImage::Format_RGB32 ? "Opaque" : "WithAlpha";
                         });

TEST(BufferWrapTest, WrapsThePixelsWithoutCopying) {
  BackBuffer buffer;
  EXPECT_TRUE(BufferImage(buffer).isNull());
  buffer.Resize(5, 2, gdi::RGB(1, 2, 3));
  const QImage image = BufferImage(buffer);
  ASSERT_EQ(image.size(), QSize(5, 2));
  EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(buffer.Bitmap()->pixels.data()));
  EXPECT_EQ(image.pixelColor(4, 1), QColor(1, 2, 3));
}

}  // namespace
}  // namespace vkn
