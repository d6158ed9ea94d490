/*
 * Encodes a 32-bit view bitmap as a PNG file, and derives the file name to propose for such a
 * picture.
 */
#include "ui/commands/map_picture_file.h"

#include <QImage>
#include <QSaveFile>
#include <filesystem>

namespace vkn {

bool WritePicturePng(gdi::HBITMAP bitmap, const std::string& path, std::string* error) {
  if (!bitmap || bitmap->bitsPerPixel != 32 || bitmap->width < 1 || bitmap->height < 1) {
    *error = "the map view has no picture";
    return false;
  }
  // The buffer's words are 0x00RRGGBB; RGB32 reads them with the top byte ignored.
  const QImage view(reinterpret_cast<const uchar*>(bitmap->pixels.data()), bitmap->width,
                    bitmap->height, bitmap->width * 4, QImage::Format_RGB32);
  // view only borrows the bitmap's pixels; the conversion makes a copy with three bytes a pixel,
  // so the PNG carries no alpha channel.
  const QImage picture = view.convertToFormat(QImage::Format_RGB888);
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
    *error = file.errorString().toStdString();
    return false;
  }
  return true;
}

std::string ProposedPicturePath(const std::string& mapFilePath, const std::string& title) {
  std::filesystem::path path(mapFilePath);
  // "maps/a.vkn" proposes "maps/a.png"; "maps/" has no file name, so the title, or "map", replaces
  // the whole path.
  if (mapFilePath.empty() || !path.has_filename()) path = title.empty() ? "map" : title;
  path.replace_extension(".png");
  return path.string();
}

}  // namespace vkn
