// Painting into the back buffers, the view position and the mini-map layout.
#include <algorithm>

#include "control/vknmap.h"
#include "model/unit.h"

namespace vkn {
namespace {

VKN_RECT Intersection(const VKN_RECT& a, const VKN_RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const VKN_RECT& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

}  // namespace

bool VKNMap::ShowDisabled() const {
  return state_.ShowDisabledUnits != 0 || !Running();
}

VKN_RECT VKNMap::VisibleCells() const {
  return {state_.VisLeft, state_.VisTop, state_.VisRight, state_.VisBottom};
}

void VKNMap::UpdateVisibility(Unit& unit) {
  const VKN_RECT cells = unit.GetCellRect();
  const VKN_RECT visible = VisibleCells();
  unit.SetVisible((unit.Enabled() || ShowDisabled()) && !IsEmpty(Intersection(cells, visible)));
}

void VKNMap::ResizeView(int width, int height) {
  picture_->View().Resize(width, height, state_.MapColor);
  if (HasMap()) {
    LayoutView();
  } else {
    PaintView();
  }
}

void VKNMap::ResizeMiniMap(int width, int height) {
  picture_->Mini().Resize(width, height, gdi::GetSysColor(gdi::COLOR_3DFACE));
  miniPainted_ = false;
  PaintMiniMap();
}

// Scroll ranges for the map's size, the view origin kept within them, visible cells and units,
// and both pictures painted anew.
void VKNMap::LayoutView() {
  if (!HasMap()) return;
  engine_.UIAdjustScroll(ViewHandle(), state_.MapWidth * state_.CellWidth,
                         state_.MapHeight * state_.CellHeight);
  SetViewPos(state_.ViewX, state_.ViewY);
  UpdateVisibleRect();
  PaintMiniMap();
  PaintView();
}

void VKNMap::UpdateVisibleRect() {
  if (!HasMap()) return;
  gdi::HDC mini = miniPainted_ ? MiniMapDC() : nullptr;
  engine_.MAPUpdVisRect(&state_, mini, picture_->View().Width(), picture_->View().Height(), 1, 1);
  engine_.MAPGetVisUnits(&state_, ShowDisabled() ? 1 : 0);
  if (mini) view_->InvalidateMiniMap();
}

void VKNMap::SetViewPos(std::int32_t vx, std::int32_t vy) {
  if (!HasMap()) return;
  // The scroll range ends one pixel past the map; the view stops at the map's edge.
  const int maxX = std::max(0, state_.MapWidth * state_.CellWidth - picture_->View().Width());
  const int maxY = std::max(0, state_.MapHeight * state_.CellHeight - picture_->View().Height());
  vx = std::clamp(vx, 0, maxX);
  vy = std::clamp(vy, 0, maxY);
  if (!engine_.UISetViewPos(&state_, ViewHandle(), vx, vy)) return;
  UpdateVisibleRect();
  PaintView();
}

void VKNMap::Refresh(bool unitEd, bool toolbox) {
  if (HasMap()) {
    state_.GaugeCount = config_.UnitGauges();
    engine_.MAPGetVisUnits(&state_, ShowDisabled() ? 1 : 0);
    PaintView();
    PaintMiniMap();
  }
  if (unitEd) {
    view_->RefreshTree();
    view_->RefreshGrid();
  }
  if (toolbox) view_->RefreshToolbox();
  RefreshTitlePanel();
}

void VKNMap::ReleasePaintHold() {
  if (--paintHold_ > 0) return;
  if (viewPaintHeld_) PaintView();
  if (miniPaintHeld_) PaintMiniMap();
}

void VKNMap::PaintView() {
  if (paintHold_ > 0) {
    viewPaintHeld_ = true;
    return;
  }
  viewPaintHeld_ = false;
  BackBuffer& buffer = picture_->View();
  if (!buffer.Bitmap()) return;
  if (!HasMap() || !UserMode()) {
    // Design mode, or no engine: the control's plain background.
    buffer.Fill(gdi::GetSysColor(gdi::COLOR_3DSHADOW));
    view_->InvalidateView();
    return;
  }
  engine_.MAPGetVisUnits(&state_, ShowDisabled() ? 1 : 0);
  PaintGround(buffer);
  engine_.MAPDrawUnits(&state_, buffer.DC(), ShowDisabled() ? 1 : 0);
  DrawMoversAtRest(buffer.DC());
  view_->InvalidateView();
}

// The map colour under the textures, filled a band of rows ahead of each row of cells: the band
// is still in the cache when its textures are drawn over it, where a fill of the whole view
// would have gone out to memory and been read back. Each pixel is still filled before anything
// is drawn on it: a row's textures reach down at most their frame's height from the cell's top.
void VKNMap::PaintGround(BackBuffer& buffer) {
  const VKN_RECT cells = VisibleCells();
  SpriteState* textures = textures_ ? textures_->StateAddress() : nullptr;
  if (!textures || textures->ImageHeight < 0 || cells.top >= cells.bottom) {
    buffer.Fill(state_.MapColor);
    if (textures) engine_.MAPDrawTextures(&state_, &cells, buffer.DC(), textures);
    return;
  }
  const int reach = std::max(state_.CellHeight, textures->ImageHeight);
  int filled = 0;  // rows of the view filled so far
  for (int y = cells.top; y < cells.bottom; ++y) {
    const int lowest = std::min(buffer.Height(), y * state_.CellHeight - state_.ViewY + reach);
    if (lowest > filled) {
      buffer.FillRows(state_.MapColor, filled, lowest);
      filled = lowest;
    }
    const VKN_RECT row{cells.left, y, cells.right, y + 1};
    engine_.MAPDrawTextures(&state_, &row, buffer.DC(), textures);
  }
  buffer.FillRows(state_.MapColor, filled, buffer.Height());
}

void VKNMap::RepaintCells(const VKN_RECT& cells) {
  if (!HasMap() || !ViewBitmap()) return;
  const VKN_RECT area = Intersection(cells, VisibleCells());
  if (IsEmpty(area)) return;
  if (textures_) engine_.MAPDrawTextures(&state_, &area, ViewDC(), textures_->StateAddress());
  // Units drawn again over themselves look the same, so all of them are drawn.
  engine_.MAPDrawUnits(&state_, ViewDC(), ShowDisabled() ? 1 : 0);
  InvalidateCells(area);
}

void VKNMap::InvalidateCells(const VKN_RECT& cells) {
  const int cw = state_.CellWidth;
  const int ch = state_.CellHeight;
  gdi::RECT pixels{cells.left * cw - state_.ViewX, cells.top * ch - state_.ViewY,
                   cells.right * cw - state_.ViewX, cells.bottom * ch - state_.ViewY};
  view_->InvalidateMapRect(pixels);
}

void VKNMap::PaintMiniMap() {
  if (paintHold_ > 0) {
    miniPaintHeld_ = true;
    return;
  }
  miniPaintHeld_ = false;
  BackBuffer& mini = picture_->Mini();
  if (!mini.Bitmap()) return;
  mini.Fill(gdi::GetSysColor(gdi::COLOR_3DFACE));
  miniPainted_ = false;
  if (HasMap()) {
    const int mapW = std::max(1, state_.MapWidth);
    const int mapH = std::max(1, state_.MapHeight);
    state_.MiniCellSize = std::max(1, std::min(mini.Width() / mapW, mini.Height() / mapH));
    state_.MiniOffsetX = (mini.Width() - state_.MiniCellSize * state_.MapWidth) / 2;
    engine_.MAPDrawMiniMap(&state_, mini.DC());
    miniPainted_ = true;
  }
  view_->InvalidateMiniMap();
}

// Cells of units on the mini-map: white while a unit stands there, the map colour otherwise. The
// view frame is taken off first and put back after, since it is drawn by inversion.
void VKNMap::FillMiniCells(const VKN_RECT& cells, bool occupied) {
  if (!miniPainted_ || !HasMap()) return;
  const int m = state_.MiniCellSize;
  const int ox = state_.MiniOffsetX;
  const VKN_RECT frame{state_.VisLeft * m, state_.VisTop * m, state_.VisRight * m,
                       state_.VisBottom * m};
  engine_.MAPDrawSelRect(&frame, MiniMapDC(), -ox, 0);
  gdi::RECT r{ox + cells.left * m, cells.top * m, ox + cells.right * m, cells.bottom * m};
  auto brush = occupied ? static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::WHITE_BRUSH))
                        : static_cast<gdi::HBRUSH>(state_.MapBrush);
  if (brush) gdi::FillRect(MiniMapDC(), &r, brush);
  engine_.MAPDrawSelRect(&frame, MiniMapDC(), -ox, 0);
  view_->InvalidateMiniMap();
}

}  // namespace vkn
