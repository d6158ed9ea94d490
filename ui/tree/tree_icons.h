// The object tree's image list: the node pictures by their keys.
#pragma once

#include <QIcon>
#include <string_view>

namespace vkn {

inline constexpr std::string_view kImageMapRoot = "MapRoot";
inline constexpr std::string_view kImageFolder = "Folder";
inline constexpr std::string_view kImageOpenFolder = "OpenFolder";
inline constexpr std::string_view kImageSelFolder = "SelFolder";
inline constexpr std::string_view kImageTeam = "Team";
inline constexpr std::string_view kImageUnit = "Unit";
inline constexpr std::string_view kImageWeapon = "Weapon";
inline constexpr std::string_view kImageSprite = "Sprite";

// The picture of a key, made once; a null icon for a key without one.
const QIcon& TreeIcon(std::string_view key);

}  // namespace vkn
