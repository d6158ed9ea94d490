// Picture files through QImage: every format the Qt image plug-ins read (BMP, PNG, JPEG, GIF...).
// Needs QtGui only, no display and no application object: the editor and vkncli both read their
// pictures through it. Only regular files are read, and pictures past the size limit are refused
// before they are decoded.
#pragma once

#include <string>

#include "platform/services.h"

class QImage;

namespace plat {

class QtImageLoader : public ImageLoader {
 public:
  gdi::HBITMAP LoadPicture(const std::string& path, std::string* error) override;
};

// A new colour bitmap with the colours of image; alpha is dropped, not blended. 0 when too large.
gdi::HBITMAP BitmapFromImage(const QImage& image);

}  // namespace plat
