/*
 * Keeps the bitmaps the map is drawn into and plays the part of a window with scroll bars for
 * them. A BackBuffer keeps one DC for its whole life and swaps the bitmap in it on every resize.
 * MapPicture is registered under a handle while it exists, gives the view buffer's size as its
 * client area, and passes repaint requests and scroll changes to its sinks when they are set.
 */
#include "editing/map_picture.h"

#include <algorithm>

namespace vkn {

// --- BackBuffer --------------------------------------------------------------------------------

BackBuffer::BackBuffer() : dc_(gdi::CreateCompatibleDC(nullptr)) {}

BackBuffer::~BackBuffer() {
  DropBitmap();
  gdi::DeleteDC(dc_);
}

void BackBuffer::DropBitmap() {
  if (!bitmap_) return;
  // GDI does not delete a bitmap that is still selected into a DC, so the former one goes back in
  // first.
  gdi::SelectObject(dc_, oldBitmap_);
  gdi::DeleteObject(bitmap_);
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  width_ = 0;
  height_ = 0;
}

void BackBuffer::Resize(int width, int height, gdi::COLORREF color) {
  // Dropping first leaves size 0 and no bitmap when the new size is empty or the creation fails.
  DropBitmap();
  if (width <= 0 || height <= 0) return;
  bitmap_ = gdi::CreateBitmap(width, height, 32);
  if (!bitmap_) return;
  oldBitmap_ = gdi::SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  Fill(color);
}

void BackBuffer::Fill(gdi::COLORREF color) {
  FillRows(color, 0, height_);
}

void BackBuffer::FillRows(gdi::COLORREF color, int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  if (!bitmap_ || top >= bottom) return;
  gdi::HBRUSH brush = gdi::CreateSolidBrush(color);
  gdi::RECT rows{0, top, width_, bottom};
  gdi::FillRect(dc_, &rows, brush);
  gdi::DeleteObject(brush);
}

// --- MapPicture --------------------------------------------------------------------------------

MapPicture::MapPicture() : handle_(plat::RegisterWindow(this)) {}

MapPicture::~MapPicture() {
  plat::UnregisterWindow(handle_);
}

plat::ScrollInfo& MapPicture::Bar(plat::ScrollBar bar) {
  return bars_[bar == plat::ScrollBar::Horizontal ? 0 : 1];
}

plat::ScrollInfo MapPicture::GetScrollInfo(plat::ScrollBar bar) const {
  return bars_[bar == plat::ScrollBar::Horizontal ? 0 : 1];
}

// As Windows limits the thumb: min .. max - page + 1 once a page is set.
int MapPicture::ClampPos(const plat::ScrollInfo& info, int pos) {
  // For 0 to 99 with a page of 20 the last position is 80.
  int last = info.page > 0 ? info.max - info.page + 1 : info.max;
  // A page larger than the range would put last below min; the position then stays at min.
  return std::clamp(pos, info.min, std::max(info.min, last));
}

void MapPicture::SetScrollRange(plat::ScrollBar bar, int min, int max, int page, bool) {
  plat::ScrollInfo& info = Bar(bar);
  info.min = min;
  info.max = max;
  info.page = std::max(0, page);
  // A shrunken range pulls the old position back inside.
  info.pos = ClampPos(info, info.pos);
  info.trackPos = info.pos;
  if (scrollSink_) scrollSink_();
}

int MapPicture::SetScrollPos(plat::ScrollBar bar, int pos, bool) {
  plat::ScrollInfo& info = Bar(bar);
  info.pos = ClampPos(info, pos);
  info.trackPos = info.pos;
  if (scrollSink_) scrollSink_();
  return info.pos;
}

void MapPicture::ScrollClient(int, int) {
  Invalidate(nullptr, true);
}

void MapPicture::Invalidate(const gdi::RECT* rect, bool) {
  if (sink_) sink_(rect);
}

void MapPicture::GetClientSize(int* width, int* height) const {
  if (width) *width = view_.Width();
  if (height) *height = view_.Height();
}

gdi::RECT MapPicture::GetScreenRect() const {
  return {0, 0, view_.Width(), view_.Height()};
}

}  // namespace vkn
