#include "python/py_host.h"

#include "control/vknmap.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn::py {
namespace {

// Python shares the object with the control where the control holds it shared; a passing object
// (a team made for one event) is lent only.
template <typename T>
pyb::object Ref(T& object) {
  if (auto shared = object.weak_from_this().lock()) return pyb::cast(shared);
  return pyb::cast(&object, pyb::return_value_policy::reference);
}

enum Event : size_t {
  kUnitGaugeChange,
  kUnitEliminated,
  kNewTurn,
  kSequence,
  kSelectTarget,
  kSelectAttacker,
  kFire,
  kImpact,
  kRun,
  kPause,
  kContinue,
  kAbort,
  kNewMap,
  kConfigChanged,
  kConfigEdit
};

}  // namespace

void PyHost::Attach(VKNMap& map) {
  StandardHost::Attach(map);
  map_ = &map;
}

void PyHost::SetHandler(size_t index, pyb::object handler) {
  if (!handler.is_none() && !PyCallable_Check(handler.ptr())) {
    throw pyb::type_error("an event handler must be callable or None");
  }
  handlers_[index] = std::move(handler);
}

void PyHost::RaisePending() {
  if (!pending_) return;
  pyb::error_already_set error = std::move(*pending_);
  pending_.reset();
  throw error;
}

// The first failure is the one reported; what follows from stopping the run is not.
void PyHost::Fail(pyb::error_already_set&& error) {
  if (!pending_) pending_.emplace(std::move(error));
  if (map_ && map_->Running()) map_->Abort();
}

template <typename... Args>
bool PyHost::Call(size_t index, Args&&... args) {
  const pyb::object& handler = handlers_[index];
  if (!handler || handler.is_none()) return false;
  // Once a handler failed, the others are not called until the failure has been raised.
  if (pending_) return true;
  try {
    handler(std::forward<Args>(args)...);
  } catch (pyb::error_already_set& error) {
    Fail(std::move(error));
  } catch (const std::exception& error) {
    // Arguments that could not be handed to Python.
    PyErr_SetString(PyExc_RuntimeError, error.what());
    Fail(pyb::error_already_set());
  }
  return true;
}

void PyHost::UnitGaugeChange(Unit& unit, int gIndex) {
  Call(kUnitGaugeChange, Ref(unit), gIndex);
}
void PyHost::UnitEliminated(Unit& unit) {
  Call(kUnitEliminated, Ref(unit));
}
void PyHost::NewTurn(int turnCount) {
  Call(kNewTurn, turnCount);
}

// A script would stop issuing attacks once the run no longer goes on: an attack made while the
// run is paused would wait for its shot with the map-time timer standing still.
void PyHost::Sequence(int turnCount) {
  if (Call(kSequence, turnCount) || !map_) return;
  for (const UnitPtr& unit : map_->ActiveUnits().Items()) {
    if (!map_->Running() || map_->Paused()) return;
    if (!unit->Enabled()) continue;
    map_->UnitAttack(Variant(unit->Name()));
  }
}

void PyHost::SelectTarget(Unit& unit, Team& targets) {
  if (!Call(kSelectTarget, Ref(unit), Ref(targets))) StandardHost::SelectTarget(unit, targets);
}
void PyHost::SelectAttacker(Team& teamUnits, int actionCount) {
  Call(kSelectAttacker, Ref(teamUnits), actionCount);
}
void PyHost::Fire(Unit& sender) {
  Call(kFire, Ref(sender));
}
void PyHost::Impact(int range, Unit& sender, Unit& target, Weapon& weapon) {
  if (!Call(kImpact, range, Ref(sender), Ref(target), Ref(weapon))) {
    StandardHost::Impact(range, sender, target, weapon);
  }
}
void PyHost::Run() {
  Call(kRun);
}
void PyHost::Pause() {
  Call(kPause);
}
void PyHost::Continue() {
  Call(kContinue);
}
void PyHost::Abort() {
  Call(kAbort);
}
void PyHost::NewMap() {
  if (!Call(kNewMap)) StandardHost::NewMap();
}
void PyHost::ConfigChanged() {
  Call(kConfigChanged);
}
void PyHost::ConfigEdit() {
  Call(kConfigEdit);
}

}  // namespace vkn::py
