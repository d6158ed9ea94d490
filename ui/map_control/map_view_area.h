// The map picture `PicMap` on screen: shows the map control's view back buffer, keeps Qt's scroll
// bars in step with the scroll state the engine's window utilities keep on the picture, and sizes
// the buffer to the viewport. Its mouse, keys, wheel and scroll bars go to the map view
// controller (through MapViewInput), which selects, paints, places, drags, gives orders and
// scrolls. Zoomed, the buffer holds the map pixels the viewport shows (its size divided by the
// scale) at their own size and is shown scaled; the mouse is mapped back to buffer pixels.
#pragma once

#include <QColor>
#include <memory>

#include "platform/gdi.h"
#include "platform/window.h"
#include "ui/map_control/buffer_scroll_area.h"
#include "ui/map_control/map_zoom.h"

namespace vkn {

class MapViewInput;
class VKNMap;

class MapViewArea : public BufferScrollArea {
  Q_OBJECT

 public:
  explicit MapViewArea(VKNMap& map, QWidget* parent = nullptr);
  ~MapViewArea() override;

  // The gestures on the picture and what they answer.
  MapViewInput& Input() { return *input_; }

  // Pixels of the buffer changed (view pixels).
  void InvalidateRect(const gdi::RECT& rect);
  void InvalidateAll();
  // Shown where the viewport is larger than the buffer.
  void SetBackground(gdi::COLORREF color);
  // One scroll request (plat::SB_*) of a bar, the way the window hook hands it to the control.
  void Scroll(plat::ScrollBar bar, int request);

  const MapZoom& Zoom() const { return zoom_; }
  // Zooms to a level of the ladder keeping the map pixel under viewport point `anchor` where it
  // is (as far as the map's edges let the view go). Nothing happens during a gesture on the map.
  void SetZoomLevel(int level, QPoint anchor);
  // One step in or out, or back to 100 %, centred on the mouse when it is over the picture and on
  // the middle of the picture otherwise.
  void ZoomIn();
  void ZoomOut();
  void ZoomActual();
  // The map's size changed (scroll ranges were set): zoomed out, the buffer, which is no larger
  // than the map, may need another size. The resize comes once the engine's call has returned.
  void FollowMapSize();

 signals:
  void ZoomChanged();

 protected:
  MapPicture& ScrolledPicture() override;
  const BackBuffer& Buffer() const override;
  void ResizeBuffer(int width, int height) override;
  QSize BufferSizeFor(QSize viewport) const override;
  void ScrollRequest(plat::ScrollBar bar, int request) override { Scroll(bar, request); }
  QColor Background() const override { return background_; }

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPoint ZoomAnchor() const;

  VKNMap& map_;
  MapZoom zoom_;
  std::unique_ptr<MapViewInput> input_;
  QColor background_;
  int wheelRemainder_ = 0;
  int zoomRemainder_ = 0;
  bool resizeQueued_ = false;
};

}  // namespace vkn
