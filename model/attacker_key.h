// The answer a host gives in SelectAttacker through a team's Attacker: the key (name) of one of
// the team's units, as the object model has it, or the unit itself.
#pragma once

#include <string>
#include <utility>

#include "model/unit_list.h"

namespace vkn {

class AttackerKey {
 public:
  AttackerKey() = default;
  AttackerKey(UnitPtr unit) : unit_(std::move(unit)) {}  // NOLINT: assigned like the unit
  AttackerKey(std::string name) : name_(std::move(name)), named_(true) {}        // NOLINT: as a key
  AttackerKey(const char* name) : AttackerKey(std::string(name ? name : "")) {}  // NOLINT

  // Whether the host gave anything.
  explicit operator bool() const { return named_ || unit_ != nullptr; }
  bool IsName() const { return named_; }
  const std::string& Name() const { return name_; }
  const UnitPtr& Unit() const { return unit_; }
  void reset() {
    unit_.reset();
    name_.clear();
    named_ = false;
  }

 private:
  UnitPtr unit_;
  std::string name_;
  bool named_ = false;
};

}  // namespace vkn
