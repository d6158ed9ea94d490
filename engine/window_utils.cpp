// Window utilities: scroll bars that keep a scrollable picture in step with its view, and the
// menu bar built as a flat toolbar inside a rebar. Windows and menus arrive as registry handles.
#include <algorithm>
#include <string>

#include "engine/vkneng.h"
#include "platform/window.h"

namespace {

// UIShowMenu rebuilds the same number from a menu position, so both places must keep this base.
// With at most kMaxMenuButtons buttons, the commands run from 25000 to 25008.
constexpr int kMenuCommandBase = 25000;  // menu bar button n has command 25000 + n
// Identifies a rebar band, not a command, although the number equals the command of menu button 0.
constexpr int kMenuBandId = 25000;
constexpr int kToolbarBandId = 25001;
constexpr int kMaxMenuButtons = 9;
constexpr size_t kMaxTitleChars = 15;

// The first n characters of a UTF-8 text; a character is never cut in half.
std::string FirstChars(const std::string& text, size_t n) {
  size_t i = 0;
  for (size_t count = 0; i < text.size() && count < n; ++count) {
    // Steps over the lead byte, then over its continuation bytes (10xxxxxx). For "é", stored as C3
    // A9, i moves by two while count moves by one.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

// Any message but WM_HSCROLL counts as vertical, so UIScrollProc filters out other messages first.
plat::ScrollBar BarOf(uint32_t msg) {
  return msg == plat::WM_HSCROLL ? plat::ScrollBar::Horizontal : plat::ScrollBar::Vertical;
}

// Works out the position a scroll request asks for, without holding it to the range: pos 10 with
// step 25 on SB_LINEUP gives -15.
int ScrolledPosition(const plat::ScrollInfo& info, int request, int step) {
  switch (request) {
    case plat::SB_LINEUP:
      return info.pos - step;
    case plat::SB_LINEDOWN:
      return info.pos + step;
    case plat::SB_PAGEUP:
      return info.pos - info.page;
    case plat::SB_PAGEDOWN:
      return info.pos + info.page;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK:
      // The 32-bit track position is used because the message itself carries only 16 bits of it,
      // too few for a large picture.
      return info.trackPos;
    case plat::SB_TOP:
      return 0;
    case plat::SB_BOTTOM:
      return info.max - info.page;
    default:
      // Requests that name no new place, such as the end of a scroll, keep the current position.
      return info.pos;
  }
}

// Moves one axis of the view origin within its bar's range; returns the pixels it moved.
int MoveAxis(plat::Window* w, plat::ScrollBar bar, int wanted, int32_t* origin) {
  plat::ScrollInfo info = w->GetScrollInfo(bar);
  // A bar with max 1000 and page 300 can reach 701. If the picture fits, max is 0 and the
  // difference turns negative; the floor of 0 keeps the clamp bounds in order and pins the origin
  // to 0.
  int limit = std::max(0, info.max - info.page + 1);
  int pos = std::clamp(wanted, 0, limit);
  // Measured from the stored origin, not from the bar, because UIScrollProc may already have moved
  // the bar.
  int moved = pos - *origin;
  *origin = pos;
  w->SetScrollPos(bar, pos, true);
  return moved;
}

int BandHeight(int buttonHeight) {
  return std::max(0, buttonHeight);
}

}  // namespace

// Call this before UISetViewPos when the picture or window changes size, since that function
// clamps to the ranges set here. The view origin itself is not touched.
VKNENG_API int32_t UIAdjustScroll(VKN_HWND w, int32_t contentW, int32_t contentH) {
  plat::Window* window = plat::WindowFromHandle(w);
  if (!window) return 0;
  int clientW = 0;
  int clientH = 0;
  window->GetClientSize(&clientW, &clientH);
  // The page is the client size; a picture smaller than the client area gets the range 0 to 0.
  window->SetScrollRange(plat::ScrollBar::Horizontal, 0, contentW < clientW ? 0 : contentW, clientW,
                         true);
  window->SetScrollRange(plat::ScrollBar::Vertical, 0, contentH < clientH ? 0 : contentH, clientH,
                         true);
  return 0;
}

VKNENG_API int32_t UISetViewPos(MapState* map, VKN_HWND w, int32_t x, int32_t y) {
  plat::Window* window = plat::WindowFromHandle(w);
  if (!map || !window) return 0;
  int dx = MoveAxis(window, plat::ScrollBar::Horizontal, x, &map->ViewX);
  int dy = MoveAxis(window, plat::ScrollBar::Vertical, y, &map->ViewY);
  if (dx == 0 && dy == 0) return 0;
  // The pixels move against the view: going from x 100 to 130 shifts the picture 30 to the left.
  window->ScrollClient(-dx, -dy);
  return 1;
}

// Moves only the bar. The picture and the map's origin follow when UISetViewPos is called with the
// new position.
VKNENG_API int32_t UIScrollProc(VKN_HWND w, uint32_t msg, intptr_t wParam, intptr_t /*lParam*/,
                                int32_t stepX, int32_t stepY) {
  if (msg != plat::WM_HSCROLL && msg != plat::WM_VSCROLL) return 0;
  plat::Window* window = plat::WindowFromHandle(w);
  if (!window) return 0;
  plat::ScrollBar bar = BarOf(msg);
  int request = static_cast<int>(wParam & 0xFFFF);
  int step = bar == plat::ScrollBar::Horizontal ? stepX : stepY;
  window->SetScrollPos(bar, ScrolledPosition(window->GetScrollInfo(bar), request, step), true);
  return 0;
}

VKNENG_API int32_t UICreateRebar(VKN_HWND parent, VKN_HWND menuBar, VKN_HWND toolbarHost,
                                 VKN_HANDLE /*instance*/) {
  plat::WindowSystem* ws = plat::GetWindowSystem();
  if (!ws || !parent) return 0;
  // RBBS_BREAK starts each band on a new row, so the toolbar sits below the menu.
  constexpr unsigned kBandStyle = plat::RBBS_GRIPPERALWAYS | plat::RBBS_VARIABLEHEIGHT |
                                  plat::RBBS_CHILDEDGE | plat::RBBS_BREAK;
  plat::RebarDesc desc;
  desc.parent = parent;
  desc.style = plat::RBS_VISIBLE | plat::RBS_VARHEIGHT | plat::RBS_BANDBORDERS |
               plat::RBS_AUTOSIZE | plat::RBS_DBLCLKTOGGLE | plat::RBS_NODIVIDER |
               plat::RBS_CLIPSIBLINGS | plat::RBS_CLIPCHILDREN;
  desc.bounds = {0, 0, 400, 32};
  desc.bands.push_back(
      {menuBar, kMenuBandId, BandHeight(ws->ToolbarButtonHeight(menuBar)), 400, kBandStyle});
  // A host without a toolbar would otherwise ask for a band of minus two pixels.
  plat::HWND toolbar = ws->FindChildToolbar(toolbarHost);
  int toolbarHeight = toolbar ? ws->ToolbarButtonHeight(toolbar) - 2 : 0;
  // The band holds the host window, while its height comes from the toolbar found inside it.
  desc.bands.push_back({toolbarHost, kToolbarBandId, BandHeight(toolbarHeight), 250, kBandStyle});
  return ws->CreateRebar(desc);
}

VKNENG_API int32_t UICreateMenuToolBar(VKN_HWND parent, VKN_HMENU menu, VKN_HANDLE /*instance*/) {
  plat::WindowSystem* ws = plat::GetWindowSystem();
  if (!ws || !parent) return 0;
  plat::ToolbarDesc desc;
  desc.parent = parent;
  desc.style = plat::TBS_VISIBLE | plat::TBS_LIST | plat::TBS_FLAT | plat::TBS_NODIVIDER |
               plat::TBS_NORESIZE;
  desc.bounds = {0, 0, 400, 16};
  desc.bitmapWidth = 1;
  desc.bitmapHeight = 1;
  // An unknown menu gives an empty bar, so the rebar still gets its menu band.
  if (const plat::Menu* m = plat::MenuFromHandle(menu)) {
    int n = std::min(m->ItemCount(), kMaxMenuButtons);
    for (int i = 0; i < n; ++i) {
      plat::ToolbarButton button;
      // The id encodes the item's position in the menu, which UIShowMenu takes as pos.
      button.id = kMenuCommandBase + i;
      button.text = FirstChars(m->ItemText(i), kMaxTitleChars);
      button.style = plat::BTNS_DROPDOWN | plat::BTNS_AUTOSIZE;
      desc.buttons.push_back(std::move(button));
    }
  }
  return ws->CreateToolbar(desc);
}

VKNENG_API int32_t UIShowMenu(VKN_HMENU menu, int32_t pos, VKN_HWND owner, VKN_HWND bar) {
  plat::WindowSystem* ws = plat::GetWindowSystem();
  const plat::Menu* m = plat::MenuFromHandle(menu);
  if (!ws || !m) return 0;
  plat::HMENU sub = m->SubMenu(pos);
  // An item without a submenu has nothing to drop down, so the button is never pressed.
  if (!sub) return 0;
  const int id = kMenuCommandBase + pos;
  gdi::RECT barRect = ws->WindowScreenRect(bar);
  // Starts as zeros, so the popup falls back to the bar's top left corner if GetButtonRect fills
  // in nothing.
  gdi::RECT button{0, 0, 0, 0};
  ws->GetButtonRect(bar, id, &button);
  ws->SetButtonPressed(bar, id, true);
  // The button's left edge is relative to the bar, hence the added screen offset. The popup opens
  // one button height below the bar's top: top 50 and a 20 pixel button give 70.
  ws->TrackPopupMenu(sub, {barRect.left + button.left, barRect.top + (button.bottom - button.top)},
                     owner);
  ws->SetButtonPressed(bar, id, false);
  return 0;
}
