// One gauge of one unit (health points or whatever the configuration names): its engine record,
// the copy saved when a run starts, and the translation of the engine's result codes into a
// redraw and the loss of an individual.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/engine_api.h"
#include "engine/vkneng.h"

namespace vkn {

class MapContext;
class Unit;

class Gauge : public std::enable_shared_from_this<Gauge> {
 public:
  explicit Gauge(const EngineApi& engine);
  Gauge(const Gauge&) = delete;
  Gauge& operator=(const Gauge&) = delete;

  // --- Public members --------------------------------------------------------------------------
  std::int32_t Value() const { return state_.Value; }
  void SetValue(std::int32_t value) { SetValueNotify(value); }
  std::int32_t Max() const { return state_.Max; }
  void SetMax(std::int32_t max);
  bool Vital() const { return state_.Vital != 0; }
  // Stored directly; making an empty gauge vital costs the unit an individual at once.
  void SetVital(bool vital);
  std::int32_t Interval() const { return state_.Interval; }
  void SetInterval(std::int32_t interval);
  std::int32_t Increment() const { return state_.Increment; }
  void SetIncrement(std::int32_t increment);
  std::int32_t IncrLowerLimit() const { return state_.IncrLowerLimit; }
  void SetIncrLowerLimit(std::int32_t limit);
  std::int32_t IncrUpperLimit() const { return state_.IncrUpperLimit; }
  void SetIncrUpperLimit(std::int32_t limit);
  std::int32_t LastTimer() const { return state_.LastTimer; }
  // Value / Max, with 1 in place of a Max of 0.
  float Rate() const;
  // Sets the value to floor(rate * Max); raises the overflow error when that does not fit.
  void SetRate(float rate);
  std::string GetString() const;  // "75/100"
  // Value + amount through the path of writing Value; a sum beyond the 32-bit range saturates.
  void Increase(std::int32_t amount);
  void Decrease(std::int32_t amount);
  void Define(std::int32_t max, std::optional<std::int32_t> value = std::nullopt, bool vital = true,
              std::int32_t interval = 0, std::int32_t increment = 0,
              std::optional<std::int32_t> incrLowerLimit = std::nullopt,
              std::optional<std::int32_t> incrUpperLimit = std::nullopt);

  // --- The program's own -----------------------------------------------------------------------
  void Attach(MapContext* map, Unit* unit, int index) {
    map_ = map;
    unit_ = unit;
    index_ = index;
  }
  void Detach() {
    map_ = nullptr;
    unit_ = nullptr;
  }
  MapContext* Map() const { return map_; }
  Unit* Owner() const { return unit_; }
  int GaugeIndex() const { return index_; }

  GaugeState* StateAddress() { return &state_; }
  const GaugeState& GetState() const { return state_; }
  // Replaces the live record (no notification), as copying a unit does.
  void SetState(const GaugeState& state) { state_ = state; }
  void SaveState();
  void RestoreState();
  // The first automatic increase of a run falls due at once.
  void ResetTimers();
  bool IsActive() const { return state_.Active != 0; }

  void SetValueNotify(std::int32_t value);
  // Returns true when a vital gauge was emptied; nothing is notified.
  bool IncreaseSilently(std::int32_t amount);
  // The engine's result code, not notified: the caller hands it to the map.
  std::int32_t RealTimeIncrease(std::int32_t now);
  bool RealTimeIncreaseSilently(std::int32_t now);
  void NewTurn(std::int32_t now, bool silent);
  void RecomputeActive();

  // Applies a result code of the event path: bit 1 redraws (through the map), bit 2 costs the
  // owning unit an individual, in this order. Nothing while detached.
  void Notify(std::int32_t code);

 private:
  const EngineApi* engine_;
  GaugeState state_{};
  // Saved when a run starts; none before, which restores a new gauge's defaults.
  std::unique_ptr<GaugeState> saved_;
  MapContext* map_ = nullptr;
  Unit* unit_ = nullptr;  // the owner; it detaches its gauges before it ends
  int index_ = 0;
};

using GaugePtr = std::shared_ptr<Gauge>;

}  // namespace vkn
