// A weapon definition: whom it can hit, its ranges, firing interval, effect duration, whether it
// can miss, how its missile looks and flies, and one integer per configured weapon attribute.
// Many units may share one weapon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vkneng.h"
#include "model/data_block.h"
#include "model/item_header.h"
#include "model/variant.h"

namespace vkn {

class Sprite;

class Weapon : public std::enable_shared_from_this<Weapon> {
 public:
  Weapon();
  Weapon(const Weapon&) = delete;
  Weapon& operator=(const Weapon&) = delete;

  // --- Public members --------------------------------------------------------------------------
  const std::string& Name() const { return header_.name; }
  void SetName(const std::string& name) { Rename(this, header_, name); }
  int Index() const { return header_.index; }

  std::int32_t Targets() const { return state_.Targets; }
  void SetTargets(std::int32_t mask) { state_.Targets = mask; }
  std::int32_t MinRange() const { return state_.MinRange; }
  void SetMinRange(std::int32_t cells);  // negative counts as 0; never above MaxRange
  std::int32_t MaxRange() const { return state_.MaxRange; }
  void SetMaxRange(std::int32_t cells);  // never below MinRange
  std::int32_t SplashRange() const { return state_.SplashRange; }
  void SetSplashRange(std::int32_t cells);  // -1 = none; smaller values are ignored
  bool CanMissTarget() const { return state_.CanMissTarget != 0; }
  void SetCanMissTarget(bool can) { state_.CanMissTarget = can ? -1 : 0; }
  std::int32_t Interval() const { return state_.Interval; }
  void SetInterval(std::int32_t ms);  // negative values are ignored
  std::int32_t Duration() const { return state_.Duration; }
  void SetDuration(std::int32_t ms);
  std::int32_t MissileSpeed() const { return state_.MissileSpeed; }
  void SetMissileSpeed(std::int32_t pixels);
  // None means the weapon hits at once, without a missile.
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Missile frame: column in the low 16 bits, row in the high 16 bits.
  std::int32_t StaticImage() const { return state_.StaticImage; }
  void SetStaticImage(std::int32_t frame) { state_.StaticImage = frame; }
  std::int32_t Data(int index) const { return data_.Get(index); }  // 9 outside the range
  void SetData(int index, std::int32_t value) { data_.Set(index, value); }
  int DataCount() const { return data_.Count(); }
  void DefineData(const std::vector<double>& values) { data_.Define(values); }
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant tag) { tag_ = std::move(tag); }

  // --- The program's own -----------------------------------------------------------------------
  ItemHeader<Weapon>& Header() { return header_; }
  void Register(KeyedList<Weapon>& owner, MapContext* map, const std::string& name);
  void Release();
  WeaponState* StateAddress() { return &state_; }
  const WeaponState& GetState() const { return state_; }
  void SetDataCount(int n) { data_.Size(n); }
  void SaveState();
  void RestoreState();

 private:
  ItemHeader<Weapon> header_;
  WeaponState state_{};
  WeaponState saved_{};
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> savedSprite_;
  DataBlock data_;
  Variant tag_;
  Variant savedTag_;
};

using WeaponPtr = std::shared_ptr<Weapon>;

}  // namespace vkn
