// The editing views around the map picture: the toolbox and the texture palette in their panes,
// the alert bubble over the picture, and the output list's context menu. They show the map view
// controller's toolbox and palette and the control's alerts; their context menus come from the
// popup set of the editor's Window, reached through the picture's input.
#pragma once

#include <QObject>
#include <QPointer>

namespace vkn {

class AlertBubbleView;
class MapViewArea;
class PaneManager;
class TexturePaletteView;
class ToolboxView;
class VKNMap;

class MapEditingViews : public QObject {
  Q_OBJECT

 public:
  // The context menu of the output list (popup set position).
  static constexpr int kOutputPopup = 5;

  // The views go into panes (which take them over) and over mapView; outputList may be 0.
  MapEditingViews(VKNMap& map, MapViewArea& mapView, PaneManager& panes, QWidget* outputList);
  // Lets go of the alerts: the map may go right after.
  ~MapEditingViews() override;

  ToolboxView* Toolbox() const;
  TexturePaletteView* Palette() const;
  // 0 when the control has no timers to drive a bubble.
  AlertBubbleView* Bubble() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MapViewArea& mapView_;
  QPointer<ToolboxView> toolbox_;
  QPointer<TexturePaletteView> palette_;
  QPointer<AlertBubbleView> bubble_;
  QPointer<QWidget> output_;
};

}  // namespace vkn
