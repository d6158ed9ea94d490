/*
 * Builds the toolbox, the texture palette and the alert bubble on the picture's controller, and
 * opens popup menus for the palette and the output list. The constructor does all the wiring;
 * later requests come in through the palette's popup handler or the event filter, and both end in
 * the map picture's input. The views are held as QPointers, which turn null once Qt deletes the
 * widget, so the accessors may return null.
 */
#include "ui/map_control/map_editing_views.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>

#include "control/vknmap.h"
#include "simulation/alerts.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/map_view_input.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/pane_record.h"
#include "ui/views/alert_bubble_view.h"
#include "ui/views/texture_palette_view.h"
#include "ui/views/toolbox_view.h"

namespace vkn {

MapEditingViews::MapEditingViews(VKNMap& map, MapViewArea& mapView, PaneManager& panes,
                                 QWidget* outputList)
    : mapView_(mapView), output_(outputList) {
  MapViewController& controller = mapView.Input().Controller();
  toolbox_ = new ToolboxView(controller.Tools());
  panes.SetPaneWidget(kPaneToolbox, toolbox_);
  palette_ = new TexturePaletteView(controller.Palette());
  // With a point, the menu opens there, in the palette viewport's coordinates; without one it
  // opens at the mouse cursor.
  palette_->SetPopupHandler([this](int popup, std::optional<QPoint> at) {
    if (!palette_) return;
    if (at) {
      mapView_.Input().PopupMenu(popup, palette_->viewport(), *at);
    } else {
      mapView_.Input().PopupMenu(popup);
    }
  });
  panes.SetPaneWidget(kPaneTextures, palette_);
  if (Alerts* alerts = map.GetAlerts()) {
    bubble_ = new AlertBubbleView(alerts->Bubble(), *map.Platform().timers, mapView.viewport());
  }
  // The list's own menu would hide the popup set's.
  if (auto* list = qobject_cast<QAbstractScrollArea*>(outputList)) {
    list->setContextMenuPolicy(Qt::PreventContextMenu);
    // In a scroll area mouse events go to the viewport but keys go to the list itself, so both
    // carry the filter.
    list->viewport()->installEventFilter(this);
  }
  if (outputList) outputList->installEventFilter(this);
}

MapEditingViews::~MapEditingViews() {
  if (bubble_) bubble_->Detach();
}

ToolboxView* MapEditingViews::Toolbox() const {
  return toolbox_;
}

TexturePaletteView* MapEditingViews::Palette() const {
  return palette_;
}

AlertBubbleView* MapEditingViews::Bubble() const {
  return bubble_;
}

// A right-button release on the output list, or the Applications key in it, opens its menu.
bool MapEditingViews::eventFilter(QObject* watched, QEvent* event) {
  if (!output_) return false;
  const bool onList = watched == output_;
  const auto* list = qobject_cast<QAbstractScrollArea*>(output_);
  const bool onViewport = list && watched == list->viewport();
  if (!onList && !onViewport) return false;
  if (event->type() == QEvent::MouseButtonRelease && onViewport) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      mapView_.Input().PopupMenu(kOutputPopup, list->viewport(), mouse->position().toPoint());
      // True keeps the release from reaching the list.
      return true;
    }
  } else if (event->type() == QEvent::KeyRelease && onList) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Holding the key also sends auto-repeat releases; skipping them opens one menu, on the real
    // release.
    if (key->key() == Qt::Key_Menu && !key->isAutoRepeat()) {
      mapView_.Input().PopupMenu(kOutputPopup);  // at the mouse cursor
      return true;
    }
  }
  return false;
}

}  // namespace vkn
