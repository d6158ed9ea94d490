// The command pictures as Qt icons: "#<id>" the picture of a command, "K<id>" the one shown
// while it is checked.
#pragma once

#include <QIcon>
#include <string_view>
#include <vector>

namespace vkn {

// The icon of a command from one image list's keys; a null icon when the list has no "#<id>".
// The checked picture, when the list has one, is the icon's On state.
QIcon CommandQIcon(const std::vector<std::string_view>& imageList, int id);
bool HasPicture(const std::vector<std::string_view>& imageList, int id);

}  // namespace vkn
