// The map as the document's readers, writers and the unit clipboard see it: its size, look and
// attributes, its objects and selection, its file path, and the services and views it reports to
// while a file is read or written. The map control implements it; the document never sees the
// control itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/configuration.h"
#include "document/map_view_host.h"
#include "engine/vkneng.h"
#include "model/map_context.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/unit.h"
#include "platform/services.h"

namespace vkn {

class Units;
class Templates;
class Weapons;
class Teams;
class Sprites;

// --- Map defaults -------------------------------------------------------------------------------
inline constexpr gdi::COLORREF kDefaultMapColor = 11852980;  // red 180, green 220, blue 180
inline constexpr int kDefaultMapCells = 32;
inline constexpr int kDefaultCellPixels = 32;
inline constexpr int kRealTimeTimeStep = 100;
inline constexpr int kTurnTimeStep = 1000;

// SetupMap's generate argument.
enum MapGeneration : int { kGenerateNone = 0, kGenerateRandom = 1, kGenerateByHost = 2 };

// Title, description and file path a new map takes at once (SetupMap).
struct MapIdentity {
  std::string title;
  std::string description;
  std::string filePath;
};

class DocumentMap : public MapContext {
 public:
  // --- Setting a map up ------------------------------------------------------------------------
  // Closes the current map, then builds an empty one. False when the user cancelled the close;
  // a run mode above 7 raises 380 after the old map has been closed.
  virtual bool SetupMap(std::int32_t width, std::int32_t height, std::int32_t cellWidth,
                        std::int32_t cellHeight, std::int32_t runMode, int generate = kGenerateNone,
                        const MapIdentity* identity = nullptr) = 0;
  // Whole-picture paints are put off from the first hold to the last release (PaintHold).
  virtual void HoldPaints() = 0;
  virtual void ReleasePaintHold() = 0;
  // Unless ReadOnly; refreshes the title panel.
  virtual void SetDirty(bool dirty) = 0;
  // MapFileName := the file-name part of path when the file exists, else empty.
  virtual void SetMapFile(const std::string& path) = 0;
  virtual void SetMapFilePath(std::string path) = 0;

  // --- Size, look and attributes ---------------------------------------------------------------
  virtual bool HasMap() const = 0;
  virtual std::int32_t MapWidth() const = 0;
  virtual std::int32_t MapHeight() const = 0;
  virtual std::int32_t CellWidth() const = 0;
  virtual std::int32_t CellHeight() const = 0;
  virtual gdi::COLORREF MapColor() const = 0;
  virtual void SetMapColor(gdi::COLORREF color) = 0;
  virtual bool ReadOnly() const = 0;
  virtual std::int32_t RunMode() const = 0;
  virtual void SetRunMode(std::int32_t mode) = 0;
  virtual std::int32_t TimeStep() const = 0;
  virtual void SetTimeStep(std::int32_t ms) = 0;
  virtual void SetData(int index, std::int32_t value) = 0;
  virtual std::vector<std::int32_t>& MapData() = 0;
  virtual vkn::Configuration& Configuration() = 0;
  virtual const vkn::Configuration& Configuration() const = 0;
  virtual const std::string& Title() const = 0;
  virtual void SetTitle(std::string title) = 0;
  virtual const std::string& Description() const = 0;
  virtual void SetDescription(std::string text) = 0;
  virtual const std::string& MapFilePath() const = 0;

  // --- Cells and texture set -------------------------------------------------------------------
  // 0 while there is no map.
  virtual Tile* Tiles() = 0;
  virtual const SpritePtr& Textures() const = 0;
  // The texture set from an image file, or the built-in one for an empty source.
  virtual void LoadTextureSet(const std::string& source, bool useMask) = 0;

  // --- Objects and selection -------------------------------------------------------------------
  virtual vkn::Units& Units() = 0;
  virtual vkn::Templates& Templates() = 0;
  virtual vkn::Weapons& Weapons() = 0;
  virtual vkn::Teams& Teams() = 0;
  virtual vkn::Sprites& Sprites() = 0;
  virtual const TeamPtr& SelectedUnits() = 0;
  virtual UnitList& SelectionList() = 0;
  // True while units are placed in bulk: per-unit redrawing is skipped.
  virtual bool BulkPlacement() const = 0;
  virtual void SetBulkPlacement(bool on) = 0;
  // The view's first visible cell when units were last copied.
  virtual CellPoint PasteOrigin() const = 0;
  virtual void SetPasteOrigin(CellPoint origin) = 0;
  // The unit sequences as the map file keeps them.
  virtual std::string SequenceStatements() const = 0;
  virtual void ReadSequenceItems(std::string_view text) = 0;

  // --- Run state, services and views -----------------------------------------------------------
  virtual bool Running() const = 0;
  virtual bool Paused() const = 0;
  virtual plat::Services& Platform() = 0;
  virtual MapViewHost& ViewHost() = 0;
  virtual void ShowStatus(std::string_view panel, const std::string& text) = 0;
  // A message box; answers Cancel (or No) when there is no prompt service.
  virtual int MessageBox(const std::string& text, int style, const std::string& title = {}) = 0;
  // Visible units, map and mini-map again; with unitEd also tree and grid, with toolbox the tools.
  virtual void Refresh(bool unitEd, bool toolbox) = 0;
};

// Puts off the whole-picture paints for its lifetime: setting up or reading a map would paint the
// view again after every step.
class PaintHold {
 public:
  explicit PaintHold(DocumentMap& map) : map_(map) { map_.HoldPaints(); }
  ~PaintHold() { map_.ReleasePaintHold(); }
  PaintHold(const PaintHold&) = delete;
  PaintHold& operator=(const PaintHold&) = delete;

 private:
  DocumentMap& map_;
};

}  // namespace vkn
