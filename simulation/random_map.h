// The random map generator: two weapons, the template "Attacker", the teams and units the user
// asks for, the units at random cells. It fills the current map without clearing it; every step
// that fails is skipped, except the template, whose failure is shown and ends the generation.
// Counts out of range are refused with a message: teams beyond 0 .. 1000, units below 0; more
// units than free cells are cut to the free cells, and the message says how many were placed.
#pragma once

#include <string>

#include "model/random.h"

namespace plat {
class PromptService;
}  // namespace plat

namespace vkn {

class MapContext;
class Weapons;

// What the generator needs of the map control it fills.
class RandomMapTarget {
 public:
  virtual ~RandomMapTarget() = default;
  // Units, templates, teams, the configuration's counts and the map size.
  virtual MapContext& Map() = 0;
  virtual Weapons& MapWeapons() = 0;
  // 0 when there is none: both counts are then 0.
  virtual plat::PromptService* Prompts() = 0;
  // A plain message box.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void SetWaitCursor(bool wait) = 0;
  // Hide the map view and mini-map and place units in bulk; then show and repaint them again.
  virtual void BeginBulkPlacement() = 0;
  virtual void EndBulkPlacement() = 0;
};

inline constexpr char kRandomWeapon1[] = "Lightning1";
inline constexpr char kRandomWeapon2[] = "Lightning2";
inline constexpr char kRandomTemplate[] = "Attacker";

// random gives the numbers in [0, 1) that place the units (column factor, then row factor); team
// colours come from the process-wide generator as every team's do.
void GenerateRandomMap(RandomMapTarget& target, const RandomSource& random = Rnd);

}  // namespace vkn
