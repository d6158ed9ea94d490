#include "simulation/random_map.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/errors.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "model/map_context.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapons.h"
#include "platform/services.h"

namespace vkn {
namespace {

constexpr int kPromptTitle = 1120;
constexpr int kUnitsPrompt = 1121;
constexpr int kTeamsPrompt = 1122;

WeaponPtr AddWeapon(Weapons& weapons, const char* name, std::int32_t maxRange) {
  try {
    return weapons.Add(name, maxRange);
  } catch (const VknError&) {
    return nullptr;  // the name is taken: that weapon is the user's and stays as it is
  }
}

void DefineAttacker(Unit& attacker, MapContext& map, Weapons& weapons) {
  try {
    if (map.UnitGaugeCount() >= 1) {
      if (GaugePtr gauge = attacker.Gauges(0)) gauge->Define(100, 100, true, 0, 0);
    }
    if (map.UnitGaugeCount() >= 2) {
      if (GaugePtr gauge = attacker.Gauges(1)) gauge->Define(255, 85, false, 1000, 1, 0);
    }
  } catch (const VknError&) {
  }
  try {
    attacker.SetWeapon(weapons.Item(1));
  } catch (const VknError&) {
  }
}

// The leading number of the answer; an empty or cancelled box counts as 0.
int AskCount(plat::PromptService* prompts, int promptId, const char* defaultText) {
  if (!prompts) return 0;
  std::optional<std::string> answer =
      prompts->InputBox(LoadString(promptId), LoadString(kPromptTitle), defaultText);
  return answer ? std::max(0, LeadingInt(*answer)) : 0;
}

int AddTeams(Teams& teams, int n) {
  for (int i = 0; i < n; ++i) {
    try {
      teams.Add();
    } catch (const VknError&) {
    }
  }
  return teams.Count();
}

// A factor in [0, 1) as a single, never rounded up to 1; the cell is kept inside the map.
std::int32_t RandomCell(const RandomSource& random, std::int32_t cells) {
  float factor = static_cast<float>(random());
  factor = std::clamp(factor, 0.0f, std::nextafter(1.0f, 0.0f));
  auto cell = static_cast<std::int32_t>(factor * static_cast<float>(cells));
  return std::clamp(cell, 0, std::max(0, cells - 1));
}

void PlaceUnits(MapContext& map, int count, int teamCount, const RandomSource& random) {
  Units& units = map.UnitCollection();
  for (int i = 1; i <= count; ++i) {
    std::int32_t x = RandomCell(random, map.State().MapWidth);
    std::int32_t y = RandomCell(random, map.State().MapHeight);
    UnitPtr unit;
    try {
      unit = units.AddFromTemplate(kRandomTemplate, x, y);
    } catch (const VknError&) {
    }
    if (!unit || teamCount <= 0) continue;
    try {
      unit->SetTeam(map.TeamCollection().Item(i % teamCount + 1));
    } catch (const VknError&) {
    }
  }
}

}  // namespace

void GenerateRandomMap(RandomMapTarget& target, const RandomSource& random) {
  MapContext& map = target.Map();
  Weapons& weapons = target.MapWeapons();
  target.SetWaitCursor(true);
  WeaponPtr first = AddWeapon(weapons, kRandomWeapon1, 10);
  WeaponPtr second = AddWeapon(weapons, kRandomWeapon2, 4);
  if (map.WeaponAttributeCount() >= 1) {
    if (first) first->SetData(0, 10);
    if (second) second->SetData(0, 8);
  }
  UnitPtr attacker;
  try {
    attacker = map.TemplateCollection().Add(1, 1, 4, kRandomTemplate);
  } catch (const VknError& error) {
    target.ShowMessage(error.what());
    target.SetWaitCursor(false);
    return;
  }
  DefineAttacker(*attacker, map, weapons);
  int teamCount = AddTeams(map.TeamCollection(), AskCount(target.Prompts(), kTeamsPrompt, "5"));
  int unitCount = AskCount(target.Prompts(), kUnitsPrompt, "20");
  target.BeginBulkPlacement();
  PlaceUnits(map, unitCount, teamCount, random);
  target.EndBulkPlacement();
  target.SetWaitCursor(false);
}

}  // namespace vkn
