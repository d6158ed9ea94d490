// The product mark of the about box: a black square field framed in the highlight colour, with
// a white target reticle over a faint map grid and the chevron of the name inside it.
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QRectF;

namespace vkn {

// Draws the whole mark, frame included, into field.
void PaintProductMark(QPainter& painter, const QRectF& field, const QColor& highlight);

// The logo field S1: a square of side pixels.
class AboutLogo : public QWidget {
 public:
  explicit AboutLogo(int side, QWidget* parent = nullptr);
  QSize sizeHint() const override { return size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vkn
