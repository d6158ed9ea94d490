/*
 * Turns mouse events on the map picture into selecting, dragging, painting, creating and, during a
 * run, giving orders. A left press starts a gesture in the tracker, moves update it and redraw its
 * feedback, and the release either drops the dragged units or finishes the rectangle with the
 * current tool. gestureActive_, dragMode_, skipErase_ and picking_ carry the state from one event
 * to the next. Every mouse handler returns through Respond, which adds the areas to show again and
 * the cursor.
 */
#include "editing/map_view_controller.h"

#include "base/strings.h"
#include "editing/editing_map.h"
#include "editing/editing_strings.h"
#include "editing/map_editor_views.h"
#include "editing/texture_fill.h"
#include "editing/undo/tile_edit.h"
#include "editing/undo/undo_names.h"
#include "editing/undo/units_added.h"
#include "editing/undo/units_moved.h"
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

// The step name of a terrain tool's painting.
int PaintStepName(const TerrainPaint& paint) {
  // Texture is tested first because erasing is a way of painting textures; what remains is named
  // as wall painting.
  if (paint.setTexture) return paint.erase ? kIdUndoErase : kIdUndoPaintTextures;
  return kIdUndoPaintWalls;
}

}  // namespace

// Members are initialised in the order the class declares them, so views_ has to be declared
// before editor_, which is built from it.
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
  // Disabled units are left out only during a run that does not show them.
  return map_.State().ShowDisabledUnits != 0 || !map_.Running();
}

void MapViewController::SetCursor(plat::CursorShape shape) {
  // Kept as well, so that Respond can report a shape when the platform has no cursor service.
  cursor_ = shape;
  if (plat::CursorService* cursor = map_.Platform().cursor) cursor->SetCursor(shape);
}

ViewResponse MapViewController::Respond(ViewResponse response) {
  // Taken at the very end of a handler, so that it covers what the handler erased and drew.
  response.dirty = feedback_.TakeDirty();
  const plat::CursorService* cursor = map_.Platform().cursor;
  response.cursor = cursor ? cursor->Cursor() : cursor_;
  return response;
}

// --- Feedback ------------------------------------------------------------------------------------

std::vector<gdi::RECT> MapViewController::GhostRects() {
  std::vector<gdi::RECT> rects;
  const CellPoint offset = tracker_.OffsetCells();
  // No ghosts while the drag is still in its starting cell, which matches the release treating it
  // as a click.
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
  // A drag is tested first, since it happens with the Pointer, which would otherwise draw its
  // frame.
  if (dragMode_) {
    feedback_.DrawGhosts(map_, GhostRects());
  } else if (PointerTool()) {
    feedback_.DrawFrame(map_, tracker_.PixelRect());
  } else {
    feedback_.DrawCells(map_, tracker_.CellRect());
  }
}

void MapViewController::EraseFeedback() {
  // After a repaint the old feedback is no longer in the picture, so it is forgotten instead of
  // being erased from pixels it is not on.
  if (skipErase_) {
    feedback_.Forget();
  } else {
    feedback_.Erase(map_);
  }
}

void MapViewController::ViewRepainted() {
  // Outside a gesture there is no feedback to keep track of.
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
    // Ctrl wins when both keys are held. A right press without either key drops an armed order,
    // and the views hear of it below.
    order_ = (modifiers & kModCtrl)    ? MapOrder::kGo
             : (modifiers & kModShift) ? MapOrder::kAttack
                                       : MapOrder::kNone;
    if (before != MapOrder::kNone && order_ == MapOrder::kNone) OrderDone();
  }
  const CellPoint cell = MapCellAt(map_.State(), x, y);
  // Tested for any button: the right press that arms an order carries it out at once, and a left
  // press carries out one that was already armed.
  if (order_ == MapOrder::kGo) {
    CarryOutGo(cell);
    return Respond();
  }
  if (order_ == MapOrder::kAttack) {
    CarryOutAttack(cell);
    return Respond();
  }
  if (button != kButtonLeft) return Respond();
  // Alt+click takes the cell's texture into the palette, whatever the tool; it starts no gesture.
  if ((modifiers & kModAlt) && !running && !map_.ReadOnly()) {
    PickTexture(cell);
    // Without this mark the release would find no gesture and switch to the Pointer tool.
    picking_ = true;
    return Respond();
  }

  if (gestureActive_) EraseFeedback();  // a press that found an unfinished gesture
  gestureActive_ = true;
  skipErase_ = false;
  // Map pixels, not view pixels, so the starting point stays on its place in the map when the view
  // scrolls during the gesture.
  const gdi::POINT pixel = MapPixelAt(map_.State(), x, y);
  tracker_.Begin(pixel.x, pixel.y, map_.CellWidth(), map_.CellHeight());
  DrawFeedback();
  // Only the Pointer drags: the other tools paint or create over the rectangle they span.
  if (PointerTool() && (!map_.ReadOnly() || running) &&
      OccupantsOf(map_.State(), cell).AnySelected()) {
    // From here on the gesture moves the selection. The pressed cell must hold a selected unit; on
    // a read-only map dragging works only during a run.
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
    // Has to come before the tracker and the view origin change, while the feedback is still where
    // it was drawn.
    EraseFeedback();
    const gdi::POINT pixel = MapPixelAt(map_.State(), x, y);
    tracker_.Update(pixel.x, pixel.y, map_.CellWidth(), map_.CellHeight());
    AutoScroll(x, y);
    DrawFeedback();
    // Scrolling can repaint the view and so set the flag through ViewRepainted. The feedback just
    // drawn lies on the new picture and must be erased normally next time.
    skipErase_ = false;
  } else if (buttons == 0) {
    const CellPoint cell = MapCellAt(map_.State(), x, y);
    response.tooltip = OccupantsTooltip(OccupantsOf(map_.State(), cell));
    map_.ShowStatus(kPanelPos, CellPositionText(cell));
  }
  return Respond(response);
}

// Scrolls by one cell per move event while the mouse is outside the view. With a view 640 wide and
// cells of 32, x = 640 moves the origin from 64 to 96, while x = 639 leaves it.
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
  if (button == kButtonLeft && picking_) {
    picking_ = false;  // the press picked; the tool stays
    return Respond();
  }
  if (button == kButtonLeft) {
    if (gestureActive_) EraseFeedback();
    if (gestureActive_ && dragMode_ && !IsZero(tracker_.OffsetCells())) {
      DropUnits();
    } else if (gestureActive_) {
      // A drag that never left its cell is a click: it selects like one.
      if (dragMode_) SetCursor(plat::CursorShape::Arrow);
      // The release cell goes along because filling and placing a template act on that one cell,
      // not on the rectangle.
      FinishRectangle(MapCellAt(map_.State(), x, y), modifiers);
    } else {
      // Reached when the press started no gesture, for example because it carried out an order.
      tools_.SelectPointerTool();
    }
  } else if (button == kButtonRight) {
    // A right release ends a left gesture still under way, without carrying it out.
    if (gestureActive_) EraseFeedback();
    if (dragMode_) SetCursor(plat::CursorShape::Arrow);
    // With these keys the right button gives an order during a run, so its release must not open
    // the menu as well.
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

void MapViewController::DropUnits() {
  const CellPoint offset = tracker_.OffsetCells();
  // Held in a list of its own, so that from, to and the moves below keep matching by index.
  const std::vector<UnitPtr> units = Selection();
  std::vector<CellPoint> from, to;
  from.reserve(units.size());
  to.reserve(units.size());
  for (const UnitPtr& unit : units) {
    from.push_back({unit->X(), unit->Y()});
    to.push_back({unit->X() + offset.x, unit->Y() + offset.y});
  }
  UnitsMoved::PlaceAll(map_, units, to);
  SetCursor(plat::CursorShape::Arrow);
  map_.SetDirty(true);
  map_.Refresh(true, false);
  // Placing keeps a unit within the map, so the cells it took are recorded, not the asked ones.
  std::vector<UnitMove> moves;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const CellPoint now{units[i]->X(), units[i]->Y()};
    // A unit that ended where it started gets no entry, and if none moved no step is pushed.
    if (now.x != from[i].x || now.y != from[i].y) moves.push_back({units[i]->Name(), from[i], now});
  }
  if (!moves.empty() && !map_.Running()) {
    map_.History().Push(std::make_unique<UnitsMoved>(std::move(moves)));
  }
}

void MapViewController::FinishRectangle(CellPoint releaseCell, int modifiers) {
  MapState& s = map_.State();
  const VKN_RECT cells = SelectionTracker::CellsOf(tracker_.PixelRect(), s.CellWidth, s.CellHeight,
                                                   s.MapWidth, s.MapHeight);
  s.SelRect[0] = cells.left;
  s.SelRect[1] = cells.top;
  s.SelRect[2] = cells.right;
  s.SelRect[3] = cells.bottom;
  UnitPtr created;
  switch (EffectiveKind()) {
    case ToolKind::Pointer:
      // Shift toggles the units in the rectangle; without it they replace the selection.
      editor_.SelectInRect(cells, (modifiers & kModShift) == 0, IncludeDisabled());
      map_.ShowStatus(kPanelMain, LoadString(kIdEditReady));
      if (map_.ReadOnly() || (map_.Running() && !map_.Paused())) views_->DisableEditCommands();
      return;
    case ToolKind::Terrain: {
      // Filling is recognised by its key before the key is read as a kind of painting.
      if (tools_.CurrentItem().key == kFillToolKey) {
        FillAt(releaseCell);
        return;
      }
      TerrainPaint paint;
      TerrainPaintOf(tools_.CurrentItem().key, &paint);
      // Built before the painting, since it has to see the old tiles for the undo step that Commit
      // pushes.
      TileRecorder recorder(map_, cells);
      // Height is always set, to 0, so painting a texture or a wall also levels the cells.
      editor_.PaintTiles(cells, palette_.Selection(), true, 0, paint.setWall, paint.wall,
                         paint.setTexture, paint.erase);
      if (map_.Running()) return;  // the tiles refuse changes during a run
      map_.SetDirty(true);
      recorder.Commit(map_.History(), PaintStepName(paint));
      return;
    }
    case ToolKind::UnitKind:
      if (editor_.AddUnitInRect(cells, UnitKindOfTool(tools_.CurrentItem().key))) {
        // A new unit is the last of the collection, whose positions count from 1.
        created = map_.Units().Item(map_.Units().Count());
        UnitCreated(cells, created);
        return;
      }
      // Leaves the switch for the message at the end, which only the two failed creations reach.
      break;
    case ToolKind::Template:
      if ((created = editor_.AddUnitFromTemplate(tools_.CurrentItem().text, releaseCell))) {
        UnitCreated(cells, created);
        return;
      }
      break;
  }
  map_.MessageBox(LoadString(kIdEditNoRoom), plat::MB_OK | plat::MB_ICONERROR);
}

void MapViewController::FillAt(CellPoint cell) {
  if (map_.Running()) return;
  // The region is worked out here for the recorder and again inside FillTiles; both see the same
  // unchanged textures and so cover the same cells.
  TileRecorder recorder(map_, ConnectedSameTexture(map_.State(), cell));
  if (editor_.FillTiles(cell, palette_.Selection()).empty()) return;
  map_.SetDirty(true);
  recorder.Commit(map_.History(), kIdUndoFill);
}

bool MapViewController::PickTexture(CellPoint cell) {
  const MapState& s = map_.State();
  if (!map_.Tiles() || cell.x < 0 || cell.y < 0 || cell.x >= s.MapWidth || cell.y >= s.MapHeight) {
    return false;
  }
  // An image 256 pixels wide with cells of 32 has 8 columns. A cell size of 0 gives no columns
  // instead of a division by zero.
  const int columns = s.CellWidth > 0 ? palette_.ImageWidth() / s.CellWidth : 0;
  const int rows = s.CellHeight > 0 ? palette_.ImageHeight() / s.CellHeight : 0;
  VKN_RECT frame{};
  // A code that names no frame of the image leaves the palette's selection as it is.
  if (!FrameOfCode(map_.Tiles()[cell.y * s.MapWidth + cell.x].Texture, columns, rows, &frame)) {
    return false;
  }
  palette_.SetSelection(frame);
  return true;
}

void MapViewController::UnitCreated(const VKN_RECT& cells, const UnitPtr& unit) {
  if (map_.Engine().MAPGetVisUnits) {
    // The second argument follows the same rule as IncludeDisabled.
    map_.Engine().MAPGetVisUnits(&map_.State(), map_.State().ShowDisabledUnits || !map_.Running());
  }
  // The new unit becomes the selection by way of its rectangle, so other units that meet these
  // cells are selected with it.
  editor_.SelectInRect(cells, true, IncludeDisabled());
  tools_.UnitCreated();
  map_.SetDirty(true);
  if (!map_.Running()) {
    map_.History().Push(std::make_unique<UnitsAdded>(kIdUndoCreateUnit, RecordUnits(map_, {unit})));
  }
}

std::vector<UnitPtr> MapViewController::Selection() {
  if (!map_.HasMap()) return {};
  // Returned by value, so callers can walk it while the map's own list changes.
  return map_.SelectionList().Items();
}

}  // namespace vkn
