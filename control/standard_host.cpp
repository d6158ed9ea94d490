/*
 * Turns map events into calls on a target, which is either an adapter around a VKNMap, owned by
 * the host, or an object the caller supplies and must keep alive. Attach can switch between them
 * at any time, and each handler returns early while no target is set. SelectTarget uses the target
 * only for that check and writes to the unit directly.
 */
#include "control/standard_host.h"

#include "control/vknmap.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"
#include "platform/services.h"

namespace vkn {
namespace {

class ControlTarget : public StandardHostTarget {
 public:
  explicit ControlTarget(VKNMap& map) : map_(map) {}
  int UnitGaugeCount() const override { return map_.UnitGaugeCount(); }
  int WeaponAttributeCount() const override { return map_.WeaponAttributeCount(); }
  void DamageUnit(Unit& unit, std::int32_t gIndex, std::int32_t amount) override {
    map_.DamageUnit(unit, gIndex, amount);
  }
  void CreateRandomMap() override { map_.CreateRandomMap(); }
  void ShowMessage(const std::string& text) override { map_.MessageBox(text, plat::MB_OK); }

 private:
  VKNMap& map_;
};

}  // namespace

StandardHost::StandardHost() = default;
StandardHost::StandardHost(StandardHostTarget& target) : target_(&target) {}
StandardHost::~StandardHost() = default;

void StandardHost::Attach(VKNMap& map) {
  // Assigning bound_ destroys an earlier adapter that target_ may still point to, so target_ is
  // set again straight after.
  bound_ = std::make_unique<ControlTarget>(map);
  target_ = bound_.get();
}

void StandardHost::Attach(StandardHostTarget& target) {
  bound_.reset();
  target_ = &target;
}

// Without candidates the unit keeps no target and does not fire.
void StandardHost::SelectTarget(Unit& unit, Team& targets) {
  if (!target_ || targets.Count() == 0) return;
  unit.SetTarget(targets.Item(1));
}

void StandardHost::Impact(int /*range*/, Unit& /*sender*/, Unit& target, Weapon& weapon) {
  if (!target_) return;
  // Gauge 0 and attribute 0 must both exist; with either count at 0 the hit costs nothing.
  if (target_->UnitGaugeCount() < 1 || target_->WeaponAttributeCount() < 1) return;
  target_->DamageUnit(target, 0, weapon.Data(0));
}

void StandardHost::NewMap() {
  if (!target_) return;
  target_->ShowMessage(kNewMapFromScriptMessage);
  target_->CreateRandomMap();
}

}  // namespace vkn
