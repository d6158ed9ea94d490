// The texture palette: the map's texture set shown whole, with the block of frames the painting
// tools lay down edged as selected, and the gestures that pick that block. Its pixels live in a
// back buffer of the palette's size, scrolled by its own scroll bars; the palette view shows the
// buffer and forwards its mouse, resize and scroll events here (in view pixels).
#pragma once

#include <functional>

#include "editing/map_editor.h"
#include "editing/map_picture.h"
#include "editing/selection_tracker.h"

namespace vkn {

class EditingMap;

class TexturePalette {
 public:
  // The context menu of the palette (right-button release and the Applications key).
  static constexpr int kContextPopup = 3;

  explicit TexturePalette(EditingMap& map);

  // Told when the selection changed or the buffer was painted anew.
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  // The frames of the selection: first column, first row, last column + 1, last row + 1.
  const FrameRect& Selection() const { return selection_; }
  // A new map selects frame (0, 0); repaints.
  void SetSelection(const FrameRect& frames);

  // The buffer, its scroll bars and the handle the engine's window utilities know it by. (The
  // palette is a picture with scroll bars just as the map's is; its mini-map buffer stays empty.)
  MapPicture& Picture() { return picture_; }
  const BackBuffer& Buffer() const { return picture_.View(); }

  // The view's size: a buffer of that size, scroll ranges of the image's size, repainted.
  void Resize(int width, int height);
  // Clears the buffer, draws the image at the scroll origin and edges the selected frames.
  void Paint();
  // One scroll request (plat::SB_*) of a bar, the cell size as line size; repaints.
  void Scroll(plat::ScrollBar bar, int request);

  // Left-button gesture, view pixels. Release makes the frames under the rectangle the
  // selection. Points outside the image count as its nearest pixel.
  void Press(int x, int y);
  void Move(int x, int y);
  void Release(int x, int y);
  bool GestureActive() const { return active_; }

  // The texture image's size in pixels (0 x 0 without textures).
  int ImageWidth() const;
  int ImageHeight() const;

 private:
  gdi::POINT ImagePoint(int x, int y) const;
  void InvertCells();
  void Changed() const;

  EditingMap& map_;
  MapPicture picture_;
  SelectionTracker tracker_;
  FrameRect selection_{0, 0, 1, 1};
  bool active_ = false;
  // The inverted cells shown, in view pixels (empty: none).
  gdi::RECT shown_{0, 0, 0, 0};
  std::function<void()> changed_;
};

}  // namespace vkn
