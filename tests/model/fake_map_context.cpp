/*
 * Backs the model's objects with a map state whose tile and occupancy pointers lead into vectors
 * of the same FakeMapContext, so the engine, the occupancy helpers and the tests all see one set
 * of cells. Change notices from the objects append a line to calls. StartRun saves weapons and
 * units, and ResetAll restores them on an emptied grid. ModelTest::SetUp asks for the shared
 * engine first and builds a map only when there is one.
 */
#include "model/fake_map_context.h"

#include <algorithm>

#include "document/builtin_pictures.h"
#include "model/occupancy.h"
#include "platform/posix_library.h"

namespace vkn::test {

const EngineApi* SharedEngine(std::string* why) {
  static std::string error;
  // Runs on the first call only, so a failed load is not tried again and later calls give the same
  // reason. error has to be declared before it because the lambda writes to it.
  static std::unique_ptr<EngineLibrary> engine = [] {
    plat::PosixLibraryLoader loader;
    return LoadEngine(loader, loader.ProgramFolder(), &error);
  }();
  if (why) *why = error;
  return engine ? &engine->api : nullptr;
}

FakeMapContext::FakeMapContext(const EngineApi& engine, Options options)
    : engine_(engine), options_(options) {
  state_.MapWidth = options.width;
  state_.MapHeight = options.height;
  state_.CellWidth = options.cellWidth;
  state_.CellHeight = options.cellHeight;
  state_.GaugeCount = options.gauges;
  tiles_.assign(static_cast<size_t>(options.width * options.height), Tile{});
  // Three layers of width times height cells, 768 entries for a 16 by 16 map.
  occupancy_.assign(static_cast<size_t>(3 * options.width * options.height), nullptr);
  // state_ keeps raw pointers into the vectors, so neither may be resized after this.
  state_.Tiles = tiles_.data();
  state_.Occupancy = occupancy_.data();
  objects_ = std::make_unique<MapObjects>(*this);
}

FakeMapContext::~FakeMapContext() {
  // Release runs while the collection getters still work: reset sets objects_ to null before it
  // deletes, and the getters go through objects_.
  objects_->Release();
  objects_.reset();
}

PicturePtr FakeMapContext::BuiltInPicture(BuiltInImage which) {
  PicturePtr& picture = which == BuiltInImage::Unit ? unitPicture_ : weaponPicture_;
  if (!picture) {
    picture = Picture::FromBitmap(CreateBitmapFromPicture(
        which == BuiltInImage::Unit ? BuiltinUnitPicture() : BuiltinWeaponPicture()));
  }
  return picture;
}

PicturePtr FakeMapContext::LoadPicture(const std::string& path, std::string* error) {
  auto it = pictureFiles.find(path);
  if (it != pictureFiles.end()) return it->second;
  if (error) *error = "Cannot load the picture " + path;
  return nullptr;
}

void FakeMapContext::GaugeChanged(Unit& unit, int index) {
  calls.push_back("gauge " + unit.Name() + " " + std::to_string(index));
  // The handler may remove the unit, so the notice is recorded first and unit is not touched
  // afterwards.
  if (onGaugeChanged) onGaugeChanged(unit, index);
}

void FakeMapContext::RedrawGauge(Unit& unit, int index) {
  calls.push_back("bar " + unit.Name() + " " + std::to_string(index));
}

void FakeMapContext::UnitEnabledChanged(Unit& unit) {
  calls.push_back(std::string(unit.Enabled() ? "enabled " : "disabled ") + unit.Name());
}

void FakeMapContext::UnitEliminated(Unit& unit) {
  calls.push_back("eliminated " + unit.Name());
}

void FakeMapContext::UnitRelocated(Unit& unit, const VKN_RECT& previous) {
  calls.push_back("relocated " + unit.Name() + " from " + std::to_string(previous.left) + "," +
                  std::to_string(previous.top));
}

// Placement as the map control does it, without the drawing.
void FakeMapContext::PlaceUnit(Unit& unit, int x, int y) {
  if (unit.IsTemplate()) return;
  // A unit 2 cells wide on a map of 16 asked for x 20 lands at 14. The inner max keeps the upper
  // bound from going below 0, which clamp does not allow.
  x = std::clamp(x, 0, std::max(0, state_.MapWidth - unit.Width()));
  y = std::clamp(y, 0, std::max(0, state_.MapHeight - unit.Height()));
  calls.push_back("place " + unit.Name() + " " + std::to_string(x) + "," + std::to_string(y));
  if (!unit.Enabled()) {
    unit.SetCell(x, y);
    return;
  }
  int layer = OccupancyLayer(unit.UnitType());
  // The unit's own cells are cleared before the test, so it does not block a move that overlaps
  // its old place. This must precede SetCell, which changes the rectangle.
  ClearOccupancy(state_, unit.GetCellRect(), layer, &unit);
  if (engine_.MAPTestLocation(&state_, x, y, unit.Width(), unit.Height(), unit.UnitType()) == 1) {
    unit.SetCell(x, y);
    FillOccupancy(state_, unit.GetCellRect(), layer, &unit);
  } else {
    // With no room the unit still moves to the cell, but disabled and holding no occupancy.
    unit.SetEnabled(false);
    unit.SetCell(x, y);
  }
}

void FakeMapContext::SetWall(int x, int y, bool wall) {
  tiles_[static_cast<size_t>(y * state_.MapWidth + x)].Wall = wall ? 1 : 0;
}

Unit* FakeMapContext::OccupantAt(int unitType, int x, int y) const {
  return static_cast<Unit*>(vkn::OccupantAt(state_, OccupancyLayer(unitType), x, y));
}

int FakeMapContext::CellsHeldBy(const Unit* unit, int unitType) const {
  int layer = OccupancyLayer(unitType);
  size_t cells = static_cast<size_t>(state_.MapWidth * state_.MapHeight);
  // The layers lie one after another: on a 16 by 16 map layer 1 covers entries 256 to 511.
  return static_cast<int>(std::count(occupancy_.begin() + static_cast<long>(layer * cells),
                                     occupancy_.begin() + static_cast<long>((layer + 1) * cells),
                                     unit));
}

void FakeMapContext::StartRun() {
  runState = kRunRunning;
  objects_->GetWeapons().SaveAll();
  objects_->GetUnits().SaveAll();
}

void FakeMapContext::ResetAll() {
  runState = kRunStopped;
  // Cells and lists are emptied before anything is restored, so nothing from the run remains when
  // the units come back.
  std::fill(occupancy_.begin(), occupancy_.end(), nullptr);
  objects_->ClearUnitLists();
  objects_->GetWeapons().RestoreAll();
  objects_->GetUnits().RestoreAll();
}

void ModelTest::SetUp() {
  std::string why;
  engine_ = SharedEngine(&why);
  // The skip returns from this function only; a derived SetUp must check IsSkipped before it uses
  // map().
  if (!engine_) GTEST_SKIP() << "engine not available: " << why;
  map_ = std::make_unique<FakeMapContext>(*engine_, MapOptions());
}

}  // namespace vkn::test
