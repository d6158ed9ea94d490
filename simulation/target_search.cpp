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

// Positions live in an open-addressing table: one probe per hit in the common case, where a
// node-based map would cost two cache misses.
std::size_t TargetFinder::SlotOf(const Unit* unit) const {
  const auto bits = reinterpret_cast<std::uintptr_t>(unit);
  return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & mask_;
}

void TargetFinder::Reindex(const UnitList& active) {
  std::size_t size = 16;
  while (size < 2 * static_cast<std::size_t>(active.Count())) size *= 2;
  slots_.assign(size, Slot{});
  mask_ = size - 1;
  int position = 0;
  for (const auto& entry : active) {
    ++position;
    std::size_t i = SlotOf(entry.item.get());
    while (slots_[i].unit) i = (i + 1) & mask_;
    slots_[i] = {entry.item.get(), position};
  }
  indexed_ = &active;
}

int TargetFinder::PositionOf(const UnitList& active, const Unit* unit) const {
  if (indexed_ != &active || slots_.empty()) return 0;
  for (std::size_t i = SlotOf(unit); slots_[i].unit; i = (i + 1) & mask_) {
    if (slots_[i].unit != unit) continue;
    const int position = slots_[i].position;
    return position <= active.Count() && active.Item(position).get() == unit ? position : 0;
  }
  return 0;
}

void TargetFinder::Forget() {
  slots_.clear();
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

// Every candidate the grid shows, with its position in the active list. A candidate the
// remembered positions cannot place makes the finder index the list again, once per query:
// after that, a unit still not found is not in the active list and so no candidate.
template <class Take>
void TargetFinder::ForEachCandidate(const MapState& map, const UnitList& active,
                                    const TargetQuery& query, Take take) {
  if (indexed_ != &active) Reindex(active);
  bool reindexed = false;
  Scan(map, query, [&](const Unit* unit) {
    if (!IsTargetCandidate(*unit, query)) return;
    int position = PositionOf(active, unit);
    if (position == 0 && !reindexed) {
      Reindex(active);
      reindexed = true;
      position = PositionOf(active, unit);
    }
    if (position != 0) take(position);
  });
}

UnitPtr TargetFinder::First(const MapState& map, const UnitList& active, const TargetQuery& query) {
  if (!GridUsable(map, active, query)) return FirstCandidateByWalk(active, query);
  int best = 0;
  ForEachCandidate(map, active, query, [&](int position) {
    if (best == 0 || position < best) best = position;
  });
  return best == 0 ? nullptr : active.Item(best);
}

std::vector<UnitPtr> TargetFinder::All(const MapState& map, const UnitList& active,
                                       const TargetQuery& query) {
  if (!GridUsable(map, active, query)) return AllCandidatesByWalk(active, query);
  std::vector<int> positions;
  ForEachCandidate(map, active, query, [&](int position) { positions.push_back(position); });
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::vector<UnitPtr> out;
  out.reserve(positions.size());
  for (int position : positions) out.push_back(active.Item(position));
  return out;
}

}  // namespace vkn
