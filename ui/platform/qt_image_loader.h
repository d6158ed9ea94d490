// Picture files through QImage: every format the Qt image plug-ins read (BMP, PNG, JPEG, GIF...).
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
