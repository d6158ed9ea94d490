// The orders of a run given on the map: Go and Attack armed by their commands or by a right click
// with Ctrl or Shift, and the commands that stop or step the selected units.
#include <array>

#include "base/strings.h"
#include "editing/editing_map.h"
#include "editing/editing_strings.h"
#include "editing/map_editor_views.h"
#include "editing/map_view_controller.h"
#include "model/weapon.h"

namespace vkn {
namespace {

// The unit an attacker with the targets mask takes in a cell: air first, then ground, then
// sub-surface. A unit never takes itself.
UnitPtr TargetIn(const CellOccupants& cell, std::int32_t mask, const Unit* attacker) {
  const std::array<std::pair<int, const UnitPtr*>, 3> layers{
      {{4, &cell.air}, {2, &cell.ground}, {1, &cell.sub}}};
  for (const auto& [bit, unit] : layers) {
    if ((mask & bit) && *unit && unit->get() != attacker) return *unit;
  }
  return nullptr;
}

}  // namespace

void MapViewController::ArmOrder(MapOrder order) {
  order_ = order;
  switch (order) {
    case MapOrder::kGo:
      map_.ShowStatus(kPanelMain, LoadString(kIdEditGoArmed));
      SetCursor(plat::CursorShape::SizeAll);
      break;
    case MapOrder::kAttack:
      map_.ShowStatus(kPanelMain, LoadString(kIdEditAttackArmed) + ": ");
      SetCursor(plat::CursorShape::Attack);
      break;
    case MapOrder::kNone:
      SetCursor(plat::CursorShape::Arrow);
      break;
  }
}

void MapViewController::OrderDone() {
  order_ = MapOrder::kNone;
  SetCursor(plat::CursorShape::Arrow);
  views_->OrderCommandsUnchecked();
}

void MapViewController::CarryOutGo(CellPoint cell) {
  for (const UnitPtr& unit : Selection()) {
    unit->SetAttackOrdered(false);
    unit->MoveTo(cell.x, cell.y);
  }
  map_.ShowStatus(kPanelMain, LoadString(kIdEditGoTo) + ": " + CellPositionText(cell));
  OrderDone();
}

void MapViewController::CarryOutAttack(CellPoint cell) {
  const CellOccupants there = OccupantsOf(map_.State(), cell);
  for (const UnitPtr& unit : Selection()) {
    if (!unit->CanAttack()) continue;
    unit->SetTarget(nullptr);
    const UnitPtr target = TargetIn(there, unit->GetWeapon()->Targets(), unit.get());
    if (!target) continue;
    unit->SetTarget(target);
    unit->SetAttackOrdered(true);
    map_.WriteLn(unit->Name() + ": " + LoadString(kIdEditTarget) + " = " + target->Name());
    if (!map_.IsUnitInRange(*unit, *target)) unit->MoveTo(cell.x, cell.y);
  }
  map_.ShowStatus(kPanelMain, LoadString(kIdEditTarget) + ": " + OccupantsByLayer(there));
  OrderDone();
}

void MapViewController::StopUnits() {
  for (const UnitPtr& unit : Selection()) unit->StopMoving();
  order_ = MapOrder::kNone;
  SetCursor(plat::CursorShape::Arrow);
}

void MapViewController::MoveStep(int direction) {
  static constexpr std::array<CellPoint, 8> kSteps{
      {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
  if (direction < 0 || direction >= static_cast<int>(kSteps.size())) return;
  const CellPoint step = kSteps[static_cast<std::size_t>(direction)];
  for (const UnitPtr& unit : Selection()) unit->MoveBy(step.x, step.y);
  // Go and Attack are unchecked after a step; an order they armed goes with them.
  OrderDone();
}

void MapViewController::SelectNone() {
  editor_.UnselectAll();
  ViewRepainted();
  views_->ClearTreeSelection();
  tools_.SelectPointerTool();
  order_ = MapOrder::kNone;
}

}  // namespace vkn
