/*
 * Builds the icon for a key on first use and then serves it from a static map, whose entries keep
 * their address, so a returned reference stays valid while more keys are added.
 */
#include "ui/tree/tree_icons.h"

#include <QImage>
#include <QPixmap>
#include <cstring>
#include <map>
#include <string>

#include "ui/icons/command_icons.h"

namespace vkn {

const QIcon& TreeIcon(std::string_view key) {
  static std::map<std::string, QIcon, std::less<>> made;
  if (auto it = made.find(key); it != made.end()) return it->second;
  QIcon icon;
  if (const icons::Icon* picture = icons::CommandIcon(key)) {
    QImage image(icons::Icon::kSize, icons::Icon::kSize, QImage::Format_ARGB32);
    for (int y = 0; y < icons::Icon::kSize; ++y) {
      std::memcpy(image.scanLine(y),
                  &picture->pixels[static_cast<std::size_t>(y * icons::Icon::kSize)],
                  icons::Icon::kSize * sizeof(std::uint32_t));
    }
    icon = QIcon(QPixmap::fromImage(image));
  }
  // A key without a picture is stored too, as an empty icon, so it is looked up only once.
  return made.emplace(std::string(key), std::move(icon)).first->second;
}

}  // namespace vkn
