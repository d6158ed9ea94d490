// The views and dialogs around the map control that commands reach, as far as the editor has
// them. Whatever is missing leaves its commands disabled.
#pragma once

#include <functional>
#include <string>

#include "ui/commands/command_target.h"

class QWidget;

namespace vkn {

class MapViewController;
class ObjectViews;
class UnitSeq;

struct EditorViews {
  QWidget* mapView = nullptr;       // the map picture: its focus makes the map commands apply
  QWidget* outputList = nullptr;    // the output list: its focus makes Copy and SelectAll its own
  QWidget* statusBar = nullptr;     // shown and hidden by ShowStatusBar; a click stops the blinker
  QWidget* objectTree = nullptr;    // the object tree: its focus makes Delete the tree's
  QWidget* propertyGrid = nullptr;  // the property grid: its focus turns the selection commands off
  // The object tree and the property grid: the tree's commands and what the map editor tells
  // them. Without it the tree's commands are not available.
  ObjectViews* objects = nullptr;
  // The sequence editor: the sequence commands reach it, and its focus makes Copy, Paste,
  // SelectAll and Delete its own.
  UnitSeq* sequenceEditor = nullptr;

  // Pane n of the panes table (0 property grid, 1 sequence editor, 2 toolbox, 3 mini-map,
  // 4 output, 5 textures, 6 object tree).
  std::function<bool(int)> hasPane;
  std::function<void(int)> showPane;

  std::function<void()> newMapDialog;
  std::function<void()> mapOptionsDialog;
  std::function<void()> optionsDialog;
  std::function<void()> aboutBox;
  // Closes the window that holds the control (File > Exit).
  std::function<void()> exitProgram;
  // Zooms the map picture: cmd::kZoomIn, kZoomOut or kZoomActual.
  std::function<void(int)> zoomMap;
  // The control's EditConfig opens a configuration editor (the view host supplies one).
  bool configurationEditor = false;
  // Arms or clears the order the next press on the map carries out.
  std::function<void(PendingOrder)> setPendingOrder;
  // The map picture's gestures, its map editor and toolbox. With it the selection commands use
  // its map editor, and the orders are armed on it when setPendingOrder is empty.
  MapViewController* mapController = nullptr;

  // Opens an address (web page, local file, "mailto:") with the program the desktop associates
  // with it; false when it could not. The desktop's own service when empty.
  std::function<bool(const std::string&)> openAddress;
};

}  // namespace vkn
