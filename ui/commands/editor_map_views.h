// What the map editor tells the views around the map, delivered in the editor: the command
// states follow the selection and the armed order, the map picture takes the focus, and the
// object tree and the property grid follow the selection and the removed units.
#pragma once

#include "editing/map_editor_views.h"

namespace vkn {

class EditorWindow;

class EditorMapViews : public MapEditorViews {
 public:
  explicit EditorMapViews(EditorWindow& window) : window_(window) {}

  void SelectionChanged(const TeamPtr& selection) override;
  void ClearPropertyGrid() override;
  void UnitRemoved(const std::string& name) override;
  void ClearTreeSelection() override;
  void ApplySelectionRule(bool anySelected) override;
  void DisableEditCommands() override;
  void OrderCommandsUnchecked() override;
  void FocusMap() override;

 private:
  EditorWindow& window_;
};

}  // namespace vkn
