// A platform bitmap as a Qt image, for dialogs that show pictures of sprites.
#pragma once

#include <QImage>

#include "platform/gdi.h"

namespace plat {

// An opaque copy of a colour bitmap's pixels; a null image for no bitmap or a monochrome one.
QImage ImageFromBitmap(gdi::HBITMAP bitmap);

}  // namespace plat
