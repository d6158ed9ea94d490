// The map view's picture as a PNG file: the pixels of the view's back buffer, which `vkncli
// render` paints the same way for the same part of the map.
#pragma once

#include <string>

#include "platform/gdi.h"

namespace vkn {

// Writes bitmap (32-bit colour) to path, replacing a file there only once the new one is whole.
// False with error set when it cannot.
bool WritePicturePng(gdi::HBITMAP bitmap, const std::string& path, std::string* error);

// The name proposed for the picture of a map: its file's, or else its title's, ending in ".png".
std::string ProposedPicturePath(const std::string& mapFilePath, const std::string& title);

}  // namespace vkn
