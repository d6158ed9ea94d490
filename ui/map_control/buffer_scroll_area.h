// A scrolled picture on screen whose pixels all come from a back buffer: the map view and the
// texture palette. It keeps Qt's scroll bars in step with the scroll state kept on the picture
// (the engine's window utilities read and write it there), turns bar actions into scroll
// requests, paints the buffer and sizes it to the viewport. What the picture and buffer are, and
// what a scroll request does, is the subclass's.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QSize>

#include "platform/window.h"

namespace vkn {

class BackBuffer;
class MapPicture;

class BufferScrollArea : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The picture's scroll ranges or positions changed: the Qt bars follow.
  void SyncScrollBars();
  // Makes the buffer the size BufferSizeFor asks for the viewport when they differ.
  void SyncBufferSize();

 protected:
  explicit BufferScrollArea(QWidget* parent);

  virtual MapPicture& ScrolledPicture() = 0;
  virtual const BackBuffer& Buffer() const = 0;
  virtual void ResizeBuffer(int width, int height) = 0;
  // The buffer's size for a viewport of `viewport` pixels: the same unless the picture is scaled.
  virtual QSize BufferSizeFor(QSize viewport) const { return viewport; }
  // One scroll request (plat::SB_*) of a bar.
  virtual void ScrollRequest(plat::ScrollBar bar, int request) = 0;
  // Shown where the viewport is larger than the buffer.
  virtual QColor Background() const = 0;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The buffer is painted anew after every scroll; nothing is moved here.
  void scrollContentsBy(int, int) override {}

 private:
  void BarAction(plat::ScrollBar bar, int action);

  bool syncing_ = false;
  bool resizing_ = false;
};

}  // namespace vkn
