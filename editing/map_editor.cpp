/*
 * Carries out edits on the map and keeps its selection, dirty mark, edit history and surrounding
 * views in step with them. The selection lives twice, as a flag on each unit and as the map's
 * selection list, so the methods here change both together. An operation that records its own step
 * takes the undo data, changes the map and then pushes the step. PaintTiles, FillTiles and the two
 * methods that add a unit only change the map, and leave the dirty mark and the history step to
 * their caller.
 */
#include "editing/map_editor.h"

#include <algorithm>
#include <exception>

#include "base/errors.h"
#include "base/strings.h"
#include "document/unit_clipboard.h"
#include "editing/editing_map.h"
#include "editing/editing_strings.h"
#include "editing/map_editor_views.h"
#include "editing/texture_fill.h"
#include "editing/undo/map_resized.h"
#include "editing/undo/templates_made.h"
#include "editing/undo/undo_names.h"
#include "editing/undo/units_added.h"
#include "editing/undo/units_removed.h"
#include "model/templates.h"
#include "model/units.h"

namespace vkn {
namespace {

MapEditorViews& NoViews() {
  // One shared object whose calls do nothing, so views_ is never null and is called without a
  // check.
  static MapEditorViews none;
  return none;
}

bool Meets(const Unit& unit, const VKN_RECT& rect) {
  const VKN_RECT cells = unit.GetCellRect();
  // The overlap must have a positive width and height, as right and bottom are exclusive. Columns
  // 0 to 3 and 3 to 5 give 3 < 3, which is false: rectangles that merely touch do not meet.
  return std::max(rect.left, cells.left) < std::min(rect.right, cells.right) &&
         std::max(rect.top, cells.top) < std::min(rect.bottom, cells.bottom);
}

// For a rectangle wholly outside the map the result has right <= left or bottom <= top; loops over
// it then run zero times.
VKN_RECT ClipToMap(const VKN_RECT& rect, const MapState& state) {
  return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, state.MapWidth),
          std::min(rect.bottom, state.MapHeight)};
}

// Frame index i of a run of n frames starting at first, wrapping.
std::int32_t Wrapped(std::int32_t first, std::int32_t n, std::int32_t i) {
  // A run of 3 frames from 2 gives frame 3 for i = 4, as 4 % 3 is 1. An empty run counts as one
  // frame, which avoids a division by zero. i must not be negative.
  return first + i % std::max(1, n);
}

}  // namespace

cMapEditor::cMapEditor(EditingMap& map, MapEditorViews* views)
    : map_(map), views_(views ? views : &NoViews()) {}

bool cMapEditor::AnySelected() {
  return map_.HasMap() && !map_.SelectionList().Empty();
}

void cMapEditor::SelectionToViews() {
  views_->SelectionChanged(map_.SelectedUnits());
}

// --- The selection -------------------------------------------------------------------------------

const TeamPtr& cMapEditor::SelectAllUnits() {
  // The method returns a reference, so the result for no map needs an object that outlives the
  // call.
  static const TeamPtr none;
  if (!map_.HasMap()) return none;
  UnitList& selection = map_.SelectionList();
  selection.Clear();
  for (const auto& entry : map_.Units()) {
    entry.item->SetSelected(true);
    selection.Add(entry.item, entry.item->Name());
  }
  map_.PaintView();
  views_->FocusMap();
  SelectionToViews();
  views_->FocusMap();
  views_->ApplySelectionRule(AnySelected());
  return map_.SelectedUnits();
}

void cMapEditor::UnselectAll() {
  if (!map_.HasMap()) return;
  UnitList& selection = map_.SelectionList();
  for (const auto& entry : selection) entry.item->SetSelected(false);
  selection.Clear();
  map_.PaintView();
  views_->ClearPropertyGrid();
  if (plat::CursorService* cursor = map_.Platform().cursor) {
    cursor->SetCursor(plat::CursorShape::Arrow);
  }
  views_->ApplySelectionRule(false);
}

// Works on the flags first and then rebuilds the selection list from them, so the list ends up in
// map order whatever the order of clicking.
bool cMapEditor::SelectInRect(const VKN_RECT& rect, bool replace, bool includeDisabled) {
  if (!map_.HasMap()) return false;
  // A copy, since the flags are changed below and may have to be put back.
  const std::vector<UnitPtr> previous = map_.SelectionList().Items();
  std::vector<UnitPtr> chosen;
  for (const auto& entry : map_.Units()) {
    Unit& unit = *entry.item;
    // Clears units outside the rectangle and disabled ones as well, so nothing of the old
    // selection survives a replace.
    if (replace) unit.SetSelected(false);
    if ((unit.Enabled() || includeDisabled) && Meets(unit, rect)) {
      unit.SetSelected(replace ? true : !unit.Selected());
    }
    // Asked of every unit, not just those in the rectangle: when toggling, units selected
    // elsewhere stay in the selection.
    if (unit.Selected()) chosen.push_back(entry.item);
  }
  // A replace counts even when it selects nothing, which is how a click on empty ground clears the
  // selection.
  bool made = replace || !chosen.empty();
  if (made) {
    UnitList& selection = map_.SelectionList();
    selection.Clear();
    for (const UnitPtr& unit : chosen) selection.Add(unit, unit->Name());
    map_.PaintView();
    SelectionToViews();
  } else {
    // Toggling has switched off the last selected units. The list was not touched, so setting the
    // flags again brings both back into agreement.
    for (const UnitPtr& unit : previous) unit->SetSelected(true);
  }
  views_->ApplySelectionRule(AnySelected());
  return made;
}

bool cMapEditor::RemoveSelection() {
  return RemoveSelection(kIdUndoDeleteUnits);
}

bool cMapEditor::RemoveSelection(int stepNameId) {
  if (!map_.HasMap()) return false;
  views_->ClearPropertyGrid();
  // A copy that also holds the units, so that each can still be unflagged after it has left the
  // map's collection.
  const std::vector<UnitPtr> units = map_.SelectionList().Items();
  // Recorded only when the removal can go ahead: a refused one keeps nothing.
  std::vector<UnitRecord> records;
  if (!units.empty() && !map_.Running()) records = RecordUnits(map_, units);
  bool removed = false;
  // Each removal refreshes the map; the pictures are painted once, after the last.
  PaintHold hold(map_);
  try {
    for (const UnitPtr& unit : units) {
      // Copied before the removal, because the view needs the name afterwards to find the node.
      const std::string name = unit->Name();
      map_.Units().Remove(name);
      unit->SetSelected(false);
      removed = true;
      views_->UnitRemoved(name);
    }
  } catch (const VknError& error) {
    // Removal is refused as a whole while a run is on: the first unit raises before any goes.
    map_.ShowError(error.what());
  }
  if (!removed) {
    // The property grid was cleared at the start, so the unchanged selection is sent again to fill
    // it.
    SelectionToViews();
    return false;
  }
  map_.SelectionList().Clear();
  SelectionToViews();
  map_.Refresh(true, false);
  map_.SetDirty(true);
  if (!records.empty()) {
    map_.History().Push(std::make_unique<UnitsRemoved>(stepNameId, std::move(records)));
  }
  return true;
}

bool cMapEditor::CopySelection() {
  return CopyUnits(map_);
}

// --- Tiles and units -----------------------------------------------------------------------------

void cMapEditor::PaintTiles(const VKN_RECT& rect, const FrameRect& sel, bool setZ, std::int32_t z,
                            bool setWall, bool wall, bool setTexture, bool erase) {
  // Marks nothing dirty and pushes no step; a caller that wants the painting undoable has to
  // record the tiles before this call.
  if (!map_.HasMap()) return;
  const VKN_RECT cells = ClipToMap(rect, map_.State());
  const std::int32_t columns = sel.right - sel.left;
  const std::int32_t rows = sel.bottom - sel.top;
  for (std::int32_t i = cells.left; i < cells.right; ++i) {
    // Counted from the unclipped edge, so clipping does not shift the pattern. With rect.left = -1
    // and three frames from 0, map column 0 gets frame 1, just as if column -1 had been painted
    // too.
    const std::int32_t c = Wrapped(sel.left, columns, i - rect.left);
    for (std::int32_t j = cells.top; j < cells.bottom; ++j) {
      const std::int32_t r = Wrapped(sel.top, rows, j - rect.top);
      if (setZ) map_.SetTileZ(i, j, z);
      if (setWall) map_.SetTileWall(i, j, wall ? 1 : 0);
      // The code holds row + 1 in the high part and column + 1 in the low byte, leaving 0 to mean
      // no texture. Row 1, column 2 gives 2 * 256 + 3 = 515.
      if (setTexture) map_.SetTileTexture(i, j, erase ? 0 : (r + 1) * 256 + (c + 1));
    }
  }
  map_.Refresh(false, false);
}

std::vector<std::int32_t> cMapEditor::FillTiles(CellPoint cell, const FrameRect& sel) {
  if (!map_.HasMap() || map_.Running()) return {};
  // The whole region is found before the first tile changes, since the search depends on the
  // textures that the loop overwrites.
  std::vector<std::int32_t> cells = ConnectedSameTexture(map_.State(), cell);
  const std::int32_t w = map_.State().MapWidth;
  for (std::int32_t i : cells) {
    // Cells are row-major indexes: on a map 20 wide, 45 is column 5, row 2.
    map_.SetTileTexture(i % w, i / w, TiledFrameCode(sel, cell, i % w, i / w));
  }
  map_.Refresh(false, false);
  return cells;
}

bool cMapEditor::AddUnitInRect(const VKN_RECT& rect, std::int32_t kind) {
  if (!map_.HasMap()) return false;
  const std::int32_t w = rect.right - rect.left;
  const std::int32_t h = rect.bottom - rect.top;
  // Adding would keep a unit that does not fit as a disabled one; the gesture wants none then.
  const EngineApi& engine = map_.Engine();
  // Only a result of 1 accepts the place. Without the engine function nothing can be tested, and
  // the unit is refused.
  if (w <= 0 || h <= 0 || !engine.MAPTestLocation ||
      engine.MAPTestLocation(&map_.State(), rect.left, rect.top, w, h, kind) != 1) {
    return false;
  }
  try {
    UnitPtr unit = map_.Units().Add(rect.left, rect.top, w, h, kind);
    return unit != nullptr;
  } catch (const VknError&) {
    // A refusal by the collection is reported like a failed test, so the caller has one way to say
    // there is no room.
    return false;
  }
}

UnitPtr cMapEditor::AddUnitFromTemplate(const std::string& name, CellPoint cell) {
  if (!map_.HasMap() || !map_.Templates().List().KeyExists(name)) return nullptr;
  const UnitPtr& tmpl = map_.Templates().Item(name);
  const MapState& state = map_.State();
  // Where placing will put it.
  const std::int32_t x = std::clamp(cell.x, 0, std::max(0, state.MapWidth - tmpl->Width()));
  // On a map 20 high a template 3 high asked for at row 19 goes to row 17. The inner max keeps the
  // clamp range valid when the template is larger than the map.
  const std::int32_t y = std::clamp(cell.y, 0, std::max(0, state.MapHeight - tmpl->Height()));
  const EngineApi& engine = map_.Engine();
  if (!engine.MAPTestLocation || engine.MAPTestLocation(&map_.State(), x, y, tmpl->Width(),
                                                        tmpl->Height(), tmpl->UnitType()) != 1) {
    return nullptr;
  }
  return map_.Units().AddFromTemplate(tmpl->Index(), x, y);
}

// Everything up to the question leaves the map as it was. After that the order matters: units and
// tiles are recorded while the old map still exists, the units that do not fit are removed, and
// only then does the size change.
bool cMapEditor::ResizeMap(std::int32_t width, std::int32_t height, ResizeAnchor anchor) {
  if (!map_.HasMap() || map_.ReadOnly() || map_.Running()) return false;
  const MapState& s = map_.State();
  if (width == s.MapWidth && height == s.MapHeight) return false;
  // The old size is copied here because s refers to the live state, which the resize below
  // changes.
  MapResize resize{s.MapWidth, s.MapHeight, width, height, {}};
  resize.offset = ResizeOffset(s.MapWidth, s.MapHeight, width, height, anchor);
  const std::vector<UnitPtr> outside = UnitsOutside(map_, width, height, resize.offset);
  if (!outside.empty()) {
    std::string text = LoadString(kIdResizeRemovesUnits) + "\r\n";
    for (std::size_t i = 0; i < outside.size(); ++i) {
      text += (i ? ", " : "") + outside[i]->Name();
    }
    text += "\r\n\r\n" + LoadString(kIdResizeQuestion);
    // Any answer but Yes, including a closed box, counts as a refusal.
    if (map_.MessageBox(text, plat::MB_YESNO | plat::MB_ICONWARNING) != plat::ID_YES) return false;
  }
  std::vector<UnitRecord> removed = RecordUnits(map_, outside);
  std::vector<TileChange> cut = MapResized::CutTiles(map_, resize);
  views_->ClearPropertyGrid();
  RemoveRecordedUnits(map_, removed);
  map_.ResizeMap(width, height, resize.offset);
  SelectionToViews();
  map_.SetDirty(true);
  // The step takes over the recorded data, so this has to come after the last use of removed.
  map_.History().Push(std::make_unique<MapResized>(resize, std::move(removed), std::move(cut)));
  return true;
}

void cMapEditor::MakeTemplatesFromSelection() {
  if (!map_.HasMap()) return;
  // Remembers where the new templates will start, as positions count from 1: with 4 before and 6
  // after, the new ones are 5 and 6.
  const int before = map_.Templates().Count();
  for (const UnitPtr& unit : map_.SelectionList().Items()) {
    UnitPtr made;
    try {
      made = map_.Templates().Add(unit->Width(), unit->Height(), unit->UnitType(), unit->Name());
    } catch (const VknError& error) {
      map_.MessageBox(error.what(), plat::MB_OK | plat::MB_ICONERROR);
      try {
        // Second try without the name, which was the part the collection may have refused.
        made = map_.Templates().Add(unit->Width(), unit->Height(), unit->UnitType());
      } catch (const VknError&) {
        continue;  // a kind no template can take: nothing to copy into
      }
    }
    try {
      made->CopyFrom(*unit);
    } catch (const std::exception&) {
      // The template keeps what was copied; one property that does not carry over is no reason
      // to lose it.
    }
  }
  // Gathered after the loop, so the history step records the templates with their copied
  // properties.
  std::vector<UnitPtr> made;
  for (int position = before + 1; position <= map_.Templates().Count(); ++position) {
    made.push_back(map_.Templates().Item(position));
  }
  if (!made.empty() && !map_.Running()) {
    map_.SetDirty(true);
    map_.History().Push(std::make_unique<TemplatesMade>(TemplatesMade::Record(made)));
  }
}

// --- Commands on the map -------------------------------------------------------------------------

void cMapEditor::Delete() {
  DeleteAs(kIdUndoDeleteUnits);
}

void cMapEditor::DeleteAs(int stepNameId) {
  if (!map_.ReadOnly()) RemoveSelection(stepNameId);
  // Units stay selected when the removal was refused.
  views_->ApplySelectionRule(AnySelected());
}

void cMapEditor::Cut() {
  // Copying comes first because the removal empties the selection. On a read-only map the copy
  // still happens and DeleteAs removes nothing.
  Copy();
  DeleteAs(kIdUndoCutUnits);
}

int cMapEditor::Paste() {
  if (map_.ReadOnly() || !map_.HasMap()) return 0;
  // Pasting leaves the new units selected, and the selection is what the history step below
  // records.
  const int added = PasteUnits(map_);
  if (added > 0 && !map_.Running()) {
    map_.History().Push(std::make_unique<UnitsAdded>(
        kIdUndoPasteUnits, RecordUnits(map_, map_.SelectionList().Items())));
  }
  if (added > 0) {
    SelectionToViews();
    views_->ApplySelectionRule(AnySelected());
  }
  return added;
}

bool cMapEditor::Undo() {
  return StepHistory(true);
}

bool cMapEditor::Redo() {
  return StepHistory(false);
}

bool cMapEditor::StepHistory(bool back) {
  // Most steps (cells, options) leave the selection alone: the tree and grid are then not told,
  // so that an undone stroke does not open the selection's folder.
  // Held, so that no unit the step frees can lend its address to one it makes.
  std::vector<UnitPtr> before;
  if (map_.HasMap()) {
    for (const auto& entry : map_.SelectionList()) before.push_back(entry.item);
  }
  if (!(back ? map_.History().Undo() : map_.History().Redo())) return false;
  // Equal counts are needed before the loop, which would otherwise index past the end of before.
  bool same = map_.HasMap() && map_.SelectionList().Count() == static_cast<int>(before.size());
  if (same) {
    std::size_t k = 0;
    for (const auto& entry : map_.SelectionList()) {
      // Compares the objects, not their names: a step that recreates a unit under its old name
      // counts as a change, so the views let go of the old object.
      if (entry.item != before[k++]) {
        same = false;
        break;
      }
    }
  }
  if (!same) SelectionToViews();
  views_->ApplySelectionRule(AnySelected());
  return true;
}

void cMapEditor::MakeTemplates() {
  MakeTemplatesFromSelection();
  map_.ViewHost().RefreshGrid();
  map_.ViewHost().RefreshToolbox();
}

}  // namespace vkn
