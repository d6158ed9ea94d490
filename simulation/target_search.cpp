#include "simulation/target_search.h"

#include <algorithm>
#include <cstddef>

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
  const std::int64_t cells = std::int64_t{r.right - r.left} * (r.bottom - r.top) *
                             LayersIn(query.mask);
  return cells <= active.Count();
}

void TargetFinder::Reindex(const UnitList& active) {
  positions_.clear();
  positions_.reserve(static_cast<std::size_t>(active.Count()));
  int position = 0;
  for (const auto& entry : active) positions_.emplace(entry.item.get(), ++position);
  indexed_ = &active;
}

int TargetFinder::PositionOf(const UnitList& active, const Unit* unit) {
  if (indexed_ != &active) Reindex(active);
  auto it = positions_.find(unit);
  if (it != positions_.end() && it->second <= active.Count() &&
      active.Item(it->second).get() == unit) {
    return it->second;
  }
  return 0;
}

void TargetFinder::Forget() {
  positions_.clear();
  indexed_ = nullptr;
}

template <class Visit>
void TargetFinder::Scan(const MapState& map, const TargetQuery& query, Visit visit) const {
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

// Hits by position in the active list. A hit the remembered positions cannot place makes the
// finder index the list again, once per query: after that, a unit still not found is not in the
// active list and so no candidate.
std::vector<TargetFinder::Hit> TargetFinder::Collect(const MapState& map, const UnitList& active,
                                                     const TargetQuery& query) {
  std::vector<Hit> hits;
  bool reindexed = false;
  Scan(map, query, [&](const Unit* unit) {
    int position = PositionOf(active, unit);
    if (position == 0 && !reindexed) {
      Reindex(active);
      reindexed = true;
      position = PositionOf(active, unit);
    }
    if (position == 0) return;
    const UnitPtr& item = active.Item(position);
    if (IsTargetCandidate(*item, query)) hits.push_back({position, &item});
  });
  return hits;
}

UnitPtr TargetFinder::First(const MapState& map, const UnitList& active,
                            const TargetQuery& query) {
  if (!GridUsable(map, active, query)) return FirstCandidateByWalk(active, query);
  std::vector<Hit> hits = Collect(map, active, query);
  if (hits.empty()) return nullptr;
  auto best = std::min_element(hits.begin(), hits.end(),
                               [](const Hit& a, const Hit& b) { return a.position < b.position; });
  return *best->unit;
}

std::vector<UnitPtr> TargetFinder::All(const MapState& map, const UnitList& active,
                                       const TargetQuery& query) {
  if (!GridUsable(map, active, query)) return AllCandidatesByWalk(active, query);
  std::vector<Hit> hits = Collect(map, active, query);
  std::sort(hits.begin(), hits.end(),
            [](const Hit& a, const Hit& b) { return a.position < b.position; });
  std::vector<UnitPtr> out;
  int previous = 0;
  for (const Hit& hit : hits) {
    if (hit.position == previous) continue;  // a unit of several cells rows
    previous = hit.position;
    out.push_back(*hit.unit);
  }
  return out;
}

}  // namespace vkn
