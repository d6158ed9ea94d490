#include "ui/platform/qt_image_loader.h"

#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <cstdint>
#include <vector>

#include "platform/picture_limits.h"
#include "platform/regular_file.h"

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
  auto fail = [&](const std::string& why) -> gdi::HBITMAP {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::string why;
  const int fd = OpenRegularFile(path, &why);
  if (fd < 0) return fail(why);
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fail(file.errorString().toStdString());
  }
  // The size comes from the header: a picture refused is never read further.
  QImageReader reader(&file);
  // The plug-ins' own limit lies just above ours, for formats whose size is known only once they
  // are decoded.
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 * 2 / (1 << 20)));
  const QSize size = reader.size();
  if (size.isValid()) {
    why = PictureSizeRefusal(size.width(), size.height());
    if (!why.empty()) return fail(why);
  }
  QImage image = reader.read();
  if (image.isNull()) return fail(reader.errorString().toStdString());
  why = PictureSizeRefusal(image.width(), image.height());
  if (!why.empty()) return fail(why);
  gdi::HBITMAP bitmap = BitmapFromImage(image);
  if (!bitmap) return fail("the picture is too large");
  return bitmap;
}

}  // namespace plat
