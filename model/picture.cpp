/*
 * Wraps a bitmap handle that is deleted with its picture, and reads the size from the handle on
 * each call.
 */
#include "model/picture.h"

namespace vkn {

std::shared_ptr<Picture> Picture::FromBitmap(gdi::HBITMAP bitmap) {
  if (!bitmap) return nullptr;
  return std::make_shared<Picture>(Kind::Bitmap, bitmap);
}

std::shared_ptr<Picture> Picture::OfKind(Kind kind) {
  return std::make_shared<Picture>(kind, nullptr);
}

Picture::~Picture() {
  if (bitmap_) gdi::DeleteObject(bitmap_);
}

int Picture::Width() const {
  int w = 0, h = 0;
  // 0 without a bitmap or when the size query fails.
  return bitmap_ && gdi::GetBitmapSize(bitmap_, &w, &h) ? w : 0;
}

int Picture::Height() const {
  int w = 0, h = 0;
  return bitmap_ && gdi::GetBitmapSize(bitmap_, &w, &h) ? h : 0;
}

}  // namespace vkn
