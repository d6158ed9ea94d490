/*
 * Tests scrolling, the map view, the menu toolbar, the rebar and popup menus against fakes instead
 * of real windows. FakeWindow and FakeMenu register themselves when built, and the engine
 * functions reach them only through the resulting handle. RecordingWindowSystem installs itself as
 * the window system for its own lifetime, so a call made before it exists runs without one. Tests
 * fill in its scripted answers first, call the engine function, then inspect the recorded
 * requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/vkneng.h"
#include "platform/window.h"

namespace {

// A window with Windows' scroll-bar clamping that records how its picture was scrolled.
class FakeWindow : public plat::Window {
 public:
  // Registration gives the object a handle that stays valid until the destructor, so the window
  // must outlive the engine calls that use it.
  FakeWindow(int width, int height) : width_(width), height_(height) {
    handle = plat::RegisterWindow(this);
  }
  ~FakeWindow() override { plat::UnregisterWindow(handle); }

  plat::ScrollInfo GetScrollInfo(plat::ScrollBar bar) const override { return bars_[Index(bar)]; }
  void SetScrollRange(plat::ScrollBar bar, int min, int max, int page, bool) override {
    plat::ScrollInfo& info = bars_[Index(bar)];
    info.min = min;
    info.max = max;
    info.page = page;
    // A new range can leave the old position outside it. With page 400, shrinking max from 1000 to
    // 200 brings a position of 300 back to 0.
    info.pos = Clamp(info, info.pos);
  }
  // Returns the position after clamping, which can differ from the one asked for.
  int SetScrollPos(plat::ScrollBar bar, int pos, bool) override {
    plat::ScrollInfo& info = bars_[Index(bar)];
    info.pos = Clamp(info, pos);
    return info.pos;
  }
  // Only notes the shift, so tests can check both its direction and whether a scroll happened at
  // all.
  void ScrollClient(int dx, int dy) override { scrolls.push_back({dx, dy}); }
  void Invalidate(const gdi::RECT*, bool) override {}
  void GetClientSize(int* width, int* height) const override {
    *width = width_;
    *height = height_;
  }
  gdi::RECT GetScreenRect() const override { return {0, 0, width_, height_}; }

  // Stands in for a user dragging the thumb; setting a range or position leaves the track position
  // alone.
  void SetTrack(plat::ScrollBar bar, int track) { bars_[Index(bar)].trackPos = track; }

  plat::HWND handle = 0;
  std::vector<gdi::POINT> scrolls;

 private:
  static int Index(plat::ScrollBar bar) { return static_cast<int>(bar); }
  // Windows treats max as inclusive, so the last position is max - page + 1: 0 to 1000 with page
  // 400 ends at 601. A page of 0 counts as 1, which keeps max itself reachable. The outer std::max
  // keeps the upper bound from falling below min, since std::clamp is undefined for reversed
  // bounds.
  static int Clamp(const plat::ScrollInfo& info, int pos) {
    return std::clamp(pos, info.min, std::max(info.min, info.max - std::max(info.page, 1) + 1));
  }
  int width_, height_;
  plat::ScrollInfo bars_[2];
};

// --- Scrolling
// ------------------------------------------------------------------------------------

TEST(AdjustScroll, RangesFollowTheContentUnlessItFitsTheClient) {
  FakeWindow w(400, 300);
  // The width of 1000 exceeds the client's 400 and becomes the range; the height of 200 fits into
  // 300 and gives a range of 0. The page is the client size in both cases.
  UIAdjustScroll(w.handle, 1000, 200);
  plat::ScrollInfo h = w.GetScrollInfo(plat::ScrollBar::Horizontal);
  plat::ScrollInfo v = w.GetScrollInfo(plat::ScrollBar::Vertical);
  EXPECT_EQ(h.min, 0);
  EXPECT_EQ(h.max, 1000);
  EXPECT_EQ(h.page, 400);
  EXPECT_EQ(v.max, 0) << "content lower than the client";
  EXPECT_EQ(v.page, 300);
}

// Gives each test a zeroed map record and a fresh 400 x 300 window, so the first move is measured
// from origin (0, 0). The tests set the scroll range themselves, because the view is limited by
// it.
class ViewPos : public ::testing::Test {
 protected:
  MapState map{};
  FakeWindow w{400, 300};
};

TEST_F(ViewPos, MapNarrowerThanTheViewKeepsViewXAtZero) {
  UIAdjustScroll(w.handle, 200, 1000);
  // With a range of 0 to 0 every request, too large or negative, is clamped to 0. The origin never
  // changes, so the result is 0 and no scroll is issued.
  for (int x : {150, 1, 5000, -20}) {
    EXPECT_EQ(UISetViewPos(&map, w.handle, x, 0), 0) << x;
    EXPECT_EQ(map.ViewX, 0);
  }
  EXPECT_TRUE(w.scrolls.empty());
}

TEST_F(ViewPos, SameOriginReturnsZeroAndScrollsNothing) {
  UIAdjustScroll(w.handle, 1000, 1000);
  ASSERT_EQ(UISetViewPos(&map, w.handle, 64, 32), 1);
  // The first call really moved the view; its record is dropped so that only the repeated call is
  // judged.
  w.scrolls.clear();
  EXPECT_EQ(UISetViewPos(&map, w.handle, 64, 32), 0);
  EXPECT_TRUE(w.scrolls.empty());
}

TEST_F(ViewPos, ChangeScrollsThePictureTheOtherWay) {
  UIAdjustScroll(w.handle, 1000, 1000);
  EXPECT_EQ(UISetViewPos(&map, w.handle, 100, 40), 1);
  EXPECT_EQ(map.ViewX, 100);
  EXPECT_EQ(map.ViewY, 40);
  ASSERT_EQ(w.scrolls.size(), 1u);
  // The shift is the old origin minus the new one: 0 - 100 = -100 across. Going back from 100 to
  // 60 below gives +40.
  EXPECT_EQ(w.scrolls[0].x, -100);
  EXPECT_EQ(w.scrolls[0].y, -40);
  EXPECT_EQ(w.GetScrollInfo(plat::ScrollBar::Horizontal).pos, 100);
  EXPECT_EQ(UISetViewPos(&map, w.handle, 60, 40), 1);
  EXPECT_EQ(w.scrolls[1].x, 40);
  EXPECT_EQ(w.scrolls[1].y, 0);
}

TEST_F(ViewPos, OriginIsLimitedToTheRange) {
  UIAdjustScroll(w.handle, 1000, 1000);
  UISetViewPos(&map, w.handle, 5000, -7);
  // The map keeps the clamped position, not the requested 5000, so the view and the scroll bar
  // agree.
  EXPECT_EQ(map.ViewX, 1000 - 400 + 1);
  EXPECT_EQ(map.ViewY, 0);
}

TEST_F(ViewPos, UnknownWindowChangesNothing) {
  // A value other than 0 is set so that a reset of the origin would be noticed.
  map.ViewX = 10;
  EXPECT_EQ(UISetViewPos(&map, 0, 50, 50), 0);
  EXPECT_EQ(UISetViewPos(&map, w.handle + 1000, 50, 50), 0);
  EXPECT_EQ(map.ViewX, 10);
}

TEST(ScrollProc, RequestsMoveThePosition) {
  struct Case {
    unsigned msg;
    int request, expected;
  };
  // Start at 300 with page 400 of 0 .. 2000, track 777; steps 32 across and 24 down.
  const Case cases[] = {
      {plat::WM_HSCROLL, plat::SB_LINEUP, 268},
      {plat::WM_HSCROLL, plat::SB_LINEDOWN, 332},
      {plat::WM_VSCROLL, plat::SB_LINEUP, 276},
      {plat::WM_VSCROLL, plat::SB_LINEDOWN, 324},
      {plat::WM_HSCROLL, plat::SB_PAGEUP, 0},
      {plat::WM_HSCROLL, plat::SB_PAGEDOWN, 700},
      {plat::WM_HSCROLL, plat::SB_THUMBPOSITION, 777},
      {plat::WM_HSCROLL, plat::SB_THUMBTRACK, 777},
      {plat::WM_HSCROLL, plat::SB_TOP, 0},
      {plat::WM_HSCROLL, plat::SB_BOTTOM, 1600},
      {plat::WM_HSCROLL, plat::SB_ENDSCROLL, 300},
  };
  // From 300, a page up gives -100 and is clamped to 0, while a page down gives 700. SB_BOTTOM
  // ends at 2000 - 400 = 1600, one less than the 1601 that FakeWindow would allow, so that value
  // does not come from the clamp.
  for (const Case& c : cases) {
    // A new window for each case keeps one request from shifting the start of the next.
    FakeWindow w(400, 400);
    UIAdjustScroll(w.handle, 2000, 2000);
    const plat::ScrollBar bar =
        c.msg == plat::WM_HSCROLL ? plat::ScrollBar::Horizontal : plat::ScrollBar::Vertical;
    w.SetScrollPos(bar, 300, false);
    // The thumb requests must end at this track position and not at the 123 packed into the
    // message.
    w.SetTrack(bar, 777);
    // The high word of wParam carries the thumb position and must not disturb the request.
    UIScrollProc(w.handle, c.msg, (123 << 16) | c.request, 0, 32, 24);
    EXPECT_EQ(w.GetScrollInfo(bar).pos, c.expected) << c.msg << " request " << c.request;
    EXPECT_TRUE(w.scrolls.empty()) << "the caller moves the view";
  }
}

TEST(ScrollProc, OtherMessagesAreIgnored) {
  FakeWindow w(400, 400);
  UIAdjustScroll(w.handle, 2000, 2000);
  w.SetScrollPos(plat::ScrollBar::Vertical, 300, false);
  UIScrollProc(w.handle, 278, plat::SB_LINEDOWN, 0, 32, 24);
  // Taken for a scroll message, the line-down request would have given 324 here or 32 on the
  // horizontal bar.
  EXPECT_EQ(w.GetScrollInfo(plat::ScrollBar::Vertical).pos, 300);
  EXPECT_EQ(w.GetScrollInfo(plat::ScrollBar::Horizontal).pos, 0);
}

// --- Menu bar
// -------------------------------------------------------------------------------------

class FakeMenu : public plat::Menu {
 public:
  explicit FakeMenu(std::vector<std::string> titles, std::vector<plat::HMENU> subs = {})
      : titles_(std::move(titles)), subs_(std::move(subs)) {
    handle = plat::RegisterMenu(this);
  }
  ~FakeMenu() override { plat::UnregisterMenu(handle); }
  int ItemCount() const override { return static_cast<int>(titles_.size()); }
  std::string ItemText(int i) const override {
    // An index out of range gives an empty title instead of reading past the vector.
    return i >= 0 && i < ItemCount() ? titles_[static_cast<size_t>(i)] : "";
  }
  plat::HMENU SubMenu(int i) const override {
    // The result 0 covers both an item without a sub-menu and an index that does not exist.
    return i >= 0 && i < static_cast<int>(subs_.size()) ? subs_[static_cast<size_t>(i)] : 0;
  }
  plat::HMENU handle = 0;

 private:
  std::vector<std::string> titles_;
  std::vector<plat::HMENU> subs_;
};

// Records what was asked of the common controls and answers from a small scripted state.
class RecordingWindowSystem : public plat::WindowSystem {
 public:
  // Only one instance can be installed at a time. The destructor removes it again, so the next
  // test starts with no window system.
  RecordingWindowSystem() { plat::SetWindowSystem(this); }
  ~RecordingWindowSystem() override { plat::SetWindowSystem(nullptr); }

  plat::HWND CreateRebar(const plat::RebarDesc& desc) override {
    // The request is stored before failCreation is looked at, so a failed creation is recorded
    // too.
    rebars.push_back(desc);
    return failCreation ? 0 : next++;
  }
  plat::HWND CreateToolbar(const plat::ToolbarDesc& desc) override {
    toolbars.push_back(desc);
    return failCreation ? 0 : next++;
  }
  void DestroyWindow(plat::HWND w) override { destroyed.push_back(w); }
  int ToolbarButtonHeight(plat::HWND toolbar) const override {
    auto it = buttonHeights.find(toolbar);
    // A toolbar without a scripted height reports 0.
    return it == buttonHeights.end() ? 0 : it->second;
  }
  plat::HWND FindChildToolbar(plat::HWND host) const override {
    auto it = childToolbars.find(host);
    return it == childToolbars.end() ? 0 : it->second;
  }
  bool GetButtonRect(plat::HWND, int id, gdi::RECT* rect) const override {
    auto it = buttonRects.find(id);
    // On failure the caller's rectangle is left unwritten.
    if (it == buttonRects.end()) return false;
    *rect = it->second;
    return true;
  }
  void SetButtonPressed(plat::HWND toolbar, int id, bool pressed) override {
    // The log keeps the order of presses and releases, while the map keeps the latest state. That
    // state is stored by button id alone, so the toolbar plays no part when it is queried.
    pressedLog.push_back({toolbar, id, pressed});
    pressed_[id] = pressed;
  }
  bool IsButtonPressed(plat::HWND, int id) const override {
    auto it = pressed_.find(id);
    return it != pressed_.end() && it->second;
  }
  gdi::RECT WindowScreenRect(plat::HWND) const override { return barScreenRect; }
  void TrackPopupMenu(plat::HMENU menu, gdi::POINT at, plat::HWND owner) override {
    // A real popup menu blocks until it is closed; this one returns at once. The pressed buttons
    // are copied now because the caller releases them afterwards, and the state during the popup
    // would be lost. Ids come out in ascending order, as the map is sorted.
    std::vector<int> down;
    for (auto& [id, on] : pressed_) {
      if (on) down.push_back(id);
    }
    popups.push_back({menu, at, owner, down});
  }

  struct Press {
    plat::HWND toolbar;
    int id;
    bool pressed;
  };
  struct Popup {
    plat::HMENU menu;
    gdi::POINT at;
    plat::HWND owner;
    std::vector<int> pressedWhileOpen;
  };
  bool failCreation = false;
  // Rebars and toolbars draw from the same counter, so the first control created in a test gets
  // 500.
  plat::HWND next = 500;
  std::vector<plat::RebarDesc> rebars;
  std::vector<plat::ToolbarDesc> toolbars;
  std::vector<plat::HWND> destroyed;
  std::map<plat::HWND, int> buttonHeights;
  std::map<plat::HWND, plat::HWND> childToolbars;
  std::map<int, gdi::RECT> buttonRects;
  gdi::RECT barScreenRect{0, 0, 0, 0};
  std::vector<Press> pressedLog;
  std::vector<Popup> popups;

 private:
  std::map<int, bool> pressed_;
};

// An arbitrary parent handle; the recording system merely stores it for comparison.
constexpr plat::HWND kParent = 77;

TEST(MenuToolBar, TwelveItemsGiveNineDropDownButtons) {
  RecordingWindowSystem ws;
  std::vector<std::string> titles;
  for (int i = 0; i < 12; ++i) titles.push_back("Menu" + std::to_string(i));
  FakeMenu menu(titles);
  EXPECT_EQ(UICreateMenuToolBar(kParent, menu.handle, nullptr), 500);
  ASSERT_EQ(ws.toolbars.size(), 1u);
  const plat::ToolbarDesc& bar = ws.toolbars[0];
  EXPECT_EQ(bar.parent, kParent);
  EXPECT_EQ(bar.style, plat::TBS_VISIBLE | plat::TBS_LIST | plat::TBS_FLAT | plat::TBS_NODIVIDER |
                           plat::TBS_NORESIZE);
  EXPECT_EQ(bar.bounds.right - bar.bounds.left, 400);
  EXPECT_EQ(bar.bounds.bottom - bar.bounds.top, 16);
  EXPECT_EQ(bar.bitmapWidth, 1);
  EXPECT_EQ(bar.bitmapHeight, 1);
  // Of the twelve titles the first nine become buttons, with ids 25000 to 25008 in menu order; the
  // last three are dropped.
  ASSERT_EQ(bar.buttons.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const plat::ToolbarButton& b = bar.buttons[static_cast<size_t>(i)];
    EXPECT_EQ(b.id, 25000 + i);
    EXPECT_EQ(b.text, titles[static_cast<size_t>(i)]);
    EXPECT_EQ(b.image, -1);
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(b.style, plat::BTNS_DROPDOWN | plat::BTNS_AUTOSIZE);
  }
}

TEST(MenuToolBar, TitlesAreCutToFifteenCharacters) {
  RecordingWindowSystem ws;
  // Twenty two-byte characters make 40 bytes. Cutting to 15 characters keeps 30 bytes, whereas
  // cutting at 15 bytes would split the eighth character.
  const std::string umlauts = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\xC3\x84";  // A with diaeresis, two bytes each
    return s;
  }();
  // The titles cover one over the limit, one exactly at it, one short enough to keep its
  // ampersand, and one whose byte and character counts differ.
  FakeMenu menu({"ABCDEFGHIJKLMNOPQRST", "Exactly15Chars!", "&File", umlauts});
  UICreateMenuToolBar(kParent, menu.handle, nullptr);
  ASSERT_EQ(ws.toolbars.size(), 1u);
  const auto& buttons = ws.toolbars[0].buttons;
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0].text, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(buttons[1].text, "Exactly15Chars!");
  EXPECT_EQ(buttons[2].text, "&File");
  EXPECT_EQ(buttons[3].text, umlauts.substr(0, 30)) << "characters, not bytes";
}

TEST(MenuToolBar, UnknownMenuGivesAnEmptyBar) {
  RecordingWindowSystem ws;
  // A missing menu does not stop the toolbar from being created; it just has no buttons.
  EXPECT_NE(UICreateMenuToolBar(kParent, 0, nullptr), 0);
  ASSERT_EQ(ws.toolbars.size(), 1u);
  EXPECT_TRUE(ws.toolbars[0].buttons.empty());
}

TEST(MenuToolBar, NoWindowSystemOrNoParentGivesZero) {
  FakeMenu menu({"File"});
  // This call has to come before the window system is constructed, as it checks the case where
  // none is installed.
  EXPECT_EQ(UICreateMenuToolBar(kParent, menu.handle, nullptr), 0);
  RecordingWindowSystem ws;
  EXPECT_EQ(UICreateMenuToolBar(0, menu.handle, nullptr), 0);
  EXPECT_TRUE(ws.toolbars.empty());
}

TEST(Rebar, HoldsTheMenuBarAndTheToolbarInTwoBands) {
  RecordingWindowSystem ws;
  // The second band holds the host window, but its height comes from the toolbar found inside the
  // host: 26 - 2 = 24. The menu bar is itself a toolbar, and its 22 is used unchanged.
  const plat::HWND menuBar = 301, host = 302, innerToolbar = 303;
  ws.buttonHeights[menuBar] = 22;
  ws.buttonHeights[innerToolbar] = 26;
  ws.childToolbars[host] = innerToolbar;
  EXPECT_EQ(UICreateRebar(kParent, menuBar, host, nullptr), 500);
  ASSERT_EQ(ws.rebars.size(), 1u);
  const plat::RebarDesc& rebar = ws.rebars[0];
  EXPECT_EQ(rebar.parent, kParent);
  EXPECT_EQ(rebar.bounds.right - rebar.bounds.left, 400);
  EXPECT_EQ(rebar.bounds.bottom - rebar.bounds.top, 32);
  EXPECT_EQ(rebar.style, plat::RBS_VISIBLE | plat::RBS_VARHEIGHT | plat::RBS_BANDBORDERS |
                             plat::RBS_AUTOSIZE | plat::RBS_DBLCLKTOGGLE | plat::RBS_NODIVIDER |
                             plat::RBS_CLIPSIBLINGS | plat::RBS_CLIPCHILDREN);
  ASSERT_EQ(rebar.bands.size(), 2u);
  const unsigned bandStyle = plat::RBBS_GRIPPERALWAYS | plat::RBBS_VARIABLEHEIGHT |
                             plat::RBBS_CHILDEDGE | plat::RBBS_BREAK;
  EXPECT_EQ(rebar.bands[0].child, menuBar);
  EXPECT_EQ(rebar.bands[0].id, 25000);
  EXPECT_EQ(rebar.bands[0].minChildHeight, 22);
  EXPECT_EQ(rebar.bands[0].width, 400);
  EXPECT_EQ(rebar.bands[0].style, bandStyle);
  EXPECT_EQ(rebar.bands[1].child, host);
  EXPECT_EQ(rebar.bands[1].id, 25001);
  EXPECT_EQ(rebar.bands[1].minChildHeight, 24) << "inner toolbar's buttons minus 2";
  EXPECT_EQ(rebar.bands[1].width, 250);
  EXPECT_EQ(rebar.bands[1].style, bandStyle);
}

TEST(Rebar, HostWithoutToolbarGetsAZeroHeightBand) {
  RecordingWindowSystem ws;
  UICreateRebar(kParent, 301, 302, nullptr);
  ASSERT_EQ(ws.rebars.size(), 1u);
  // No toolbar is found in host 302, and the height must stay 0 rather than become 0 - 2 = -2.
  EXPECT_EQ(ws.rebars[0].bands[1].minChildHeight, 0);
}

TEST(Rebar, ZeroWhenItCannotBeMade) {
  EXPECT_EQ(UICreateRebar(kParent, 301, 302, nullptr), 0) << "no window system";
  RecordingWindowSystem ws;
  EXPECT_EQ(UICreateRebar(0, 301, 302, nullptr), 0) << "no parent";
  // Here the request reaches the window system, and its 0 must be handed back to the caller.
  ws.failCreation = true;
  EXPECT_EQ(UICreateRebar(kParent, 301, 302, nullptr), 0);
}

TEST(ShowMenu, OpensTheSubMenuBelowItsPressedButton) {
  RecordingWindowSystem ws;
  FakeMenu file({"New"}), edit({"Cut"}), view({"Grid"});
  FakeMenu main({"File", "Edit", "View"}, {file.handle, edit.handle, view.handle});
  const plat::HWND owner = 88, bar = 301;
  ws.barScreenRect = {100, 50, 500, 74};
  // Item 2 belongs to button 25000 + 2. Its rectangle is relative to the bar, so the popup's left
  // edge is 100 + 80 = 180 on the screen.
  ws.buttonRects[25002] = {80, 2, 130, 24};
  UIShowMenu(main.handle, 2, owner, bar);
  ASSERT_EQ(ws.popups.size(), 1u);
  EXPECT_EQ(ws.popups[0].menu, view.handle);
  EXPECT_EQ(ws.popups[0].at.x, 180);
  EXPECT_EQ(ws.popups[0].at.y, 72);
  EXPECT_EQ(ws.popups[0].owner, owner);
  // The button has to be down before the popup opens and is released only after it returns.
  EXPECT_EQ(ws.popups[0].pressedWhileOpen, std::vector<int>{25002});
  EXPECT_FALSE(ws.IsButtonPressed(bar, 25002)) << "released after the menu closed";
  ASSERT_FALSE(ws.pressedLog.empty());
  EXPECT_EQ(ws.pressedLog.front().toolbar, bar);
}

TEST(ShowMenu, ItemWithoutSubMenuOrUnknownMenuShowsNothing) {
  RecordingWindowSystem ws;
  FakeMenu main({"File"});
  // Three ways to have nothing to show: an item without a sub-menu, an index past the end, and an
  // unknown menu. The empty press log means the sub-menu must be found before the button is
  // pressed.
  UIShowMenu(main.handle, 0, 88, 301);
  UIShowMenu(main.handle, 5, 88, 301);
  UIShowMenu(0, 0, 88, 301);
  EXPECT_TRUE(ws.popups.empty());
  EXPECT_TRUE(ws.pressedLog.empty());
}

// --- Handles
// ----------------------------------------------------------------------------------------

TEST(WindowRegistry, HandlesAreStableUniqueAndNeverReused) {
  FakeWindow a(10, 10);
  EXPECT_EQ(plat::WindowFromHandle(a.handle), &a);
  EXPECT_EQ(plat::RegisterWindow(&a), a.handle) << "registering again keeps the handle";
  plat::HWND stale = 0;
  {
    // The inner scope destroys this window, which unregisters it and leaves its handle stale.
    FakeWindow b(10, 10);
    stale = b.handle;
    EXPECT_NE(stale, a.handle);
  }
  EXPECT_EQ(plat::WindowFromHandle(stale), nullptr);
  // Created after the other window is gone, when a registry that recycled numbers could hand out
  // the stale one again.
  FakeWindow c(10, 10);
  EXPECT_NE(c.handle, stale);
  EXPECT_EQ(plat::WindowFromHandle(0), nullptr);
  EXPECT_EQ(plat::RegisterWindow(nullptr), 0);
  FakeMenu menu({"File"});
  // Live windows and menus must not share a number, or this lookup could return a window.
  EXPECT_EQ(plat::WindowFromHandle(menu.handle), nullptr) << "a menu handle names no window";
  EXPECT_EQ(plat::MenuFromHandle(menu.handle), &menu);
}

}  // namespace
