/*
 * Builds QIcons from stored command pictures. A picture is used only if the caller's image list
 * names its key and the icon store has it.
 */
#include "ui/menus/command_qicons.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <string>

#include "ui/icons/command_icons.h"

namespace vkn {
namespace {

bool Lists(const std::vector<std::string_view>& imageList, const std::string& key) {
  return std::find(imageList.begin(), imageList.end(), key) != imageList.end();
}

QPixmap PixmapOf(const icons::Icon& icon) {
  // The image starts uninitialised; the loop fills each row, going through scanLine so that the
  // row addresses are QImage's own.
  QImage image(icons::Icon::kSize, icons::Icon::kSize, QImage::Format_ARGB32);
  for (int y = 0; y < icons::Icon::kSize; ++y) {
    std::memcpy(image.scanLine(y), &icon.pixels[static_cast<std::size_t>(y * icons::Icon::kSize)],
                icons::Icon::kSize * sizeof(std::uint32_t));
  }
  return QPixmap::fromImage(image);
}

}  // namespace

bool HasPicture(const std::vector<std::string_view>& imageList, int id) {
  const std::string key = "#" + std::to_string(id);
  // CommandQIcon relies on both tests when it dereferences the picture unchecked. Id 57 looks for
  // "#57" here and "K57" for the checked state.
  return Lists(imageList, key) && icons::CommandIcon(key) != nullptr;
}

QIcon CommandQIcon(const std::vector<std::string_view>& imageList, int id) {
  QIcon result;
  if (!HasPicture(imageList, id)) return result;
  const std::string idText = std::to_string(id);
  result.addPixmap(PixmapOf(*icons::CommandIcon("#" + idText)), QIcon::Normal, QIcon::Off);
  const std::string checkedKey = "K" + idText;
  if (Lists(imageList, checkedKey)) {
    if (const icons::Icon* checked = icons::CommandIcon(checkedKey)) {
      result.addPixmap(PixmapOf(*checked), QIcon::Normal, QIcon::On);
    }
  }
  return result;
}

}  // namespace vkn
