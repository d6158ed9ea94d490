// The host of one run of a batch: it counts shots (Fire) and hits, answers an impact with the
// standard rule or with the stochastic one (a hit with the weapon's hit-chance attribute in
// percent, then a damage drawn from 1 to its damage attribute, both from the run's own
// generator), picks the first candidate as target, and plays a scripted turn as an attack of
// every active unit in list order.
#pragma once

#include <cstdint>
#include <random>

#include "control/standard_host.h"

namespace vkn {

// The weapon attributes of the stochastic rule (0-based); none: the standard rule.
struct StochasticRule {
  int hitChanceAttribute = -1;
  int damageAttribute = -1;
  bool On() const { return hitChanceAttribute >= 0 && damageAttribute >= 0; }
};

class BatchHost : public StandardHost {
 public:
  BatchHost(StochasticRule rule, std::uint32_t seed) : rule_(rule), generator_(seed) {}
  BatchHost(const BatchHost&) = delete;
  BatchHost& operator=(const BatchHost&) = delete;

  void Attach(VKNMap& map);
  // The rule, with the generator started anew from seed.
  void SetRule(StochasticRule rule, std::uint32_t seed) {
    rule_ = rule;
    generator_.seed(seed);
  }

  void Sequence(int turnCount) override;
  void Fire(Unit& sender) override;
  void Impact(int range, Unit& sender, Unit& target, Weapon& weapon) override;

  std::int64_t Shots() const { return shots_; }
  std::int64_t Hits() const { return hits_; }

 private:
  // A whole number from low to high, drawn the same on every machine.
  std::int64_t Draw(std::int64_t low, std::int64_t high);

  StochasticRule rule_;
  std::mt19937 generator_;
  VKNMap* map_ = nullptr;
  std::int64_t shots_ = 0;
  std::int64_t hits_ = 0;
};

}  // namespace vkn
