/*
 * Shows the texture image in a scrollable picture and lets the mouse choose a block of its frames.
 * Press, Move and Release feed image points to the tracker, and Release turns the pixels spanned
 * into the selection, which Paint marks with sunken edges. While a gesture runs, its cells are
 * shown inverted; shown_ remembers that rectangle in view pixels, and an empty one means nothing
 * is inverted.
 */
#include "editing/texture_palette.h"

#include <algorithm>

#include "editing/editing_map.h"
#include "model/sprite.h"

namespace vkn {
namespace {

bool IsEmpty(const gdi::RECT& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

}  // namespace

TexturePalette::TexturePalette(EditingMap& map) : map_(map) {}

// 0 without textures or while their cached bitmap is not valid; Paint and Press take that as
// having no image.
int TexturePalette::ImageWidth() const {
  const SpritePtr& textures = map_.Textures();
  return textures && textures->GetState().CacheValid ? textures->GetState().BitmapWidth : 0;
}

int TexturePalette::ImageHeight() const {
  const SpritePtr& textures = map_.Textures();
  return textures && textures->GetState().CacheValid ? textures->GetState().BitmapHeight : 0;
}

void TexturePalette::SetSelection(const FrameRect& frames) {
  selection_ = frames;
  Paint();
}

void TexturePalette::Resize(int width, int height) {
  picture_.View().Resize(width, height, gdi::GetSysColor(gdi::COLOR_3DFACE));
  // The bars are fitted to the image before painting, because Paint reads their positions.
  if (map_.Engine().UIAdjustScroll) {
    map_.Engine().UIAdjustScroll(picture_.Handle(), ImageWidth(), ImageHeight());
  }
  Paint();
}

void TexturePalette::Paint() {
  BackBuffer& buffer = picture_.View();
  shown_ = {0, 0, 0, 0};  // a repaint takes any inverted cells off
  if (!buffer.Bitmap()) return;
  buffer.Fill(gdi::GetSysColor(gdi::COLOR_3DFACE));
  const int ox = picture_.GetScrollInfo(plat::ScrollBar::Horizontal).pos;
  const int oy = picture_.GetScrollInfo(plat::ScrollBar::Vertical).pos;
  const SpritePtr& textures = map_.Textures();
  if (textures && ImageWidth() > 0 && ImageHeight() > 0) {
    // The whole image is drawn shifted by the scroll position, and GDI clips what falls outside
    // the buffer.
    gdi::BitBlt(buffer.DC(), -ox, -oy, ImageWidth(), ImageHeight(),
                static_cast<gdi::HDC>(textures->GetState().ImageDC), 0, 0, gdi::SRCCOPY);
  }
  const int cw = std::max(1, map_.CellWidth());
  const int ch = std::max(1, map_.CellHeight());
  for (int c = selection_.left; c < selection_.right; ++c) {
    for (int r = selection_.top; r < selection_.bottom; ++r) {
      // Frame to view pixels: column 2 at width 32, scrolled by 40, spans 24 to 56.
      gdi::RECT frame{c * cw - ox, r * ch - oy, (c + 1) * cw - ox, (r + 1) * ch - oy};
      gdi::DrawEdge(buffer.DC(), &frame, gdi::EDGE_SUNKEN, gdi::BF_RECT);
    }
  }
  Changed();
}

void TexturePalette::Scroll(plat::ScrollBar bar, int request) {
  if (!map_.Engine().UIScrollProc) return;
  const unsigned message = bar == plat::ScrollBar::Horizontal ? plat::WM_HSCROLL : plat::WM_VSCROLL;
  map_.Engine().UIScrollProc(picture_.Handle(), message, request, 0, map_.CellWidth(),
                             map_.CellHeight());
  Paint();
}

gdi::POINT TexturePalette::ImagePoint(int x, int y) const {
  const int ox = picture_.GetScrollInfo(plat::ScrollBar::Horizontal).pos;
  const int oy = picture_.GetScrollInfo(plat::ScrollBar::Vertical).pos;
  // A drag that leaves the image sticks to its edge pixel, so the tracker gets no cell outside it.
  // The inner max keeps the upper bound from falling below 0 when there is no image.
  return {std::clamp(x + ox, 0, std::max(0, ImageWidth() - 1)),
          std::clamp(y + oy, 0, std::max(0, ImageHeight() - 1))};
}

// Inverts the tracker's cells, or takes off the ones shown before.
void TexturePalette::InvertCells() {
  BackBuffer& buffer = picture_.View();
  if (!buffer.Bitmap()) return;
  if (!IsEmpty(shown_)) {
    // Uses the stored rectangle rather than the tracker's, which may have moved on since; only the
    // very same pixels are restored by a second inversion.
    gdi::InvertRect(buffer.DC(), &shown_);
    shown_ = {0, 0, 0, 0};
    return;
  }
  const int ox = picture_.GetScrollInfo(plat::ScrollBar::Horizontal).pos;
  const int oy = picture_.GetScrollInfo(plat::ScrollBar::Vertical).pos;
  const VKN_RECT& cells = tracker_.CellRect();
  shown_ = {cells.left - ox, cells.top - oy, cells.right - ox, cells.bottom - oy};
  gdi::InvertRect(buffer.DC(), &shown_);
}

void TexturePalette::Press(int x, int y) {
  if (ImageWidth() <= 0 || ImageHeight() <= 0) return;
  const gdi::POINT p = ImagePoint(x, y);
  active_ = true;
  tracker_.Begin(p.x, p.y, map_.CellWidth(), map_.CellHeight());
  // InvertCells works as a toggle: with cells still shown it would only take them off, so that
  // call comes first and the next one draws the new cells.
  if (!IsEmpty(shown_)) InvertCells();
  InvertCells();
  Changed();
}

void TexturePalette::Move(int x, int y) {
  if (!active_) return;
  const gdi::POINT p = ImagePoint(x, y);
  // Takes the old cells off before the new ones are drawn, or the single call below would merely
  // erase.
  if (!IsEmpty(shown_)) InvertCells();
  tracker_.Update(p.x, p.y, map_.CellWidth(), map_.CellHeight());
  InvertCells();
  Changed();
}

void TexturePalette::Release(int x, int y) {
  if (!active_) return;
  active_ = false;
  const gdi::POINT p = ImagePoint(x, y);
  tracker_.Update(p.x, p.y, map_.CellWidth(), map_.CellHeight());
  // A frame cut short by the image's edge still counts.
  const int cw = std::max(1, map_.CellWidth());
  const int ch = std::max(1, map_.CellHeight());
  // Rounds up: an image 100 pixels wide with frames of 32 has 4 columns, the last one partial.
  const int columns = (ImageWidth() + cw - 1) / cw;
  const int rows = (ImageHeight() + ch - 1) / ch;
  // The pixel rectangle includes the far corner's pixel, so a click without movement selects
  // exactly one frame.
  selection_ = SelectionTracker::CellsOf(tracker_.PixelRect(), map_.CellWidth(), map_.CellHeight(),
                                         columns, rows);
  // The repaint also clears the inverted cells, so they need not be taken off first.
  Paint();
}

void TexturePalette::Changed() const {
  // The callback is optional; without one the picture is still drawn, but nobody is told.
  if (changed_) changed_();
}

}  // namespace vkn
