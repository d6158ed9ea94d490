// Which units a unit may shoot at: the target-candidate rule, the plain walk of the active units,
// and a search through the occupancy grid that gives exactly the same answer in the same order
// without visiting every active unit for every shooter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vkneng.h"
#include "model/unit_list.h"

namespace vkn {

class Team;
class Unit;

// What a shooter looks for: units of a kind in mask whose cells meet range. A neutral shooter
// takes any unit but itself, any other shooter any unit of another team (neutrals included).
struct TargetQuery {
  VKN_RECT range{0, 0, 0, 0};
  std::int32_t mask = 0;
  const Unit* shooter = nullptr;
  const Team* team = nullptr;
  bool neutral = false;
};

// The query of shooter: its range rectangle, its weapon's Targets, its team; neutrals is the
// map's neutral team.
TargetQuery QueryFor(const Unit& shooter, const Team* neutrals);

bool IsTargetCandidate(const Unit& unit, const TargetQuery& query);

// The plain walk of the active units in list order.
UnitPtr FirstCandidateByWalk(const UnitList& active, const TargetQuery& query);
std::vector<UnitPtr> AllCandidatesByWalk(const UnitList& active, const TargetQuery& query);

// The same answers through the occupancy grid: the cells of the range rectangle are scanned in
// the layers of the mask, and among the units found the one earliest in the active list wins,
// told by the list's own order of places, which removals leave standing. Where the scan would
// visit more cells than there are active units, the plain walk is cheaper and used.
class TargetFinder {
 public:
  UnitPtr First(const MapState& map, const UnitList& active, const TargetQuery& query);
  std::vector<UnitPtr> All(const MapState& map, const UnitList& active, const TargetQuery& query);

 private:
  // False when there is no grid or the walk is cheaper.
  static bool GridUsable(const MapState& map, const UnitList& active, const TargetQuery& query);
  template <class Visit>
  static void Scan(const MapState& map, const TargetQuery& query, Visit visit);
};

}  // namespace vkn
