// The map as the map view's interaction and the editing operations see it: the simulation's face
// and the view position, the map picture, the per-cell edits and the range rule of the run. The
// map control implements it.
#pragma once

#include <cstdint>
#include <string>

#include "document/configuration.h"
#include "document/map_settings.h"
#include "editing/map_picture.h"
#include "editing/undo/undo_stack.h"
#include "model/unit.h"
#include "platform/window.h"
#include "simulation/simulation_map.h"

namespace vkn {

class EditingMap : public SimulationMap {
 public:
  // --- The view ----------------------------------------------------------------------------------
  virtual std::int16_t ViewX() const = 0;
  virtual std::int16_t ViewY() const = 0;
  // Scrolls the view to a map pixel, kept within the map.
  virtual void SetViewPos(std::int32_t vx, std::int32_t vy) = 0;
  // Textures of the visible cells, then the units, into the back buffer.
  virtual void PaintView() = 0;
  virtual const MapPicture& Picture() const = 0;
  virtual MapPicture& Picture() = 0;
  virtual plat::HWND ViewHandle() const = 0;
  // The text panel "Main" shows.
  virtual const std::string& MainPanelText() const = 0;
  using MapContext::State;
  virtual const MapState& State() const = 0;

  // --- Cells -------------------------------------------------------------------------------------
  // Coordinates outside the map raise 9; no effect while a run is in progress; neither marks the
  // map dirty nor redraws it.
  virtual void SetTileTexture(std::int32_t x, std::int32_t y, std::int32_t texture) = 0;
  // The map becomes width x height cells (1 to 255 each, else 380); old cell (x, y) becomes
  // (x + offset.x, y + offset.y), cells moved outside are lost and new ones are empty. Units move
  // with their cells; the caller removes those that would not fit first. No effect while a run is
  // in progress. Then a refresh; the map is not marked changed.
  virtual void ResizeMap(std::int32_t width, std::int32_t height, CellPoint offset) = 0;
  // Refused (silently) when a ground unit covers the cell.
  virtual void SetTileWall(std::int32_t x, std::int32_t y, std::int32_t wall) = 0;
  virtual void SetTileZ(std::int32_t x, std::int32_t y, std::int32_t z) = 0;

  // --- The edit history -------------------------------------------------------------------------
  virtual UndoStack& History() = 0;

  // --- The map options --------------------------------------------------------------------------
  virtual MapSettings CurrentMapSettings() const = 0;
  // All at once, as one change of the map.
  virtual void ApplyMapSettings(const MapSettings& settings) = 0;

  // --- The configuration ------------------------------------------------------------------------
  // The rule set becomes config and is applied to the map, values kept by position; outside the
  // history's own stepping it is one step.
  virtual void ReplaceConfiguration(vkn::Configuration config) = 0;

  // --- Runs --------------------------------------------------------------------------------------
  virtual bool IsUnitInRange(const Unit& src, const Unit& target) const = 0;
};

}  // namespace vkn
