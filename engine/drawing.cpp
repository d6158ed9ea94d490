// Map drawing: cell textures and walls, units with their team marks and gauge bars, selection
// frames drawn by inversion, and the mini-map. The engine owns only the brushes it creates here.
#include <algorithm>
#include <cstdint>

#include "engine/gdi_handles_internal.h"
#include "engine/unit_walk_internal.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"

using vkneng_detail::AsBrush;
using vkneng_detail::AsDC;
using vkneng_detail::AsObject;
using vkneng_detail::ToHandle;

namespace {

constexpr gdi::COLORREF kBlack = 0x000000;

// --- Brushes -----------------------------------------------------------------------------------
// The gauge brush array carries its length in a hidden slot before the first brush, so that
// destroying frees exactly the brushes made even when GaugeCount has changed since.
VKN_HANDLE* NewBrushArray(int count) {
  // For 3 brushes this makes 4 slots, all null at first: slot 0 holds the 3 and the caller gets
  // the address of slot 1.
  auto* block = new VKN_HANDLE[static_cast<size_t>(count) + 1]();
  block[0] = reinterpret_cast<VKN_HANDLE>(static_cast<intptr_t>(count));
  return block + 1;
}
int BrushArrayCount(VKN_HANDLE* brushes) {
  return brushes ? static_cast<int>(reinterpret_cast<intptr_t>(brushes[-1])) : 0;
}
// Steps back to the address new[] returned, so brushes must not be null. It frees only the array;
// the brushes in it have to be deleted first.
void DeleteBrushArray(VKN_HANDLE* brushes) {
  delete[](brushes - 1);
}

// Clearing the field makes a second call harmless.
void DeleteBrushField(VKN_HANDLE* field) {
  if (*field) gdi::DeleteObject(AsObject(*field));
  *field = nullptr;
}

// Checks against the length of the array, not GaugeCount, which may have grown since the brushes
// were made. An index past the end gives null, and Fill then paints nothing.
gdi::HBRUSH GaugeBrush(const MapState* map, int index) {
  if (index < 0 || index >= BrushArrayCount(map->GaugeBrushes)) return nullptr;
  return AsBrush(map->GaugeBrushes[index]);
}

// --- Units and gauge bars ----------------------------------------------------------------------
struct ScreenBox {
  int x, y, w, h;
};

// Screen positions far outside any view, so that the sums of a box and its bars stay within 32
// bits for a unit of absurd size or cell.
int OnScreen(int64_t v) {
  // The limit is 2^29, so even three such values add up to 1,610,612,736, below the 32-bit maximum
  // of 2,147,483,647.
  constexpr int64_t kFar = int64_t{1} << 29;
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

ScreenBox UnitBox(const MapState* map, const UnitState* unit) {
  return {OnScreen(int64_t{unit->PixelLeft} - map->ViewX),
          OnScreen(int64_t{unit->PixelTop} - map->ViewY), OnScreen(unit->PixelWidth),
          OnScreen(unit->PixelHeight)};
}

// Bars hang below the unit, the first directly under its box. With y 100, height 32,
// GaugeTopSpacing 5 and GaugeHeight 4, bar 1 runs from 137 to 141.
gdi::RECT BarRect(const MapState* map, const ScreenBox& box, int index) {
  const int top =
      OnScreen(int64_t{box.y} + box.h + int64_t{index} * OnScreen(map->GaugeTopSpacing));
  return {box.x, top, box.x + box.w, top + OnScreen(map->GaugeHeight)};
}

// Fill ratio in single precision, as the bars have always been measured.
float FillRatio(const GaugeState* gauge) {
  // A Max of 0 counts as 1 to avoid dividing by zero; any Value of 1 or more then shows as a full
  // bar.
  float max = gauge->Max == 0 ? 1.0f : static_cast<float>(gauge->Max);
  return static_cast<float>(gauge->Value) / max;
}

// trunc(x + w * r), kept inside the bar so that a ratio above 1 cannot paint past it.
int FillEnd(const gdi::RECT& bar, float ratio) {
  // A bar from 10 to 42 at ratio 0.4 ends at 10 + 12.8 = 22.8, cut to 22. A negative ratio is held
  // at the left edge.
  float end = static_cast<float>(bar.left) + static_cast<float>(bar.right - bar.left) * ratio;
  end = std::clamp(end, static_cast<float>(bar.left), static_cast<float>(bar.right));
  return static_cast<int>(end);
}

// Skipping null brushes and empty areas here lets callers pass brush lookups and computed ends
// unchecked.
void Fill(gdi::HDC dc, int left, int top, int right, int bottom, gdi::HBRUSH brush) {
  if (!brush || left >= right || top >= bottom) return;
  gdi::RECT r{left, top, right, bottom};
  gdi::FillRect(dc, &r, brush);
}

// Null covers a unit without gauges, an index out of range and an empty slot, so callers need only
// one test.
GaugeState* UnitGauge(const MapState* map, const UnitState* unit, int index) {
  if (!unit->Gauges || index < 0 || index >= map->GaugeCount) return nullptr;
  return unit->Gauges[index];
}

void DrawBar(const MapState* map, gdi::HDC dc, const ScreenBox& box, int index,
             const GaugeState* gauge) {
  gdi::RECT bar = BarRect(map, box, index);
  // The background covers the whole bar first, and the filled part is painted over it.
  Fill(dc, bar.left, bar.top, bar.right, bar.bottom, AsBrush(map->GaugeBackBrush));
  float ratio = FillRatio(gauge);
  if (ratio > 0)
    Fill(dc, bar.left, bar.top, FillEnd(bar, ratio), bar.bottom, GaugeBrush(map, index));
}

// The hatch over a disabled unit lets the unit show through its gaps.
void HatchRectangle(gdi::HDC dc, int left, int top, int right, int bottom) {
  // In opaque mode the gaps of a hatch brush are filled with the background colour. SetBkMode
  // returns 0 on failure, in which case there is no old mode to put back.
  int oldMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::Rectangle(dc, left, top, right, bottom);
  if (oldMode) gdi::SetBkMode(dc, oldMode);
}

// Expects the null brush and nullPen selected into dc, and leaves them so.
void DrawUnit(const MapState* map, gdi::HDC dc, const UnitState* unit, gdi::HPEN nullPen,
              gdi::HGDIOBJ nullBrush) {
  ScreenBox box = UnitBox(map, unit);
  // One pen per unit, in the unit's own colour. If it cannot be made, the frame and team line are
  // left out but the sprite, hatch and gauges are still drawn.
  gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, unit->Color);
  if (unit->Sprite) {
    SPRDraw(unit->Sprite, ToHandle(dc), unit->ImageColumn, unit->ImageRow, box.x, box.y);
  }

  const bool selected = unit->Selected != 0;
  const bool disabled = unit->Enabled == 0;
  // The colour pen goes in before either rectangle, so a selected unit gets its frame whether or
  // not it is hatched. Unselected, the null pen leaves the hatch without a border.
  if (selected && pen) gdi::SelectObject(dc, pen);
  if (disabled) {
    if (gdi::HBRUSH hatch = AsBrush(map->DisabledBrush)) gdi::SelectObject(dc, hatch);
    HatchRectangle(dc, box.x, box.y, box.x + box.w, box.y + box.h);
  } else if (selected) {
    // The null brush is still selected, so only the outline is drawn and the sprite stays visible.
    gdi::Rectangle(dc, box.x, box.y, box.x + box.w, box.y + box.h);
  }
  gdi::SelectObject(dc, nullBrush);
  // A rectangle one pixel high gives a line along the bottom of the box. A selected unit needs
  // none, since its frame already has that colour.
  if (!selected && pen) {
    gdi::SelectObject(dc, pen);
    gdi::Rectangle(dc, box.x, box.y + box.h - 1, box.x + box.w, box.y + box.h);
  }
  // GDI does not delete a pen that is selected into a DC, so the null pen goes back in first.
  gdi::SelectObject(dc, nullPen);
  if (pen) gdi::DeleteObject(pen);

  for (int i = 0; i < map->GaugeCount; ++i) {
    if (const GaugeState* gauge = UnitGauge(map, unit, i)) DrawBar(map, dc, box, i, gauge);
  }
}

bool HasUnits(const MapState* map) {
  return map->UnitList && map->UnitCount > 0;
}

// Null brush and null pen around a batch of unit drawings, with the DC's own restored after.
class UnitPainter {
 public:
  explicit UnitPainter(gdi::HDC dc)
      : dc_(dc),
        nullBrush_(gdi::GetStockObject(gdi::NULL_BRUSH)),
        nullPen_(gdi::CreatePen(gdi::PS_NULL, 1, kBlack)),
        oldBrush_(gdi::SelectObject(dc, nullBrush_)),
        oldPen_(nullPen_ ? gdi::SelectObject(dc, nullPen_) : nullptr) {}
  // The DC's own objects return before the null pen is deleted, because a selected pen cannot be
  // deleted. The stock brush needs no deleting.
  ~UnitPainter() {
    if (oldBrush_) gdi::SelectObject(dc_, oldBrush_);
    if (oldPen_) gdi::SelectObject(dc_, oldPen_);
    if (nullPen_) gdi::DeleteObject(nullPen_);
  }
  UnitPainter(const UnitPainter&) = delete;
  UnitPainter& operator=(const UnitPainter&) = delete;

  void Draw(const MapState* map, const UnitState* unit) {
    DrawUnit(map, dc_, unit, nullPen_, nullBrush_);
  }

 private:
  // Members are initialised in this order, whatever the initialiser list says: the null brush and
  // pen must exist before the selections that fill oldBrush_ and oldPen_.
  gdi::HDC dc_;
  gdi::HGDIOBJ nullBrush_;
  gdi::HPEN nullPen_;
  gdi::HGDIOBJ oldBrush_;
  gdi::HGDIOBJ oldPen_;
};

// --- Cells ---------------------------------------------------------------------------------------
void DrawCell(const MapState* map, gdi::HDC dc, SpriteState* textures, const Tile& tile,
              const gdi::RECT& cell, gdi::HBRUSH mapBrush) {
  // Texture 0 means none and shows the map brush instead. A textured cell without a sprite sheet
  // paints no ground at all.
  const bool textured = tile.Texture != 0;
  if (textured) {
    if (textures) {
      // Texture 515 gives column 514 % 256 = 2 and row 515 / 256 - 1 = 1.
      SPRDraw(textures, ToHandle(dc), (tile.Texture - 1) % 256, tile.Texture / 256 - 1, cell.left,
              cell.top);
    }
  } else if (mapBrush) {
    gdi::FillRect(dc, &cell, mapBrush);
  }
  // On a textured cell the wall's edge shows only with the grid or walls switched on; on an
  // untextured one it always shows, as nothing else would mark the wall.
  if (tile.Wall && (map->ShowGrid || map->ShowWalls || !textured)) {
    gdi::RECT edge = cell;
    gdi::DrawEdge(dc, &edge, gdi::EDGE_RAISED, gdi::BF_RECT);
  }
  if (map->ShowGrid) {
    // The grid is drawn as a 3 by 3 pixel mark in each cell's top-left corner, not as full lines.
    gdi::RECT corner{cell.left, cell.top, cell.left + 3, cell.top + 3};
    gdi::DrawEdge(dc, &corner, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
  }
}

// Inverting the same area twice restores its pixels, so a second identical call erases the first.
void InvertMoved(gdi::HDC dc, int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  gdi::RECT r{left, top, right, bottom};
  gdi::InvertRect(dc, &r);
}

void InvertFrame(gdi::HDC dc, const gdi::RECT& r) {
  // The side strips stop 2 pixels short of the top and bottom ones. Overlapping corners would be
  // inverted twice and vanish, so a frame comes out whole from 4 pixels each way.
  InvertMoved(dc, r.left, r.top + 2, r.left + 2, r.bottom - 2);
  InvertMoved(dc, r.right - 2, r.top + 2, r.right, r.bottom - 2);
  InvertMoved(dc, r.left, r.top, r.right, r.top + 2);
  InvertMoved(dc, r.left, r.bottom - 2, r.right, r.bottom);
}

// Occupancy holds three layers one after another, each the size of the map. On a 10 by 8 map, cell
// (3, 2) is looked up at 23, 103 and 183. The caller keeps x and y on the map.
bool Occupied(const MapState* map, int x, int y) {
  const size_t layer = static_cast<size_t>(map->MapWidth) * static_cast<size_t>(map->MapHeight);
  const size_t cell = static_cast<size_t>(y) * map->MapWidth + x;
  for (size_t l = 0; l < 3; ++l) {
    if (map->Occupancy[l * layer + cell]) return true;
  }
  return false;
}

}  // namespace

VKNENG_API int32_t MAPDestroyBrushes(MapState* map) {
  if (!map) return 0;
  DeleteBrushField(&map->MapBrush);
  DeleteBrushField(&map->GaugeBackBrush);
  DeleteBrushField(&map->DisabledBrush);
  if (VKN_HANDLE* brushes = map->GaugeBrushes) {
    for (int i = 0, n = BrushArrayCount(brushes); i < n; ++i) DeleteBrushField(&brushes[i]);
    DeleteBrushArray(brushes);
    map->GaugeBrushes = nullptr;
  }
  return 0;
}

// The old brushes are destroyed first, so repeated calls do not leak handles. The new ones take
// the colours as they are now, so a later colour change needs another call. GaugeColors must have
// at least GaugeCount entries.
VKNENG_API int32_t MAPCreateBrushes(MapState* map) {
  if (!map) return 0;
  MAPDestroyBrushes(map);
  map->MapBrush = ToHandle(gdi::CreateSolidBrush(map->MapColor));
  map->GaugeBackBrush = ToHandle(gdi::CreateSolidBrush(map->GaugeBackColor));
  map->DisabledBrush = ToHandle(gdi::CreateHatchBrush(gdi::HS_BDIAGONAL, kBlack));
  // Without colours there is nothing to fill bars with; they show their background only.
  if (map->GaugeCount > 0 && map->GaugeColors) {
    map->GaugeBrushes = NewBrushArray(map->GaugeCount);
    for (int i = 0; i < map->GaugeCount; ++i) {
      map->GaugeBrushes[i] = ToHandle(gdi::CreateSolidBrush(map->GaugeColors[i]));
    }
  }
  return 0;
}

// The rectangle is in cells, right and bottom exclusive, and is clipped to the map, so a caller
// may pass a view that reaches past the edge.
VKNENG_API int32_t MAPDrawTextures(MapState* map, const VKN_RECT* cells, VKN_HANDLE dc,
                                   SpriteState* textures) {
  gdi::HDC target = AsDC(dc);
  if (!map || !cells || !target || !map->Tiles) return 0;
  const int left = std::max(cells->left, 0);
  const int top = std::max(cells->top, 0);
  const int right = std::min(cells->right, map->MapWidth);
  const int bottom = std::min(cells->bottom, map->MapHeight);
  const int cw = map->CellWidth;
  const int ch = map->CellHeight;
  gdi::HBRUSH mapBrush = AsBrush(map->MapBrush);
  for (int y = top; y < bottom; ++y) {
    const Tile* row = map->Tiles + static_cast<size_t>(y) * map->MapWidth;
    const int cellTop = y * ch - map->ViewY;
    for (int x = left; x < right; ++x) {
      // Cell 5 with a width of 32 and ViewX 100 starts at 160 - 100 = 60.
      const int cellLeft = x * cw - map->ViewX;
      gdi::RECT cell{cellLeft, cellTop, cellLeft + cw, cellTop + ch};
      DrawCell(map, target, textures, row[x], cell, mapBrush);
    }
  }
  return 0;
}

// Units are painted in list order, so a later one covers an earlier one where they overlap. Moving
// and invisible units are left out.
VKNENG_API int32_t MAPDrawUnits(MapState* map, VKN_HANDLE dc, int32_t showDisabled) {
  gdi::HDC target = AsDC(dc);
  if (!map || !target || !HasUnits(map)) return 0;
  UnitPainter painter(target);
  for (int i = 0; i < map->UnitCount; ++i) {
    vkneng_detail::PrefetchUnitAhead(map->UnitList, i, map->UnitCount);
    const UnitState* unit = map->UnitList[i];
    if (!unit || unit->IsMoving || !unit->Visible) continue;
    if (!unit->Enabled && !showDisabled) continue;
    painter.Draw(map, unit);
  }
  return 0;
}

// Draws the unit even when it is disabled; there is no showDisabled choice here. The map's unit
// list must not be empty, although the unit is passed directly.
VKNENG_API int32_t MAPDraw1Unit(MapState* map, VKN_HANDLE dc, UnitState* unit) {
  gdi::HDC target = AsDC(dc);
  if (!map || !target || !unit || !HasUnits(map)) return 0;
  if (unit->IsMoving || !unit->Visible) return 0;
  UnitPainter painter(target);
  painter.Draw(map, unit);
  return 0;
}

// With full set, the whole bar is drawn. Otherwise the call relies on the bar for PrevValue
// already being on the DC and repaints one side of the new end.
VKNENG_API int32_t MAPDraw1Gauge(MapState* map, VKN_HANDLE dc, UnitState* unit, int32_t index,
                                 int32_t full) {
  gdi::HDC target = AsDC(dc);
  if (!map || !target || !unit || !unit->Visible) return 0;
  const GaugeState* gauge = UnitGauge(map, unit, index);
  if (!gauge) return 0;
  const ScreenBox box = UnitBox(map, unit);
  if (full) {
    DrawBar(map, target, box, index, gauge);
    return 0;
  }
  const gdi::RECT bar = BarRect(map, box, index);
  const float ratio = FillRatio(gauge);
  // Incremental: touch only the pixels between the old and the new end.
  if (gauge->Value < gauge->PrevValue) {
    Fill(target, FillEnd(bar, ratio), bar.top, bar.right, bar.bottom, AsBrush(map->GaugeBackBrush));
  } else if (ratio > 0) {
    Fill(target, bar.left, bar.top, FillEnd(bar, ratio), bar.bottom, GaugeBrush(map, index));
  }
  return 0;
}

// The offsets are subtracted, as with a view origin. Drawing again with the same values removes
// the marking.
VKNENG_API int32_t MAPDrawSelCells(const VKN_RECT* r, VKN_HANDLE dc, int32_t dx, int32_t dy) {
  gdi::HDC target = AsDC(dc);
  if (!r || !target) return 0;
  InvertMoved(target, r->left - dx, r->top - dy, r->right - dx, r->bottom - dy);
  return 0;
}

VKNENG_API int32_t MAPDrawSelRect(const VKN_RECT* r, VKN_HANDLE dc, int32_t dx, int32_t dy) {
  gdi::HDC target = AsDC(dc);
  if (!r || !target) return 0;
  InvertFrame(target, {r->left - dx, r->top - dy, r->right - dx, r->bottom - dy});
  return 0;
}

VKNENG_API int32_t MAPDrawMiniMap(MapState* map, VKN_HANDLE dc) {
  gdi::HDC target = AsDC(dc);
  if (!map || !target || !map->Tiles || !map->Occupancy) return 0;
  const int m = map->MiniCellSize;
  const int ox = map->MiniOffsetX;
  // The background goes down first; walls, units and the view frame are then laid over it.
  Fill(target, ox, 0, ox + map->MapWidth * m, map->MapHeight * m, AsBrush(map->MapBrush));
  auto* white = static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::WHITE_BRUSH));
  for (int y = 0; y < map->MapHeight; ++y) {
    for (int x = 0; x < map->MapWidth; ++x) {
      gdi::RECT cell{ox + x * m, y * m, ox + (x + 1) * m, (y + 1) * m};
      if (map->Tiles[static_cast<size_t>(y) * map->MapWidth + x].Wall) {
        gdi::RECT edge = cell;
        gdi::DrawEdge(target, &edge, gdi::BDR_RAISEDINNER, gdi::BF_RECT);
      }
      // Painted after the wall and over the full cell, so an occupied wall cell shows plain white.
      if (Occupied(map, x, y)) gdi::FillRect(target, &cell, white);
    }
  }
  VKN_RECT view{map->VisLeft * m, map->VisTop * m, map->VisRight * m, map->VisBottom * m};
  // The frame comes last because it inverts what is already drawn. The offset is subtracted, so
  // -ox moves it right: with ox 4, a left edge at 15 lands on 19.
  MAPDrawSelRect(&view, dc, -ox, 0);
  return 0;
}
