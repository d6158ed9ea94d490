/*
 * Puts a gesture's feedback on the view's back buffer and takes it off by running the same Draw a
 * second time. The Draw* methods record kind and geometry and clear bitmap_; Draw then notes the
 * bitmap and view origin, which Erase compares with the map's present ones before it inverts
 * again. Call Erase before the next Draw* method, since a new record replaces the old one. Both
 * passes add to dirty_, which the caller collects with TakeDirty.
 */
#include "editing/inverted_feedback.h"

#include <algorithm>

#include "editing/editing_map.h"

namespace vkn {
namespace {

bool IsEmpty(const gdi::RECT& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

}  // namespace

void InvertedFeedback::DrawFrame(EditingMap& map, const VKN_RECT& mapPixels) {
  kind_ = Kind::Frame;
  mapRect_ = mapPixels;
  bitmap_ = nullptr;
  Draw(map);
}

void InvertedFeedback::DrawCells(EditingMap& map, const VKN_RECT& mapPixels) {
  kind_ = Kind::Cells;
  mapRect_ = mapPixels;
  bitmap_ = nullptr;
  Draw(map);
}

void InvertedFeedback::DrawGhosts(EditingMap& map, const std::vector<gdi::RECT>& viewRects) {
  kind_ = viewRects.empty() ? Kind::None : Kind::Ghosts;
  ghosts_ = viewRects;
  bitmap_ = nullptr;
  Draw(map);
}

void InvertedFeedback::Erase(EditingMap& map) {
  // With no device context or bitmap at drawing time, bitmap_ stayed null, so nothing is inverted
  // here either.
  if (kind_ != Kind::None && StillOnPicture(map)) Draw(map);
  Forget();
}

// Leaves dirty_ alone, so the area Erase has just restored is still reported.
void InvertedFeedback::Forget() {
  kind_ = Kind::None;
  ghosts_.clear();
  bitmap_ = nullptr;
}

// Drawing is the same operation whether it puts the feedback on or takes it off; the view origin
// of the first drawing is used for both.
void InvertedFeedback::Draw(EditingMap& map) {
  const gdi::HDC dc = map.ViewDC();
  if (kind_ == Kind::None || !dc || !map.ViewBitmap()) return;
  // Null only on the first pass; the erasing pass must keep the recorded origin to hit the same
  // pixels.
  if (!bitmap_) {
    bitmap_ = map.ViewBitmap();
    viewX_ = map.State().ViewX;
    viewY_ = map.State().ViewY;
  }
  const EngineApi& engine = map.Engine();
  // Map to view pixels: left 100 with viewX_ 40 gives 60.
  const gdi::RECT onView{mapRect_.left - viewX_, mapRect_.top - viewY_, mapRect_.right - viewX_,
                         mapRect_.bottom - viewY_};
  switch (kind_) {
    case Kind::Frame:
      if (engine.MAPDrawSelRect) engine.MAPDrawSelRect(&mapRect_, dc, viewX_, viewY_);
      AddDirty(onView);
      break;
    case Kind::Cells:
      if (engine.MAPDrawSelCells) engine.MAPDrawSelCells(&mapRect_, dc, viewX_, viewY_);
      AddDirty(onView);
      break;
    case Kind::Ghosts:
      for (const gdi::RECT& r : ghosts_) {
        gdi::DrawFocusRect(dc, &r);
        AddDirty(r);
      }
      break;
    case Kind::None:
      break;
  }
}

// Moving the view or making a new buffer paints the picture in full, which wipes the feedback.
bool InvertedFeedback::StillOnPicture(const EditingMap& map) const {
  return bitmap_ && map.ViewBitmap() == bitmap_ && map.State().ViewX == viewX_ &&
         map.State().ViewY == viewY_;
}

void InvertedFeedback::AddDirty(const gdi::RECT& rect) {
  if (IsEmpty(rect)) return;
  // Joining with the empty {0, 0, 0, 0} would stretch the area to the view's origin.
  if (IsEmpty(dirty_)) {
    dirty_ = rect;
    return;
  }
  // The bounding box of both: {0, 0, 10, 10} and {20, 5, 30, 15} give {0, 0, 30, 15}.
  dirty_ = {std::min(dirty_.left, rect.left), std::min(dirty_.top, rect.top),
            std::max(dirty_.right, rect.right), std::max(dirty_.bottom, rect.bottom)};
}

gdi::RECT InvertedFeedback::TakeDirty() {
  const gdi::RECT dirty = dirty_;
  dirty_ = {0, 0, 0, 0};
  return dirty;
}

}  // namespace vkn
