/*
 * Builds a map's collections and unit lists, resets the lists after a run and tears everything
 * down once. The active and selection lists are shared with the two Team objects that show them.
 * Teardown writes to the map's state, so the MapContext must still be usable when the destructor
 * runs, unless Release() was called before.
 */
#include "model/map_objects.h"

#include "model/map_context.h"
#include "model/unit.h"

namespace vkn {

MapObjects::MapObjects(MapContext& map)
    : map_(map),
      sprites_(std::make_unique<Sprites>(map)),
      units_(std::make_unique<Units>(map)),
      templates_(std::make_unique<Templates>(map)),
      weapons_(std::make_unique<Weapons>(map)),
      teams_(std::make_unique<Teams>(map)),
      activeList_(std::make_shared<UnitList>()),
      selectionList_(std::make_shared<UnitList>()),
      activeUnits_(std::make_shared<Team>()),
      selectedUnits_(std::make_shared<Team>()) {
  sprites_->CreateBuiltIns();
  units_->Init();
  templates_->Init();
  weapons_->Init();
  activeUnits_->SetList(activeList_);
}

MapObjects::~MapObjects() {
  Release();
}

const TeamPtr& MapObjects::SelectedUnits() {
  selectedUnits_->SetList(selectionList_);
  return selectedUnits_;
}

void MapObjects::ClearUnitLists() {
  // The list is replaced, not emptied, so a reference taken earlier from ActiveList() must not be
  // kept.
  activeList_ = std::make_shared<UnitList>();
  activeUnits_->SetList(activeList_);
  teams_->ClearUnitLists();
}

void MapObjects::Release() {
  if (released_) return;
  // Set before the work, so the destructor's later call returns at once.
  released_ = true;
  // Disabling first takes every unit out of the grid and every list, which breaks the reference
  // cycles between units and teams; the releases below then cut the rest.
  for (const UnitPtr& unit : units_->List().Items()) unit->SetEnabled(false);
  activeList_->Clear();
  selectionList_->Clear();
  activeUnits_->SetList(nullptr);
  selectedUnits_->SetList(nullptr);
  teams_->ReleaseAll();
  units_->ReleaseAll();
  templates_->ReleaseAll();
  weapons_->ReleaseAll();
  sprites_->ReleaseAll();
  MapState& state = map_.State();
  state.UnitList = nullptr;
  state.UnitCount = 0;
}

}  // namespace vkn
