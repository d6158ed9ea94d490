// The small window interface the engine's window utilities and the editor's views work on.
// The Qt editor implements it over real widgets; tests use fakes that record what happened.
#pragma once

#include <string>

#include "platform/gdi.h"

namespace plat {

enum class ScrollBar { Horizontal = 0, Vertical = 1 };

// The state of one scroll bar, as Windows keeps it.
struct ScrollInfo {
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
  int trackPos = 0;  // thumb position while it is dragged
};

// Scroll-bar request codes (low word of wParam of the scroll messages) and the messages.
enum ScrollRequest : int {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8
};
constexpr unsigned WM_HSCROLL = 276;
constexpr unsigned WM_VSCROLL = 277;

class Window {
 public:
  virtual ~Window() = default;

  virtual ScrollInfo GetScrollInfo(ScrollBar bar) const = 0;
  // Stores range and page; the position is clamped the Windows way to min .. max - page + 1.
  virtual void SetScrollRange(ScrollBar bar, int min, int max, int page, bool redraw) = 0;
  // Stores the position, clamped as above; returns the stored position.
  virtual int SetScrollPos(ScrollBar bar, int pos, bool redraw) = 0;
  // Moves the client area's picture by (dx, dy) and invalidates (and erases) what it uncovers.
  virtual void ScrollClient(int dx, int dy) = 0;
  // Invalidates a client rectangle (0 = all of it) for repainting.
  virtual void Invalidate(const gdi::RECT* rect, bool erase) = 0;
  virtual void GetClientSize(int* width, int* height) const = 0;
  // The window's rectangle in screen pixels.
  virtual gdi::RECT GetScreenRect() const = 0;
};

}  // namespace plat
