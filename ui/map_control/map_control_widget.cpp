#include "ui/map_control/map_control_widget.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "control/strings.h"
#include "control/vknmap.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/new_map_dialog.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/mini_map_view.h"
#include "ui/map_control/pane_frame.h"
#include "ui/menus/editor_window.h"
#include "ui/views/battle_log_view.h"
#include "ui/views/status_bar.h"

namespace vkn {
namespace {

// Titles of the panes (their show commands' ids).
constexpr int kIdObjectsTitle = 20020;
constexpr int kIdMiniMapTitle = 20024;
constexpr int kIdOutputTitle = 20026;

// Start sizes in pixels: the side column, the mini-map pane, the output list.
constexpr int kSideWidth = 240;
constexpr int kMiniMapHeight = 240;
constexpr int kOutputHeight = 150;

QString Text(int id) {
  return QString::fromStdString(LoadString(id));
}

QSplitter* MakeSplitter(Qt::Orientation orientation, QWidget* parent) {
  auto* splitter = new QSplitter(orientation, parent);
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(4);
  return splitter;
}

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
  // The control may still report to its views while it ends; the views go after it, and the
  // list lets go of the log before either is gone.
  logView_->SetLog(nullptr);
  window_.reset();
  map_.reset();
}

void MapControlWidget::BuildLayout(plat::Services& services) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  body_ = MakeSplitter(Qt::Horizontal, this);
  centre_ = MakeSplitter(Qt::Vertical, body_);
  side_ = MakeSplitter(Qt::Vertical, body_);

  mapView_ = new MapViewArea(*map_, centre_);
  logView_ = new BattleLogView(nullptr, services.clipboard);
  logView_->setFrameShape(QFrame::NoFrame);
  logView_->SetLog(&map_->Log());
  outputPane_ = new PaneFrame(logView_, centre_);
  centre_->addWidget(mapView_);
  centre_->addWidget(outputPane_);
  centre_->setStretchFactor(0, 1);
  centre_->setSizes({600, kOutputHeight});

  miniMap_ = new MiniMapView(*map_);
  miniMapPane_ = new PaneFrame(miniMap_, side_);
  objectsPane_ = new PaneFrame(nullptr, side_);
  side_->addWidget(miniMapPane_);
  side_->addWidget(objectsPane_);
  side_->setStretchFactor(1, 1);
  side_->setSizes({kMiniMapHeight, 400});

  body_->addWidget(centre_);
  body_->addWidget(side_);
  body_->setStretchFactor(0, 1);
  body_->setSizes({800, kSideWidth});

  statusBar_ = new MapStatusBar(this);
  layout->addWidget(body_, 1);
  layout->addWidget(statusBar_);

  // The panes appear when the editor is built (user mode only).
  side_->hide();
  outputPane_->hide();
}

// --- MapViewHost -------------------------------------------------------------------------------

void MapControlWidget::BuildEditor(bool /*startupFileGiven*/, bool /*configEditable*/) {
  miniMapPane_->SetTitle(Text(kIdMiniMapTitle));
  objectsPane_->SetTitle(Text(kIdObjectsTitle));
  outputPane_->SetTitle(Text(kIdOutputTitle));
  side_->show();
  outputPane_->setVisible(map_->SimulationToolsOn());

  // Menus, toolbars and command states; of the panes, the mini-map (3) and the output (4) exist.
  EditorViews views;
  views.mapView = mapView_;
  views.outputList = logView_;
  views.statusBar = statusBar_;
  views.hasPane = [](int pane) { return pane == 3 || pane == 4; };
  views.showPane = [this](int pane) { (pane == 3 ? miniMapPane_ : outputPane_)->show(); };
  views.newMapDialog = [this] { NewMapDialog(this, *map_); };
  views.aboutBox = [this] { ShowAboutBox(this); };
  window_ = std::make_unique<EditorWindow>(*map_, this, std::move(views));
  window_->Build();
}

void MapControlWidget::ShowEditor() {
  mapView_->SyncBufferSize();
  miniMap_->SyncBufferSize();
  // Keys go to the map picture first, and the output list, without the focus, follows the log.
  mapView_->setFocus(Qt::OtherFocusReason);
  if (window_) window_->Show();
}

void MapControlWidget::TearDownEditor() {
  if (window_) window_->Hide();
  setEnabled(false);
}

void MapControlWidget::RunModeChanged(int runMode) {
  if (window_) window_->RunModeChanged(runMode);
}

void MapControlWidget::RunStateChanged(bool running, bool paused) {
  if (window_) window_->RunStateChanged(running, paused);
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
}

void MapControlWidget::SetPanelText(std::string_view key, const std::string& text) {
  statusBar_->SetPanelText(key, text);
}

void MapControlWidget::SetProgress(int value) {
  statusBar_->SetProgress(value);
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
