// The small window interface the engine's window utilities and the editor's views work on.
// The Qt editor implements it over real widgets; tests use fakes that record what happened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace plat {

// Window and menu handles are 32-bit numbers, as the engine's C interface passes them. 0 is none.
using HWND = std::int32_t;
using HMENU = std::int32_t;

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

// --- Handles ---------------------------------------------------------------------------------
// A process-wide registry gives every window and menu a number that can cross the engine's C
// interface. Numbers are never reused, so a stale handle finds nothing instead of a stranger.
// Registering an object again returns the handle it already has. Objects are not owned.
HWND RegisterWindow(Window* window);
void UnregisterWindow(HWND handle);
Window* WindowFromHandle(HWND handle);  // 0 or unknown -> nullptr

// A menu as the menu bar sees it: top-level items with their texts and sub-menus.
class Menu {
 public:
  virtual ~Menu() = default;
  virtual int ItemCount() const = 0;
  virtual std::string ItemText(int position) const = 0;  // UTF-8, "" out of range
  virtual HMENU SubMenu(int position) const = 0;         // 0 when the item opens none
};

HMENU RegisterMenu(Menu* menu);
void UnregisterMenu(HMENU handle);
Menu* MenuFromHandle(HMENU handle);  // 0 or unknown -> nullptr

// --- Window system -----------------------------------------------------------------------------
// The common controls the menu bar is made of: a rebar holding bands, a flat toolbar of text
// buttons, and popup menus. Style values are our own bits, not those of any other system.

enum RebarStyle : unsigned {
  RBS_VISIBLE = 1u << 0,
  RBS_VARHEIGHT = 1u << 1,  // bands keep their own heights
  RBS_BANDBORDERS = 1u << 2,
  RBS_AUTOSIZE = 1u << 3,      // follows its parent's width
  RBS_DBLCLKTOGGLE = 1u << 4,  // a double click on a band's gripper minimises or restores it
  RBS_NODIVIDER = 1u << 5,
  RBS_CLIPSIBLINGS = 1u << 6,
  RBS_CLIPCHILDREN = 1u << 7
};

enum RebarBandStyle : unsigned {
  RBBS_GRIPPERALWAYS = 1u << 0,
  RBBS_VARIABLEHEIGHT = 1u << 1,
  RBBS_CHILDEDGE = 1u << 2,
  RBBS_BREAK = 1u << 3  // the band starts a new row
};

struct RebarBand {
  HWND child = 0;
  int id = 0;
  int minChildHeight = 0;
  int width = 0;
  unsigned style = 0;  // RebarBandStyle bits
};

struct RebarDesc {
  HWND parent = 0;
  unsigned style = 0;  // RebarStyle bits
  gdi::RECT bounds{0, 0, 0, 0};
  std::vector<RebarBand> bands;  // in order
};

enum ToolbarStyle : unsigned {
  TBS_VISIBLE = 1u << 0,
  TBS_LIST = 1u << 1,  // text to the right of the (absent) image
  TBS_FLAT = 1u << 2,
  TBS_NODIVIDER = 1u << 3,
  TBS_NORESIZE = 1u << 4  // the parent does not resize it
};

enum ToolbarButtonStyle : unsigned {
  BTNS_DROPDOWN = 1u << 0,
  BTNS_AUTOSIZE = 1u << 1  // as wide as its text
};

struct ToolbarButton {
  int id = 0;
  std::string text;    // UTF-8
  int image = -1;      // -1 = none
  unsigned style = 0;  // ToolbarButtonStyle bits
  bool enabled = true;
};

struct ToolbarDesc {
  HWND parent = 0;
  unsigned style = 0;  // ToolbarStyle bits
  gdi::RECT bounds{0, 0, 0, 0};
  int bitmapWidth = 0;  // size of button images
  int bitmapHeight = 0;
  std::vector<ToolbarButton> buttons;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  virtual HWND CreateRebar(const RebarDesc& desc) = 0;      // 0 on failure
  virtual HWND CreateToolbar(const ToolbarDesc& desc) = 0;  // 0 on failure
  virtual void DestroyWindow(HWND window) = 0;
  // Height of a toolbar's buttons; 0 when window is no toolbar.
  virtual int ToolbarButtonHeight(HWND toolbar) const = 0;
  // The first toolbar among the children of host, or 0.
  virtual HWND FindChildToolbar(HWND host) const = 0;
  // A button's rectangle in the toolbar's client pixels; false when it has no such button.
  virtual bool GetButtonRect(HWND toolbar, int id, gdi::RECT* rect) const = 0;
  virtual void SetButtonPressed(HWND toolbar, int id, bool pressed) = 0;
  virtual bool IsButtonPressed(HWND toolbar, int id) const = 0;
  virtual gdi::RECT WindowScreenRect(HWND window) const = 0;
  // Shows menu as a popup with its top-left corner at a screen point and returns when it has
  // closed; the chosen command goes to owner as a menu command.
  virtual void TrackPopupMenu(HMENU menu, gdi::POINT screen, HWND owner) = 0;
};

// The process's window system; 0 until the UI (or a test) installs one. Not owned.
void SetWindowSystem(WindowSystem* system);
WindowSystem* GetWindowSystem();

}  // namespace plat
