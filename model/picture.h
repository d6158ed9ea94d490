// A picture object as hosts hand them to sprites: normally a bitmap, but hosts can also pass
// icons or metafiles, which sprites refuse. The picture owns its bitmap.
#pragma once

#include <memory>

#include "platform/gdi.h"

namespace vkn {

class Picture {
 public:
  enum class Kind { Bitmap, Icon, Metafile };

  // Takes ownership of bitmap (deleted with the picture).
  static std::shared_ptr<Picture> FromBitmap(gdi::HBITMAP bitmap);
  // A picture of another kind: it has no bitmap a sprite could use.
  static std::shared_ptr<Picture> OfKind(Kind kind);

  Picture(Kind kind, gdi::HBITMAP bitmap) : kind_(kind), bitmap_(bitmap) {}
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  Kind GetKind() const { return kind_; }
  bool IsBitmap() const { return kind_ == Kind::Bitmap && bitmap_ != nullptr; }
  gdi::HBITMAP Bitmap() const { return bitmap_; }
  int Width() const;
  int Height() const;

 private:
  Kind kind_;
  gdi::HBITMAP bitmap_;
};

using PicturePtr = std::shared_ptr<Picture>;

// The pictures every map has without any file: the unit strip (three 32 x 32 frames: sub-surface,
// ground, air) and the 16 x 16 missile.
enum class BuiltInImage { Unit, Weapon };

}  // namespace vkn
