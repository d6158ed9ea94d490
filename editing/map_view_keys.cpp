// Keys on the map picture and the scrolling of its view.
#include "editing/editing_map.h"
#include "editing/map_view_controller.h"

namespace vkn {

// s refers to the map's live state, so the old position is copied before the move. Comparing
// afterwards shows where the view really ended up: a request held back at the map's edge moves
// nothing and leaves the feedback as it is.
void MapViewController::SetViewPos(int vx, int vy) {
  const MapState& s = map_.State();
  const int oldX = s.ViewX;
  const int oldY = s.ViewY;
  map_.SetViewPos(vx, vy);
  // Moving the view paints the picture anew, and with it goes the feedback.
  if (gestureActive_ && (s.ViewX != oldX || s.ViewY != oldY)) {
    // Inverted pixels come off by inverting them again. On a freshly painted picture that would
    // draw the old shape instead of removing it, so its record is dropped here.
    skipErase_ = true;
    feedback_.Forget();
  }
}

ViewResponse MapViewController::KeyPress(int key, int modifiers) {
  ViewResponse response;
  if (!map_.HasMap()) {
    response.handled = false;
    return Respond(response);
  }
  const MapState& s = map_.State();
  const BackBuffer& view = map_.Picture().View();
  const bool shift = (modifiers & kModShift) != 0;
  switch (key) {
    case kMapKeyEscape:
      SelectNone();
      break;
    case kMapKeyUp:
      // The target may lie outside the map, such as -22 from ViewY 10 with cells 32 high;
      // SetViewPos keeps the view within it.
      SetViewPos(s.ViewX, s.ViewY - s.CellHeight);
      break;
    case kMapKeyDown:
      SetViewPos(s.ViewX, s.ViewY + s.CellHeight);
      break;
    case kMapKeyPageUp:
      SetViewPos(s.ViewX, s.ViewY - view.Height());
      break;
    case kMapKeyPageDown:
      SetViewPos(s.ViewX, s.ViewY + view.Height());
      break;
    case kMapKeyLeft:
      // Shift turns the step of one cell into a whole view width, the sideways counterpart of Page
      // Up and Page Down.
      SetViewPos(s.ViewX - (shift ? view.Width() : s.CellWidth), s.ViewY);
      break;
    case kMapKeyRight:
      SetViewPos(s.ViewX + (shift ? view.Width() : s.CellWidth), s.ViewY);
      break;
    case kMapKeyC:
      map_.WriteLn("Keycode = C -" + std::to_string(modifiers & (kModShift | kModCtrl | kModAlt)));
      break;
    case kMapKeyDelete:
      editor_.Delete();
      ViewRepainted();
      break;
    default:
      // Stays false even when a hint cursor is set below, so the key still counts as ignored by
      // the map.
      response.handled = false;
      // The hints of the orders a right click gives during a run.
      if (map_.Running()) {
        // Shift is tested first, so with both keys held the Attack cursor shows.
        if (modifiers & kModShift) {
          SetCursor(plat::CursorShape::Attack);
        } else if (modifiers & kModCtrl) {
          SetCursor(plat::CursorShape::SizeAll);
        }
      }
      break;
  }
  return Respond(response);
}

ViewResponse MapViewController::KeyRelease(int key, int /*modifiers*/) {
  // Takes the hint cursor off again on the release of whichever key. An armed order keeps its own
  // cursor until it is carried out or dropped.
  if (map_.HasMap() && map_.Running() && order_ == MapOrder::kNone) {
    SetCursor(plat::CursorShape::Arrow);
  }
  if (key == kMapKeyApps) return MouseRelease(0, 0, kButtonRight, 0);
  ViewResponse response;
  response.handled = false;
  return Respond(response);
}

ViewResponse MapViewController::Scroll(plat::ScrollBar bar, int request) {
  const EngineApi& engine = map_.Engine();
  if (!map_.HasMap() || !engine.UIScrollProc) return Respond();
  const unsigned message = bar == plat::ScrollBar::Horizontal ? plat::WM_HSCROLL : plat::WM_VSCROLL;
  engine.UIScrollProc(map_.ViewHandle(), message, request, 0, map_.CellWidth(), map_.CellHeight());
  const MapPicture& picture = map_.Picture();
  // The engine moves the scroll bar, not the view. The positions are read back and passed through
  // SetViewPos, so that scrolling during a gesture also forgets the wiped feedback.
  SetViewPos(picture.GetScrollInfo(plat::ScrollBar::Horizontal).pos,
             picture.GetScrollInfo(plat::ScrollBar::Vertical).pos);
  return Respond();
}

ViewResponse MapViewController::Wheel(int lines, int modifiers) {
  const plat::ScrollBar bar =
      (modifiers & kModShift) ? plat::ScrollBar::Horizontal : plat::ScrollBar::Vertical;
  const int request = lines > 0 ? plat::SB_LINEUP : plat::SB_LINEDOWN;
  // One line request per step: lines = -3 sends three SB_LINEDOWN, and 0 sends none.
  for (int i = 0; i < (lines > 0 ? lines : -lines); ++i) Scroll(bar, request);
  return Respond();
}

}  // namespace vkn
