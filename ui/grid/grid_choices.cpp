/*
 * Builds the entries for a list editor from fixed texts or from the map's collections as they are
 * at the call. Order matters, because CommitChoice is given the index of the chosen entry.
 */
#include "ui/grid/grid_choices.h"

#include "control/vknmap.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/units.h"
#include "model/weapons.h"
#include "ui/grid/grid_values.h"
#include "ui/grid/property_slots.h"

namespace vkn {
namespace {

template <class Collection>
std::vector<std::string> Names(std::string first, const Collection& collection) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(collection.Count()) + 1);
  names.push_back(std::move(first));
  for (const auto& entry : collection) names.push_back(entry.item->Name());
  return names;
}

}  // namespace

std::vector<std::string> ListChoices(int editor, VKNMap& map, const GridTexts& texts) {
  switch (editor) {
    case kEditYesNo:
      return {YesNoText(false), YesNoText(true)};
    case kEditUnitList:
      return Names(texts.noObject, map.Units());
    case kEditWeaponList:
      return Names(texts.noObject, map.Weapons());
    case kEditSpriteList:
      return Names(texts.noObject, map.Sprites());
    case kEditTargetKinds: {
      std::vector<std::string> kinds;
      // The index equals the mask, which CommitChoice passes on unchanged as the targets value.
      for (int mask = 0; mask <= 7; ++mask) kinds.push_back(TargetKindsText(mask));
      return kinds;
    }
    case kEditTeamList:
      return Names(texts.neutral, map.Teams());
    case kEditMovementKinds:
      // Index and value differ here: the third entry has index 2 but stands for 4.
      return {MovementKindText(1), MovementKindText(2), MovementKindText(4)};
    default:
      return {};
  }
}

}  // namespace vkn
