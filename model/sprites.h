// The map's sprites, with the two built-in ones given to new units and weapons.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/keyed_list.h"
#include "model/picture.h"
#include "model/sprite.h"

namespace vkn {

class MapContext;

class Sprites {
 public:
  explicit Sprites(MapContext& map) : map_(map) {}
  ~Sprites();
  Sprites(const Sprites&) = delete;
  Sprites& operator=(const Sprites&) = delete;

  int Count() const { return list_.Count(); }
  const SpritePtr& Item(int position) const { return list_.Item(position); }
  const SpritePtr& Item(std::string_view key) const { return list_.Item(key); }
  KeyedList<Sprite>::const_iterator begin() const { return list_.begin(); }
  KeyedList<Sprite>::const_iterator end() const { return list_.end(); }
  // A new sprite under name (or Sprite<n>) showing picture, or the default unit sprite's picture
  // when none is given. A picture that is not a bitmap raises 380 and adds nothing.
  SpritePtr Add(const std::string& name = {}, PicturePtr picture = nullptr);
  void Remove(int position);
  void Remove(std::string_view key) { Remove(list_.PositionOfKey(key)); }
  // A removed sprite back at position, under its name.
  void Insert(const SpritePtr& sprite, int position);

  // Adds "UnitDefault" (32 x 32 frames) and "WeaponDefault" (16 x 16), both with mask, from the
  // map's built-in pictures, and makes them the defaults.
  void CreateBuiltIns();
  void SetDefaults(SpritePtr unitSprite, SpritePtr weaponSprite);
  const SpritePtr& DefaultUnitSprite() const { return defaultUnit_; }
  const SpritePtr& DefaultWeaponSprite() const { return defaultWeapon_; }
  KeyedList<Sprite>& List() { return list_; }
  void ReleaseAll();

 private:
  SpritePtr AddBuiltIn(const std::string& name, BuiltInImage image, int frameSize);
  void Renumber();

  MapContext& map_;
  KeyedList<Sprite> list_;
  SpritePtr defaultUnit_;
  SpritePtr defaultWeapon_;
};

}  // namespace vkn
