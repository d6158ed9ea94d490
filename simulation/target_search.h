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
  // The cells the scan would visit; 0 when there is no grid, nothing of the range lies on the
  // map or the walk is cheaper.
  static std::size_t GridCells(const MapState& map, const UnitList& active,
                               const TargetQuery& query);
  // Gathers into found_ the units met in the range's cells of the mask's layers, layer by layer
  // and row by row, a unit filling a run of cells of a row once; bound is GridCells. Returns their
  // number.
  std::size_t Gather(const MapState& map, const UnitList& active, const TargetQuery& query,
                     std::size_t bound);

  // In a crowd: the answer read from places_, the list places of the grid's occupants, in
  // place of a look-up of each unit found.
  UnitPtr FirstByPlaces(const MapState& map, const UnitList& active, const TargetQuery& query,
                        std::size_t bound);
  // Whether places_ holds the places of this grid and list as they are now. A first search of a
  // grid and list makes them; a search after a change only once the searches since then might
  // have paid for making them.
  bool PlacesUsable(const MapState& map, const UnitList& active);
  bool MakePlaces(const MapState& map, const UnitList& active);

  struct Hit {
    std::size_t order = 0;
    const Unit* unit = nullptr;
  };
  std::vector<Hit> found_;  // kept between searches, so that they seldom allocate

  // What OrderOf gives for the occupant of each cell of the grid, layer by layer and row by row
  // (0: empty, or a unit not in the list), as of the revisions of the list and the grid.
  struct Places {
    std::vector<std::uint32_t> orders;
    const UnitList* list = nullptr;
    void* const* grid = nullptr;
    std::int32_t width = 0, height = 0;
    std::uint64_t listRevision = 0, gridRevision = 0;
    std::size_t staleSearches = 0;  // searches since the list or the grid changed
  };
  Places places_;
  std::vector<std::uint32_t> orders_;  // the places met by one search
};

}  // namespace vkn
