// Handing the configuration to the map: gauge data for the engine, brushes, run mode and the
// sizes of every attribute and gauge list.
#include "base/errors.h"
#include "control/vknmap.h"

namespace vkn {

// In design mode or without a map only ConfigChanged is raised. state_ gets the gauge data before
// it is handed to the engine for new brushes.
void VKNMap::ApplyConfiguration() {
  if (UserMode() && HasMap()) {
    RefreshTitlePanel();
    HandGaugesToEngine();
    RecreateBrushes();
    ApplyRunMode(state_.RunMode);
    const std::size_t mapAttributes = static_cast<std::size_t>(config_.MapAttributes());
    // Existing values stay by position; added entries start at 0 and surplus ones are dropped.
    mapData_.resize(mapAttributes, 0);
    savedMapData_.resize(mapAttributes, 0);
    objects_->GetUnits().SetGaugeCountAll(config_.UnitGauges(), config_.UnitAttributes());
    objects_->GetTemplates().SetGaugeCountAll(config_.UnitGauges(), config_.UnitAttributes());
    objects_->GetWeapons().SetDataCountAll(config_.WeaponAttributes());
    view_->ReinitGrid();
  }
  events_->ConfigChanged();
}

void VKNMap::HandGaugesToEngine() {
  state_.GaugeCount = config_.UnitGauges();
  state_.GaugeBackColor = config_.GaugeBackColor();
  state_.GaugeColors = config_.GaugeColorAddress();
}

void VKNMap::RecreateBrushes() {
  if (!engine_.MAPCreateBrushes) return;
  engine_.MAPDestroyBrushes(&state_);
  engine_.MAPCreateBrushes(&state_);
}

void VKNMap::SetMapColor(gdi::COLORREF color) {
  state_.MapColor = color;
  if (HasMap()) RecreateBrushes();
  // Set even without a map, unlike the brushes and the painting.
  view_->SetMapViewBackground(color);
  if (HasMap()) {
    PaintView();
    PaintMiniMap();
  }
}

void VKNMap::SetRunMode(std::int32_t mode) {
  if (!UserMode()) throw VknError(kErrRunModeAtDesign, "The run mode cannot be set at design time");
  ApplyRunMode(mode);
}

// During a run the call is ignored and the old mode stays. Otherwise SetDirty is called even when
// the mode is unchanged.
void VKNMap::ApplyRunMode(std::int32_t mode) {
  if (Running()) return;
  // Every bit of mode must be allowed: with AllowedModes 5, mode 4 passes, but 6 & 5 is 4, not 6,
  // so mode 6 becomes 0.
  if ((mode & config_.AllowedModes()) != mode) mode = 0;
  state_.RunMode = mode;
  view_->RunModeChanged(mode);
  SetDirty(true);
}

}  // namespace vkn
