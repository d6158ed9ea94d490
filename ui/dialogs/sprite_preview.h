// The preview of the image strip editor: a picture stretched to the widget's size, with a
// cross-hair cursor, that reports the colour under the mouse and clicks on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vkn {

class SpritePreview : public QWidget {
  Q_OBJECT

 public:
  explicit SpritePreview(QWidget* parent = nullptr);

  // The picture at its natural size; a null image empties the preview.
  void SetImage(QImage image);
  const QImage& Image() const { return image_; }
  bool IsEmpty() const { return image_.isNull(); }
  // The colour shown at a point of the widget: the stretched picture's, or the background's
  // where no picture is.
  QColor ColorAt(QPoint at) const;

 signals:
  void ColorUnderMouse(QColor color);
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  QImage shown_;  // image_ stretched to the widget's size
};

}  // namespace vkn
