// The gauge preview of the options dialog: two back bars in the gauge background colour, the
// second one the gauge spacing below the first, and a light green front bar over part of the
// first, all as high as a gauge bar, so the user sees height and spacing as the map will draw
// them.
#pragma once

#include <QRect>
#include <QWidget>

#include "platform/gdi.h"

namespace vkn {

class GaugePreview : public QWidget {
  Q_OBJECT

 public:
  explicit GaugePreview(QWidget* parent = nullptr);

  void SetGaugeHeight(int pixels);
  void SetGaugeTopSpacing(int pixels);
  void SetBackColor(gdi::COLORREF color);
  int GaugeHeight() const { return height_; }
  int GaugeTopSpacing() const { return spacing_; }
  gdi::COLORREF BackColor() const { return backColor_; }

  // shpGaugeBack, shpGaugeBack2 and shpGaugeFront in widget pixels.
  QRect BackBar() const;
  QRect SecondBackBar() const;
  QRect FrontBar() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int height_ = 6;
  int spacing_ = 8;
  gdi::COLORREF backColor_ = 0;
};

}  // namespace vkn
