// The map control: one map document with its configuration, its lifecycle inside a host, its
// public properties and methods, the back buffers it paints, and the MapContext its objects use.
//
// Its definitions are split by role: vknmap_setup.cpp (SetupMap, CloseMap), vknmap_document.cpp
// (tiles, map attributes, dirty flag and title panel), vknmap_lifecycle.cpp (hosting framework
// notifications and stored properties), vknmap_config.cpp (applying a configuration, run mode),
// vknmap_context.cpp (MapContext), vknmap_paint.cpp (painting and the view position),
// vknmap_settings.cpp (the settings of the map options dialog). Map files are read and written in
// document/map_file_*.cpp and opened and saved in vknmap_files.cpp; random maps are built by
// simulation/random_map.cpp for vknmap_random_map.cpp; runs are controlled from the simulation
// folder. Those lower layers see the control only through the faces it implements:
// DocumentMap, SimulationMap and EditingMap, each a little wider than the one below it.
//
// Naming: the public interface keeps the names hosts know (MapWidth, SetTileWall, Units...);
// property writes are Set<Property>. Where a MapContext accessor has a public name already
// (ActiveUnits gives the list), the public Team is ActiveUnitsTeam.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "control/container.h"
#include "document/configuration.h"
#include "document/map_settings.h"
#include "editing/editing_map.h"
#include "editing/undo/sequence_edit_recorder.h"
#include "engine/vkneng.h"
#include "model/map_context.h"
#include "model/map_objects.h"
#include "model/variant.h"
#include "platform/services.h"
#include "simulation/alerts.h"
#include "simulation/battle_log.h"
#include "simulation/sequence_model.h"

namespace vkn {

class BackBuffer;
class RunControl;

// --- String ids ---------------------------------------------------------------------------------
inline constexpr int kIdMapFileOpenTitle = 102;
inline constexpr int kIdMapFileSaveTitle = 103;
inline constexpr int kIdNewMapFromHost = 151;
inline constexpr int kIdMapFileFilter = 172;
inline constexpr int kIdStopRunningMap = 179;
inline constexpr int kIdNoConfigEditWhileRunning = 182;
inline constexpr int kIdSaveChangesTo = 180;
inline constexpr int kIdClosingPrefix = 187;
inline constexpr int kIdReviewConfiguration = 188;
inline constexpr int kIdDefaultMapDescription = 1123;
inline constexpr int kIdReadOnlyWord = 10206;
inline constexpr int kIdDefaultMapTitle = 57600;

// A unit sequence: action name and argument (a unit or team name) per item.
using UnitSequence = std::vector<std::pair<std::string, std::string>>;

class VKNMap final : public EditingMap {
 public:
  // Create: services, container and listeners are not owned and must outlive the control. A
  // missing view host or listener gets one that does nothing.
  VKNMap(plat::Services& services, Container* container, MapViewHost* view = nullptr,
         MapEvents* events = nullptr);
  ~VKNMap() override;
  VKNMap(const VKNMap&) = delete;
  VKNMap& operator=(const VKNMap&) = delete;

  // ===== Lifecycle, as the hosting framework delivers it ======================================
  void InitNew();  // a new instance in a container: common initialisation
  void Load();     // read the stored properties, then common initialisation
  void Save();     // write the stored properties
  void Show();
  void Hide();     // user mode: closes the map (closing form of the prompts) for good
  void Destroy();  // runs once; also from the destructor
  bool UserMode() const;
  bool Initialized() const { return initialized_; }
  bool Destroyed() const { return destroyed_; }
  bool IsClosing() const { return closing_; }
  // Stored Flags (bits of ControlFlag); set through the property page at design time.
  std::int32_t Flags() const { return flags_; }
  void SetFlags(std::int32_t flags);
  // Writing is for design mode only: in user mode it raises 393 and the value stays.
  const std::string& StartupFile() const { return startupFile_; }
  void SetStartupFile(const std::string& path);
  // The configuration was replaced or edited: tell the container to save it.
  void ConfigurationChanged();
  // The configuration editor (command EditConfig) on a copy of the configuration: in user mode
  // raises ConfigEdit first; while a run is in progress it only alerts. An accepted edit
  // replaces the configuration (ReplaceConfiguration).
  void EditConfig();
  // The rule set becomes config and is applied to the map, which keeps its units' values by
  // position; the container hears that "Configuration" changed. One edit of the map: with a map
  // being edited it is a step of the history, which gives back what a shorter list dropped.
  void ReplaceConfiguration(vkn::Configuration config) override;
  // The settings the map options dialog edits (vknmap_settings.cpp).
  MapSettings CurrentMapSettings() const override;
  // Title (also the object tree's root), description, time step, run mode (checked against the
  // configuration) and background colour at once; the map is marked changed, its texture set
  // is loaded again from its current source and mask switch at the cell size, and the picture
  // is refreshed. One edit of the map.
  void ApplyMapSettings(const MapSettings& settings) override;

  // ===== Public properties and methods of the document ========================================
  std::int32_t MapWidth() const override { return state_.MapWidth; }
  std::int32_t MapHeight() const override { return state_.MapHeight; }
  std::int32_t CellWidth() const override { return state_.CellWidth; }
  std::int32_t CellHeight() const override { return state_.CellHeight; }
  gdi::COLORREF MapColor() const override { return state_.MapColor; }
  // Re-creates the engine brushes and sets the view's background.
  void SetMapColor(gdi::COLORREF color) override;
  bool IsDirty() const { return isDirty_; }
  bool ReadOnly() const override { return readOnly_; }
  const SpritePtr& Textures() const override { return textures_; }
  // Map attribute index (0-based, configuration's MapAttributes); 9 outside the range.
  std::int32_t Data(int index) const;
  void SetData(int index, std::int32_t value) override;
  // The collections; 9 (no map) when there is none.
  vkn::Units& Units() override;
  vkn::Templates& Templates() override;
  vkn::Weapons& Weapons() override;
  vkn::Teams& Teams() override;
  vkn::Sprites& Sprites() override;
  const TeamPtr& ActiveUnitsTeam();
  // Bound to the selection list anew on every read.
  const TeamPtr& SelectedUnits() override;
  vkn::Configuration& Configuration() override { return config_; }
  const vkn::Configuration& Configuration() const override { return config_; }
  std::int32_t RunMode() const override { return state_.RunMode; }
  // 387 in design mode; ignored while running; a mode outside AllowedModes becomes 0.
  void SetRunMode(std::int32_t mode) override;
  std::int32_t TurnCount() const { return run_.turnCount; }
  std::int32_t MapTime() const override { return state_.MapTime; }
  std::int16_t ViewX() const override { return static_cast<std::int16_t>(state_.ViewX); }
  std::int16_t ViewY() const override { return static_cast<std::int16_t>(state_.ViewY); }
  void SetViewX(std::int16_t x) { SetViewPos(x, state_.ViewY); }
  void SetViewY(std::int16_t y) { SetViewPos(state_.ViewX, y); }
  // Recomputes visible units and repaints map and mini-map; with unitEd also tree and grid,
  // with toolbox the tool list; always the title panel.
  void Refresh(bool unitEd, bool toolbox) override;
  // Scrolls the view to a map pixel, kept within the map.
  void SetViewPos(std::int32_t vx, std::int32_t vy) override;
  // Per-cell data; coordinates outside the map raise 9; no effect while a run is in progress;
  // neither marks the map dirty nor redraws it.
  void SetTileTexture(std::int32_t x, std::int32_t y, std::int32_t texture) override;
  // Refused (silently) when a ground unit covers the cell.
  void SetTileWall(std::int32_t x, std::int32_t y, std::int32_t wall) override;
  void SetTileZ(std::int32_t x, std::int32_t y, std::int32_t z) override;
  // vknmap_resize.cpp.
  void ResizeMap(std::int32_t width, std::int32_t height, CellPoint offset) override;
  // Random weapons, template, teams and units (simulation/random_map*.cpp).
  void CreateRandomMap();
  // Cancels what the event being handled announces.
  void CancelEvent() override { cancelRequested_ = true; }
  // The about box, shown modally by the editor; nothing headless.
  void AboutBox() { view_->ShowAboutDialog(); }
  // The control's window: the map picture, registered for as long as the control lives.
  std::int32_t hWnd() const { return ViewHandle(); }

  // ===== The map document ======================================================================
  // Closes the current map, then builds an empty one. False when the user cancelled the close;
  // a run mode above 7 raises 380 after the old map has been closed.
  bool SetupMap(std::int32_t width, std::int32_t height, std::int32_t cellWidth,
                std::int32_t cellHeight, std::int32_t runMode, int generate = kGenerateNone,
                const MapIdentity* identity = nullptr) override;
  // The closing prompts and the release of every map object. True when cancelled.
  bool CloseMap();
  bool HasMap() const override { return objects_ != nullptr; }
  // Unless ReadOnly; refreshes the title panel. Clean is the edit history's saved position.
  void SetDirty(bool dirty) override;
  // The map's edit history; emptied by a new map, kept through runs.
  UndoStack& History() override { return history_; }
  // MapFileName := the file-name part of path when the file exists, else empty.
  void SetMapFile(const std::string& path) override;
  // The texture set from an image file, or the built-in one for an empty source.
  void LoadTextureSet(const std::string& source, bool useMask) override;
  // Hands the configuration to the map: engine gauge data, brushes, run mode, sizes of every
  // attribute and gauge list; raises ConfigChanged.
  void ApplyConfiguration();

  // 9 outside the map (or without one).
  const Tile& TileAt(std::int32_t x, std::int32_t y) const;
  Tile* Tiles() override { return tiles_.empty() ? nullptr : tiles_.data(); }
  const std::string& Title() const override { return title_; }
  void SetTitle(std::string title) override { title_ = std::move(title); }
  const std::string& Description() const override { return description_; }
  void SetDescription(std::string text) override { description_ = std::move(text); }
  const std::string& MapFilePath() const override { return mapFilePath_; }
  void SetMapFilePath(std::string path) override { mapFilePath_ = std::move(path); }
  const std::string& MapFileName() const { return mapFileName_; }
  std::int32_t TimeStep() const override { return timeStep_; }
  void SetTimeStep(std::int32_t ms) override { timeStep_ = ms; }
  // The map attribute values, and their copy saved at run start.
  std::vector<std::int32_t>& MapData() override { return mapData_; }
  std::vector<std::int32_t>& SavedMapData() override { return savedMapData_; }
  // True while units are placed in bulk: per-unit redrawing is skipped.
  bool BulkPlacement() const override { return bulkPlacement_; }
  void SetBulkPlacement(bool on) override { bulkPlacement_ = on; }
  UnitList& SelectionList() override;
  // The unit sequences with their marks, position and break flags (the sequence editor's model).
  SequenceModel& Sequences() override { return sequences_; }
  std::string SequenceStatements() const override { return sequences_.GetSequenceStatements(); }
  void ReadSequenceItems(std::string_view text) override { sequences_.ReadCopyItems(text); }
  // The view's first visible cell when units were last copied (document/unit_clipboard.cpp).
  CellPoint PasteOrigin() const override { return pasteOrigin_; }
  void SetPasteOrigin(CellPoint origin) override { pasteOrigin_ = origin; }
  // Text of the status panel "Title".
  std::string TitlePanelText() const;
  void RefreshTitlePanel();
  // The run-state word of the title panel (kIdRunState*).
  void SetRunStateWord(int stringId) override;
  // Simulation tools are shown: AllowedModes not 0, or a changeable configuration.
  bool SimulationToolsOn() const;

  // ===== Map files (document/map_file_reader.cpp, map_file_writer.cpp) ========================
  bool ReadMapFile(const std::string& path);
  void WriteMapFile();
  void SaveMap(bool saveAs);
  void OpenMap();

  // ===== Run state, driven by the simulation ===================================================
  RunFields& RunInfo() override { return run_; }
  const RunFields& RunInfo() const override { return run_; }
  bool Running() const override { return run_.running; }
  bool Paused() const override { return run_.paused; }
  // Ends the run (returns once it has fully ended); nothing when not running.
  void Abort();
  bool CancelRequested() const override { return cancelRequested_; }
  void ClearCancel() override { cancelRequested_ = false; }

  // ===== Battle log and alerts (vknmap_alerts.cpp; simulation/battle_log.*, alerts.*) ========
  BattleLog& Log() override { return log_; }
  void WriteLn(const std::string& message) override { log_.WriteLn(message); }
  // Starts the blinker, pauses a run in progress, shows a message that is not empty in the
  // bubble and puts it into panel "Main".
  void Alert(const std::string& message) override;
  // The bubble and the blinker, made on first use; 0 without a timer service.
  vkn::Alerts* GetAlerts() override;

  // ===== Runs: the public members of run control (vknmap_run.cpp, simulation/run_control.cpp)
  void Run(bool stepByStep);
  void Pause(const std::string& reason);
  void ResetAll();
  // Lowers gauge gIndex of unit by amount; 9 for a gauge the unit does not have.
  void DamageUnit(Unit& unit, std::int32_t gIndex, std::int32_t amount);
  // Run mode 4 only; the unit or team by name or position, Target optional.
  void UnitAttack(const Variant& indexName, const Variant& target = {});
  void TeamAttack(const Variant& indexName, const Variant& target = {});
  bool IsUnitInRange(const Unit& src, const Unit& target) const override;
  std::int32_t TimerInterval();
  void SetTimerInterval(std::int32_t ms);
  std::int32_t UnitTimerInterval();
  void SetUnitTimerInterval(std::int32_t ms);
  // Only in run mode 1: otherwise 0 and ignored.
  std::int32_t GaugeTimerInterval(std::int32_t index);
  void SetGaugeTimerInterval(std::int32_t index, std::int32_t ms);
  // The run control: timers, missiles, run settings. Made on first use.
  RunControl& Runner();
  // Cells on the mini-map in white (a unit stands there) or the map colour.
  void PaintMiniCells(const VKN_RECT& cells, bool occupied) override {
    FillMiniCells(cells, occupied);
  }

  // ===== Painting ==============================================================================
  // The view's size in pixels: the back buffer is made anew and the view laid out again.
  void ResizeView(int width, int height);
  void ResizeMiniMap(int width, int height);
  // Textures of the visible cells, then the units, into the back buffer.
  void PaintView() override;
  void PaintMiniMap();
  void HoldPaints() override { ++paintHold_; }
  void ReleasePaintHold() override;
  // Repaints the textures of cells (map cells) and the units over them.
  void RepaintCells(const VKN_RECT& cells) override;
  void EraseMoversAtRest() override;
  gdi::HDC ViewDC() const override { return picture_->View().DC(); }
  gdi::HBITMAP ViewBitmap() const override { return picture_->View().Bitmap(); }
  gdi::HDC MiniMapDC() const { return picture_->Mini().DC(); }
  gdi::HBITMAP MiniMapBitmap() const { return picture_->Mini().Bitmap(); }
  const MapPicture& Picture() const override { return *picture_; }
  MapPicture& Picture() override { return *picture_; }
  plat::HWND ViewHandle() const override { return picture_->Handle(); }

  // ===== Collaborators =========================================================================
  plat::Services& Platform() override { return services_; }
  Container* GetContainer() const { return container_; }
  MapEvents& Events() override { return *events_; }
  MapViewHost& ViewHost() override { return *view_; }
  void ShowStatus(std::string_view panel, const std::string& text) override {
    if (panel == kPanelMain) mainPanelText_ = text;
    view_->SetPanelText(panel, text);
  }
  // The text panel "Main" shows (the alerts' blinker blanks and restores it).
  const std::string& MainPanelText() const override { return mainPanelText_; }
  // A message box; answers Cancel (or No) when the control has no prompt service.
  int MessageBox(const std::string& text, int style, const std::string& title = {}) override;

  // ===== MapContext ============================================================================
  const EngineApi& Engine() const override { return engine_; }
  MapState& State() override { return state_; }
  const MapState& State() const override { return state_; }
  int UnitGaugeCount() const override { return config_.UnitGauges(); }
  int UnitAttributeCount() const override { return config_.UnitAttributes(); }
  int WeaponAttributeCount() const override { return config_.WeaponAttributes(); }
  int RunState() const override;
  vkn::Units& UnitCollection() override { return Units(); }
  vkn::Templates& TemplateCollection() override { return Templates(); }
  vkn::Sprites& SpriteCollection() override { return Sprites(); }
  vkn::Teams& TeamCollection() override { return Teams(); }
  UnitList& ActiveUnits() override;
  PicturePtr BuiltInPicture(BuiltInImage which) override;
  PicturePtr LoadPicture(const std::string& path, std::string* error) override;
  void ShowError(const std::string& message) override;
  void GaugeChanged(Unit& unit, int index) override;
  void RedrawGauge(Unit& unit, int index) override;
  void UnitEnabledChanged(Unit& unit) override;
  void UnitEliminated(Unit& unit) override;
  void UnitRelocated(Unit& unit, const VKN_RECT& previousCells) override;
  void PlaceUnit(Unit& unit, int x, int y) override;
  void LaunchMovement(Unit& unit) override;
  void UnitRemoved(const Unit& unit) override;
  void TemplatesChanged() override;
  // Once dirty, the title panel already shows it: adding many units in a row refreshes it once.
  void SetModified() override {
    if (!isDirty_) SetDirty(true);
  }

 private:
  // Lifecycle (vknmap_lifecycle.cpp).
  void CommonInit();
  void InitEditor();
  void CreateDefaultMap();
  void ReadStoredConfiguration();
  void AskToReviewConfiguration();
  void ReleaseMapSilently();
  // Setup and close (vknmap_setup.cpp).
  bool ConfirmClose();
  void ReleaseMap();
  void CreateMapObjects();
  void SelectFirstTextureFrame();
  // The built-in texture set for the current cell size (made again when the size changed).
  const PicturePtr& BuiltInTextures();
  void RunGeneration(int generate);
  // Configuration (vknmap_config.cpp).
  void ApplyRunMode(std::int32_t mode);
  void HandGaugesToEngine();
  void RecreateBrushes();
  // Document (vknmap_document.cpp).
  Tile& TileRef(std::int32_t x, std::int32_t y);
  void RequireMap() const;
  // Painting (vknmap_paint.cpp).
  void LayoutView();
  void UpdateVisibleRect();
  bool ShowDisabled() const;
  void FillMiniCells(const VKN_RECT& cells, bool occupied);
  void InvalidateCells(const VKN_RECT& cells);
  VKN_RECT VisibleCells() const;
  // The visibility rule of the engine's walk over all units, for one unit whose cells or
  // enabled state changed: nothing else can have changed its answer.
  void UpdateVisibility(Unit& unit);
  // Moving units (vknmap_movers.cpp).
  void DrawMoversAtRest(gdi::HDC dc);
  void PaintGround(BackBuffer& buffer);

  plat::Services& services_;
  Container* container_;
  MapViewHost* view_;
  MapEvents* events_;
  std::unique_ptr<MapViewHost> ownView_;
  std::unique_ptr<MapEvents> ownEvents_;

  // Stored properties and control state.
  std::string startupFile_;
  std::int32_t flags_ = 0;
  bool readOnly_ = false;
  bool initialized_ = false;
  bool destroyed_ = false;
  bool closing_ = false;
  bool libraryUser_ = false;
  // A stored configuration text that did not parse: written back unchanged until replaced.
  std::optional<std::string> unreadConfigText_;
  vkn::Configuration config_;

  // Engine.
  EngineApi engine_;
  MapState state_{};

  // The map.
  std::string title_;
  std::string description_;
  std::string mapFilePath_;
  std::string mapFileName_;
  std::int32_t timeStep_ = kTurnTimeStep;
  std::vector<std::int32_t> mapData_;
  std::vector<std::int32_t> savedMapData_;
  std::vector<Tile> tiles_;
  std::vector<void*> occupancy_;
  SpritePtr textures_;
  std::unique_ptr<MapObjects> objects_;
  bool isDirty_ = false;
  UndoStack history_{*this};
  bool bulkPlacement_ = false;
  SequenceModel sequences_{services_.prompts, services_.clipboard};
  SequenceEditRecorder sequenceRecorder_{*this, sequences_};
  CellPoint pasteOrigin_{0, 0};
  PicturePtr unitPicture_;
  PicturePtr weaponPicture_;
  PicturePtr texturePicture_;
  // Picture files decoded while some sprite still draws them: a file that several sprites name
  // is decoded once. A file changed since is decoded again.
  struct CachedPicture {
    std::weak_ptr<vkn::Picture> picture;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
  };
  std::unordered_map<std::string, CachedPicture> pictureCache_;

  // Run state.
  RunFields run_;
  // Shared so that it may be incomplete here and where the control ends.
  std::shared_ptr<RunControl> runner_;
  BattleLog log_;
  std::string mainPanelText_;
  std::unique_ptr<MainPanel> mainPanel_;
  std::unique_ptr<vkn::Alerts> alerts_;
  bool cancelRequested_ = false;
  int runStateWordId_ = kIdRunStateStopped;

  // Back buffers.
  std::unique_ptr<MapPicture> picture_;
  bool miniPainted_ = false;  // the mini-map shows the view frame, erased by inversion
  // While held (PaintHold), whole-picture paints are put off and done once at the release.
  int paintHold_ = 0;
  bool viewPaintHeld_ = false, miniPaintHeld_ = false;
  // The cells over which the last full paint drew units on the move as at rest.
  std::optional<VKN_RECT> moverCells_;
};

}  // namespace vkn
