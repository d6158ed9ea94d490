// The host a Python program gives a map control: each of the control's events calls the Python
// function set for it, when there is one; without one the standard host answers (first candidate
// as target, an impact costs gauge 0 the weapon's attribute 0) and a scripted turn is an attack of
// every active unit in list order. A function that raises stops the run; the exception is kept
// for the call into the control that led to it, which raises it again.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <optional>
#include <string_view>

#include "control/standard_host.h"

namespace vkn::py {

namespace pyb = pybind11;

// The events in their dispatch order; their Python attribute is "on_" + the name.
inline constexpr std::array<std::string_view, 15> kEventNames{"unit_gauge_change",
                                                              "unit_eliminated",
                                                              "new_turn",
                                                              "sequence",
                                                              "select_target",
                                                              "select_attacker",
                                                              "fire",
                                                              "impact",
                                                              "run",
                                                              "pause",
                                                              "continue",
                                                              "abort",
                                                              "new_map",
                                                              "config_changed",
                                                              "config_edit"};

class PyHost : public StandardHost {
 public:
  PyHost() = default;
  PyHost(const PyHost&) = delete;
  PyHost& operator=(const PyHost&) = delete;

  void Attach(VKNMap& map);

  // The function of event number index (0-based in kEventNames); None for none.
  pyb::object Handler(size_t index) const { return handlers_[index]; }
  void SetHandler(size_t index, pyb::object handler);

  // Raises the exception a handler raised since the last check, if any.
  void RaisePending();

  void UnitGaugeChange(Unit& unit, int gIndex) override;
  void UnitEliminated(Unit& unit) override;
  void NewTurn(int turnCount) override;
  void Sequence(int turnCount) override;
  void SelectTarget(Unit& unit, Team& targets) override;
  void SelectAttacker(Team& teamUnits, int actionCount) override;
  void Fire(Unit& sender) override;
  void Impact(int range, Unit& sender, Unit& target, Weapon& weapon) override;
  void Run() override;
  void Pause() override;
  void Continue() override;
  void Abort() override;
  void NewMap() override;
  void ConfigChanged() override;
  void ConfigEdit() override;

 private:
  // Calls the handler with args; true when there was one (whether or not it raised).
  template <typename... Args>
  bool Call(size_t index, Args&&... args);
  void Fail(pyb::error_already_set&& error);

  VKNMap* map_ = nullptr;
  std::array<pyb::object, kEventNames.size()> handlers_;
  std::optional<pyb::error_already_set> pending_;
};

}  // namespace vkn::py
