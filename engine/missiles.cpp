// Things in flight: aiming a projectile or the next leg of a moving unit, and stepping and
// redrawing all of them flicker-free over saved backgrounds.
#include <cmath>
#include <cstdint>

#include "engine/gdi_handles_internal.h"
#include "engine/geometry_internal.h"
#include "engine/math_internal.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"

using vkneng_detail::AsDC;
using vkneng_detail::WrapAdd;
using vkneng_detail::WrapMul;
using vkneng_detail::WrapSub;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
// A moving unit gives up on the fourth consecutive refused leg.
constexpr int32_t kRefusalsToStop = 4;

// Direction towards the destination in whole degrees, -90 .. 269; 0 is right, 90 is down.
int32_t HeadingDegrees(int32_t dx, int32_t dy) {
  if (dx == 0) return dy >= 0 ? 90 : -90;
  const double a = std::atan(static_cast<double>(dy) / static_cast<double>(dx)) * kDegreesPerRadian;
  const int32_t whole = static_cast<int32_t>(a);  // |a| < 90: the cast truncates towards zero
  return dx < 0 ? whole + 180 : whole;
}

int32_t ColumnStep(int32_t a) {
  if (-68 < a && a < 68) return 1;
  if (112 < a && a < 248) return -1;
  return 0;
}

int32_t RowStep(int32_t a) {
  if (a > 202 || a < -22) return -1;
  if (22 < a && a < 158) return 1;
  return 0;
}

int32_t ClampToCells(int32_t v, int32_t cells) {
  if (v > cells - 1) v = cells - 1;
  if (v < 0) v = 0;
  return v;
}

void ChooseNextCell(const MapState& map, UnitState* u) {
  const int32_t a = HeadingDegrees(WrapSub(u->XDest, u->X), WrapSub(u->YDest, u->Y));
  u->XNext = ClampToCells(WrapAdd(u->X, ColumnStep(a)), map.MapWidth);
  u->YNext = ClampToCells(WrapAdd(u->Y, RowStep(a)), map.MapHeight);
}

// The mover's own occupancy cells do not refuse it (otherwise a unit wider or taller than one
// cell could never step), but a next cell clamped onto its current one does, so a unit pushing
// against the map border still gives up.
bool NextCellIsFree(const MapState& map, const UnitState& u, const void* mover) {
  if (u.XNext == u.X && u.YNext == u.Y) return false;
  return vkneng_detail::BlockIsFree(map, u.XNext, u.YNext, u.Width, u.Height, u.UnitType, mover);
}

int32_t Sign(int64_t v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int32_t TruncToInt32(double v) {
  if (!(v > -2147483649.0)) return INT32_MIN;  // also NaN
  if (v >= 2147483648.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Per-step pixel offsets along the straight line to the target, and the direction in radians.
void AimSteps(MissileState* m, int32_t speed) {
  // Differences, squares and products wider than 32 bits: the same values as 32-bit arithmetic on
  // any real map, without overflow on absurd ones.
  const int64_t dx = int64_t{m->TargetPixelX} - m->PixelX;
  const int64_t dy = int64_t{m->TargetPixelY} - m->PixelY;
  if (dx == 0) {
    m->StepX = 0;
    m->StepY = WrapMul(Sign(dy), speed);
    m->Angle =
        dy < 0 ? static_cast<float>(-kHalfPi) : (dy > 0 ? static_cast<float>(kHalfPi) : 0.0f);
    return;
  }
  if (dy == 0) {
    m->StepY = 0;
    m->StepX = WrapMul(Sign(dx), speed);
    m->Angle = dx < 0 ? static_cast<float>(kPi) : 0.0f;
    return;
  }
  const __int128 sum = static_cast<__int128>(dx) * dx + static_cast<__int128>(dy) * dy;
  const double d = std::sqrt(static_cast<double>(sum));
  // Multiplying by the reciprocal (not dividing) decides how the last bit rounds.
  const double inverse = 1.0 / d;
  m->StepX = TruncToInt32(static_cast<double>(dx) * speed * inverse);
  m->StepY = TruncToInt32(static_cast<double>(dy) * speed * inverse);
  const double angle =
      std::atan(static_cast<double>(dy) / static_cast<double>(dx)) + (dx < 0 ? kPi : 0.0);
  m->Angle = static_cast<float>(angle);
}

bool InView(const MapState& map, const MissileState& m) {
  return int64_t{m.PixelX} + m.ImageWidth >= map.ViewX &&
         int64_t{m.PixelY} + m.ImageHeight >= map.ViewY && m.PixelX < map.ViewRight &&
         m.PixelY < map.ViewBottom;
}

// Sets up the target of a projectile; false when the record lacks its target or weapon.
bool AimProjectile(MissileState* m, const UnitState& shooter, int32_t* speed) {
  const UnitState* t = m->TargetState;
  if (t == nullptr || shooter.Weapon == nullptr) return false;
  m->TargetCellX = t->X;
  m->TargetCellY = t->Y;
  m->TargetPixelX = t->PixelLeft;
  m->TargetPixelY = t->PixelTop;
  *speed = shooter.Weapon->MissileSpeed;
  return true;
}

enum class Leg { Free, Waiting, Stopped };

// Chooses and tests the next cell of a moving unit and sets up the leg towards it, or a
// zero-length leg in place while the cell is taken.
Leg AimUnitMove(const MapState& map, MissileState* m, UnitState* u) {
  ChooseNextCell(map, u);
  int32_t cellX = u->XNext;
  int32_t cellY = u->YNext;
  Leg leg = Leg::Free;
  if (NextCellIsFree(map, *u, m->MoverObject)) {
    m->BlockedCount = 0;
  } else {
    if (m->BlockedCount < kRefusalsToStop) m->BlockedCount += 1;
    if (m->BlockedCount >= kRefusalsToStop) {
      u->IsMoving = 0;
      return Leg::Stopped;
    }
    leg = Leg::Waiting;
    cellX = u->X;
    cellY = u->Y;
  }
  m->TargetCellX = cellX;
  m->TargetCellY = cellY;
  m->TargetPixelX = WrapMul(cellX, map.CellWidth);
  m->TargetPixelY = WrapMul(cellY, map.CellHeight);
  u->IsMoving = 1;
  return leg;
}

__int128 DistanceSquared(int64_t x, int64_t y, const MissileState& m) {
  const __int128 dx = m.TargetPixelX - x;
  const __int128 dy = m.TargetPixelY - y;
  return dx * dx + dy * dy;
}

// Moves one record a step, or onto its target when the step would reach or pass it.
//
// The steps are truncated per axis, so a slow or off-axis record may have a step that brings it
// no nearer (a sideways 0, a speed of 0 or below): along a straight line the distance is convex,
// so such a record would never come within its speed again. Only then does it leave its step: a
// projectile lands, a walking unit creeps one pixel on each axis that has distance left. Every
// record that arrived by its steps alone still does so step for step.
void Advance(MissileState* m) {
  m->PrevPixelX = m->PixelX;
  m->PrevPixelY = m->PixelY;
  const __int128 now = DistanceSquared(m->PixelX, m->PixelY, *m);
  const __int128 reach = int64_t{m->Speed} * m->Speed;
  bool land = now <= reach;
  if (!land) {
    const int64_t nextX = int64_t{m->PixelX} + m->StepX;
    const int64_t nextY = int64_t{m->PixelY} + m->StepY;
    if (DistanceSquared(nextX, nextY, *m) < now) {
      m->PixelX = WrapAdd(m->PixelX, m->StepX);
      m->PixelY = WrapAdd(m->PixelY, m->StepY);
    } else if (m->IsMissile == 0) {
      m->PixelX = WrapAdd(m->PixelX, Sign(int64_t{m->TargetPixelX} - m->PixelX));
      m->PixelY = WrapAdd(m->PixelY, Sign(int64_t{m->TargetPixelY} - m->PixelY));
      land = m->PixelX == m->TargetPixelX && m->PixelY == m->TargetPixelY;
    } else {
      land = true;
    }
  }
  if (land) {
    m->PixelX = m->TargetPixelX;
    m->PixelY = m->TargetPixelY;
    m->Arrived = 1;
  } else {
    m->Arrived = 0;
  }
}

}  // namespace

VKNENG_API int32_t MAPRedirMissile(MapState* map, MissileState* m) {
  if (map == nullptr || m == nullptr || m->MoverState == nullptr) return 0;
  UnitState* u = m->MoverState;
  int32_t speed = 0;
  bool blocked = false;
  if (m->IsMissile != 0) {
    if (!AimProjectile(m, *u, &speed)) return 0;
  } else {
    const Leg leg = AimUnitMove(*map, m, u);
    if (leg == Leg::Stopped) return 0;
    blocked = leg == Leg::Waiting;
    speed = u->Speed;
  }
  m->Speed = speed;
  m->PixelX = m->PrevPixelX = u->PixelLeft;
  m->PixelY = m->PrevPixelY = u->PixelTop;
  m->Arrived = 0;
  if (blocked) {
    m->StepX = 0;
    m->StepY = 0;
  } else {
    AimSteps(m, speed);
  }
  m->Visible = InView(*map, *m) ? 1 : 0;
  if (m->IsMissile == 0) u->Visible = m->Visible;
  return blocked ? 0 : 1;
}

VKNENG_API int32_t MAPRunMissiles4(MapState* map, MissileState* records, int32_t count,
                                   VKN_HANDLE dc) {
  if (map == nullptr || records == nullptr || count <= 0) return 0;
  const gdi::HDC screen = AsDC(dc);
  const int32_t viewX = map->ViewX;
  const int32_t viewY = map->ViewY;

  // Every image is erased before any background is saved, so no saved background holds another
  // record's image; each pass runs from the last record so that record 0 is drawn last, on top.
  for (int32_t i = count - 1; i >= 0; --i) {
    const MissileState& m = records[i];
    if (m.Visible == 0 || m.Arrived != 0 || screen == nullptr) continue;
    const gdi::HDC back = AsDC(m.BackDC);
    if (back == nullptr) continue;
    gdi::BitBlt(screen, WrapSub(m.PixelX, viewX), WrapSub(m.PixelY, viewY), m.ImageWidth,
                m.ImageHeight, back, 0, 0, gdi::SRCCOPY);
  }
  for (int32_t i = count - 1; i >= 0; --i) {
    MissileState& m = records[i];
    Advance(&m);
    m.Visible = InView(*map, m) ? 1 : 0;
    if (m.Visible == 0 || screen == nullptr) continue;
    const gdi::HDC back = AsDC(m.BackDC);
    if (back == nullptr) continue;
    gdi::BitBlt(back, 0, 0, m.ImageWidth, m.ImageHeight, screen, WrapSub(m.PixelX, viewX),
                WrapSub(m.PixelY, viewY), gdi::SRCCOPY);
  }
  if (screen == nullptr) return 0;
  for (int32_t i = count - 1; i >= 0; --i) {
    const MissileState& m = records[i];
    if (m.Visible == 0 || m.Arrived != 0 || m.Sprite == nullptr) continue;
    SPRDraw(m.Sprite, dc, m.ImageColumn, m.ImageRow, WrapSub(m.PixelX, viewX),
            WrapSub(m.PixelY, viewY));
  }
  return 0;
}
