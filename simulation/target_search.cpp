#include "simulation/target_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {
namespace {

constexpr int kLayers = 3;

bool ClipToMap(const MapState& map, const VKN_RECT& in, VKN_RECT* out) {
  out->left = std::max(in.left, 0);
  out->top = std::max(in.top, 0);
  out->right = std::min(in.right, map.MapWidth);
  out->bottom = std::min(in.bottom, map.MapHeight);
  return out->left < out->right && out->top < out->bottom;
}

int LayersIn(std::int32_t mask) {
  int n = 0;
  for (int layer = 0; layer < kLayers; ++layer) n += (mask >> layer) & 1;
  return n;
}

}  // namespace

TargetQuery QueryFor(const Unit& shooter, const Team* neutrals) {
  TargetQuery q;
  q.range = shooter.RangeRect();
  q.mask = shooter.GetWeapon() ? shooter.GetWeapon()->Targets() : 0;
  q.shooter = &shooter;
  q.team = shooter.GetTeam().get();
  q.neutral = q.team == nullptr || q.team == neutrals;
  return q;
}

bool IsTargetCandidate(const Unit& unit, const TargetQuery& query) {
  if (&unit == query.shooter || !unit.OverlapsIfEnabled(query.range, query.mask)) return false;
  return query.neutral || unit.GetTeam().get() != query.team;
}

UnitPtr FirstCandidateByWalk(const UnitList& active, const TargetQuery& query) {
  for (const auto& entry : active) {
    if (entry.item && IsTargetCandidate(*entry.item, query)) return entry.item;
  }
  return nullptr;
}

std::vector<UnitPtr> AllCandidatesByWalk(const UnitList& active, const TargetQuery& query) {
  std::vector<UnitPtr> out;
  for (const auto& entry : active) {
    if (entry.item && IsTargetCandidate(*entry.item, query)) out.push_back(entry.item);
  }
  return out;
}

// --- Grid search -------------------------------------------------------------------------------

// An enabled unit always stands in the grid of its kind's layer (it cannot enter the map
// otherwise), and one cell of a layer holds one unit: every candidate covers a cell of the
// clipped range rectangle in its layer.
bool TargetFinder::GridUsable(const MapState& map, const UnitList& active,
                              const TargetQuery& query) {
  VKN_RECT r;
  if (!map.Occupancy || !ClipToMap(map, query.range, &r)) return false;
  const std::int64_t cells =
      std::int64_t{r.right - r.left} * (r.bottom - r.top) * LayersIn(query.mask);
  return cells <= active.Count();
}

template <class Visit>
void TargetFinder::Scan(const MapState& map, const TargetQuery& query, Visit visit) {
  VKN_RECT r;
  if (!ClipToMap(map, query.range, &r)) return;
  const std::size_t width = static_cast<std::size_t>(map.MapWidth);
  const std::size_t plane = width * static_cast<std::size_t>(map.MapHeight);
  for (int layer = 0; layer < kLayers; ++layer) {
    if (((query.mask >> layer) & 1) == 0) continue;
    void* const* cells = map.Occupancy + static_cast<std::size_t>(layer) * plane;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      const void* last = nullptr;  // a wide unit fills a run of cells
      for (std::int32_t x = r.left; x < r.right; ++x) {
        const void* occupant = cells[static_cast<std::size_t>(y) * width + x];
        if (occupant == nullptr || occupant == last) continue;
        last = occupant;
        visit(static_cast<const Unit*>(occupant));
      }
    }
  }
}

// Nothing in between changes the list, so the places compared stay good. A unit's place is told
// by the list's small table; only a unit that would come first is read to see whether it is a
// candidate, which in a crowd spares most of the units found.
UnitPtr TargetFinder::First(const MapState& map, const UnitList& active, const TargetQuery& query) {
  if (!GridUsable(map, active, query)) return FirstCandidateByWalk(active, query);
  std::size_t best = 0;
  Scan(map, query, [&](const Unit* unit) {
    const std::size_t order = active.OrderOf(unit);
    if (order == 0 || (best != 0 && order >= best)) return;
    if (IsTargetCandidate(*unit, query)) best = order;
  });
  return best == 0 ? nullptr : active.AtOrder(best);
}

std::vector<UnitPtr> TargetFinder::All(const MapState& map, const UnitList& active,
                                       const TargetQuery& query) {
  if (!GridUsable(map, active, query)) return AllCandidatesByWalk(active, query);
  std::vector<std::size_t> orders;
  Scan(map, query, [&](const Unit* unit) {
    if (!IsTargetCandidate(*unit, query)) return;
    if (const std::size_t order = active.OrderOf(unit)) orders.push_back(order);
  });
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  std::vector<UnitPtr> out;
  out.reserve(orders.size());
  for (std::size_t order : orders) out.push_back(active.AtOrder(order));
  return out;
}

}  // namespace vkn
