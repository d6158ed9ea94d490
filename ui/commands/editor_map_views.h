// What the map editor tells the views around the map, delivered in the editor: the command
// states follow the selection and the armed order, and the map picture takes the focus. The object
// tree and the property grid do not exist yet, so what concerns them goes nowhere.
#pragma once

#include "editing/map_editor_views.h"

namespace vkn {

class EditorWindow;

class EditorMapViews : public MapEditorViews {
 public:
  explicit EditorMapViews(EditorWindow& window) : window_(window) {}

  void ApplySelectionRule(bool anySelected) override;
  void DisableEditCommands() override;
  void OrderCommandsUnchecked() override;
  void FocusMap() override;

 private:
  EditorWindow& window_;
};

}  // namespace vkn
