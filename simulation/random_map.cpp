#include "simulation/random_map.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/errors.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "model/map_context.h"
#include "model/occupancy.h"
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
constexpr int kIdTeamCountRefused = 1124;
constexpr int kIdUnitCountRefused = 1125;
constexpr int kIdNoRoomForUnits = 1126;
// Teams beyond this are no engagement any more, only names and colours.
constexpr int kMaxTeams = 1000;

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

// The leading number of the answer (negative ones too); an empty or cancelled box counts as 0.
int AskCount(plat::PromptService* prompts, int promptId, const char* defaultText) {
  if (!prompts) return 0;
  std::optional<std::string> answer =
      prompts->InputBox(LoadString(promptId), LoadString(kPromptTitle), defaultText);
  return answer ? LeadingInt(*answer) : 0;
}

// Cells of the template's layer that no unit covers: the most units that can stand on the map.
int FreeCells(MapContext& map, const Unit& unit) {
  const MapState& state = map.State();
  const int layer = OccupancyLayer(unit.UnitType());
  int free = 0;
  for (std::int32_t y = 0; y < state.MapHeight; ++y) {
    for (std::int32_t x = 0; x < state.MapWidth; ++x) {
      if (!OccupantAt(state, layer, x, y)) ++free;
    }
  }
  return free;
}

std::string OutOfRange(int textId, int most) {
  return LoadString(textId) + " " + std::to_string(most) + ".";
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

// The number of units that stand on the map (the others found their cell taken).
int PlaceUnits(MapContext& map, int count, int teamCount, const RandomSource& random) {
  Units& units = map.UnitCollection();
  int placed = 0;
  for (int i = 1; i <= count; ++i) {
    std::int32_t x = RandomCell(random, map.State().MapWidth);
    std::int32_t y = RandomCell(random, map.State().MapHeight);
    UnitPtr unit;
    try {
      unit = units.AddFromTemplate(kRandomTemplate, x, y);
    } catch (const VknError&) {
    }
    if (unit && unit->Enabled()) ++placed;
    if (!unit || teamCount <= 0) continue;
    try {
      unit->SetTeam(map.TeamCollection().Item(i % teamCount + 1));
    } catch (const VknError&) {
    }
  }
  return placed;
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
  int teams = AskCount(target.Prompts(), kTeamsPrompt, "5");
  if (teams < 0 || teams > kMaxTeams) {
    target.ShowMessage(OutOfRange(kIdTeamCountRefused, kMaxTeams));
    teams = 0;
  }
  const int teamCount = AddTeams(map.TeamCollection(), teams);
  // A copy whose cell is taken would only be stored, disabled: no more units are made than
  // could stand on the map.
  const int room = FreeCells(map, *attacker);
  int unitCount = AskCount(target.Prompts(), kUnitsPrompt, "20");
  if (unitCount < 0) {
    target.ShowMessage(OutOfRange(kIdUnitCountRefused, room));
    unitCount = 0;
  }
  const bool cut = unitCount > room;
  target.BeginBulkPlacement();
  const int placed = PlaceUnits(map, std::min(unitCount, room), teamCount, random);
  target.EndBulkPlacement();
  if (cut) target.ShowMessage(LoadString(kIdNoRoomForUnits) + " " + std::to_string(placed) + ".");
  target.SetWaitCursor(false);
}

}  // namespace vkn
