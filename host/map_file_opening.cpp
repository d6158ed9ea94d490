/*
 * Screens paths from outside: a drop is judged by its URL and suffix alone, and opening then tests
 * the file itself.
 */
#include "host/map_file_opening.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "base/strings.h"
#include "control/vknmap.h"

namespace vkn {
namespace {

constexpr int kIdCannotOpenMapFile = 190;

}  // namespace

bool OpenMapFileNamed(VKNMap& map, const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  if (!file.isFile() || !file.isReadable()) {
    map.MessageBox(LoadString(kIdCannotOpenMapFile) + "\r\n" + path,
                   plat::MB_OK | plat::MB_ICONERROR);
    return false;
  }
  // The absolute path no longer depends on the working directory.
  return map.ReadMapFile(file.absoluteFilePath().toStdString());
}

std::optional<std::string> DroppedMapFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QString path = urls.front().toLocalFile();
  // suffix() is what follows the last dot: "a.old.VKM" passes, "a.vkm.bak" does not.
  if (QFileInfo(path).suffix().compare("vkm", Qt::CaseInsensitive) != 0) return std::nullopt;
  return path.toStdString();
}

}  // namespace vkn
