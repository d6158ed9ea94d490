// Units on the move in a full paint. The engine's unit pass leaves them out, since the stepping
// pass draws them as bare images; a full paint in between would lose them until the next step,
// and for good while the run is paused. So the full paint draws each one where its image
// stands, with bars and marks as a unit at rest, and the next stepping pass takes that picture
// off before the images move on.
#include <algorithm>

#include "control/vknmap.h"
#include "simulation/missile_list.h"
#include "simulation/run_control.h"
#include "simulation/unit_behaviour.h"

namespace vkn {
namespace {

int CeilDiv(int value, int step) {
  return value >= 0 ? (value + step - 1) / step : -((-value) / step);
}

int FloorDiv(int value, int step) {
  return value >= 0 ? value / step : -CeilDiv(-value, step);
}

VKN_RECT Union(const VKN_RECT& a, const VKN_RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

void VKNMap::DrawMoversAtRest(gdi::HDC dc) {
  moverCells_.reset();
  if (!runner_ || !Running() || state_.CellWidth <= 0 || state_.CellHeight <= 0) return;
  MissileList& records = runner_->Behaviour().Missiles();
  const int bars = state_.GaugeCount > 0
                       ? (state_.GaugeCount - 1) * state_.GaugeTopSpacing + state_.GaugeHeight
                       : 0;
  const int viewRight = state_.ViewX + picture_->View().Width();
  const int viewBottom = state_.ViewY + picture_->View().Height();
  for (int i = 0; i < records.Count(); ++i) {
    const MissileState& record = records.At(i);
    if (record.IsMissile != 0 || record.Arrived != 0 || !record.MoverState) continue;
    UnitState look = *record.MoverState;
    if (look.Enabled == 0 && !ShowDisabled()) continue;
    look.PixelLeft = record.PixelX;
    look.PixelTop = record.PixelY;
    const int right = look.PixelLeft + look.PixelWidth;
    const int bottom = look.PixelTop + look.PixelHeight + std::max(0, bars);
    if (right <= state_.ViewX || bottom <= state_.ViewY || look.PixelLeft >= viewRight ||
        look.PixelTop >= viewBottom) {
      continue;
    }
    look.IsMoving = 0;
    look.Visible = 1;
    engine_.MAPDraw1Unit(&state_, dc, &look);
    const VKN_RECT cells{FloorDiv(look.PixelLeft, state_.CellWidth),
                         FloorDiv(look.PixelTop, state_.CellHeight),
                         CeilDiv(right, state_.CellWidth), CeilDiv(bottom, state_.CellHeight)};
    moverCells_ = moverCells_ ? Union(*moverCells_, cells) : cells;
  }
}

void VKNMap::EraseMoversAtRest() {
  if (!moverCells_) return;
  const VKN_RECT cells = *moverCells_;
  moverCells_.reset();
  RepaintCells(cells);
}

}  // namespace vkn
