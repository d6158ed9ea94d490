// What the standalone host does with the events of its map control: the first candidate becomes
// the target, an impact costs gauge 0 the weapon's attribute 0, and a map left to the host is
// filled at random. Other hosts may use it as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "simulation/map_events.h"

namespace vkn {

class VKNMap;

inline constexpr char kNewMapFromScriptMessage[] = "New Map generator called from script.";

// What the handlers call on their control.
class StandardHostTarget {
 public:
  virtual ~StandardHostTarget() = default;
  virtual int UnitGaugeCount() const = 0;
  virtual int WeaponAttributeCount() const = 0;
  virtual void DamageUnit(Unit& unit, std::int32_t gIndex, std::int32_t amount) = 0;
  virtual void CreateRandomMap() = 0;
  // A plain message box with OK.
  virtual void ShowMessage(const std::string& text) = 0;
};

class StandardHost : public MapEvents {
 public:
  // The control is made with its event listener, so the host is attached to it afterwards;
  // until then the handlers do nothing.
  StandardHost();
  explicit StandardHost(StandardHostTarget& target);
  ~StandardHost() override;

  void Attach(VKNMap& map);
  void Attach(StandardHostTarget& target);

  void SelectTarget(Unit& unit, Team& targets) override;
  void Impact(int range, Unit& sender, Unit& target, Weapon& weapon) override;
  void NewMap() override;

 private:
  std::unique_ptr<StandardHostTarget> bound_;
  StandardHostTarget* target_ = nullptr;
};

}  // namespace vkn
