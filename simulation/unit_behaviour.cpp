/*
 * Lets a ready unit pick a target and shoot, and carries flying shots and walking units as records
 * in one list, missiles_. A decision runs from the choice of target through a host event to the
 * shot, which hits at once or becomes a record. StepMissiles hands the records to the engine, then
 * resolves the shots that landed and sends walkers on to their next cell. The engine's records
 * hold raw pointers, and the MissileRefs stored with them hold the shared pointers to the same
 * objects. Host code may end the run inside an event, so run state and serial are compared again
 * after the events fired here.
 */
#include "simulation/unit_behaviour.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/strings.h"
#include "model/occupancy.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/weapon.h"
#include "simulation/attack.h"
#include "simulation/run_control.h"
#include "simulation/simulation_map.h"

namespace vkn {
namespace {

// Keeps a stepping pass marked while it runs, whichever way it is left.
class SteppingMark {
 public:
  explicit SteppingMark(int& depth) : depth_(depth) { ++depth_; }
  ~SteppingMark() { --depth_; }
  // A copy would lower the depth a second time without having raised it.
  SteppingMark(const SteppingMark&) = delete;
  SteppingMark& operator=(const SteppingMark&) = delete;

 private:
  int& depth_;
};

// The low 16 bits of frame are the column, the high 16 the row: 0x00020003 gives column 3, row 2.
// Going through unsigned makes the shift bring in zeros for a negative frame too.
void SetFrame(MissileState& record, std::int32_t frame) {
  const auto bits = static_cast<std::uint32_t>(frame);
  record.ImageColumn = static_cast<std::uint16_t>(bits & 0xFFFF);
  record.ImageRow = static_cast<std::uint16_t>(bits >> 16);
}

void SetSprite(MissileState& record, const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return;
  record.SpriteObject = sprite.get();
  record.Sprite = sprite->StateAddress();
  record.ImageWidth = sprite->ImageWidth();
  record.ImageHeight = sprite->ImageHeight();
}

// The cells of r and the row below them: a unit's picture may reach one row further down.
VKN_RECT WithRowBelow(const VKN_RECT& r) {
  return {r.left, r.top, r.right, r.bottom + 1};
}

// Draws the unit into the view's picture, then marks its cells as changed in view pixels. With
// cells 32 wide and ViewX 40, column 3 spans 3*32-40 = 56 to 4*32-40 = 88. Without a picture it
// does nothing.
void DrawUnitAtCell(SimulationMap& map, Unit& unit) {
  if (!map.ViewBitmap()) return;
  map.Engine().MAPDraw1Unit(&map.State(), map.ViewDC(), unit.StateAddress());
  const MapState& s = map.State();
  const VKN_RECT c = WithRowBelow(unit.GetCellRect());
  map.ViewHost().InvalidateMapRect({c.left * s.CellWidth - s.ViewX, c.top * s.CellHeight - s.ViewY,
                                    c.right * s.CellWidth - s.ViewX,
                                    c.bottom * s.CellHeight - s.ViewY});
}

}  // namespace

// Tests range and kind of unit only; teams play no part, unlike in IsTargetCandidate.
bool IsUnitInRange(const Unit& src, const Unit& target) {
  const std::shared_ptr<Weapon>& weapon = src.GetWeapon();
  if (!weapon) return false;
  return target.OverlapsIfEnabled(src.RangeRect(), weapon->Targets());
}

// --- Decisions ---------------------------------------------------------------------------------

bool UnitBehaviour::DecideUnit(Unit& unit) {
  if (!run_.InProgress()) return false;
  const UnitPtr keep = unit.weak_from_this().lock();  // a handler may drop the last reference
  // An exception counts as no shot, but changes made before it, such as a newly set target, stay.
  try {
    return Decide(unit);
  } catch (const std::exception&) {
    if (run_.InProgress()) run_.Alert(LoadString(kIdRunError));
    return false;
  }
}

// True only when Fire was reached. The target is held by a shared pointer across the event, so a
// handler that removes the unit cannot leave it dangling.
bool UnitBehaviour::Decide(Unit& unit) {
  if (unit.IsMoving() || !unit.UpdateReadyToFire(run_.Now())) return false;
  const TargetQuery query = QueryFor(unit, run_.Map().Teams().Neutrals().get());
  UnitPtr target = ChooseTarget(unit, query);
  if (!target) return false;
  SimulationMap& map = run_.Map();
  const std::uint64_t serial = run_.Serial();
  // Cleared just before the event, or a cancel left over from an earlier one would stop this shot.
  map.ClearCancel();
  map.Events().Fire(unit);
  // InProgress alone could not tell a run started anew inside the handler from the one this
  // decision belongs to; the serial does.
  if (!run_.InProgress() || run_.Serial() != serial || map.CancelRequested()) return false;
  if (!unit.CanAttack()) return false;  // the host took the weapon away
  Fire(unit, target);
  return true;
}

UnitPtr UnitBehaviour::ChooseTarget(Unit& unit, const TargetQuery& query) {
  UnitPtr target = unit.Target();
  // A target once set is kept while it still meets the range and mask, even if another candidate
  // now comes earlier in the list.
  if (target && !target->OverlapsIfEnabled(query.range, query.mask)) {
    unit.SetTarget(nullptr);
    target.reset();
  }
  if (target) return target;
  SimulationMap& map = run_.Map();
  if (!map.Configuration().AutoChooseTarget()) return AskHostForTarget(unit, query);
  target = finder_.First(map.State(), map.ActiveUnits(), query);
  if (target) unit.SetTarget(target);
  return target;
}

// Offers the candidates in the run's Targets team and takes as the answer whatever target the
// handler leaves set on the unit, provided it still meets the query.
UnitPtr UnitBehaviour::AskHostForTarget(Unit& unit, const TargetQuery& query) {
  SimulationMap& map = run_.Map();
  const std::vector<UnitPtr> candidates = finder_.All(map.State(), map.ActiveUnits(), query);
  const TeamPtr targets = run_.Targets();  // the run may end inside the event
  if (candidates.empty() || !targets) {
    // This cancel outlasts the call: Decide returns on a null target before it reaches its own
    // ClearCancel.
    map.CancelEvent();
    unit.SetTarget(nullptr);
    return nullptr;
  }
  for (const UnitPtr& candidate : candidates) {
    try {
      targets->List().Add(candidate, candidate->Name());
    } catch (const VknError&) {
      targets->List().Add(candidate);  // a name that went astray still offers the unit
    }
  }
  const std::uint64_t serial = run_.Serial();
  map.ClearCancel();
  map.Events().SelectTarget(unit, *targets);
  // Emptied before the checks below, so that their early return leaves no candidates in the list.
  targets->List().Clear();
  if (!run_.InProgress() || run_.Serial() != serial || map.CancelRequested() || !unit.CanAttack()) {
    return nullptr;
  }
  UnitPtr chosen = unit.Target();
  if (!chosen || !chosen->OverlapsIfEnabled(query.range, query.mask)) return nullptr;
  return chosen;
}

// Needs a unit with a weapon, which Decide has just checked. A weapon without a sprite has nothing
// to show in flight, so its impact is resolved here; otherwise LandProjectile does it on arrival.
void UnitBehaviour::Fire(Unit& unit, const UnitPtr& target) {
  const std::shared_ptr<Weapon> weapon = unit.GetWeapon();
  unit.RecordShot(run_.Now());
  if (!weapon->GetSprite()) {
    ResolveImpact(run_, target->X(), target->Y(), unit, target.get(), *weapon);
  } else {
    LaunchRecord(unit, true, target.get());
  }
  unit.SetAttackOrdered(false);
  run_.ResetIdleTime();
}

// --- Records -----------------------------------------------------------------------------------

void UnitBehaviour::LaunchRecord(Unit& unit, bool isMissile, Unit* target) {
  if (!run_.InProgress() || unit.IsMoving()) return;
  MissileState record{};
  MissileRefs refs;
  refs.mover = unit.weak_from_this().lock();
  if (!refs.mover) return;
  record.IsMissile = isMissile ? -1 : 0;
  record.MoverObject = &unit;
  record.MoverState = unit.StateAddress();
  if (isMissile) {
    refs.weapon = unit.GetWeapon();
    refs.target = target ? target->weak_from_this().lock() : nullptr;
    if (!refs.weapon || !refs.target) return;
    refs.sprite = refs.weapon->GetSprite();
    record.TargetObject = target;
    record.TargetState = target->StateAddress();
    record.WeaponObject = refs.weapon.get();
    record.WeaponState = refs.weapon->StateAddress();
    SetFrame(record, refs.weapon->StaticImage());
  } else {
    if (!unit.Enabled()) return;
    refs.sprite = unit.GetSprite();
    SetFrame(record, unit.StaticImage());
  }
  SetSprite(record, refs.sprite);
  // Taken before Reaim, which puts a walker into its next cell at once; afterwards the cells to
  // repaint could no longer be read from the unit.
  const VKN_RECT startCells = unit.GetCellRect();
  Reaim(record, unit);
  // For a walk the unit's own moving flag decides, not Reaim's result: a unit that is not moving
  // gets no record.
  if (!isMissile && !unit.IsMoving()) return;
  SimulationMap& map = run_.Map();
  // Without a picture (a headless run) nothing is saved or restored: no store is made.
  if (map.ViewBitmap()) {
    missiles_.AttachBackStore(record, map.ViewDC());
  } else {
    // Remembered so that the first stepping pass with a picture attaches the stores before the
    // engine draws.
    storesMissing_ = true;
  }
  // From now on the stepping pass draws the walker; its place shows the ground.
  if (!isMissile) map.RepaintCells(WithRowBelow(startCells));
  record.Visible = 0;
  missiles_.Append(record, std::move(refs));
}

// Lets the engine set up the next leg. A projectile is finished with that; a walker also changes
// cell in the grid and on the mini-map.
bool UnitBehaviour::Reaim(MissileState& record, Unit& mover) {
  if (!run_.InProgress()) return false;
  SimulationMap& map = run_.Map();
  const VKN_RECT before = mover.GetCellRect();
  const bool setUp = map.Engine().MAPRedirMissile(&map.State(), &record) == 1;
  if (record.IsMissile != 0 || !setUp) return setUp;
  MoveToNextCell(mover);
  // Old cells first, new ones second: a unit two cells wide going from columns 4-5 to 5-6 keeps
  // column 5, which must end up white.
  map.PaintMiniCells(before, false);
  map.PaintMiniCells(mover.GetCellRect(), true);
  if (record.Visible != 0 && (record.StepX != 0 || record.StepY != 0)) {
    map.RepaintCells(WithRowBelow(before));
  }
  return true;
}

// The unit stands in its next cell at once; its picture glides there pixel by pixel.
void UnitBehaviour::MoveToNextCell(Unit& mover) {
  MapState& state = run_.Map().State();
  const CellPoint next = mover.GetNextCell();
  if (!mover.Enabled()) {
    mover.SetCell(next.x, next.y);
    return;
  }
  const int layer = OccupancyLayer(mover.UnitType());
  // Cleared before SetCell and filled after it, because GetCellRect follows the unit's cell.
  // Filling first would let the clearing wipe cells shared by both places. A disabled unit,
  // handled above, leaves the grid untouched.
  ClearOccupancy(state, mover.GetCellRect(), layer, &mover);
  mover.SetCell(next.x, next.y);
  FillOccupancy(state, mover.GetCellRect(), layer, &mover);
}

// A pass counts as progressing once, however many records moved; the first that arrived or changed
// pixel ends the search.
void UnitBehaviour::CountPass() {
  ++passes_;
  for (int i = 0; i < missiles_.Count(); ++i) {
    const MissileState& m = missiles_.At(i);
    if (m.Arrived != 0 || m.PixelX != m.PrevPixelX || m.PixelY != m.PrevPixelY) {
      ++progressingPasses_;
      return;
    }
  }
}

// Only the pixels the engine touched are shown anew: where each image was and where it is now.
void UnitBehaviour::InvalidateSteppedImages() {
  SimulationMap& map = run_.Map();
  const MapState& state = map.State();
  for (int i = 0; i < missiles_.Count(); ++i) {
    const MissileState& m = missiles_.At(i);
    // The rectangle spans both places: from PrevPixelX 100 to PixelX 104 with an image 32 wide and
    // ViewX 50, it runs from 50 to 104+32-50 = 86.
    const int left = std::min(m.PrevPixelX, m.PixelX) - state.ViewX;
    const int top = std::min(m.PrevPixelY, m.PixelY) - state.ViewY;
    const int right = std::max(m.PrevPixelX, m.PixelX) + m.ImageWidth - state.ViewX;
    const int bottom = std::max(m.PrevPixelY, m.PixelY) + m.ImageHeight - state.ViewY;
    map.ViewHost().InvalidateMapRect(gdi::RECT{left, top, right, bottom});
  }
}

void UnitBehaviour::StepMissiles() {
  if (missiles_.Empty()) return;
  SteppingMark mark(steppingDepth_);
  SimulationMap& map = run_.Map();
  map.EraseMoversAtRest();
  gdi::HDC dc = map.ViewBitmap() ? map.ViewDC() : nullptr;
  if (dc && storesMissing_) {
    missiles_.AttachMissingStores(dc);
    storesMissing_ = false;
  }
  map.Engine().MAPRunMissiles4(&map.State(), missiles_.Records(), missiles_.Count(), dc);
  if (dc) InvalidateSteppedImages();
  // Must come before the loop below, which removes arrived records and aims others anew, and so
  // would hide what this pass moved.
  CountPass();
  const std::uint64_t serial = run_.Serial();
  // From the end down, so that removing record i does not shift the lower ones still to be
  // visited.
  for (int i = missiles_.Count() - 1; i >= 0; --i) {
    if (missiles_.At(i).Arrived == 0) continue;
    bool goesOn = false;
    if (missiles_.At(i).IsMissile != 0) {
      LandProjectile(i);
      // A host may end the run inside Impact: EndRun has released every record then.
      if (!run_.InProgress() || run_.Serial() != serial) return;
    } else {
      goesOn = ArriveAtCell(i);
    }
    if (!goesOn) missiles_.RemoveAt(i);
  }
  missiles_.Shrink();
}

void UnitBehaviour::ReserveRecords() {
  missiles_.Reserve(run_.Map().ActiveUnits().Count());
}

void UnitBehaviour::LandProjectile(int index) {
  const MissileState& record = missiles_.At(index);
  const std::int32_t x = record.TargetCellX;
  const std::int32_t y = record.TargetCellY;
  // A copy: the references must outlive whatever the handlers do to the list.
  const MissileRefs refs = missiles_.RefsAt(index);
  if (refs.mover && refs.weapon)
    ResolveImpact(run_, x, y, *refs.mover, refs.target.get(), *refs.weapon);
}

// Returns whether the walk goes on; on false StepMissiles removes the record. The walk ends at the
// destination, when the unit is disabled, or as soon as an ordered attack has its target in range.
bool UnitBehaviour::ArriveAtCell(int index) {
  MissileState& record = missiles_.At(index);
  Unit& unit = *missiles_.RefsAt(index).mover;
  unit.SetVisible(record.Visible != 0);
  // Cleared before drawing, since a unit marked as moving is not drawn.
  unit.SetIsMoving(false);
  DrawUnitAtCell(run_.Map(), unit);
  const UnitPtr& target = unit.Target();
  if (unit.AtDestination() || !unit.Enabled() ||
      (unit.AttackOrdered() && target && IsUnitInRange(unit, *target))) {
    return false;
  }
  unit.SetIsMoving(true);
  Reaim(record, unit);
  // Read back from the unit, because the flag set above may have been changed while aiming.
  return unit.IsMoving();
}

// A walk that the end of the run cuts short leaves its unit standing in the cell it has reached:
// a unit still marked as moving would never be drawn nor walk again.
void UnitBehaviour::ReleaseRecords() {
  for (int i = missiles_.Count() - 1; i >= 0; --i) {
    // The flags are reset while the references are still held; ReleaseAll comes last.
    const MissileRefs& refs = missiles_.RefsAt(i);
    if (missiles_.At(i).IsMissile == 0 && refs.mover) refs.mover->SetIsMoving(false);
  }
  missiles_.ReleaseAll();
}

}  // namespace vkn
