#include "ui/commands/map_selection_ops.h"

#include <exception>

#include "control/errors.h"
#include "control/vknmap.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"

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

void SelectAllUnits(VKNMap& map) {
  if (!map.HasMap()) return;
  UnitList& selection = map.SelectionList();
  selection.Clear();
  for (const auto& entry : map.Units()) {
    entry.item->SetSelected(true);
    selection.Add(entry.item, entry.item->Name());
  }
  map.PaintView();
}

void UnselectAllUnits(VKNMap& map) {
  if (!map.HasMap()) return;
  UnitList& selection = map.SelectionList();
  for (const auto& entry : selection) entry.item->SetSelected(false);
  selection.Clear();
  map.PaintView();
}

void RemoveSelectedUnits(VKNMap& map) {
  if (!map.HasMap()) return;
  if (map.Running()) {
    throw VknError(kErrRunInProgress, "Units cannot be removed while a run is in progress");
  }
  const std::vector<UnitPtr> units = Selected(map);
  map.SelectionList().Clear();
  for (const UnitPtr& unit : units) {
    unit->SetSelected(false);
    map.Units().Remove(unit->Name());
  }
  map.Refresh(true, false);
  map.SetDirty(true);
}

void MakeTemplatesFromSelection(VKNMap& map) {
  for (const UnitPtr& unit : Selected(map)) {
    UnitPtr made;
    try {
      made = map.Templates().Add(unit->Width(), unit->Height(), unit->UnitType(), unit->Name());
    } catch (const VknError& error) {
      map.MessageBox(error.what(), plat::MB_OK | plat::MB_ICONERROR);
      made = map.Templates().Add(unit->Width(), unit->Height(), unit->UnitType());
    }
    try {
      if (made) made->CopyFrom(*unit);
    } catch (const std::exception&) {
      // The template stands with what was copied; a property that does not carry over is no
      // reason to lose it.
    }
  }
}

void StopSelectedUnits(VKNMap& map) {
  for (const UnitPtr& unit : Selected(map)) unit->StopMoving();
}

void MoveSelectedUnits(VKNMap& map, int dx, int dy) {
  for (const UnitPtr& unit : Selected(map)) unit->MoveBy(dx, dy);
}

std::vector<gdi::RECT> ShowSelectionMarks(VKNMap& map, gdi::COLORREF fill, gdi::COLORREF frame) {
  std::vector<gdi::RECT> marks;
  const std::vector<UnitPtr> units = Selected(map);
  if (units.empty()) return marks;
  const MapState& state = map.State();
  const int columns = state.VisRight - state.VisLeft;
  const int rows = state.VisBottom - state.VisTop;
  map.SetViewPos((units.front()->X() - columns / 2) * state.CellWidth,
                 (units.front()->Y() - rows / 2) * state.CellHeight);
  map.PaintView();
  const gdi::HDC dc = map.ViewDC();
  if (!dc) return marks;
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(fill);
  const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, frame);
  const gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, brush);
  const gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
  for (const UnitPtr& unit : units) {
    const int left = unit->X() * state.CellWidth - state.ViewX;
    const int top = unit->Y() * state.CellHeight - state.ViewY;
    const gdi::RECT mark{left, top, left + kMarkSize, top + kMarkSize};
    gdi::Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    map.ViewHost().InvalidateMapRect(mark);
    marks.push_back(mark);
  }
  gdi::SelectObject(dc, oldPen);
  gdi::SelectObject(dc, oldBrush);
  gdi::DeleteObject(pen);
  gdi::DeleteObject(brush);
  return marks;
}

}  // namespace vkn
