// The texture palette `picTextures` on screen: the map's texture set shown whole in a scrolled
// picture, the frames the painting tools lay down edged as selected. Dragging with the left button
// picks a block of frames; a right-button release or the Applications key opens the palette's
// context menu. The pixels and the gestures are the TexturePalette's; this view shows its buffer,
// keeps Qt's scroll bars in step with it and forwards the events.
#pragma once

#include <functional>
#include <optional>

#include "platform/window.h"
#include "ui/map_control/buffer_scroll_area.h"

namespace vkn {

class TexturePalette;

class TexturePaletteView : public BufferScrollArea {
  Q_OBJECT

 public:
  // The palette is the map view controller's and must outlive the view's use of it.
  explicit TexturePaletteView(TexturePalette& palette, QWidget* parent = nullptr);
  ~TexturePaletteView() override;

  // Opens context menu n of the popup set at a point of this view's viewport, or at the mouse
  // cursor when there is none (the Applications key).
  void SetPopupHandler(std::function<void(int, std::optional<QPoint>)> popup) {
    popup_ = std::move(popup);
  }

 protected:
  MapPicture& ScrolledPicture() override;
  const BackBuffer& Buffer() const override;
  void ResizeBuffer(int width, int height) override;
  void ScrollRequest(plat::ScrollBar bar, int request) override;
  QColor Background() const override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void OpenMenu(std::optional<QPoint> at);

  TexturePalette& palette_;
  std::function<void(int, std::optional<QPoint>)> popup_;
};

}  // namespace vkn
