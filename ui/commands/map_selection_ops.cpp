/*
 * Centres the map view on the first of some units, repaints it and draws small squares over the
 * picture through the view's device context. The squares are not stored in the map; callers get
 * their rectangles back.
 */
#include "ui/commands/map_selection_ops.h"

#include "control/vknmap.h"
#include "model/unit.h"

namespace vkn {
namespace {

constexpr int kMarkSize = 6;

std::vector<UnitPtr> Selected(VKNMap& map) {
  std::vector<UnitPtr> units;
  if (!map.HasMap()) return units;
  for (const auto& entry : map.SelectionList()) units.push_back(entry.item);
  return units;
}

}  // namespace

std::vector<gdi::RECT> ShowSelectionMarks(VKNMap& map, gdi::COLORREF fill, gdi::COLORREF frame) {
  return ShowUnitMarks(map, Selected(map), fill, frame);
}

std::vector<gdi::RECT> ShowUnitMarks(VKNMap& map, const std::vector<UnitPtr>& units,
                                     gdi::COLORREF fill, gdi::COLORREF frame) {
  std::vector<gdi::RECT> marks;
  if (units.empty() || !map.HasMap()) return marks;
  const MapState& state = map.State();
  const int columns = state.VisRight - state.VisLeft;
  const int rows = state.VisBottom - state.VisTop;
  // Half the visible cells go before the unit: with 20 columns in view, a unit at X 50 asks for a
  // view starting at column 40, turned into pixels by the cell width.
  map.SetViewPos((units.front()->X() - columns / 2) * state.CellWidth,
                 (units.front()->Y() - rows / 2) * state.CellHeight);
  // Painting comes before the marks, as it would wipe them out afterwards.
  map.PaintView();
  const gdi::HDC dc = map.ViewDC();
  if (!dc) return marks;
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(fill);
  const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, frame);
  const gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, brush);
  const gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
  for (const UnitPtr& unit : units) {
    // Map pixels less the view's origin: X 50 with cells of 10 and ViewX 400 gives 100.
    const int left = unit->X() * state.CellWidth - state.ViewX;
    const int top = unit->Y() * state.CellHeight - state.ViewY;
    const gdi::RECT mark{left, top, left + kMarkSize, top + kMarkSize};
    gdi::Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    map.ViewHost().InvalidateMapRect(mark);
    marks.push_back(mark);
  }
  // The old objects go back first, since a pen or brush must not be deleted while selected.
  gdi::SelectObject(dc, oldPen);
  gdi::SelectObject(dc, oldBrush);
  gdi::DeleteObject(pen);
  gdi::DeleteObject(brush);
  return marks;
}

}  // namespace vkn
