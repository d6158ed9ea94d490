// What the map editor asks of the views around the map: the object tree and the property grid
// follow the selection, and the commands are switched on and off as the selection and the armed
// order change. The Qt editor implements it; headless every call does nothing.
#pragma once

#include <string>

#include "model/team.h"

namespace vkn {

class MapEditorViews {
 public:
  virtual ~MapEditorViews() = default;

  // The selection became `selection`: the tree selects the same units, the grid shows them.
  virtual void SelectionChanged(const TeamPtr& /*selection*/) {}
  // The property grid shows nothing.
  virtual void ClearPropertyGrid() {}
  // A unit left the map: its node leaves the tree.
  virtual void UnitRemoved(const std::string& /*name*/) {}
  // The selection rule of the commands with the value: at least one unit is selected.
  virtual void ApplySelectionRule(bool /*anySelected*/) {}
  // A rubber-band selection finished where the map may not be edited: Cut, Paste, Delete off.
  virtual void DisableEditCommands() {}
  // The armed order was carried out or dropped: Go and Attack unchecked.
  virtual void OrderCommandsUnchecked() {}
  // The keyboard focus goes to the map picture.
  virtual void FocusMap() {}
  // The tree's selection becomes an empty list.
  virtual void ClearTreeSelection() {}
};

}  // namespace vkn
