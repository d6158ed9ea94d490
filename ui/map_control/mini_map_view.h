// The mini-map `PicMiniMap`: the whole map scaled to whole pixels per cell with the view's frame,
// drawn by the engine into the map control's mini-map buffer. A left press or drag centres the
// map view on the cell under the mouse.
#pragma once

#include <QWidget>

namespace vkn {

class VKNMap;

class MiniMapView : public QWidget {
  Q_OBJECT

 public:
  explicit MiniMapView(VKNMap& map, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {200, 200}; }
  QSize minimumSizeHint() const override { return {40, 40}; }
  // Makes the buffer the widget's size when they differ.
  void SyncBufferSize();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void CentreViewAt(const QPoint& point);

  VKNMap& map_;
};

}  // namespace vkn
