// The random map of the map control: the generator filling the control's current map.
#include "control/vknmap.h"
#include "document/map_view_host.h"
#include "model/weapons.h"
#include "platform/services.h"
#include "simulation/random_map.h"

namespace vkn {
namespace {

// The map control as the generator sees it.
class ControlTarget : public RandomMapTarget {
 public:
  explicit ControlTarget(VKNMap& map) : map_(map) {}
  MapContext& Map() override { return map_; }
  Weapons& MapWeapons() override { return map_.Weapons(); }
  plat::PromptService* Prompts() override { return map_.Platform().prompts; }
  void ShowMessage(const std::string& text) override { map_.MessageBox(text, plat::MB_OK); }
  void SetWaitCursor(bool wait) override {
    if (plat::CursorService* cursor = map_.Platform().cursor) {
      cursor->SetCursor(wait ? plat::CursorShape::Wait : plat::CursorShape::Arrow);
    }
  }
  void BeginBulkPlacement() override {
    map_.ViewHost().ShowMapView(false);
    map_.SetBulkPlacement(true);
  }
  // Units placed in bulk were not drawn one by one.
  void EndBulkPlacement() override {
    map_.ViewHost().ShowMapView(true);
    map_.SetBulkPlacement(false);
    map_.Refresh(true, true);
  }

 private:
  VKNMap& map_;
};

}  // namespace

void VKNMap::CreateRandomMap() {
  ControlTarget target(*this);
  GenerateRandomMap(target);
}

}  // namespace vkn
