/*
 * Keeps the map's sprites in a keyed list whose order gives each one its index, counted from 1. A
 * new sprite is registered first and then given its picture; removing or inserting one numbers the
 * whole list again. The two defaults are held by pointers of their own, so taking one out of the
 * list leaves it in use as the default until SetDefaults or ReleaseAll.
 */
#include "model/sprites.h"

#include "base/errors.h"
#include "model/map_context.h"

namespace vkn {

Sprites::~Sprites() {
  ReleaseAll();
}

SpritePtr Sprites::Add(const std::string& name, PicturePtr picture) {
  // Tested here because SetImages would throw only after the sprite had joined the list.
  if (picture && !picture->IsBitmap()) throw VknError(kErrInvalidValue, "Invalid property value");
  if (!picture && defaultUnit_) picture = defaultUnit_->Images();
  auto sprite = std::make_shared<Sprite>(map_.Engine());
  sprite->Register(list_, &map_, name);
  sprite->SetImages(std::move(picture));
  return sprite;
}

void Sprites::Remove(int position) {
  // This pointer keeps the sprite alive past its removal, as its header is still needed.
  SpritePtr sprite = list_.Item(position);
  list_.Remove(position);
  DetachFromList(sprite->Header());
  Renumber();
}

void Sprites::Insert(const SpritePtr& sprite, int position) {
  ReinsertItem(sprite, list_, sprite->Header(), position);
  Renumber();
}

void Sprites::CreateBuiltIns() {
  // Two statements: the order of arguments is unspecified, and UnitDefault must come first.
  SpritePtr unitSprite = AddBuiltIn("UnitDefault", BuiltInImage::Unit, 32);
  SpritePtr weaponSprite = AddBuiltIn("WeaponDefault", BuiltInImage::Weapon, 16);
  SetDefaults(std::move(unitSprite), std::move(weaponSprite));
}

SpritePtr Sprites::AddBuiltIn(const std::string& name, BuiltInImage image, int frameSize) {
  auto sprite = std::make_shared<Sprite>(map_.Engine());
  sprite->Register(list_, &map_, name);
  sprite->SetImageWidth(frameSize);
  sprite->SetImageHeight(frameSize);
  sprite->StateAddress()->UseMask = -1;  // the cache is built once, below, with its mask
  sprite->SetImages(map_.BuiltInPicture(image));
  return sprite;
}

void Sprites::SetDefaults(SpritePtr unitSprite, SpritePtr weaponSprite) {
  defaultUnit_ = std::move(unitSprite);
  defaultWeapon_ = std::move(weaponSprite);
}

void Sprites::ReleaseAll() {
  // Units may still hold these sprites, so the headers are cleared while the list can reach them.
  for (const auto& entry : list_) entry.item->Release();
  list_.Clear();
  defaultUnit_.reset();
  defaultWeapon_.reset();
}

void Sprites::Renumber() {
  int i = 0;
  for (const auto& entry : list_) entry.item->Header().index = ++i;
}

}  // namespace vkn
