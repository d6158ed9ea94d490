/*
 * Passes what the map editor reports on to the object views, the window's command states and the
 * map picture, fetching the views from the window at each call so that a report for a missing one
 * is dropped.
 */
#include "ui/commands/editor_map_views.h"

#include <QWidget>

#include "ui/commands/command_ids.h"
#include "ui/map_control/object_views.h"
#include "ui/menus/editor_window.h"

namespace vkn {

void EditorMapViews::SelectionChanged(const TeamPtr& selection) {
  if (ObjectViews* objects = window_.Views().objects) objects->SelectionChanged(selection);
}

void EditorMapViews::ClearPropertyGrid() {
  if (ObjectViews* objects = window_.Views().objects) objects->ClearPropertyGrid();
}

void EditorMapViews::UnitRemoved(const std::string& name) {
  if (ObjectViews* objects = window_.Views().objects) objects->UnitRemoved(name);
}

void EditorMapViews::ClearTreeSelection() {
  if (ObjectViews* objects = window_.Views().objects) objects->ClearTreeSelection();
}

void EditorMapViews::ApplySelectionRule(bool anySelected) {
  window_.States().SelectionRule(anySelected);
}

void EditorMapViews::DisableEditCommands() {
  window_.States().RubberBandFinished();
}

// Both are unchecked without asking which one was armed.
void EditorMapViews::OrderCommandsUnchecked() {
  window_.CheckCommand(cmd::kGo, false);
  window_.CheckCommand(cmd::kAttack, false);
}

void EditorMapViews::FocusMap() {
  QWidget* map = window_.Views().mapView;
  // A hidden map picture is passed over, so the focus stays where it is.
  if (map && map->isVisible()) map->setFocus(Qt::OtherFocusReason);
}

}  // namespace vkn
