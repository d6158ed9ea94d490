// The map picture `PicMap` on screen: shows the map control's view back buffer, keeps Qt's scroll
// bars in step with the scroll state the engine's window utilities keep on the picture, passes
// scroll gestures through UIScrollProc and SetViewPos, sizes the buffer to the viewport, and
// reports the cell under the mouse in the "Pos" panel and the units there as tooltip.
//
// The mouse gestures of the editing tools and run orders are the map editor's; this view only
// scrolls and reports.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>

#include "platform/gdi.h"
#include "platform/window.h"

namespace vkn {

class VKNMap;

class MapViewArea : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit MapViewArea(VKNMap& map, QWidget* parent = nullptr);

  // The picture's scroll ranges or positions changed: the Qt bars follow.
  void SyncScrollBars();
  // Pixels of the buffer changed (view pixels).
  void InvalidateRect(const gdi::RECT& rect);
  void InvalidateAll();
  // Shown where the viewport is larger than the buffer.
  void SetBackground(gdi::COLORREF color);
  // One scroll request (plat::SB_*) of a bar, the way the window hook hands it to the control.
  void Scroll(plat::ScrollBar bar, int request);
  // Makes the buffer the viewport's size when they differ.
  void SyncBufferSize();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The buffer is repainted by the control after every scroll; nothing is moved here.
  void scrollContentsBy(int, int) override {}

 private:
  void BarAction(plat::ScrollBar bar, int action);
  void ScrollViewBy(int dx, int dy);
  void ReportPosition(const QPoint& viewPixel);

  VKNMap& map_;
  QColor background_;
  bool resizing_ = false;
  bool syncing_ = false;
  int wheelRemainder_ = 0;
};

}  // namespace vkn
