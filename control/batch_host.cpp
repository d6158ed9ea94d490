#include "control/batch_host.h"

#include "control/vknmap.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {

void BatchHost::Attach(VKNMap& map) {
  StandardHost::Attach(map);
  map_ = &map;
}

// An attack made while the run is paused would wait for its shot with the clock standing still.
void BatchHost::Sequence(int /*turnCount*/) {
  if (!map_) return;
  for (const UnitPtr& unit : map_->ActiveUnits().Items()) {
    if (!map_->Running() || map_->Paused()) return;
    if (!unit->Enabled()) continue;
    map_->UnitAttack(Variant(unit->Name()));
  }
}

void BatchHost::Fire(Unit& /*sender*/) {
  ++shots_;
}

std::int64_t BatchHost::Draw(std::int64_t low, std::int64_t high) {
  if (high <= low) return low;
  const auto span = static_cast<std::uint64_t>(high - low) + 1;
  // Rejection keeps every value equally likely; std distributions differ between libraries.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t value = 0;
  do {
    value = generator_();
  } while (value >= limit);
  return low + static_cast<std::int64_t>(value % span);
}

void BatchHost::Impact(int range, Unit& sender, Unit& target, Weapon& weapon) {
  if (!rule_.On() || !map_) {
    ++hits_;
    StandardHost::Impact(range, sender, target, weapon);
    return;
  }
  if (target.GaugeCount() < 1) return;
  const std::int64_t chance = weapon.Data(rule_.hitChanceAttribute);
  if (Draw(1, 100) > chance) return;
  ++hits_;
  const std::int64_t most = weapon.Data(rule_.damageAttribute);
  if (most < 1) return;
  map_->DamageUnit(target, 0, static_cast<std::int32_t>(Draw(1, most)));
}

}  // namespace vkn
