// What the map's objects ask of the map: pictures, messages, and the redraws and events that
// follow their changes.
#include <algorithm>
#include <filesystem>

#include "control/vknmap.h"
#include "document/builtin_pictures.h"
#include "model/gauge.h"
#include "model/occupancy.h"
#include "model/unit.h"

namespace vkn {

// Answers calls about the map's units, gauges and pictures, and turns each change into log lines,
// drawing in the back buffers and events. Drawing is skipped without a map or during bulk
// placement, when the caller refreshes everything once at the end. Moves and enabling follow one
// path: mini-map cells first, then the unit's visibility, then the view, because the drawing
// relies on the visibility just set.
int VKNMap::RunState() const {
  if (!run_.running) return kRunStopped;
  return run_.paused ? kRunPaused : kRunRunning;
}

PicturePtr VKNMap::BuiltInPicture(BuiltInImage which) {
  // A reference to the member, so the picture made on the first request is kept and shared by
  // later ones.
  PicturePtr& picture = which == BuiltInImage::Unit ? unitPicture_ : weaponPicture_;
  if (!picture) {
    PixelPicture pixels =
        which == BuiltInImage::Unit ? BuiltinUnitPicture() : BuiltinWeaponPicture();
    picture = Picture::FromBitmap(CreateBitmapFromPicture(pixels));
  }
  return picture;
}

PicturePtr VKNMap::LoadPicture(const std::string& path, std::string* error) {
  if (!services_.images) {
    if (error) *error = "Cannot load the picture " + path + ": no image loader";
    return nullptr;
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const std::int64_t modified =
      ec ? 0 : std::filesystem::last_write_time(path, ec).time_since_epoch().count();
  // Taken after both file queries, since either can fail. An unstamped file still goes to the
  // loader, which can then report the error, but its picture is not cached.
  const bool stamped = !ec;
  if (stamped) {
    auto it = pictureCache_.find(path);
    if (it != pictureCache_.end() && it->second.size == size && it->second.modified == modified) {
      // The cache holds weak references: a picture is shared only while something else keeps it
      // alive, otherwise the file is loaded again.
      if (PicturePtr shared = it->second.picture.lock()) return shared;
    }
  }
  gdi::HBITMAP bitmap = services_.images->LoadPicture(path, error);
  PicturePtr picture = bitmap ? Picture::FromBitmap(bitmap) : nullptr;
  if (picture && stamped) {
    // Entries of dead pictures are dropped at each new load, so the cache doesn't grow with every
    // path ever used.
    std::erase_if(pictureCache_, [](const auto& entry) { return entry.second.picture.expired(); });
    pictureCache_[path] = CachedPicture{picture, size, modified};
  }
  return picture;
}

void VKNMap::ShowError(const std::string& message) {
  MessageBox(message, plat::MB_OK | plat::MB_ICONERROR);
}

void VKNMap::GaugeChanged(Unit& unit, int index) {
  if (Running()) {
    const GaugePtr gauge = unit.Gauges(index);
    const std::string name = index < config_.UnitGauges() ? config_.UnitGaugeName(index) : "";
    if (gauge) WriteLn(log_line::GaugeChanged(unit.Name(), name, gauge->Value(), gauge->Max()));
  }
  if (!bulkPlacement_ && HasMap() && unit.GetState().Visible && ViewBitmap()) {
    engine_.MAPDraw1Gauge(&state_, ViewDC(), unit.StateAddress(), index, Running() ? 0 : 1);
    InvalidateCells(unit.GetCellRect());
  }
  // Raised even when nothing was logged or drawn, for instance for a unit out of view.
  events_->UnitGaugeChange(unit, index);
}

// Draws the bar only: no log line and no event, unlike GaugeChanged.
void VKNMap::RedrawGauge(Unit& unit, int index) {
  if (bulkPlacement_ || !HasMap() || !unit.GetState().Visible || !ViewBitmap()) return;
  engine_.MAPDraw1Gauge(&state_, ViewDC(), unit.StateAddress(), index, 1);
  InvalidateCells(unit.GetCellRect());
}

void VKNMap::UnitEnabledChanged(Unit& unit) {
  if (Running() && !unit.IsTemplate()) {
    WriteLn(unit.Enabled() ? log_line::UnitEnabled(unit.Name()) : log_line::UnitDisabled(unit.Name()));
  }
  if (bulkPlacement_ || !HasMap() || unit.IsTemplate()) return;
  const VKN_RECT cells = unit.GetCellRect();
  FillMiniCells(cells, unit.Enabled());
  UpdateVisibility(unit);
  if (!ViewBitmap()) return;
  if (unit.Enabled() || ShowDisabled()) {
    engine_.MAPDraw1Unit(&state_, ViewDC(), unit.StateAddress());
    InvalidateCells(cells);
  } else {
    // Reached only during a run that hides disabled units, as ShowDisabled() is true whenever the
    // map isn't running. Painting the cells anew takes the unit's image off.
    RepaintCells(cells);
  }
}

void VKNMap::UnitEliminated(Unit& unit) {
  events_->UnitEliminated(unit);
}

void VKNMap::UnitRelocated(Unit& unit, const VKN_RECT& previousCells) {
  if (bulkPlacement_ || !HasMap()) return;
  // Old cells are cleared before new ones are filled, because they may overlap: a unit two cells
  // wide going from column 3 to 4 would otherwise lose column 4.
  FillMiniCells(previousCells, false);
  if (unit.Enabled()) FillMiniCells(unit.GetCellRect(), true);
  UpdateVisibility(unit);
  RepaintCells(previousCells);
  RepaintCells(unit.GetCellRect());
}

void VKNMap::PlaceUnit(Unit& unit, int x, int y) {
  if (unit.IsTemplate() || !HasMap()) return;
  // Keeps the whole unit on the map: at width 20, a unit 3 wide asked for x = 19 lands at 17. The
  // inner max keeps the upper bound from going below 0 for a unit larger than the map, which
  // std::clamp doesn't allow.
  x = std::clamp(x, 0, std::max(0, state_.MapWidth - unit.Width()));
  y = std::clamp(y, 0, std::max(0, state_.MapHeight - unit.Height()));
  const VKN_RECT before = unit.GetCellRect();
  const bool building = bulkPlacement_;
  if (!building) FillMiniCells(before, false);
  if (unit.Enabled()) {
    const int layer = OccupancyLayer(unit.UnitType());
    // The unit gives up its own cells before the test, so that it doesn't stand in its own way on
    // a short move.
    ClearOccupancy(state_, before, layer, &unit);
    if (engine_.MAPTestLocation(&state_, x, y, unit.Width(), unit.Height(), unit.UnitType()) == 1) {
      unit.SetCell(x, y);
      FillOccupancy(state_, unit.GetCellRect(), layer, &unit);
      if (!building) FillMiniCells(unit.GetCellRect(), true);
    } else {
      // A refused place doesn't stop the move: the unit goes there disabled and is not entered in
      // the occupancy.
      unit.SetEnabled(false);
      unit.SetCell(x, y);
    }
  } else {
    unit.SetCell(x, y);
  }
  UpdateVisibility(unit);
  if (building) return;
  RepaintCells(before);
  RepaintCells(unit.GetCellRect());
}

void VKNMap::UnitRemoved(const Unit& unit) {
  if (!HasMap()) return;
  // Only the removed unit leaves the selection: walking the whole selection for each of many
  // removals made deleting a large selection quadratic.
  objects_->SelectionList().RemoveItem(&unit);
  Refresh(true, false);
  SetDirty(true);
}

void VKNMap::TemplatesChanged() {
  view_->RefreshToolbox();
}

}  // namespace vkn
