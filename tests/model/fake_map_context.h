// A map for the model's tests: the real engine, a small grid, the real collections, and a record
// of everything the objects ask of their map, in order.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/engine_api.h"
#include "model/map_context.h"
#include "model/map_objects.h"
#include "model/unit.h"

namespace vkn::test {

// The engine loaded once for the whole test program; 0 (with the reason) when it cannot be.
const EngineApi* SharedEngine(std::string* why);

class FakeMapContext : public MapContext {
 public:
  struct Options {
    int width = 16, height = 16;
    int cellWidth = 32, cellHeight = 32;
    int gauges = 2, unitAttributes = 2, weaponAttributes = 2;
  };
  explicit FakeMapContext(const EngineApi& engine) : FakeMapContext(engine, Options{}) {}
  FakeMapContext(const EngineApi& engine, Options options);
  ~FakeMapContext() override;

  // --- MapContext ------------------------------------------------------------------------------
  const EngineApi& Engine() const override { return engine_; }
  MapState& State() override { return state_; }
  int UnitGaugeCount() const override { return options_.gauges; }
  int UnitAttributeCount() const override { return options_.unitAttributes; }
  int WeaponAttributeCount() const override { return options_.weaponAttributes; }
  int RunState() const override { return runState; }
  Units& UnitCollection() override { return objects_->GetUnits(); }
  Templates& TemplateCollection() override { return objects_->GetTemplates(); }
  Sprites& SpriteCollection() override { return objects_->GetSprites(); }
  Teams& TeamCollection() override { return objects_->GetTeams(); }
  UnitList& ActiveUnits() override { return objects_->ActiveList(); }
  PicturePtr BuiltInPicture(BuiltInImage which) override;
  PicturePtr LoadPicture(const std::string& path, std::string* error) override;
  void ShowError(const std::string& message) override { errors.push_back(message); }
  void GaugeChanged(Unit& unit, int index) override;
  void RedrawGauge(Unit& unit, int index) override;
  void UnitEnabledChanged(Unit& unit) override;
  void UnitEliminated(Unit& unit) override;
  void UnitRelocated(Unit& unit, const VKN_RECT& previousCells) override;
  void PlaceUnit(Unit& unit, int x, int y) override;
  void LaunchMovement(Unit& unit) override { calls.push_back("launch " + unit.Name()); }
  void UnitRemoved(const Unit&) override { calls.push_back("removed"); }
  void TemplatesChanged() override { calls.push_back("templates"); }
  void SetModified() override { ++modifiedCount; }

  // --- For the tests ---------------------------------------------------------------------------
  MapObjects& Objects() { return *objects_; }
  Units& units() { return objects_->GetUnits(); }
  Teams& teams() { return objects_->GetTeams(); }
  Weapons& weapons() { return objects_->GetWeapons(); }
  Sprites& sprites() { return objects_->GetSprites(); }
  Templates& templates() { return objects_->GetTemplates(); }
  void SetWall(int x, int y, bool wall);
  // The unit covering cell (x, y) in the layer of unitType, or 0.
  Unit* OccupantAt(int unitType, int x, int y) const;
  // Cells of the layer of unitType that hold unit.
  int CellsHeldBy(const Unit* unit, int unitType) const;
  // Reset after a run as the map control does it: new grid, new lists, restore.
  void ResetAll();
  // Starts a run as the map control does: every weapon and unit saves its state.
  void StartRun();

  int runState = kRunStopped;
  std::vector<std::string> calls;                  // notifications in order, e.g. "gauge Unit1 0"
  std::vector<std::string> errors;                 // message boxes
  std::map<std::string, PicturePtr> pictureFiles;  // what LoadPicture finds
  int modifiedCount = 0;
  // Called inside GaugeChanged, as a host's UnitGaugeChange handler would run.
  std::function<void(Unit&, int)> onGaugeChanged;

 private:
  const EngineApi& engine_;
  Options options_;
  MapState state_{};
  std::vector<Tile> tiles_;
  std::vector<void*> occupancy_;
  PicturePtr unitPicture_, weaponPicture_;
  std::unique_ptr<MapObjects> objects_;
};

// Base of the model tests: skips when the engine cannot be loaded, gives each test a fresh map.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { map_.reset(); }
  FakeMapContext& map() { return *map_; }
  const EngineApi& engine() { return *engine_; }
  virtual FakeMapContext::Options MapOptions() const { return {}; }

 private:
  const EngineApi* engine_ = nullptr;
  std::unique_ptr<FakeMapContext> map_;
};

}  // namespace vkn::test
