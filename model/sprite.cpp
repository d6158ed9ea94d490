#include "model/sprite.h"

#include "base/errors.h"
#include "model/map_context.h"
#include "model/sprites.h"

namespace vkn {

Sprite::Sprite(const EngineApi& engine) : engine_(&engine) {
  state_.UseMask = 0;
  state_.MaskColor = 0xFFFFFF;
  state_.ImageWidth = 32;
  state_.ImageHeight = 32;
}

Sprite::~Sprite() {
  engine_->SPRDestroyCache(&state_);
}

void Sprite::SetImages(PicturePtr picture) {
  // Cleared before binding, so Source is empty even when BindImage throws for a picture that is
  // not a bitmap.
  source_.clear();
  BindImage(std::move(picture));
}

bool Sprite::SetSource(const std::string& path, PicturePtr standIn) {
  try {
    if (path.empty()) {
      // Without a map DefaultPicture gives null, and the sprite is left with no cache and draws no
      // picture. Source is cleared only once the binding has succeeded.
      BindImage(DefaultPicture());
      source_.clear();
      return true;
    }
    // Caught at the end of this function: with no map there is nowhere to show the message, so the
    // caller only sees false.
    if (!header_.map) throw VknError(kErrInvalidValue, "No map to load " + path);
    std::string error;
    if (PicturePtr picture = header_.map->LoadPicture(path, &error)) {
      BindImage(std::move(picture));
      source_ = path;
      return true;
    }
    // The path stays, so that the map saved now still names its picture.
    source_ = path;
    BindImage(standIn ? std::move(standIn) : StandInPicture());
    header_.map->ShowError(error.empty() ? path : error);
  } catch (const VknError& e) {
    if (header_.map) header_.map->ShowError(e.what());
  }
  return false;
}

void Sprite::AssignPicture(PicturePtr picture, std::string path, bool useMask,
                           std::uint32_t maskColor) {
  // The record uses -1 for true. Both settings must be in it before BindImage, because the engine
  // builds the cache from this record.
  state_.UseMask = useMask ? -1 : 0;
  state_.MaskColor = maskColor;
  BindImage(std::move(picture));
  source_ = std::move(path);
}

// The image cache is made again only when the setting changes what it holds.
void Sprite::SetUseMask(bool use) {
  const std::int32_t flag = use ? -1 : 0;
  // CacheValid is part of the test so that setting the same value again still tries to build a
  // cache that is not there.
  if (flag == state_.UseMask && state_.CacheValid) return;
  state_.UseMask = flag;
  BindImage(images_);
}

void Sprite::SetMaskColor(std::uint32_t color) {
  if (color == state_.MaskColor && state_.CacheValid) return;
  state_.MaskColor = color;
  BindImage(images_);
}

void Sprite::SetImageWidth(std::int32_t pixels) {
  if (pixels > 0) state_.ImageWidth = pixels;
}

void Sprite::SetImageHeight(std::int32_t pixels) {
  if (pixels > 0) state_.ImageHeight = pixels;
}

std::int32_t Sprite::ImageCols() const {
  // Only whole frames count: a bitmap 100 pixels wide with frames of 32 gives 3 columns.
  return state_.CacheValid && state_.ImageWidth > 0 ? state_.BitmapWidth / state_.ImageWidth : 0;
}

std::int32_t Sprite::ImageRows() const {
  return state_.CacheValid && state_.ImageHeight > 0 ? state_.BitmapHeight / state_.ImageHeight : 0;
}

void Sprite::Draw(VKN_HANDLE dc, std::int32_t col, std::int32_t row, std::int32_t x,
                  std::int32_t y) {
  engine_->SPRDraw(&state_, dc, col, row, x, y);
}

void Sprite::DrawStretch(VKN_HANDLE dc, std::int32_t col, std::int32_t row, std::int32_t x,
                         std::int32_t y, std::int32_t w, std::int32_t h) {
  engine_->SPRDrawStretch(&state_, dc, col, row, x, y, w, h);
}

void Sprite::Register(KeyedList<Sprite>& owner, MapContext* map, const std::string& name) {
  AddItem(shared_from_this(), owner, map, header_, name, "Sprite");
}

void Sprite::BindImage(PicturePtr picture) {
  // The old cache goes first, so a null picture or one that is refused below leaves the sprite
  // without a cache rather than with the previous image.
  engine_->SPRDestroyCache(&state_);
  images_ = std::move(picture);
  if (!images_) return;
  if (!images_->IsBitmap()) throw VknError(kErrInvalidValue, "Invalid property value");
  engine_->SPRSetImage(&state_, images_->Bitmap());
}

PicturePtr Sprite::StandInPicture() const {
  if (!header_.map) return nullptr;
  // Compared by address, so the default weapon sprite is recognised whatever its name is now.
  if (header_.map->SpriteCollection().DefaultWeaponSprite().get() == this) {
    return header_.map->BuiltInPicture(BuiltInImage::Weapon);
  }
  return DefaultPicture();
}

PicturePtr Sprite::DefaultPicture() const {
  if (!header_.map) return nullptr;
  // The picture of "UnitDefault" as it is now: a map file may have given it another image.
  Sprites& sprites = header_.map->SpriteCollection();
  if (sprites.List().KeyExists("UnitDefault")) {
    const SpritePtr& unitDefault = sprites.List().Item("UnitDefault");
    // UnitDefault must not be answered with its own present picture, or it could not go back to
    // the built-in one. A UnitDefault without a picture is passed over too.
    if (unitDefault.get() != this && unitDefault->Images()) return unitDefault->Images();
  }
  return header_.map->BuiltInPicture(BuiltInImage::Unit);
}

}  // namespace vkn
