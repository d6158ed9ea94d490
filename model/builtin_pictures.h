// The pictures a map has without any file, drawn here so that nothing outside the program is
// needed: the unit strip (three 32 x 32 frames: sub-surface, ground, air) and the 16 x 16
// missile. Both have a white background, the mask colour of the built-in sprites.
#pragma once

#include "model/picture.h"

namespace vkn {

PicturePtr MakeBuiltInUnitPicture();
PicturePtr MakeBuiltInWeaponPicture();

}  // namespace vkn
