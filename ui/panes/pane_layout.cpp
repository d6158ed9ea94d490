#include "ui/panes/pane_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vkn {
namespace {

// Window positions take the nearest pixel, halves to even, as the platform rounds them.
int RoundPixel(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded > INT_MIN)) return INT_MIN;
  if (!(rounded < INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

// The smallest floating pane, before its sizing frame: 18 pixels wide, a caption plus 8 high.
constexpr int kMinFloatingWidth = 18;
constexpr int kMinFloatingExtraHeight = 8;

}  // namespace

int DragBounds::Clamp(int value) const {
  return std::max(lower, std::min(value, upper));
}

PaneLayout::PaneLayout() {
  Reset();
}

void PaneLayout::Reset() {
  for (int pane = 0; pane < kPaneCount; ++pane) {
    records_[pane] = DefaultPaneRecord(pane);
    PaneRecord& r = records_[pane];
    r.Visible = r.Visible && Allowed(pane);
    rects_[pane] = {r.X, r.Y, r.W, r.H};
    shown_[pane] = false;
    separators_[pane] = {};
  }
  sites_ = {};
  splitters_ = {};
  minMapWidth_ = kMinMapWidth;
  minMapHeight_ = kMinMapHeight;
  SetWantedSize(kSideLeft, kStartLeftWidth);
  SetWantedSize(kSideRight, kStartRightWidth);
  SetWantedSize(kSideTop, kStartTopHeight);
  SetWantedSize(kSideBottom, kStartBottomHeight);
}

int PaneLayout::WantedSize(std::int32_t side) const {
  return IsDockSide(side) ? wanted_[side] : 0;
}

void PaneLayout::SetWantedSize(std::int32_t side, int size) {
  if (!IsDockSide(side)) return;
  wanted_[side] = size;
  if (IsVerticalSide(side)) {
    sites_[side].w = size;
  } else {
    sites_[side].h = size;
  }
}

bool PaneLayout::SideHolds(std::int32_t side) const {
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (OnSite(pane, side)) return true;
  }
  return false;
}

namespace {

// Sizes a and b of two opposite sites (either may hold nothing) within room, in proportion.
void FitPair(int room, bool holdsA, bool holdsB, int& a, int& b) {
  room = std::max(0, room);
  const int wanted = (holdsA ? a : 0) + (holdsB ? b : 0);
  if (wanted <= room) return;
  if (holdsA && holdsB) {
    a = static_cast<int>(static_cast<long long>(a) * room / wanted);
    b = room - a;
  } else if (holdsA) {
    a = room;
  } else {
    b = room;
  }
}

}  // namespace

bool PaneLayout::FitSites() {
  // A control without an area yet keeps the wanted sizes for when it has one.
  if (width_ <= 0 || height_ <= 0) return false;
  int left = wanted_[kSideLeft];
  int right = wanted_[kSideRight];
  int top = wanted_[kSideTop];
  int bottom = wanted_[kSideBottom];
  const bool holdsLeft = SideHolds(kSideLeft);
  const bool holdsRight = SideHolds(kSideRight);
  const bool holdsTop = SideHolds(kSideTop);
  const bool holdsBottom = SideHolds(kSideBottom);
  FitPair(
      width_ - minMapWidth_ - (holdsLeft ? kSplitterSize : 0) - (holdsRight ? kSplitterSize : 0),
      holdsLeft, holdsRight, left, right);
  FitPair(availableHeight_ - minMapHeight_ - (holdsTop ? kSplitterSize : 0) -
              (holdsBottom ? kSplitterSize : 0),
          holdsTop, holdsBottom, top, bottom);
  // The top and bottom sites' places follow from the map area (LayoutMap).
  const bool changed = sites_[kSideLeft].w != left || sites_[kSideRight].w != right ||
                       sites_[kSideRight].x != width_ - right || sites_[kSideTop].h != top ||
                       sites_[kSideBottom].h != bottom;
  sites_[kSideLeft].w = left;
  sites_[kSideRight].w = right;
  sites_[kSideRight].x = width_ - right;
  sites_[kSideTop].h = top;
  sites_[kSideBottom].h = bottom;
  return changed;
}

void PaneLayout::SetEditorState(bool simulationTools, bool readOnly) {
  simulationTools_ = simulationTools;
  readOnly_ = readOnly;
}

void PaneLayout::SetPaneMetrics(int captionHeight, int floatingFrame) {
  captionHeight_ = std::max(0, captionHeight);
  floatingFrame_ = std::max(0, floatingFrame);
}

// Sites hold the panes their records say are docked and visible there, whether or not their
// windows show yet: a restore sets every record before it shows the first pane.
bool PaneLayout::OnSite(int pane, std::int32_t side) const {
  const PaneRecord& r = records_[pane];
  return r.Docked && r.Visible && r.Align == side;
}

float PaneLayout::PercentBelow(int pane, std::int32_t side, float percent) const {
  float below = 0;
  for (int k = 0; k < kPaneCount; ++k) {
    const float p = records_[k].Percent;
    if (k != pane && OnSite(k, side) && p < percent) below = std::max(below, p);
  }
  return below;
}

float PaneLayout::PercentAbove(int pane, std::int32_t side, float percent) const {
  float above = 1;
  for (int k = 0; k < kPaneCount; ++k) {
    const float p = records_[k].Percent;
    if (k != pane && OnSite(k, side) && p > percent) above = std::min(above, p);
  }
  return above;
}

// --- Algorithm A: the panes of one site ------------------------------------------------------

void PaneLayout::LayoutPanes(std::int32_t side) {
  if (!IsDockSide(side)) return;
  // A pane that is floating or hidden has no separator to drag, wherever it was docked before.
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (!records_[pane].Docked || !records_[pane].Visible) separators_[pane].enabled = false;
  }
  int placed = 0;
  for (int j = kPaneCount - 1; j >= 0; --j) {
    if (!OnSite(j, side)) continue;
    float start = records_[j].Percent;
    const float pushed = start + kMinPaneShare;
    float end = 1;
    bool follower = false;
    bool predecessor = false;
    for (int k = 0; k < kPaneCount; ++k) {
      if (k == j || !OnSite(k, side)) continue;
      float& p = records_[k].Percent;
      if (p >= start && p < pushed) p = pushed;
    }
    for (int k = 0; k < kPaneCount; ++k) {
      if (k == j || !OnSite(k, side)) continue;
      const float p = records_[k].Percent;
      if (p > start && (!follower || p < end)) {
        end = p;
        follower = true;
      }
      if (p < start) predecessor = true;
    }
    if (!predecessor) {
      start = 0;
      records_[j].Percent = 0;
    }
    PlacePane(j, side, start, end, follower);
    separators_[j].enabled = predecessor;
    ++placed;
  }
  splitters_[side].enabled = placed > 0;
  LayoutMap();
}

void PaneLayout::PlacePane(int pane, std::int32_t side, float start, float end, bool follower) {
  const PaneRect& site = sites_[side];
  const bool vertical = IsVerticalSide(side);
  const int origin = vertical ? site.y : site.x;
  const float length = static_cast<float>(vertical ? site.h : site.w);
  // Pushed-apart panes may run past the site's end; they are cut at it.
  start = std::min(start, 1.0f);
  end = std::min(end, 1.0f);
  const float from = start * length;
  const float to = end * length;
  const int first = RoundPixel(static_cast<double>(origin) + from);
  int size = RoundPixel(static_cast<double>(to) - static_cast<double>(from));
  if (follower) size -= kSplitterSize;
  size = std::max(0, size);
  if (vertical) {
    rects_[pane] = {site.x, first, site.w, size};
    separators_[pane].rect = {site.x, first - kSplitterSize, site.w, kSplitterSize};
  } else {
    rects_[pane] = {first, site.y, size, site.h};
    separators_[pane].rect = {first - kSplitterSize, site.y, kSplitterSize, site.h};
  }
}

// --- Algorithms B and C: the map area and a site's splitter ----------------------------------

void PaneLayout::LayoutMap() {
  // Laying out the top or bottom site comes back here; each level only follows what changed.
  if (mapDepth_ >= 8) return;
  ++mapDepth_;
  struct Box {
    int left, top, width, height;
  };
  const auto box = [this] {
    const SplitBar* s = splitters_.data();
    int width = width_;
    if (s[kSideLeft].enabled) width -= sites_[kSideLeft].w + kSplitterSize;
    if (s[kSideRight].enabled) width -= sites_[kSideRight].w + kSplitterSize;
    int height = availableHeight_;
    if (s[kSideTop].enabled) height -= sites_[kSideTop].h + kSplitterSize;
    if (s[kSideBottom].enabled) height -= sites_[kSideBottom].h + kSplitterSize;
    const int left = s[kSideLeft].enabled ? s[kSideLeft].rect.x + kSplitterSize : 0;
    const int top = s[kSideTop].enabled ? s[kSideTop].rect.y + kSplitterSize : clientTop_;
    return Box{left, top, std::max(0, width), std::max(0, height)};
  };
  for (int pass = 0; pass < 4; ++pass) {
    const Box b = box();
    const PaneRect top{b.left, clientTop_, b.width, sites_[kSideTop].h};
    const PaneRect bottom{b.left, b.top + b.height + kSplitterSize, b.width, sites_[kSideBottom].h};
    const bool topChanged = top != sites_[kSideTop];
    const bool bottomChanged = bottom != sites_[kSideBottom];
    sites_[kSideTop] = top;
    sites_[kSideBottom] = bottom;
    if (topChanged) LayoutSite(kSideTop);
    if (bottomChanged) LayoutSite(kSideBottom);
    if (!topChanged && !bottomChanged) break;
  }
  const Box b = box();
  map_ = {b.left, b.top, b.width, b.height};
  for (const std::int32_t side : {kSideTop, kSideBottom}) {
    splitters_[side].rect.x = b.left;
    splitters_[side].rect.w = b.width;
  }
  --mapDepth_;
}

void PaneLayout::LayoutSite(std::int32_t side) {
  if (!IsDockSide(side)) return;
  // A side that fills or empties changes the room the others may take.
  if (FitSites()) {
    LayoutControl();
    return;
  }
  const PaneRect& site = sites_[side];
  switch (side) {
    case kSideLeft:
      splitters_[side].rect = {site.w, site.y, kSplitterSize, site.h};
      break;
    case kSideRight:
      splitters_[side].rect = {width_ - site.w - kSplitterSize, site.y, kSplitterSize, site.h};
      break;
    case kSideTop:
      splitters_[side].rect = {map_.x, site.y + site.h, map_.w, kSplitterSize};
      break;
    case kSideBottom:
      splitters_[side].rect = {map_.x, site.y - kSplitterSize, map_.w, kSplitterSize};
      break;
  }
  LayoutPanes(side);
}

// --- Algorithms D and E: the whole control ----------------------------------------------------

void PaneLayout::LayoutControl(const ControlMetrics& metrics) {
  metrics_ = metrics;
  LayoutControl();
}

void PaneLayout::LayoutControl() {
  width_ = std::max(0, metrics_.width);
  height_ = std::max(0, metrics_.height);
  clientTop_ = std::clamp(metrics_.rebarHeight, 0, kMaxClientTop);
  const int statusBar = metrics_.statusBarShown ? std::max(0, metrics_.statusBarHeight) : 0;
  availableHeight_ = std::max(0, height_ - clientTop_ - statusBar);
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (records_[pane].Docked) continue;
    rects_[pane] = KeepInside(rects_[pane]);
    PaneRecord& r = records_[pane];
    r.X = rects_[pane].x;
    r.Y = rects_[pane].y;
    r.W = rects_[pane].w;
    r.H = rects_[pane].h;
  }
  if (palette_) palette_ = KeepInside(*palette_);
  FitSites();
  PaneRect& left = sites_[kSideLeft];
  left = {0, clientTop_, left.w, availableHeight_};
  LayoutSite(kSideLeft);
  PaneRect& right = sites_[kSideRight];
  right = {width_ - right.w, clientTop_, right.w, availableHeight_};
  LayoutSite(kSideRight);
  sites_[kSideTop].y = clientTop_;
  sites_[kSideBottom].y = clientTop_ + availableHeight_ - sites_[kSideBottom].h;
  LayoutMap();
}

PaneRect PaneLayout::KeepInside(PaneRect rect) const {
  // A control without an area yet (not laid out, or collapsed) would squeeze every floating
  // window to nothing; they keep their rectangles until it has one.
  if (width_ <= 0 || height_ <= 0) return rect;
  rect.w = std::clamp(rect.w, 0, width_);
  rect.h = std::clamp(rect.h, 0, height_);
  rect.x = std::max(0, std::min(rect.x, width_ - rect.w));
  rect.y = std::max(0, std::min(rect.y, height_ - rect.h));
  return rect;
}

// --- Algorithms F, G and H: docking, showing and sizing a pane --------------------------------

PaneRect PaneLayout::SmallestFloating(PaneRect rect) const {
  rect.w = std::max(rect.w, kMinFloatingWidth + 2 * floatingFrame_);
  rect.h = std::max(rect.h, captionHeight_ + kMinFloatingExtraHeight + 2 * floatingFrame_);
  return rect;
}

void PaneLayout::SetDocked(int pane, bool docked) {
  if (!IsPane(pane)) return;
  PaneRecord& r = records_[pane];
  if (docked) {
    // Only a floating pane's rectangle is a floating rectangle; docking a docked pane again
    // keeps the one it floats back to.
    if (!r.Docked) {
      r.X = rects_[pane].x;
      r.Y = rects_[pane].y;
      r.W = rects_[pane].w;
      r.H = rects_[pane].h;
    }
  } else {
    rects_[pane] = KeepInside(SmallestFloating({r.X, r.Y, r.W, r.H}));
    r.X = rects_[pane].x;
    r.Y = rects_[pane].y;
    r.W = rects_[pane].w;
    r.H = rects_[pane].h;
  }
  r.Docked = docked;
  LayoutSite(r.Align);
  LayoutSite(r.Align);
}

bool PaneLayout::ShowPane(int pane, bool visible) {
  if (!IsPane(pane)) return false;
  if (visible && !Allowed(pane)) visible = false;
  if (visible && !records_[pane].Visible) MakeRoomFor(pane);
  shown_[pane] = visible;
  records_[pane].Visible = visible;
  // Twice: the first pass may push a pane that was placed before it.
  LayoutSite(records_[pane].Align);
  LayoutSite(records_[pane].Align);
  return visible;
}

// A pane that reappears where another shown pane of its side starts (the sequence editor and
// the texture palette share a default start; a pane hidden and shown again finds its place
// taken by the neighbour that moved up) would be pushed to a sliver of 2 %. It takes the
// second half of that pane's room instead, as if dropped on its title.
void PaneLayout::MakeRoomFor(int pane) {
  PaneRecord& r = records_[pane];
  if (!r.Docked) return;
  for (int k = 0; k < kPaneCount; ++k) {
    if (k == pane || !OnSite(k, r.Align)) continue;
    const float start = records_[k].Percent;
    if (std::fabs(start - r.Percent) >= kMinPaneShare) continue;
    float end = 1;
    for (int n = 0; n < kPaneCount; ++n) {
      const float p = records_[n].Percent;
      if (n != pane && n != k && OnSite(n, r.Align) && p > start) end = std::min(end, p);
    }
    r.Percent = start + 0.5f * (end - start);
    return;
  }
}

PaneRect PaneLayout::PaneResized(int pane, PaneRect rect) {
  if (!IsPane(pane) || records_[pane].Docked) return rect;
  rect = SmallestFloating(rect);
  rects_[pane] = rect;
  PaneRecord& r = records_[pane];
  r.X = rect.x;
  r.Y = rect.y;
  r.W = rect.w;
  r.H = rect.h;
  return rect;
}

PaneRect PaneLayout::MoveFloating(int pane, int x, int y) {
  if (!IsPane(pane) || records_[pane].Docked) return IsPane(pane) ? rects_[pane] : PaneRect{};
  const PaneRect& now = rects_[pane];
  return PaneResized(pane, KeepInside({x, y, now.w, now.h}));
}

// --- Algorithm K: dropping a pane on another's title, the pane menu ---------------------------

void PaneLayout::DropPane(int s, int t) {
  if (!IsPane(s) || !IsPane(t) || s == t) return;
  PaneRecord& source = records_[s];
  const PaneRecord& target = records_[t];
  const std::int32_t oldSide = source.Align;
  if (source.Align == target.Align) {
    std::swap(source.Percent, records_[t].Percent);
  } else {
    // s takes the second half of t's room: up to the next pane after t, or the site's end.
    float end = 1;
    for (int k = 0; k < kPaneCount; ++k) {
      const float p = records_[k].Percent;
      if (k != s && k != t && OnSite(k, target.Align) && p > target.Percent) end = std::min(end, p);
    }
    source.Align = target.Align;
    source.Percent = target.Percent + 0.5f * (end - target.Percent);
  }
  LayoutSite(oldSide);
  LayoutSite(target.Align);
}

void PaneLayout::DockPaneAt(int pane, std::int32_t side) {
  if (!IsPane(pane) || !IsDockSide(side)) return;
  PaneRecord& r = records_[pane];
  const std::int32_t oldSide = r.Align;
  const bool wasDocked = r.Docked;
  r.Align = side;
  if (wasDocked) LayoutSite(oldSide);
  SetDocked(pane, true);
}

// --- Algorithm M: splitters and separators ----------------------------------------------------

DragBounds PaneLayout::SplitterBounds(std::int32_t side) const {
  // A disabled opposite splitter takes no room: the control's edge stands in for it.
  const SplitBar* s = splitters_.data();
  const int bottomEdge = clientTop_ + availableHeight_;
  switch (side) {
    case kSideLeft: {
      const int right = s[kSideRight].enabled ? s[kSideRight].rect.x : width_;
      return {kSplitterSize, right - 2 * kSplitterSize};
    }
    case kSideRight: {
      const int left = s[kSideLeft].enabled ? s[kSideLeft].rect.x : -kSplitterSize;
      return {left + 2 * kSplitterSize, width_ - 2 * kSplitterSize};
    }
    case kSideTop: {
      const int bottom = s[kSideBottom].enabled ? s[kSideBottom].rect.y : bottomEdge;
      return {clientTop_ + kSplitterSize, bottom - 2 * kSplitterSize};
    }
    case kSideBottom: {
      const int top = s[kSideTop].enabled ? s[kSideTop].rect.y : clientTop_ - kSplitterSize;
      return {top + 2 * kSplitterSize, bottomEdge - 2 * kSplitterSize};
    }
    default:
      return {};
  }
}

void PaneLayout::ReleaseSplitter(std::int32_t side, int position) {
  if (!IsDockSide(side)) return;
  position = SplitterBounds(side).Clamp(position);
  switch (side) {
    case kSideLeft:
      ChooseSiteSize(kSideLeft, position);
      LayoutSite(kSideLeft);
      LayoutControl();
      break;
    case kSideRight:
      ChooseSiteSize(kSideRight, width_ - position - kSplitterSize);
      LayoutSite(kSideRight);
      LayoutControl();
      break;
    case kSideTop:
      splitters_[kSideTop].rect.y = position;
      ChooseSiteSize(kSideTop, position - sites_[kSideTop].y);
      LayoutSite(kSideTop);
      break;
    case kSideBottom:
      ChooseSiteSize(kSideBottom, clientTop_ + availableHeight_ - position - kSplitterSize);
      sites_[kSideBottom].y = position + kSplitterSize;
      LayoutSite(kSideBottom);
      break;
  }
}

// A map the user makes narrower than the minimum by dragging is what the user wants: it becomes
// the minimum of its direction until a drag leaves the map more room again.
void PaneLayout::ChooseSiteSize(std::int32_t side, int size) {
  SetWantedSize(side, size);
  const auto room = [this](std::int32_t a, std::int32_t b, int length) {
    for (const std::int32_t s : {a, b}) {
      if (SideHolds(s)) length -= wanted_[s] + kSplitterSize;
    }
    return length;
  };
  if (IsVerticalSide(side)) {
    minMapWidth_ = std::clamp(room(kSideLeft, kSideRight, width_), 0, kMinMapWidth);
  } else {
    minMapHeight_ = std::clamp(room(kSideTop, kSideBottom, availableHeight_), 0, kMinMapHeight);
  }
}

namespace {

// Separators measure along the left site for the vertical sides and along the top site for the
// horizontal ones; the two sites of a pair have the same extent.
struct SiteAxis {
  int origin;
  int length;
};

}  // namespace

DragBounds PaneLayout::SeparatorBounds(int pane) const {
  if (!IsPane(pane)) return {};
  const std::int32_t side = records_[pane].Align;
  const PaneRect& site = IsVerticalSide(side) ? sites_[kSideLeft] : sites_[kSideTop];
  const SiteAxis axis = IsVerticalSide(side) ? SiteAxis{site.y, site.h} : SiteAxis{site.x, site.w};
  const float length = static_cast<float>(axis.length);
  const float percent = records_[pane].Percent;
  const float previous = PercentBelow(pane, side, percent) * length;
  const float next = PercentAbove(pane, side, percent) * length;
  return {RoundPixel(axis.origin + static_cast<double>(previous)) + kSplitterSize,
          RoundPixel(axis.origin + static_cast<double>(next)) - 2 * kSplitterSize};
}

void PaneLayout::ReleaseSeparator(int pane, int position) {
  if (!IsPane(pane)) return;
  const std::int32_t side = records_[pane].Align;
  const PaneRect& site = IsVerticalSide(side) ? sites_[kSideLeft] : sites_[kSideTop];
  const SiteAxis axis = IsVerticalSide(side) ? SiteAxis{site.y, site.h} : SiteAxis{site.x, site.w};
  if (axis.length <= 0) return;
  position = SeparatorBounds(pane).Clamp(position);
  const float percent =
      static_cast<float>(position + kSplitterSize - axis.origin) / static_cast<float>(axis.length);
  records_[pane].Percent = std::clamp(percent, 0.0f, 1.0f);
  LayoutSite(side);
}

}  // namespace vkn
