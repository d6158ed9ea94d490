// The feedback a gesture draws on the map picture's back buffer while it is under way: the
// 2-pixel frame of the Pointer, the block of cells of the other tools, or the dotted ghost frames
// of dragged units. All of it is drawn by inversion, so drawing the same thing again takes it off;
// this class remembers what it drew so that it is taken off exactly once, and forgets it when the
// picture was painted anew in the meantime (view moved, buffer replaced, or told so).
#pragma once

#include <vector>

#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace vkn {

class EditingMap;

class InvertedFeedback {
 public:
  // A rectangle in map pixels: the frame (MAPDrawSelRect) or the whole block (MAPDrawSelCells).
  void DrawFrame(EditingMap& map, const VKN_RECT& mapPixels);
  void DrawCells(EditingMap& map, const VKN_RECT& mapPixels);
  // Dotted focus frames, in view pixels.
  void DrawGhosts(EditingMap& map, const std::vector<gdi::RECT>& viewRects);
  // Takes off what is shown. Nothing when it was wiped by a repaint.
  void Erase(EditingMap& map);
  // The picture was painted anew: what was drawn is gone without being erased.
  void Forget();
  bool Shown() const { return kind_ != Kind::None; }

  // The view pixels changed by drawing and erasing since the last call (empty: none).
  gdi::RECT TakeDirty();

 private:
  enum class Kind { None, Frame, Cells, Ghosts };

  void Draw(EditingMap& map);
  bool StillOnPicture(const EditingMap& map) const;
  void AddDirty(const gdi::RECT& rect);

  Kind kind_ = Kind::None;
  VKN_RECT mapRect_{0, 0, 0, 0};
  std::vector<gdi::RECT> ghosts_;
  // The picture as it was when the feedback went on.
  gdi::HBITMAP bitmap_ = nullptr;
  std::int32_t viewX_ = 0;
  std::int32_t viewY_ = 0;
  gdi::RECT dirty_{0, 0, 0, 0};
};

}  // namespace vkn
