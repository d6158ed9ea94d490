// What the objects of a map need from the map that owns them. The map control implements it;
// tests use a fake. The objects never draw, log or raise events themselves: they tell the map,
// which knows whether a run is on, what is visible and where the view is.
#pragma once

#include <string>

#include "base/engine_api.h"
#include "engine/vkneng.h"
#include "model/picture.h"
#include "model/unit_list.h"

namespace vkn {

class Unit;
class Units;
class Templates;
class Sprites;
class Teams;

// Run states as the public RunState reports them.
enum RunStateValue : int { kRunStopped = 0, kRunRunning = 1, kRunPaused = 2 };

class MapContext {
 public:
  virtual ~MapContext() = default;

  // --- The engine and the map record it shares -------------------------------------------------
  virtual const EngineApi& Engine() const = 0;
  // Cell size, occupancy grid (0 while there is no map) and the published unit list live here.
  virtual MapState& State() = 0;

  // --- Configuration facts ---------------------------------------------------------------------
  virtual int UnitGaugeCount() const = 0;
  virtual int UnitAttributeCount() const = 0;
  virtual int WeaponAttributeCount() const = 0;

  // --- Run state -------------------------------------------------------------------------------
  virtual int RunState() const = 0;  // RunStateValue

  // --- The map's objects -----------------------------------------------------------------------
  virtual Units& UnitCollection() = 0;
  virtual Templates& TemplateCollection() = 0;
  virtual Sprites& SpriteCollection() = 0;
  virtual Teams& TeamCollection() = 0;
  // The enabled units in the order they were enabled. Fetched anew each time: a reset replaces it.
  virtual UnitList& ActiveUnits() = 0;

  // --- Pictures and messages -------------------------------------------------------------------
  virtual PicturePtr BuiltInPicture(BuiltInImage which) = 0;
  // A picture file as a bitmap picture; 0 with error set (naming the file) when it cannot be read.
  virtual PicturePtr LoadPicture(const std::string& path, std::string* error) = 0;
  // A message box with the error icon.
  virtual void ShowError(const std::string& message) = 0;

  // --- Notifications and requests from the objects ---------------------------------------------
  // Gauge index of unit was set: log line while a run is on, bar redraw (full when stopped,
  // incremental while running) if the unit is visible, then the UnitGaugeChange event.
  virtual void GaugeChanged(Unit& unit, int index) = 0;
  // Redraw one gauge bar of unit in full.
  virtual void RedrawGauge(Unit& unit, int index) = 0;
  // unit was enabled or disabled (or an attempt to enable it failed): redraw it, fill its cells
  // on the mini-map (white when enabled, map colour when not), log line while a run is on.
  virtual void UnitEnabledChanged(Unit& unit) = 0;
  // unit left the map: the UnitEliminated event.
  virtual void UnitEliminated(Unit& unit) = 0;
  // unit jumped from previousCells to its current cells without walking (after losing an
  // individual): repaint both places on the view and the mini-map.
  virtual void UnitRelocated(Unit& unit, const VKN_RECT& previousCells) = 0;
  // Put unit at cell (x, y) at once: clamped to the map; an enabled unit that cannot stand there
  // is disabled.
  virtual void PlaceUnit(Unit& unit, int x, int y) = 0;
  // Start the walk of unit towards its destination; nothing unless a run is in progress.
  virtual void LaunchMovement(Unit& unit) = 0;
  // unit was removed through Units.Remove: it leaves the selection, the view is refreshed and the
  // map marked modified.
  virtual void UnitRemoved(const Unit& unit) = 0;
  // The template list changed: refresh the toolbox.
  virtual void TemplatesChanged() = 0;
  // The map differs from its file.
  virtual void SetModified() = 0;
};

}  // namespace vkn
