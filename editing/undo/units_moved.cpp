/*
 * Moves named units between two sets of cells. Apply looks each unit up by name, picks its from or
 * to cell and passes both lists to PlaceAll, which disables all the units before placing the
 * first. A refresh follows.
 */
#include "editing/undo/units_moved.h"

#include "editing/editing_map.h"
#include "editing/undo/undo_names.h"
#include "model/unit.h"
#include "model/units.h"

namespace vkn {

int UnitsMoved::NameId() const {
  return kIdUndoMoveUnits;
}

std::size_t UnitsMoved::Bytes() const {
  std::size_t bytes = moves_.capacity() * sizeof(UnitMove);
  for (const UnitMove& move : moves_) bytes += move.name.capacity();
  return bytes;
}

void UnitsMoved::PlaceAll(EditingMap& map, const std::vector<UnitPtr>& units,
                          const std::vector<CellPoint>& cells) {
  std::vector<bool> enabled;
  enabled.reserve(units.size());
  for (const UnitPtr& unit : units) {
    enabled.push_back(unit->Enabled());
    unit->SetEnabled(false);
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    map.PlaceUnit(*units[i], cells[i].x, cells[i].y);
    // The unit gets its own flag back right after placing, so a unit that was disabled stays so.
    units[i]->SetEnabled(enabled[i]);
  }
}

void UnitsMoved::Apply(EditingMap& map, bool after) const {
  if (!map.HasMap()) return;
  std::vector<UnitPtr> units;
  std::vector<CellPoint> cells;
  units.reserve(moves_.size());
  cells.reserve(moves_.size());
  for (const UnitMove& move : moves_) {
    const UnitPtr* unit = map.Units().List().Find(move.name);
    // A name not found is skipped in both vectors, which keeps units[i] and cells[i] paired.
    if (!unit) continue;
    units.push_back(*unit);
    cells.push_back(after ? move.to : move.from);
  }
  PlaceAll(map, units, cells);
  map.Refresh(true, false);
}

}  // namespace vkn
