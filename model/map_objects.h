// The collections and unit lists of one map, created together when a map is set up and released
// together, in a safe order, when it is closed. The map control owns one; its MapContext
// accessors hand out the parts.
#pragma once

#include <memory>

#include "model/sprites.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapons.h"

namespace vkn {

class MapContext;

class MapObjects {
 public:
  // Sprites with the two built-in ones first, then units, templates, weapons, the active-unit
  // list, teams and the selection, sized from the configuration.
  explicit MapObjects(MapContext& map);
  ~MapObjects();
  MapObjects(const MapObjects&) = delete;
  MapObjects& operator=(const MapObjects&) = delete;

  Sprites& GetSprites() { return *sprites_; }
  Units& GetUnits() { return *units_; }
  Templates& GetTemplates() { return *templates_; }
  Weapons& GetWeapons() { return *weapons_; }
  Teams& GetTeams() { return *teams_; }
  // The enabled units, in the order they were enabled, and the team that shows them.
  UnitList& ActiveList() { return *activeList_; }
  const TeamPtr& ActiveUnits() { return activeUnits_; }
  // The selected units; the team that shows them is bound to the list again on every read.
  UnitList& SelectionList() { return *selectionList_; }
  const TeamPtr& SelectedUnits();

  // Reset after a run: a new empty active-unit list (the team follows it) and empty team lists.
  void ClearUnitLists();

  // Disables every unit, then releases lists and collections; the engine's unit list is empty
  // afterwards. Called by the destructor when not done before.
  void Release();

 private:
  MapContext& map_;
  std::unique_ptr<Sprites> sprites_;
  std::unique_ptr<Units> units_;
  std::unique_ptr<Templates> templates_;
  std::unique_ptr<Weapons> weapons_;
  std::unique_ptr<Teams> teams_;
  std::shared_ptr<UnitList> activeList_;
  std::shared_ptr<UnitList> selectionList_;
  TeamPtr activeUnits_;
  TeamPtr selectedUnits_;
  bool released_ = false;
};

}  // namespace vkn
