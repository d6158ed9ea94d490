#include "ui/platform/qt_image_loader.h"

#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <vector>

namespace plat {

gdi::HBITMAP BitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  // Non-premultiplied, so transparent pixels keep the colour they were stored with.
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int width = argb.width();
  const int height = argb.height();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] = row[x] & 0x00FFFFFFu;
  }
  return gdi::CreateBitmapFromPixels(width, height, pixels.data());
}

gdi::HBITMAP QtImageLoader::LoadPicture(const std::string& path, std::string* error) {
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) {
    if (error) *error = path + ": " + reader.errorString().toStdString();
    return nullptr;
  }
  gdi::HBITMAP bitmap = BitmapFromImage(image);
  if (!bitmap && error) *error = path + ": the picture is too large";
  return bitmap;
}

}  // namespace plat
