// How a unit enters and leaves its map: the occupancy grid, the active units, its team's list,
// and the loss of individuals.
#include "model/map_context.h"
#include "model/occupancy.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"

namespace vkn {

void Unit::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (isTemplate_) {
    AssignEnabled(enabled);
    return;
  }
  MapContext* map = header_.map;
  if (!map) {  // a unit outside any map (removed) cannot enter one
    AssignEnabled(false);
    return;
  }
  // Leaving may drop the last references the lists held; entering hands this one to the lists,
  // which then keep the unit.
  UnitPtr self = shared_from_this();
  if (!team_) team_ = map->TeamCollection().Neutrals();
  if (enabled) {
    Enter(std::move(self));
  } else {
    Leave();
  }
  map->UnitEnabledChanged(*this);
}

void Unit::SetTeam(std::shared_ptr<Team> team) {
  if (isTemplate_) {
    team_.reset();
    return;
  }
  if (!team && IsMapUnit()) team = header_.map->TeamCollection().Neutrals();
  if (Enabled() && team != team_) {
    if (team) team->List().AddKnownUnique(shared_from_this(), Name());
    LeaveTeamList(team_.get());
  }
  team_ = std::move(team);
  if (team_) state_.Color = team_->Color();
}

// The survivors go on with the state of the run's start, at their starting cells when those are
// free, else where they stand; when neither place is free they leave the map. Wherever they end
// up, grid, team list and active units agree with the enabled flag.
void Unit::LoseIndividual(int /*gaugeIndex*/) {
  auto self = weak_from_this().lock();
  if (state_.Quantity < 2) {
    state_.Quantity = 1;
    SetEnabled(false);
    return;
  }
  const std::int32_t quantity = state_.Quantity;
  MapContext* map = header_.map;
  if (!saved_) {
    // Nothing to go back to (no run has started since the unit was made): only the count drops.
    state_.Quantity = quantity - 1;
    RedrawGaugesDescending();
    return;
  }
  const bool inMap = Enabled() && map && !isTemplate_;
  const VKN_RECT before = GetCellRect();
  const std::shared_ptr<Team> teamBefore = team_;
  if (inMap) TakeOutOfGrid();
  RestoreSavedFields();
  state_.Quantity = quantity - 1;

  bool stays = inMap && savedEnabled_;
  if (stays && !LocationFree(state_.X, state_.Y, state_.UnitType)) {
    stays = LocationFree(before.left, before.top, state_.UnitType);
    if (stays) SetCell(before.left, before.top);
  }
  const VKN_RECT after = GetCellRect();
  const bool moved = before.left != after.left || before.top != after.top ||
                     before.right != after.right || before.bottom != after.bottom;
  if (stays) {
    PutIntoGrid();
    if (team_ != teamBefore) {
      LeaveTeamList(teamBefore.get());
      JoinTeamList();
    }
    AssignEnabled(true);
    if (moved) map->UnitRelocated(*this, before);
  } else {
    AssignEnabled(false);
    if (inMap) {
      LeaveTeamList(teamBefore.get());
      LeaveActiveList();
      map->UnitEliminated(*this);
    }
    if (moved && map && !isTemplate_) map->UnitRelocated(*this, before);
    if (inMap) map->UnitEnabledChanged(*this);
  }
  RedrawGaugesDescending();
}

void Unit::RedrawGaugesDescending() {
  if (!header_.map) return;
  for (int i = GaugeCount() - 1; i >= 0; --i) header_.map->RedrawGauge(*this, i);
}

// --- Membership --------------------------------------------------------------------------------

bool Unit::LocationFree(std::int32_t x, std::int32_t y, std::int32_t type) const {
  MapState& map = header_.map->State();
  if (!map.Occupancy || !map.Tiles) return false;
  return header_.map->Engine().MAPTestLocation(&map, x, y, state_.Width, state_.Height, type) == 1;
}

void Unit::PutIntoGrid() {
  FillOccupancy(header_.map->State(), GetCellRect(), OccupancyLayer(state_.UnitType), this);
}

void Unit::TakeOutOfGrid() {
  ClearOccupancy(header_.map->State(), GetCellRect(), OccupancyLayer(state_.UnitType), this);
}

void Unit::JoinTeamList() {
  if (team_) team_->List().AddKnownUnique(shared_from_this(), Name());
}

// Removes by identity rather than by key: a list whose keys went astray must not keep the unit.
void Unit::LeaveTeamList(Team* team) {
  if (team) team->List().RemoveItem(this);
}

// Only the active units that aim at this one lose their target; they are found among its aimers
// rather than by walking the list. A unit in the active list is always enabled, so a disabled
// aimer needs no look-up.
void Unit::LeaveActiveList() {
  UnitList& active = header_.map->ActiveUnits();
  active.RemoveItem(this);
  if (aimers_.empty()) return;
  const std::vector<Unit*> aimers = aimers_;  // clearing a target edits aimers_
  for (Unit* aimer : aimers) {
    if (aimer != this && aimer->Enabled() && active.Contains(aimer)) {
      aimer->SetTarget(nullptr);
    }
  }
}

// Each reference counted costs a locked instruction, which waits for every store before it: the
// unit's own reference is copied once and then handed on.
void Unit::Enter(UnitPtr self) {
  if (!LocationFree(state_.X, state_.Y, state_.UnitType)) return;
  PutIntoGrid();
  header_.map->ActiveUnits().Add(self);
  if (team_) team_->List().AddKnownUnique(std::move(self), Name());
  if (team_) state_.Color = team_->Color();
  AssignEnabled(true);
}

void Unit::Leave() {
  AssignEnabled(false);
  TakeOutOfGrid();
  LeaveTeamList(team_.get());
  LeaveActiveList();
  header_.map->UnitEliminated(*this);
}

void Unit::LeaveSilently() {
  TakeOutOfGrid();
  LeaveTeamList(team_.get());
  header_.map->ActiveUnits().RemoveItem(this);
  AssignEnabled(false);
}

}  // namespace vkn
