// The map control on screen: a QWidget that owns one VKNMap and is its editor's view host. The map
// picture fills the middle with its scroll bars, the docking panes stand around it (the mini-map
// and the output list among them), the status bar at the bottom. In a designer (design mode)
// only the control's plain background and its status bar show.
//
// The hosting framework's notifications are the host's to deliver (Load or InitNew after
// creation); showing the widget delivers Show, hiding it for good (not minimising) Hide, and
// destroying it Destroy.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

#include "document/map_view_host.h"
#include "ui/panes/pane_widget.h"

namespace plat {
struct Services;
}

namespace vkn {

class BattleLog;
class BattleLogView;
class EditorWindow;
class Container;
class MapEditingViews;
class MapEvents;
class MapStatusBar;
class MapViewArea;
class MiniMapView;
class ObjectViews;
class PaneManager;
class UnitSeq;
class VKNMap;

class MapControlWidget : public QWidget, public MapViewHost {
  Q_OBJECT

 public:
  // services, container and events are not owned and must outlive the widget.
  MapControlWidget(plat::Services& services, Container* container, MapEvents* events = nullptr,
                   QWidget* parent = nullptr);
  ~MapControlWidget() override;

  VKNMap& Map() { return *map_; }
  const VKNMap& Map() const { return *map_; }
  BattleLog& Log();

  MapViewArea* MapView() const { return mapView_; }
  MiniMapView* MiniMap() const { return miniMap_; }
  BattleLogView* LogView() const { return logView_; }
  UnitSeq* SequenceEditor() const { return sequence_; }
  MapStatusBar* StatusBar() const { return statusBar_; }
  PaneManager* Panes() const { return panes_; }
  PaneWidget* MiniMapPane() const;
  PaneWidget* ObjectsPane() const;
  PaneWidget* OutputPane() const;
  // The editor's menus, toolbars and command states; none before the editor is built.
  EditorWindow* Window() const { return window_.get(); }
  // The toolbox, the texture palette and the alert bubble.
  MapEditingViews* EditingViews() const { return editing_.get(); }
  // The object tree and the property grid.
  ObjectViews* Objects() const { return objects_.get(); }

  // --- MapViewHost ---
  void BuildEditor(bool startupFileGiven, bool configEditable) override;
  void ShowEditor() override;
  void TearDownEditor() override;
  bool EditConfiguration(Configuration& config) override;
  void RunModeChanged(int runMode) override;
  void RunStateChanged(bool running, bool paused) override;
  void ResetAllEnabled(bool enabled) override;
  void InvalidateMapRect(const gdi::RECT& rect) override;
  void InvalidateView() override;
  void InvalidateMiniMap() override;
  void ShowMapView(bool show) override;
  void SetMapViewBackground(gdi::COLORREF color) override;
  void ScrollStateChanged() override;
  void SetPanelText(std::string_view key, const std::string& text) override;
  void SetProgress(int value) override;
  void MapOpened() override;
  void MapFileNamed(const std::string& path) override;
  void MapClosing() override;
  void RefreshTree() override;
  void RefreshObjectFolders() override;
  void RefreshGrid() override;
  void ReinitGrid() override;
  void SelectPointerTool() override;
  void ShowAboutDialog() override;
  void ShowSequencePane() override;
  void RefreshToolbox() override;
  void RefreshTexturePalette() override;
  void SelectTextureFrames(int left, int top, int right, int bottom) override;

 signals:
  // The map's title, file or changed mark may read otherwise now (the title panel changed).
  void DocumentStateChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildLayout(plat::Services& services);
  // The zoom panel of the status bar follows the map picture's zoom.
  void ShowZoom();
  // The map options start on the texture set when the texture palette has the focus.
  bool TexturePaletteFocused() const;

  std::unique_ptr<VKNMap> map_;
  PaneManager* panes_ = nullptr;
  MapViewArea* mapView_ = nullptr;
  MiniMapView* miniMap_ = nullptr;
  BattleLogView* logView_ = nullptr;
  UnitSeq* sequence_ = nullptr;
  MapStatusBar* statusBar_ = nullptr;
  std::unique_ptr<EditorWindow> window_;
  std::unique_ptr<MapEditingViews> editing_;
  std::unique_ptr<ObjectViews> objects_;
};

}  // namespace vkn
