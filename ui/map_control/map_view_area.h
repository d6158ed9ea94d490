// The map picture `PicMap` on screen: shows the map control's view back buffer, keeps Qt's scroll
// bars in step with the scroll state the engine's window utilities keep on the picture, and sizes
// the buffer to the viewport. Its mouse, keys, wheel and scroll bars go to the map view
// controller (through MapViewInput), which selects, paints, places, drags, gives orders and
// scrolls.
#pragma once

#include <QColor>
#include <memory>

#include "platform/gdi.h"
#include "platform/window.h"
#include "ui/map_control/buffer_scroll_area.h"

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

 protected:
  MapPicture& ScrolledPicture() override;
  const BackBuffer& Buffer() const override;
  void ResizeBuffer(int width, int height) override;
  void ScrollRequest(plat::ScrollBar bar, int request) override { Scroll(bar, request); }
  QColor Background() const override { return background_; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  VKNMap& map_;
  std::unique_ptr<MapViewInput> input_;
  QColor background_;
  int wheelRemainder_ = 0;
};

}  // namespace vkn
