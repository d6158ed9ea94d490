#include "simulation/target_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/occupancy.h"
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

// An eighth of the cells taken or more.
bool Crowded(const MapState& map, const UnitList& active) {
  const std::size_t plane =
      static_cast<std::size_t>(map.MapWidth) * static_cast<std::size_t>(map.MapHeight);
  return static_cast<std::size_t>(active.Count()) * 8 >= plane * kLayers;
}

// What the test of a candidate reads of it: its record and its team.
void PrefetchTest(const Unit& unit) {
  const char* state = reinterpret_cast<const char*>(&unit.GetState());
  __builtin_prefetch(state);
  __builtin_prefetch(state + 64);
  __builtin_prefetch(&unit.GetTeam());
}

// What the test of a candidate reads of it, and what choosing it and the shot at it then change,
// asked for at once: its record, its team, its reference counts (just before the object) and,
// beside its target, its list of aimers. Taking a reference waits for every read before it; the
// lines then arrive together rather than one after another.
void PrefetchCandidate(const Unit& unit) {
  PrefetchTest(unit);
  const char* target = reinterpret_cast<const char*>(&unit.Target());
  __builtin_prefetch(reinterpret_cast<const char*>(&unit) - 16, 1);
  __builtin_prefetch(target, 1);
  __builtin_prefetch(target + 40, 1);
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
std::size_t TargetFinder::GridCells(const MapState& map, const UnitList& active,
                                    const TargetQuery& query) {
  VKN_RECT r;
  if (!map.Occupancy || !ClipToMap(map, query.range, &r)) return 0;
  const std::int64_t cells =
      std::int64_t{r.right - r.left} * (r.bottom - r.top) * LayersIn(query.mask);
  return cells <= active.Count() ? static_cast<std::size_t>(cells) : 0;
}

// The rows of the range lie far apart in a large map, and the shooters of a tick come in list
// order, not by place: all rows are asked for before the first is read. In a crowd (an eighth of
// the cells taken or more) a cell is empty or not at random, and a row is read without a branch
// per cell; on a sparse map the branch is nearly always right and cheaper.
std::size_t TargetFinder::Gather(const MapState& map, const UnitList& active,
                                 const TargetQuery& query, std::size_t bound) {
  VKN_RECT r;
  if (!ClipToMap(map, query.range, &r)) return 0;
  if (found_.size() < bound) found_.resize(bound);
  Hit* const out = found_.data();
  const std::size_t width = static_cast<std::size_t>(map.MapWidth);
  const std::size_t plane = width * static_cast<std::size_t>(map.MapHeight);
  const bool crowded = Crowded(map, active);
  const std::size_t left = static_cast<std::size_t>(r.left),
                    right = static_cast<std::size_t>(r.right);
  for (int layer = 0; layer < kLayers; ++layer) {
    if (((query.mask >> layer) & 1) == 0) continue;
    void* const* cells = map.Occupancy + static_cast<std::size_t>(layer) * plane;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      void* const* row = cells + static_cast<std::size_t>(y) * width;
      __builtin_prefetch(row + left);
      __builtin_prefetch(row + right - 1);
    }
  }
  std::size_t count = 0;
  for (int layer = 0; layer < kLayers; ++layer) {
    if (((query.mask >> layer) & 1) == 0) continue;
    void* const* cells = map.Occupancy + static_cast<std::size_t>(layer) * plane;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      void* const* row = cells + static_cast<std::size_t>(y) * width;
      const void* last = nullptr;  // a wide unit fills a run of cells
      if (!crowded) {
        for (std::size_t x = left; x < right; ++x) {
          const void* occupant = row[x];
          if (occupant == nullptr || occupant == last) continue;
          last = occupant;
          out[count++].unit = static_cast<const Unit*>(occupant);
        }
        continue;
      }
      for (std::size_t x = left; x < right; ++x) {
        const void* occupant = row[x];
        out[count].unit = static_cast<const Unit*>(occupant);  // kept only when counted
        const bool met = occupant != nullptr && occupant != last;
        count += met;
        last = met ? occupant : last;
      }
    }
  }
  return count;
}

// Nothing in between changes the list, so the places compared stay good. The places of the units
// found are asked for ahead, so that the look-ups, scattered over memory in a large crowd, are
// waited for together rather than one after another. Then the units are read from the earliest
// place on: the first candidate is the answer, and in a crowd the neighbours that come earlier
// in the list but are no candidates are few.
UnitPtr TargetFinder::First(const MapState& map, const UnitList& active, const TargetQuery& query) {
  const std::size_t bound = GridCells(map, active, query);
  if (bound == 0) return FirstCandidateByWalk(active, query);
  if (Crowded(map, active) && PlacesUsable(map, active)) {
    return FirstByPlaces(map, active, query, bound);
  }
  const std::size_t count = Gather(map, active, query, bound);
  Hit* const hits = found_.data();
  for (std::size_t i = 0; i < count; ++i) active.PrefetchOrder(hits[i].unit);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t order = active.OrderOf(hits[i].unit);
    if (order != 0) hits[kept++] = Hit{order, hits[i].unit};
  }
  while (kept > 0) {
    std::size_t first = 0;
    for (std::size_t i = 1; i < kept; ++i) {
      if (hits[i].order < hits[first].order) first = i;
    }
    if (IsTargetCandidate(*hits[first].unit, query)) return active.AtOrder(hits[first].order);
    hits[first] = hits[--kept];
  }
  return nullptr;
}

// --- Places of the grid's occupants ------------------------------------------------------------

// In a crowd the look-ups of the units found, scattered over memory, cost most of a search; the
// places of all occupants, made in one pass over the grid, serve every search until the list or
// the grid changes. Making them costs about as much as the look-ups of a few dozen searches.
bool TargetFinder::PlacesUsable(const MapState& map, const UnitList& active) {
  Places& p = places_;
  const bool sameGrid = p.list == &active && p.grid == map.Occupancy && p.width == map.MapWidth &&
                        p.height == map.MapHeight;
  if (sameGrid && p.listRevision == active.StateRevision() &&
      p.gridRevision == OccupancyRevision()) {
    return true;
  }
  // Between the changes of a steady run a few units search: making the places every time would
  // cost more than it saves.
  const std::size_t patience =
      std::max<std::size_t>(64, static_cast<std::size_t>(active.Count()) / 8);
  if (sameGrid && ++p.staleSearches < patience) return false;
  return MakePlaces(map, active);
}

bool TargetFinder::MakePlaces(const MapState& map, const UnitList& active) {
  Places& p = places_;
  p.list = nullptr;
  p.staleSearches = 0;
  if (active.Count() >= (1 << 30)) return false;  // places must fit 32 bits
  // The gaps closed first: then OrderOf moves nothing in the list while the places are read.
  static_cast<void>(active.begin());
  const std::uint64_t listRevision = active.StateRevision();
  const std::size_t cells = static_cast<std::size_t>(kLayers) *
                            static_cast<std::size_t>(map.MapWidth) *
                            static_cast<std::size_t>(map.MapHeight);
  p.orders.assign(cells, 0);
  std::uint32_t* const orders = p.orders.data();
  const void* last = nullptr;  // a wide unit fills a run of cells
  std::uint32_t lastOrder = 0;
  for (std::size_t c = 0; c < cells; ++c) {
    const void* occupant = map.Occupancy[c];
    if (occupant == nullptr) continue;
    if (occupant != last) {
      last = occupant;
      lastOrder = static_cast<std::uint32_t>(active.OrderOf(static_cast<const Unit*>(occupant)));
    }
    orders[c] = lastOrder;
  }
  if (active.StateRevision() != listRevision) return false;
  p.list = &active;
  p.grid = map.Occupancy;
  p.width = map.MapWidth;
  p.height = map.MapHeight;
  p.listRevision = listRevision;
  p.gridRevision = OccupancyRevision();
  return true;
}

// The same cells as Gather's, read from the places in place of the grid, and the same choice of
// the earliest candidate.
UnitPtr TargetFinder::FirstByPlaces(const MapState& map, const UnitList& active,
                                    const TargetQuery& query, std::size_t bound) {
  VKN_RECT r;
  if (!ClipToMap(map, query.range, &r)) return nullptr;
  if (orders_.size() < bound) orders_.resize(bound);
  std::uint32_t* const out = orders_.data();
  const std::size_t width = static_cast<std::size_t>(map.MapWidth);
  const std::size_t plane = width * static_cast<std::size_t>(map.MapHeight);
  const std::size_t left = static_cast<std::size_t>(r.left),
                    right = static_cast<std::size_t>(r.right);
  const std::uint32_t* const places = places_.orders.data();
  for (int layer = 0; layer < kLayers; ++layer) {
    if (((query.mask >> layer) & 1) == 0) continue;
    const std::uint32_t* cells = places + static_cast<std::size_t>(layer) * plane;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      const std::uint32_t* row = cells + static_cast<std::size_t>(y) * width;
      __builtin_prefetch(row + left);
      __builtin_prefetch(row + right - 1);
    }
  }
  std::size_t count = 0;
  for (int layer = 0; layer < kLayers; ++layer) {
    if (((query.mask >> layer) & 1) == 0) continue;
    const std::uint32_t* cells = places + static_cast<std::size_t>(layer) * plane;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      const std::uint32_t* row = cells + static_cast<std::size_t>(y) * width;
      for (std::size_t x = left; x < right; ++x) {
        const std::uint32_t order = row[x];
        out[count] = order;  // kept only when counted
        count += order != 0;
      }
    }
  }
  // The earliest place above the last one refused, until one holds a candidate: the cells of a
  // wide unit are passed over together. Distances are taken modulo 2^32, so that places at or
  // below the refused one come out far above every place (all below 2^30).
  const auto nearestAbove = [out, count](std::uint32_t refused) -> std::uint32_t {
    std::uint32_t nearest = UINT32_MAX;
    for (std::size_t i = 0; i < count; ++i) nearest = std::min(nearest, out[i] - refused - 1);
    return nearest >= (1u << 31) ? 0 : refused + 1 + nearest;
  };
  std::uint32_t order = nearestAbove(0);
  if (order == 0) return nullptr;
  const UnitPtr* unit = &active.AtOrder(order);
  for (;;) {
    // The next place is found, and what the test reads of its unit asked for, before this one is
    // tested: when this one is refused (a unit of the shooter's own team, as often as not), the
    // next one's lines are on their way already.
    const std::uint32_t next = nearestAbove(order);
    const UnitPtr* following = next != 0 ? &active.AtOrder(next) : nullptr;
    if (following) PrefetchTest(**following);
    PrefetchCandidate(**unit);
    if (IsTargetCandidate(**unit, query)) return *unit;
    if (!following) return nullptr;
    order = next;
    unit = following;
  }
}

std::vector<UnitPtr> TargetFinder::All(const MapState& map, const UnitList& active,
                                       const TargetQuery& query) {
  const std::size_t bound = GridCells(map, active, query);
  if (bound == 0) return AllCandidatesByWalk(active, query);
  const std::size_t count = Gather(map, active, query, bound);
  std::vector<std::size_t> orders;
  for (std::size_t i = 0; i < count; ++i) {
    const Unit* unit = found_[i].unit;
    if (!IsTargetCandidate(*unit, query)) continue;
    if (const std::size_t order = active.OrderOf(unit)) orders.push_back(order);
  }
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  std::vector<UnitPtr> out;
  out.reserve(orders.size());
  for (std::size_t order : orders) out.push_back(active.AtOrder(order));
  return out;
}

}  // namespace vkn
