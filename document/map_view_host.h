// The editor's side of a map control: what the core asks of the views around the map picture.
// The Qt editor implements it; headless (vkncli, tests, design mode) every call does nothing, so
// the core never needs a widget.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi.h"

namespace vkn {

class Configuration;

// Keys of the status-bar panels.
inline constexpr char kPanelMain[] = "Main";
inline constexpr char kPanelPos[] = "Pos";
inline constexpr char kPanelTitle[] = "Title";
inline constexpr char kPanelProgress[] = "Progress";

class MapViewHost {
 public:
  virtual ~MapViewHost() = default;

  // --- The editor as a whole ---
  // User-mode initialisation: menus, toolbars, panes, property grid and sequence editor. With a
  // start-up file, NewMap and OpenMap are disabled; EditConfig follows configEditable.
  virtual void BuildEditor(bool /*startupFileGiven*/, bool /*configEditable*/) {}
  // The control became visible: toolbar and menu bar as they were, layout.
  virtual void ShowEditor() {}
  // The control is hidden for good: detach menus and toolbars, save the layout, unregister.
  virtual void TearDownEditor() {}
  // Opens the configuration editor on config, a copy of the map's configuration; true when the
  // edited copy is to replace it (OK, or a configuration opened from a file).
  virtual bool EditConfiguration(Configuration& /*config*/) { return false; }
  // The run mode was set: command states and the Run button's tooltip.
  virtual void RunModeChanged(int /*runMode*/) {}
  // The run state switched (running or stopped, paused or not): command states, the property
  // grid's read-only state and the sequence view follow it.
  virtual void RunStateChanged(bool /*running*/, bool /*paused*/) {}
  // The ResetAll command: enabled after a run that kept its units, disabled after a reset.
  virtual void ResetAllEnabled(bool /*enabled*/) {}
  // A run starts or continues with the Pointer tool of the toolbox.
  virtual void SelectPointerTool() {}
  virtual void ShowSequencePane() {}
  // The control's AboutBox: the about box, modal over the control.
  virtual void ShowAboutDialog() {}

  // --- The map picture and mini-map (their pixels live in the map control's back buffers) ---
  // A rectangle of the map view, in view pixels, has new pixels to show.
  virtual void InvalidateMapRect(const gdi::RECT& /*rect*/) {}
  virtual void InvalidateView() {}
  virtual void InvalidateMiniMap() {}
  virtual void ShowMapView(bool /*show*/) {}
  // Colour shown where the view is larger than the map.
  virtual void SetMapViewBackground(gdi::COLORREF /*color*/) {}
  // The view's scroll ranges or position changed (the buffer carries them).
  virtual void ScrollStateChanged() {}

  // --- Status bar ---
  virtual void SetPanelText(std::string_view /*key*/, const std::string& /*text*/) {}
  virtual void SetProgress(int /*value*/) {}

  // --- Editor objects bound to the current map ---
  // A map was set up: create the map editor and tree manager, initialise the property grid.
  virtual void MapOpened() {}
  // The map was read from or saved to the file at path (absolute): it is a recently used map.
  virtual void MapFileNamed(const std::string& /*path*/) {}
  // The map is closing: release the map editor, clear the grid's selection, clear the tree.
  virtual void MapClosing() {}
  virtual void RefreshTree() {}
  // Weapons, teams, templates or sprites came or went or were renamed (a step undone or made
  // again): the tree's open folders show them anew.
  virtual void RefreshObjectFolders() {}
  virtual void RefreshGrid() {}
  // The property grid must be rebuilt for a new configuration.
  virtual void ReinitGrid() {}
  virtual void RefreshToolbox() {}
  // The texture set changed: redraw the texture palette.
  virtual void RefreshTexturePalette() {}
  // Select frames of the texture palette (cell rectangle, right and bottom exclusive).
  virtual void SelectTextureFrames(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  // Current and default unit sequence are cleared with the map.
  virtual void ClearSequences() {}
};

}  // namespace vkn
