// The texture palette `picTextures` on screen: the map's texture set shown whole in a scrolled
// picture, the frames the painting tools lay down edged as selected. Dragging with the left button
// picks a block of frames; a right-button release or the Applications key opens the palette's
// context menu. The pixels and the gestures are the TexturePalette's; this view shows its buffer,
// keeps Qt's scroll bars in step with it and forwards the events.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "platform/window.h"

namespace vkn {

class TexturePalette;

class TexturePaletteView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The palette is the map view controller's and must outlive the view's use of it.
  explicit TexturePaletteView(TexturePalette& palette, QWidget* parent = nullptr);
  ~TexturePaletteView() override;

  // Opens context menu n of the popup set at a point of this view's viewport.
  void SetPopupHandler(std::function<void(int, QPoint)> popup) { popup_ = std::move(popup); }

  // The palette's scroll state on the Qt bars.
  void SyncScrollBars();
  // Makes the palette's buffer the viewport's size when they differ.
  void SyncBufferSize();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // The palette paints its buffer anew after every scroll.
  void scrollContentsBy(int, int) override {}

 private:
  void BarAction(plat::ScrollBar bar, int action);
  void OpenMenu(QPoint at);

  TexturePalette& palette_;
  std::function<void(int, QPoint)> popup_;
  bool syncing_ = false;
  bool resizing_ = false;
};

}  // namespace vkn
