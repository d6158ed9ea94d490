/*
 * Holds a weapon's numbers in one state block and guards what enters it. Range setters clamp
 * against each other, while the other checked setters ignore bad values. Saving and restoring copy
 * the block together with the shared sprite pointer, because the block carries raw addresses into
 * that sprite.
 */
#include "model/weapon.h"

#include "model/sprite.h"

namespace vkn {

Weapon::Weapon() {
  state_.Targets = 7;
  state_.MinRange = 0;
  state_.MaxRange = 1;
  state_.SplashRange = -1;
  state_.Interval = 1000;
  state_.Duration = 0;
  state_.MissileSpeed = 40;
}

void Weapon::SetMinRange(std::int32_t cells) {
  if (cells < 0) cells = 0;
  state_.MinRange = cells > state_.MaxRange ? state_.MaxRange : cells;
}

// Raising both limits needs this call first: from 0 to 1, SetMinRange(3) would be cut to 1.
void Weapon::SetMaxRange(std::int32_t cells) {
  state_.MaxRange = cells < state_.MinRange ? state_.MinRange : cells;
}

void Weapon::SetSplashRange(std::int32_t cells) {
  if (cells >= -1) state_.SplashRange = cells;
}

void Weapon::SetInterval(std::int32_t ms) {
  if (ms >= 0) state_.Interval = ms;
}

void Weapon::SetDuration(std::int32_t ms) {
  if (ms >= 0) state_.Duration = ms;
}

void Weapon::SetMissileSpeed(std::int32_t pixels) {
  if (pixels >= 0) state_.MissileSpeed = pixels;
}

void Weapon::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // Both raw pointers follow sprite_, which keeps their target alive.
  state_.Sprite = sprite_ ? sprite_->StateAddress() : nullptr;
  state_.SpriteObject = sprite_.get();
}

void Weapon::Register(KeyedList<Weapon>& owner, MapContext* map, const std::string& name) {
  AddItem(shared_from_this(), owner, map, header_, name, "Weapon");
}

void Weapon::Release() {
  SetSprite(nullptr);
  savedSprite_.reset();
  ClearHeader(header_);
}

void Weapon::SaveState() {
  savedTag_ = tag_;
  saved_ = state_;
  savedSprite_ = sprite_;
  data_.Save();
}

void Weapon::RestoreState() {
  tag_ = savedTag_;
  state_ = saved_;
  sprite_ = savedSprite_;
  data_.Restore();
}

}  // namespace vkn
