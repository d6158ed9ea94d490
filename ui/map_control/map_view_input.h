// The map picture's mouse, keys, wheel and scroll bars handed to the map view controller, and what
// it answers shown on the picture: the pixels its feedback changed, the cursor, the tooltip and
// the context menus of the popup set. It is also what the controller's map editor tells the
// editor's views, passed on to the editor's Window once there is one.
#pragma once

#include <QPoint>
#include <QPointer>
#include <memory>

#include "editing/map_editor_views.h"
#include "editing/map_view_controller.h"

class QAbstractScrollArea;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace vkn {

class EditorMapViews;
class EditorWindow;
class MapZoom;
class VKNMap;

class MapViewInput : public MapEditorViews {
 public:
  // view is the map picture; its viewport shows what the controller answers, scaled by zoom
  // (mouse positions are mapped back to the buffer's pixels).
  MapViewInput(VKNMap& map, QAbstractScrollArea& view, const MapZoom& zoom);
  ~MapViewInput() override;
  MapViewInput(const MapViewInput&) = delete;
  MapViewInput& operator=(const MapViewInput&) = delete;

  MapViewController& Controller() { return controller_; }

  // The editor's Window (context menus, command states) and the map control's widget it decorates
  // (menu positions are the control's). Both may be 0: no menus, no command states.
  void SetWindow(EditorWindow* window, QWidget* control);
  EditorWindow* Window() const;
  // Popup position of the popup set at point `at` of widget `from`; at the mouse cursor when from
  // is 0.
  void PopupMenu(int position, const QWidget* from = nullptr, QPoint at = {});

  // --- Events of the map picture (viewport coordinates) ---
  void MousePress(const QMouseEvent& event);
  void MouseMove(const QMouseEvent& event);
  void MouseRelease(const QMouseEvent& event);
  // False when the map ignored the key.
  bool KeyPress(const QKeyEvent& event);
  bool KeyRelease(const QKeyEvent& event);
  // lines > 0 towards the top (across: towards the left).
  void Wheel(int lines, bool across, Qt::KeyboardModifiers modifiers);
  void Scroll(plat::ScrollBar bar, int request);

  // --- MapEditorViews: passed on to the Window's ---
  void SelectionChanged(const TeamPtr& selection) override;
  void ClearPropertyGrid() override;
  void UnitRemoved(const std::string& name) override;
  void ApplySelectionRule(bool anySelected) override;
  void DisableEditCommands() override;
  void OrderCommandsUnchecked() override;
  void FocusMap() override;
  void ClearTreeSelection() override;

 private:
  bool Apply(const ViewResponse& response);
  // The buffer pixel under viewport point at; at or beyond the right or bottom edge it is at least
  // the buffer's edge, so dragging out of the picture scrolls at every zoom.
  QPoint BufferPoint(QPoint at) const;
  MapEditorViews* WindowViews() const;

  QAbstractScrollArea& view_;
  const MapZoom& zoom_;
  MapViewController controller_;
  VKNMap& map_;
  QPointer<EditorWindow> window_;
  QPointer<QWidget> control_;
  std::unique_ptr<EditorMapViews> windowViews_;
};

}  // namespace vkn
