// The public members of run control, attack and damage on the map control, and the seams of
// the objects that start walks. The work is done in the simulation folder.
#include "control/vknmap.h"
#include "simulation/attack.h"
#include "simulation/run_control.h"
#include "simulation/unit_behaviour.h"

namespace vkn {

// Builds the run controller at the first call and keeps it in runner_, so the calls below share
// one object and the settings made on it.
RunControl& VKNMap::Runner() {
  if (!runner_) runner_ = std::make_shared<RunControl>(*this);
  return *runner_;
}

void VKNMap::Run(bool stepByStep) {
  Runner().Run(stepByStep);
}

void VKNMap::Pause(const std::string& reason) {
  Runner().Pause(reason);
}

void VKNMap::Abort() {
  // Tests runner_ instead of calling Runner(): with no controller yet there is no run to stop, and
  // none is made just for that.
  if (runner_) runner_->Abort();
}

void VKNMap::ResetAll() {
  Runner().ResetAll();
}

void VKNMap::DamageUnit(Unit& unit, std::int32_t gIndex, std::int32_t amount) {
  // The vkn:: is needed: inside the class the plain name finds this member first, which hides the
  // free function.
  vkn::DamageUnit(*this, unit, gIndex, amount);
}

void VKNMap::UnitAttack(const Variant& indexName, const Variant& target) {
  // In another run mode the call does nothing. The mode is tested first, so Runner() is not
  // reached and makes no controller.
  if (RunMode() == kRunModeScripted) UnitAttackAction(Runner(), indexName, target);
}

void VKNMap::TeamAttack(const Variant& indexName, const Variant& target) {
  if (RunMode() == kRunModeScripted) TeamAttackAction(Runner(), indexName, target);
}

bool VKNMap::IsUnitInRange(const Unit& src, const Unit& target) const {
  return vkn::IsUnitInRange(src, target);
}

std::int32_t VKNMap::TimerInterval() {
  return Runner().TimerInterval();
}

void VKNMap::SetTimerInterval(std::int32_t ms) {
  Runner().SetTimerInterval(ms);
}

std::int32_t VKNMap::UnitTimerInterval() {
  return Runner().UnitTimerInterval();
}

void VKNMap::SetUnitTimerInterval(std::int32_t ms) {
  Runner().SetUnitTimerInterval(ms);
}

std::int32_t VKNMap::GaugeTimerInterval(std::int32_t index) {
  return Runner().GaugeTimerInterval(index);
}

void VKNMap::SetGaugeTimerInterval(std::int32_t index, std::int32_t ms) {
  Runner().SetGaugeTimerInterval(index, ms);
}

void VKNMap::LaunchMovement(Unit& unit) {
  // A walk starts only while the map runs; otherwise the request is dropped, not kept for later.
  if (Running()) Runner().Behaviour().LaunchRecord(unit, false, nullptr);
}

}  // namespace vkn
