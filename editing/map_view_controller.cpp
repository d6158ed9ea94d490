#include "editing/map_view_controller.h"

#include "base/strings.h"
#include "editing/editing_map.h"
#include "editing/editing_strings.h"
#include "editing/map_editor_views.h"
#include "model/units.h"

namespace vkn {
namespace {

MapEditorViews& NoViews() {
  static MapEditorViews none;
  return none;
}

bool IsZero(CellPoint p) {
  return p.x == 0 && p.y == 0;
}

}  // namespace

MapViewController::MapViewController(EditingMap& map, MapEditorViews* views)
    : map_(map),
      views_(views ? views : &NoViews()),
      editor_(map, views_),
      tools_(map),
      palette_(map) {}

VKN_RECT MapViewController::SelRect() const {
  const MapState& s = map_.State();
  return {s.SelRect[0], s.SelRect[1], s.SelRect[2], s.SelRect[3]};
}

// A read-only map is never edited: every tool acts as the Pointer there.
bool MapViewController::PointerTool() const {
  return tools_.PointerCurrent() || map_.ReadOnly();
}

ToolKind MapViewController::EffectiveKind() const {
  return map_.ReadOnly() ? ToolKind::Pointer : tools_.CurrentKind();
}

bool MapViewController::IncludeDisabled() const {
  return map_.State().ShowDisabledUnits != 0 || !map_.Running();
}

void MapViewController::SetCursor(plat::CursorShape shape) {
  cursor_ = shape;
  if (plat::CursorService* cursor = map_.Platform().cursor) cursor->SetCursor(shape);
}

ViewResponse MapViewController::Respond(ViewResponse response) {
  response.dirty = feedback_.TakeDirty();
  const plat::CursorService* cursor = map_.Platform().cursor;
  response.cursor = cursor ? cursor->Cursor() : cursor_;
  return response;
}

// --- Feedback ------------------------------------------------------------------------------------

std::vector<gdi::RECT> MapViewController::GhostRects() {
  std::vector<gdi::RECT> rects;
  const CellPoint offset = tracker_.OffsetCells();
  if (IsZero(offset) || !map_.Engine().MAPGetCellRect) return rects;
  for (const UnitPtr& unit : Selection()) {
    VKN_RECT r{};
    map_.Engine().MAPGetCellRect(&map_.State(), &r, unit->X() + offset.x, unit->Y() + offset.y,
                                 unit->Width(), unit->Height());
    rects.push_back({r.left, r.top, r.right, r.bottom});
  }
  return rects;
}

void MapViewController::DrawFeedback() {
  if (dragMode_) {
    feedback_.DrawGhosts(map_, GhostRects());
  } else if (PointerTool()) {
    feedback_.DrawFrame(map_, tracker_.PixelRect());
  } else {
    feedback_.DrawCells(map_, tracker_.CellRect());
  }
}

void MapViewController::EraseFeedback() {
  if (skipErase_) {
    feedback_.Forget();
  } else {
    feedback_.Erase(map_);
  }
}

void MapViewController::ViewRepainted() {
  if (!gestureActive_) return;
  skipErase_ = true;
  feedback_.Forget();
}

// --- Mouse ---------------------------------------------------------------------------------------

ViewResponse MapViewController::MousePress(int x, int y, int button, int modifiers) {
  if (!map_.HasMap()) return Respond();
  dragMode_ = false;
  const bool running = map_.Running();
  if (button == kButtonRight && running) {
    const MapOrder before = order_;
    order_ = (modifiers & kModCtrl)    ? MapOrder::kGo
             : (modifiers & kModShift) ? MapOrder::kAttack
                                       : MapOrder::kNone;
    if (before != MapOrder::kNone && order_ == MapOrder::kNone) OrderDone();
  }
  const CellPoint cell = MapCellAt(map_.State(), x, y);
  if (order_ == MapOrder::kGo) {
    CarryOutGo(cell);
    return Respond();
  }
  if (order_ == MapOrder::kAttack) {
    CarryOutAttack(cell);
    return Respond();
  }
  if (button != kButtonLeft) return Respond();

  if (gestureActive_) EraseFeedback();  // a press that found an unfinished gesture
  gestureActive_ = true;
  skipErase_ = false;
  const gdi::POINT pixel = MapPixelAt(map_.State(), x, y);
  tracker_.Begin(pixel.x, pixel.y, map_.CellWidth(), map_.CellHeight());
  DrawFeedback();
  // Only the Pointer drags: the other tools paint or create over the rectangle they span.
  if (PointerTool() && (!map_.ReadOnly() || running) &&
      OccupantsOf(map_.State(), cell).AnySelected()) {
    dragMode_ = true;
    SetCursor(plat::CursorShape::SizeAll);
  }
  return Respond();
}

ViewResponse MapViewController::MouseMove(int x, int y, int buttons, int /*modifiers*/) {
  if (!map_.HasMap()) return Respond();
  ViewResponse response;
  if (buttons & kButtonLeft) {
    if (!gestureActive_) return Respond();
    EraseFeedback();
    const gdi::POINT pixel = MapPixelAt(map_.State(), x, y);
    tracker_.Update(pixel.x, pixel.y, map_.CellWidth(), map_.CellHeight());
    AutoScroll(x, y);
    DrawFeedback();
    skipErase_ = false;
  } else if (buttons == 0) {
    const CellPoint cell = MapCellAt(map_.State(), x, y);
    response.tooltip = OccupantsTooltip(OccupantsOf(map_.State(), cell));
    map_.ShowStatus(kPanelPos, CellPositionText(cell));
  }
  return Respond(response);
}

void MapViewController::AutoScroll(int x, int y) {
  const MapState& s = map_.State();
  const BackBuffer& view = map_.Picture().View();
  int vx = s.ViewX;
  int vy = s.ViewY;
  if (x < 0) vx -= s.CellWidth;
  if (x >= view.Width()) vx += s.CellWidth;
  if (y < 0) vy -= s.CellHeight;
  if (y >= view.Height()) vy += s.CellHeight;
  if (vx != s.ViewX || vy != s.ViewY) SetViewPos(vx, vy);
}

ViewResponse MapViewController::MouseRelease(int x, int y, int button, int modifiers) {
  ViewResponse response;
  if (!map_.HasMap()) return Respond();
  if (button == kButtonLeft) {
    if (gestureActive_) EraseFeedback();
    if (gestureActive_ && dragMode_ && !IsZero(tracker_.OffsetCells())) {
      DropUnits();
    } else if (gestureActive_) {
      // A drag that never left its cell is a click: it selects like one.
      if (dragMode_) SetCursor(plat::CursorShape::Arrow);
      FinishRectangle(MapCellAt(map_.State(), x, y), modifiers);
    } else {
      tools_.SelectPointerTool();
    }
  } else if (button == kButtonRight) {
    // A right release ends a left gesture still under way, without carrying it out.
    if (gestureActive_) EraseFeedback();
    if (dragMode_) SetCursor(plat::CursorShape::Arrow);
    const bool orderGiven = map_.Running() && (modifiers & (kModShift | kModCtrl));
    if (PointerTool() && !orderGiven) {
      response.popup = map_.SelectionList().Empty() ? kPopupNoSelection : kPopupSelection;
      response.popupAt = {x, y};
    }
  }
  EndGesture();
  return Respond(response);
}

void MapViewController::EndGesture() {
  gestureActive_ = false;
  skipErase_ = false;
  dragMode_ = false;
}

// Every moved unit is lifted off the map before any is put down, so that units moving into each
// other's cells do not block one another.
void MapViewController::DropUnits() {
  const CellPoint offset = tracker_.OffsetCells();
  const std::vector<UnitPtr> units = Selection();
  std::vector<bool> enabled;
  enabled.reserve(units.size());
  for (const UnitPtr& unit : units) {
    enabled.push_back(unit->Enabled());
    unit->SetEnabled(false);
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    Unit& unit = *units[i];
    map_.PlaceUnit(unit, unit.X() + offset.x, unit.Y() + offset.y);
    unit.SetEnabled(enabled[i]);
  }
  SetCursor(plat::CursorShape::Arrow);
  map_.SetDirty(true);
  map_.Refresh(true, false);
}

void MapViewController::FinishRectangle(CellPoint releaseCell, int modifiers) {
  MapState& s = map_.State();
  const VKN_RECT cells = SelectionTracker::CellsOf(tracker_.PixelRect(), s.CellWidth, s.CellHeight,
                                                   s.MapWidth, s.MapHeight);
  s.SelRect[0] = cells.left;
  s.SelRect[1] = cells.top;
  s.SelRect[2] = cells.right;
  s.SelRect[3] = cells.bottom;
  switch (EffectiveKind()) {
    case ToolKind::Pointer:
      editor_.SelectInRect(cells, (modifiers & kModShift) == 0, IncludeDisabled());
      map_.ShowStatus(kPanelMain, LoadString(kIdEditReady));
      if (map_.ReadOnly() || (map_.Running() && !map_.Paused())) views_->DisableEditCommands();
      return;
    case ToolKind::Terrain: {
      TerrainPaint paint;
      TerrainPaintOf(tools_.CurrentItem().key, &paint);
      editor_.PaintTiles(cells, palette_.Selection(), true, 0, paint.setWall, paint.wall,
                         paint.setTexture, paint.erase);
      if (!map_.Running()) map_.SetDirty(true);  // the tiles refuse changes during a run
      return;
    }
    case ToolKind::UnitKind:
      if (editor_.AddUnitInRect(cells, UnitKindOfTool(tools_.CurrentItem().key))) {
        UnitCreated(cells);
        return;
      }
      break;
    case ToolKind::Template:
      if (editor_.AddUnitFromTemplate(tools_.CurrentItem().text, releaseCell)) {
        UnitCreated(cells);
        return;
      }
      break;
  }
  map_.MessageBox(LoadString(kIdEditNoRoom), plat::MB_OK | plat::MB_ICONERROR);
}

void MapViewController::UnitCreated(const VKN_RECT& cells) {
  if (map_.Engine().MAPGetVisUnits) {
    map_.Engine().MAPGetVisUnits(&map_.State(), map_.State().ShowDisabledUnits || !map_.Running());
  }
  editor_.SelectInRect(cells, true, IncludeDisabled());
  tools_.UnitCreated();
  map_.SetDirty(true);
}

std::vector<UnitPtr> MapViewController::Selection() {
  if (!map_.HasMap()) return {};
  return map_.SelectionList().Items();
}

}  // namespace vkn
