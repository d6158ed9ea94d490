#include "ui/map_control/map_control_widget.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/strings.h"
#include "control/vknmap.h"
#include "editing/map_view_controller.h"
#include "platform/memory_settings.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/config_editor.h"
#include "ui/dialogs/map_options_dialog.h"
#include "ui/dialogs/new_map_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/grid/unit_edit.h"
#include "ui/map_control/map_editing_views.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/map_view_input.h"
#include "ui/map_control/mini_map_view.h"
#include "ui/map_control/object_views.h"
#include "ui/menus/editor_window.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/pane_widget.h"
#include "ui/sequence/unit_seq.h"
#include "ui/tree/object_tree_view.h"
#include "ui/views/battle_log_view.h"
#include "ui/views/status_bar.h"
#include "ui/views/texture_palette_view.h"

namespace vkn {
namespace {

// Positions in the popup set of the sequence editor's context menu and insert menu.
constexpr int kSequencePopup = 7;
constexpr int kInsertPopup = 8;

}  // namespace

MapControlWidget::MapControlWidget(plat::Services& services, Container* container,
                                   MapEvents* events, QWidget* parent)
    : QWidget(parent), map_(std::make_unique<VKNMap>(services, container, this, events)) {
  setObjectName("VKNMap");
  BuildLayout(services);
}

BattleLog& MapControlWidget::Log() {
  return map_->Log();
}

MapControlWidget::~MapControlWidget() {
  // The control ends while its views are all there: the review of a changed configuration it
  // may ask for opens the configuration editor.
  map_->Destroy();
  // The control may still report to its views while it goes; the views go after it, and the
  // list lets go of the log before either is gone.
  logView_->SetLog(nullptr);
  sequence_->Detach();
  editing_.reset();
  objects_.reset();
  window_.reset();
  map_.reset();
}

void MapControlWidget::BuildLayout(plat::Services& services) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The panes stay hidden until the editor is built (user mode only).
  panes_ = new PaneManager(this);
  mapView_ = new MapViewArea(*map_);
  panes_->SetCentralWidget(mapView_);
  logView_ = new BattleLogView(nullptr, services.clipboard);
  logView_->setFrameShape(QFrame::NoFrame);
  logView_->SetLog(&map_->Log());
  panes_->SetPaneWidget(kPaneOutput, logView_);
  miniMap_ = new MiniMapView(*map_);
  panes_->SetPaneWidget(kPaneMiniMap, miniMap_);
  sequence_ = new UnitSeq(map_->Sequences());
  panes_->SetPaneWidget(kPaneSequence, sequence_);
  editing_ = std::make_unique<MapEditingViews>(*map_, *mapView_, *panes_, logView_);
  objects_ = std::make_unique<ObjectViews>(*map_, *mapView_, *panes_);

  statusBar_ = new MapStatusBar(this);
  layout->addWidget(panes_, 1);
  layout->addWidget(statusBar_);
  connect(mapView_, &MapViewArea::ZoomChanged, this, [this] { ShowZoom(); });
}

void MapControlWidget::ShowZoom() {
  statusBar_->SetPanelText(kPanelZoom,
                           LoadString(kIdZoomPanel) + " " +
                               mapView_->Zoom().PercentText(LoadString(kIdZoomDecimalMark)));
}

bool MapControlWidget::TexturePaletteFocused() const {
  const QWidget* palette = editing_ ? editing_->Palette() : nullptr;
  const QWidget* focus = QApplication::focusWidget();
  return palette && focus && (focus == palette || palette->isAncestorOf(focus));
}

PaneWidget* MapControlWidget::MiniMapPane() const {
  return panes_->Pane(kPaneMiniMap);
}

PaneWidget* MapControlWidget::ObjectsPane() const {
  return panes_->Pane(kPaneObjects);
}

PaneWidget* MapControlWidget::OutputPane() const {
  return panes_->Pane(kPaneOutput);
}

// --- MapViewHost -------------------------------------------------------------------------------

void MapControlWidget::BuildEditor(bool /*startupFileGiven*/, bool /*configEditable*/) {
  // Menus, toolbars and command states. Every pane exists; those whose views are still to come
  // show an empty body.
  EditorViews views;
  views.mapView = mapView_;
  views.outputList = logView_;
  views.statusBar = statusBar_;
  views.sequenceEditor = sequence_;
  views.hasPane = [](int pane) { return IsPane(pane); };
  views.showPane = [this](int pane) { panes_->ShowPane(pane, true); };
  views.newMapDialog = [this] { NewMapDialog(this, *map_); };
  views.mapOptionsDialog = [this] {
    MapOptionsDialog(this, *map_, TexturePaletteFocused() ? 1 : 0,
                     &mapView_->Input().Controller().Editor());
  };
  views.optionsDialog = [this] { OptionsDialog(this, *map_); };
  views.configurationEditor = true;
  views.aboutBox = [this] { ShowAboutBox(this); };
  views.exitProgram = [this] { window()->close(); };
  views.zoomMap = [this](int command) {
    if (command == cmd::kZoomIn) mapView_->ZoomIn();
    if (command == cmd::kZoomOut) mapView_->ZoomOut();
    if (command == cmd::kZoomActual) mapView_->ZoomActual();
  };
  views.mapController = &mapView_->Input().Controller();
  views.objectTree = objects_->TreeView();
  views.propertyGrid = objects_->Grid();
  views.objects = objects_.get();
  window_ = std::make_unique<EditorWindow>(*map_, this, std::move(views));
  objects_->SetCommandSink(window_.get());
  window_->Build();
  mapView_->Input().SetWindow(window_.get(), this);
  ShowZoom();
  sequence_->UIInit();
  connect(sequence_, &UnitSeq::ContextMenu, this, [this] { window_->PopupMenu(kSequencePopup); });
  connect(sequence_, &UnitSeq::InsertMenu, this, [this] { window_->PopupMenu(kInsertPopup); });

  panes_->SetPaneToolbar(kPaneSequence, window_->SequenceToolbar());
  panes_->SetActionPalette(window_->ActionPalette());
  panes_->SetEditorState(map_->SimulationToolsOn(), map_->ReadOnly());
  objects_->EditorBuilt();
  panes_->Start();
  LayoutRestoreHooks hooks;
  hooks.mapStarted = [this] { sequence_->SetMapStarted(true); };
  if (const plat::SettingsStore* store = map_->Platform().settings) {
    hooks.showStatusBar = [this](bool show) { window_->SetShowStatusBar(show); };
    panes_->RestoreLayout(*store, window_->Profile(), hooks);
  } else {
    panes_->RestoreLayout(plat::MemorySettingsStore(), window_->Profile(), hooks);
  }
  objects_->LayoutRestored();
}

void MapControlWidget::ShowEditor() {
  mapView_->SyncBufferSize();
  miniMap_->SyncBufferSize();
  // Keys go to the map picture first, and the output list, without the focus, follows the log.
  mapView_->setFocus(Qt::OtherFocusReason);
  if (window_) window_->Show();
}

void MapControlWidget::TearDownEditor() {
  if (plat::SettingsStore* store = map_->Platform().settings; store && window_) {
    panes_->SaveLayout(*store, window_->Profile());
  }
  if (window_) window_->Hide();
  setEnabled(false);
}

// The map view is off while the rule set it shows is being changed. A control that ends (the
// review asked for at its end) is no longer on screen to own the editor.
bool MapControlWidget::EditConfiguration(Configuration& config) {
  mapView_->setEnabled(false);
  const bool changed = EditConfig(isVisible() ? this : nullptr, config, map_->Platform().prompts);
  mapView_->setEnabled(true);
  mapView_->viewport()->update();
  return changed;
}

void MapControlWidget::RunModeChanged(int runMode) {
  if (window_) window_->RunModeChanged(runMode);
}

void MapControlWidget::RunStateChanged(bool running, bool paused) {
  if (window_) window_->RunStateChanged(running, paused);
  if (objects_) objects_->RunStateChanged(running, paused);
}

void MapControlWidget::ResetAllEnabled(bool enabled) {
  if (window_) window_->ResetAllEnabled(enabled);
}

void MapControlWidget::InvalidateMapRect(const gdi::RECT& rect) {
  mapView_->InvalidateRect(rect);
}

void MapControlWidget::InvalidateView() {
  mapView_->InvalidateAll();
}

void MapControlWidget::InvalidateMiniMap() {
  miniMap_->update();
}

// The control hides its picture around bulk work so that no half-built state is seen. The picture
// only stops painting meanwhile: hiding the widget would move the focus and the layout.
void MapControlWidget::ShowMapView(bool show) {
  mapView_->viewport()->setUpdatesEnabled(show);
  if (show) mapView_->viewport()->update();
}

void MapControlWidget::SetMapViewBackground(gdi::COLORREF color) {
  mapView_->SetBackground(color);
}

void MapControlWidget::ScrollStateChanged() {
  mapView_->SyncScrollBars();
  mapView_->FollowMapSize();
}

void MapControlWidget::SetPanelText(std::string_view key, const std::string& text) {
  statusBar_->SetPanelText(key, text);
  if (key == kPanelTitle) emit DocumentStateChanged();
}

void MapControlWidget::SetProgress(int value) {
  statusBar_->SetProgress(value);
}

// A new map brings its own templates, and the tool starts as the Pointer.
void MapControlWidget::MapOpened() {
  mapView_->Input().Controller().Tools().Rebuild();
  if (objects_) objects_->MapOpened();
}

// The control closes its map while it ends too, after the views are gone.
void MapControlWidget::MapClosing() {
  if (objects_) objects_->MapClosing();
}

void MapControlWidget::RefreshTree() {
  if (objects_) objects_->RefreshTree();
}

void MapControlWidget::RefreshObjectFolders() {
  if (objects_) objects_->RefreshObjectFolders();
}

void MapControlWidget::RefreshGrid() {
  if (objects_) objects_->RefreshGrid();
}

void MapControlWidget::ReinitGrid() {
  if (objects_) objects_->ReinitGrid();
}

void MapControlWidget::MapFileNamed(const std::string& path) {
  if (window_) window_->MapFileNamed(path);
}

void MapControlWidget::SelectPointerTool() {
  mapView_->Input().Controller().Tools().SelectPointerTool();
}

void MapControlWidget::ShowAboutDialog() {
  ShowAboutBox(this);
}

void MapControlWidget::ShowSequencePane() {
  panes_->ShowPane(kPaneSequence, true);
}

void MapControlWidget::RefreshToolbox() {
  mapView_->Input().Controller().Tools().Rebuild();
}

// A new texture set has another size: the palette's scroll ranges follow it.
void MapControlWidget::RefreshTexturePalette() {
  TexturePalette& palette = mapView_->Input().Controller().Palette();
  palette.Resize(palette.Buffer().Width(), palette.Buffer().Height());
}

void MapControlWidget::SelectTextureFrames(int left, int top, int right, int bottom) {
  mapView_->Input().Controller().Palette().SetSelection({left, top, right, bottom});
}

// --- Lifecycle ---------------------------------------------------------------------------------

void MapControlWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) map_->Show();
}

// A minimised window hides its widgets spontaneously; only a real hide closes the map.
void MapControlWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) map_->Hide();
}

}  // namespace vkn
