// Missiles of the engine: the next cell of a moving unit, aiming legs, refusals, stepping, and
// the erase/save/draw order on pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace {

// Expected angles are computed in double and narrowed to float only at the end, so that they can
// be compared exactly with the stored Angle.
constexpr double kPi = 3.141592653589793;

// A map with its own tile array and occupancy grid; cells of 32 x 24 and a wide view.
class World {
 public:
  // The view starts at (0, 0) and spans the whole map, so units placed on the map count as
  // visible. The state points into the two vectors, which must keep their size.
  World(int32_t width, int32_t height)
      : tiles_(static_cast<size_t>(width * height)),
        occupancy_(static_cast<size_t>(3 * width * height), nullptr) {
    map_.MapWidth = width;
    map_.MapHeight = height;
    map_.CellWidth = 32;
    map_.CellHeight = 24;
    map_.Tiles = tiles_.data();
    map_.Occupancy = occupancy_.data();
    map_.ViewRight = width * 32;
    map_.ViewBottom = height * 24;
  }
  MapState* map() { return &map_; }
  void Wall(int32_t x, int32_t y) { tiles_[static_cast<size_t>(y * map_.MapWidth + x)].Wall = 1; }
  // Fills a w x h block of one layer (0 sub-surface, 1 ground, 2 air). Passing null as `who` frees
  // the cells again.
  void Occupy(int layer, int32_t x, int32_t y, int32_t w, int32_t h, void* who) {
    for (int32_t r = y; r < y + h; ++r) {
      for (int32_t c = x; c < x + w; ++c) {
        occupancy_[static_cast<size_t>((layer * map_.MapHeight + r) * map_.MapWidth + c)] = who;
      }
    }
  }
  // A ground unit record at (x, y) entered in the grid under `object`.
  UnitState Unit(int32_t x, int32_t y, int32_t w, int32_t h, void* object) {
    UnitState u{};
    u.X = x;
    u.Y = y;
    u.Width = w;
    u.Height = h;
    // Right and Bottom are exclusive: x 5 with width 2 gives 7 and covers columns 5 and 6. They
    // and the pixel fields are derived from the cell position here and must stay consistent with
    // it.
    u.Right = x + w;
    u.Bottom = y + h;
    u.PixelLeft = x * map_.CellWidth;
    u.PixelTop = y * map_.CellHeight;
    u.PixelWidth = w * map_.CellWidth;
    u.PixelHeight = h * map_.CellHeight;
    u.UnitType = 2;
    u.Enabled = -1;
    u.Speed = 8;
    // Without an object the grid stays untouched. With one, the same pointer must go into the
    // record's MoverObject, so that the unit is not stopped by its own cells.
    if (object != nullptr) Occupy(1, x, y, w, h, object);
    return u;
  }

 private:
  MapState map_{};
  std::vector<Tile> tiles_;
  std::vector<void*> occupancy_;
};

// IsMissile stays 0, which makes the record a unit leg instead of a projectile. The record keeps
// the pointer to the unit, so the unit must outlive it.
MissileState MoveOf(UnitState* u, void* object) {
  MissileState m{};
  m.MoverObject = object;
  m.MoverState = u;
  m.ImageWidth = u->PixelWidth;
  m.ImageHeight = u->PixelHeight;
  return m;
}

struct NextCellCase {
  const char* name;
  int32_t dx, dy;  // destination relative to the unit
  int32_t sx, sy;  // expected step to the next cell
};
void PrintTo(const NextCellCase& c, std::ostream* os) {
  *os << c.name;
}

class MissileNextCell : public testing::TestWithParam<NextCellCase> {};

// The unit stands at (70, 70) of a 160 x 160 map, so every destination is inside.
TEST_P(MissileNextCell, SectorOfTheDirection) {
  const NextCellCase& c = GetParam();
  World w(160, 160);
  // Only the address is used, as the unit's identity in the grid; the value is never read.
  int self;
  UnitState u = w.Unit(70, 70, 1, 1, &self);
  // The destination sets just the direction; the leg itself goes to a neighbouring cell, whatever
  // the distance.
  u.XDest = 70 + c.dx;
  u.YDest = 70 + c.dy;
  MissileState m = MoveOf(&u, &self);
  EXPECT_EQ(MAPRedirMissile(w.map(), &m), 1);
  EXPECT_EQ(u.XNext, 70 + c.sx);
  EXPECT_EQ(u.YNext, 70 + c.sy);
  EXPECT_EQ(m.TargetCellX, 70 + c.sx);
  EXPECT_EQ(m.TargetCellY, 70 + c.sy);
}

// The direction is cut to whole degrees and falls into sectors of 45: -22 to 22 is right, 23 to 67
// down-right, 68 to 112 down, and so on round to 248 for up. For destinations to the left, the
// degrees in the names come from truncating the arctangent first and adding 180 afterwards: (-25,
// 59) gives -67.04, then -67, then 113. Truncating the sum 112.96 would give 112 and the wrong
// sector.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissileNextCell,
    testing::Values(
        // The worked examples, seen from (5, 5).
        NextCellCase{"Deg18ToEightSix", 3, 1, 1, 0}, NextCellCase{"Deg90Down", 0, 4, 0, 1},
        NextCellCase{"DegMinus90Up", 0, -4, 0, -1}, NextCellCase{"Deg225UpLeft", -3, -3, -1, -1},
        NextCellCase{"Deg0Right", 3, 0, 1, 0}, NextCellCase{"Deg180Left", -3, 0, -1, 0},
        NextCellCase{"Deg45DownRight", 3, 3, 1, 1}, NextCellCase{"Deg135DownLeft", -3, 3, -1, 1},
        NextCellCase{"DegMinus45UpRight", 3, -3, 1, -1},
        // Both sides of every sector boundary.
        NextCellCase{"DegMinus68", 2, -5, 0, -1}, NextCellCase{"DegMinus67", 5, -12, 1, -1},
        NextCellCase{"DegMinus23", 7, -3, 1, -1},
        // -22.6 degrees truncates towards zero to -22: no vertical step.
        NextCellCase{"DegMinus22", 12, -5, 1, 0}, NextCellCase{"Deg22", 12, 5, 1, 0},
        NextCellCase{"Deg23", 7, 3, 1, 1}, NextCellCase{"Deg67", 5, 12, 1, 1},
        NextCellCase{"Deg68", 2, 5, 0, 1}, NextCellCase{"Deg112", -24, 60, 0, 1},
        NextCellCase{"Deg113", -25, 59, -1, 1}, NextCellCase{"Deg157", -60, 26, -1, 1},
        NextCellCase{"Deg158", -60, 25, -1, 0}, NextCellCase{"Deg202", -60, -25, -1, 0},
        NextCellCase{"Deg203", -60, -26, -1, -1}, NextCellCase{"Deg247", -25, -60, -1, -1},
        NextCellCase{"Deg248", -24, -60, 0, -1}),
    [](const testing::TestParamInfo<NextCellCase>& i) { return std::string(i.param.name); });

TEST(MissileNextCellClamp, ClampedToTheMap) {
  World w(10, 10);
  int self;
  UnitState u = w.Unit(9, 0, 1, 1, &self);
  // The direction (3, -3) asks for cell (10, -1). Both coordinates are clamped, which leaves the
  // unit's own cell (9, 0).
  u.XDest = 12;  // up-right, beyond the corner
  u.YDest = -3;
  MissileState m = MoveOf(&u, &self);
  MAPRedirMissile(w.map(), &m);
  EXPECT_EQ(u.XNext, 9);
  EXPECT_EQ(u.YNext, 0);

  UnitState v = w.Unit(9, 4, 1, 1, &self);
  // The direction (5, 5) asks for (10, 5). Only x is clamped, so (9, 5) remains as a real
  // neighbour and the leg is accepted.
  v.XDest = 14;  // down-right at the right border: slides down
  v.YDest = 9;
  MissileState n = MoveOf(&v, &self);
  EXPECT_EQ(MAPRedirMissile(w.map(), &n), 1);
  EXPECT_EQ(v.XNext, 9);
  EXPECT_EQ(v.YNext, 5);
}

TEST(MissileUnitLeg, StraightLegTowardsTheNextCell) {
  World w(20, 20);
  int self;
  UnitState u = w.Unit(5, 5, 1, 1, &self);
  u.XDest = 8;
  u.YDest = 6;
  MissileState m = MoveOf(&u, &self);
  // Stale values from an earlier leg: an accepted leg has to reset both the refusal count and the
  // arrived flag.
  m.BlockedCount = 2;
  m.Arrived = 1;
  EXPECT_EQ(MAPRedirMissile(w.map(), &m), 1);
  EXPECT_EQ(m.TargetCellX, 6);
  EXPECT_EQ(m.TargetCellY, 5);
  // The target pixel is the next cell times the cell size, 6 * 32 and 5 * 24. The leg starts at
  // the unit's own pixel position, with the previous position equal to it, so the first run has a
  // valid place to erase.
  EXPECT_EQ(m.TargetPixelX, 192);
  EXPECT_EQ(m.TargetPixelY, 120);
  EXPECT_EQ(m.PixelX, 160);
  EXPECT_EQ(m.PixelY, 120);
  EXPECT_EQ(m.PrevPixelX, 160);
  EXPECT_EQ(m.PrevPixelY, 120);
  EXPECT_EQ(m.StepX, 8);
  EXPECT_EQ(m.StepY, 0);
  EXPECT_EQ(m.Angle, 0.0f);
  EXPECT_EQ(m.Speed, 8);
  EXPECT_EQ(m.BlockedCount, 0);
  EXPECT_EQ(m.Arrived, 0);
  EXPECT_EQ(u.IsMoving, 1);
  EXPECT_EQ(m.Visible, 1);
  EXPECT_EQ(u.Visible, 1);
}

TEST(MissileUnitLeg, DiagonalStepsTruncateTowardsZero) {
  World w(20, 20);
  int self;
  UnitState u = w.Unit(5, 5, 1, 1, &self);
  u.XDest = 2;
  u.YDest = 2;
  MissileState m = MoveOf(&u, &self);
  EXPECT_EQ(MAPRedirMissile(w.map(), &m), 1);
  EXPECT_EQ(m.TargetCellX, 4);
  EXPECT_EQ(m.TargetCellY, 4);
  // dx -32, dy -24, d 40: -6.4 and -4.8.
  EXPECT_EQ(m.StepX, -6);
  EXPECT_EQ(m.StepY, -4);
  // The arctangent covers only the right half plane, so pi is added when dx is negative. Here -24
  // / -32 is 0.75, which without pi would point down-right instead of up-left.
  EXPECT_EQ(m.Angle, static_cast<float>(std::atan(0.75) + kPi));
}

// A shooter at pixel (0, 0) and a target at `(tx, ty)`; the weapon's MissileSpeed is `speed`.
struct Shot {
  // The record points at the shooter and target beside it, and the shooter at the weapon. A Shot
  // must therefore be used where it was built; a copy would still refer to the original's members.
  UnitState shooter{}, target{};
  WeaponState weapon{};
  MissileState m{};
  Shot(int32_t tx, int32_t ty, int32_t speed, int32_t sx = 0, int32_t sy = 0) {
    shooter.PixelLeft = sx;
    shooter.PixelTop = sy;
    shooter.Weapon = &weapon;
    weapon.MissileSpeed = speed;
    // The target's cell does not fit its pixel position on purpose: a test can then tell that
    // TargetCellX and TargetCellY are taken from the unit and not worked out from pixels.
    target.X = 7;
    target.Y = 9;
    target.PixelLeft = tx;
    target.PixelTop = ty;
    m.IsMissile = -1;
    m.MoverState = &shooter;
    m.TargetState = &target;
    m.ImageWidth = 16;
    m.ImageHeight = 16;
  }
};

// Target offset from a shooter at (0, 0), the weapon's speed, and the expected step and angle in
// radians.
struct AimCase {
  const char* name;
  int32_t tx, ty, speed;
  int32_t stepX, stepY;
  double angle;
};
void PrintTo(const AimCase& c, std::ostream* os) {
  *os << c.name;
}

class MissileAim : public testing::TestWithParam<AimCase> {};

TEST_P(MissileAim, StepsAndAngle) {
  const AimCase& c = GetParam();
  MapState map{};
  map.ViewRight = map.ViewBottom = 1000;
  Shot s(c.tx, c.ty, c.speed);
  EXPECT_EQ(MAPRedirMissile(&map, &s.m), 1);
  EXPECT_EQ(s.m.StepX, c.stepX);
  EXPECT_EQ(s.m.StepY, c.stepY);
  EXPECT_EQ(s.m.Angle, static_cast<float>(c.angle));
  EXPECT_EQ(s.m.Speed, c.speed);
}

// A step is speed times offset over distance, cut towards zero: (30, 40) lies 50 away, so speed 10
// gives 6 and 8. With dx 0 the angle is plus or minus pi / 2, and a target at the shooter's own
// position gives zero steps and angle 0 instead of a division by zero. In the rounding cases the
// distance is exactly 187 and a true division would give 8; the expected 7 pins down the order of
// the arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissileAim,
    testing::Values(
        AimCase{"Right", 100, 0, 40, 40, 0, 0.0}, AimCase{"Left", -100, 0, 40, -40, 0, kPi},
        AimCase{"Down", 0, 100, 40, 0, 40, kPi / 2}, AimCase{"Up", 0, -100, 40, 0, -40, -kPi / 2},
        AimCase{"OntoItself", 0, 0, 40, 0, 0, 0.0},
        AimCase{"ThreeFourFive", 30, 40, 10, 6, 8, std::atan(40.0 / 30.0)},
        AimCase{"UpLeft", -30, -40, 10, -6, -8, std::atan(40.0 / 30.0) + kPi},
        AimCase{"DownLeft", -30, 40, 10, -6, 8, std::atan(-40.0 / 30.0) + kPi},
        // 1496 x (1 / 187) is 7.999...: the reciprocal is multiplied, not divided.
        AimCase{"ReciprocalRounding", 88, 165, 17, 7, 15, std::atan(165.0 / 88.0)},
        AimCase{"ReciprocalRoundingLeft", -88, 165, 17, -7, 15, std::atan(165.0 / -88.0) + kPi}),
    [](const testing::TestParamInfo<AimCase>& i) { return std::string(i.param.name); });

TEST(MissileProjectile, StartsAtTheShooterAndHeadsForTheTarget) {
  MapState map{};
  map.ViewRight = map.ViewBottom = 1000;
  Shot s(164, 32, 40, 64, 32);
  // Unlike a unit leg, a projectile leaves the refusal count alone. It also does not mark its
  // shooter as moving or visible, which the last two checks confirm.
  s.m.BlockedCount = 3;
  EXPECT_EQ(MAPRedirMissile(&map, &s.m), 1);
  EXPECT_EQ(s.m.TargetCellX, 7);
  EXPECT_EQ(s.m.TargetCellY, 9);
  EXPECT_EQ(s.m.TargetPixelX, 164);
  EXPECT_EQ(s.m.TargetPixelY, 32);
  EXPECT_EQ(s.m.PixelX, 64);
  EXPECT_EQ(s.m.PrevPixelX, 64);
  EXPECT_EQ(s.m.BlockedCount, 3);
  EXPECT_EQ(s.shooter.IsMoving, 0);
  EXPECT_EQ(s.shooter.Visible, 0);
}

TEST(MissileProjectile, SpeedFortyArrivesOnTheThirdStep) {
  MapState map{};
  map.ViewRight = map.ViewBottom = 1000;
  Shot s(164, 32, 40, 64, 32);
  ASSERT_EQ(MAPRedirMissile(&map, &s.m), 1);
  // The distance left decides before each move: 100 and 60 exceed the speed 40, so the record
  // steps to 104 and 144. The remaining 20 does not, so it lands on 164 rather than overshooting
  // to 184.
  const int32_t want[] = {104, 144, 164};
  const int32_t arrived[] = {0, 0, 1};
  for (int step = 0; step < 3; ++step) {
    const int32_t before = s.m.PixelX;
    MAPRunMissiles4(&map, &s.m, 1, nullptr);
    EXPECT_EQ(s.m.PrevPixelX, before) << "step " << step;
    EXPECT_EQ(s.m.PixelX, want[step]) << "step " << step;
    EXPECT_EQ(s.m.PixelY, 32) << "step " << step;
    EXPECT_EQ(s.m.Arrived, arrived[step]) << "step " << step;
  }
  // Another run on an arrived record must neither move it nor clear its flag.
  MAPRunMissiles4(&map, &s.m, 1, nullptr);
  EXPECT_EQ(s.m.PixelX, 164);
  EXPECT_EQ(s.m.Arrived, 1);
}

TEST(MissileProjectile, MissingTargetOrWeaponLeavesTheRecord) {
  MapState map{};
  Shot s(100, 0, 40);
  s.m.TargetState = nullptr;
  // The whole record is compared, so a refusal must come before the first write to it.
  const MissileState before = s.m;
  EXPECT_EQ(MAPRedirMissile(&map, &s.m), 0);
  EXPECT_EQ(0, std::memcmp(&s.m, &before, sizeof before));
  Shot t(100, 0, 40);
  // The speed comes from the shooter's weapon; without one the record's Speed stays at its initial
  // 0.
  t.shooter.Weapon = nullptr;
  EXPECT_EQ(MAPRedirMissile(&map, &t.m), 0);
  EXPECT_EQ(t.m.Speed, 0);
  EXPECT_EQ(MAPRedirMissile(&map, nullptr), 0);
  EXPECT_EQ(MAPRedirMissile(nullptr, &t.m), 0);
}

struct VisibleCase {
  const char* name;
  int32_t px, py;
  int32_t want;
};
void PrintTo(const VisibleCase& c, std::ostream* os) {
  *os << c.name;
}

class MissileVisible : public testing::TestWithParam<VisibleCase> {};

// View (100, 50) to (420, 290), image 16 x 16.
TEST_P(MissileVisible, ImagePartlyInsideTheView) {
  const VisibleCase& c = GetParam();
  MapState map{};
  map.ViewX = 100;
  map.ViewY = 50;
  map.ViewRight = 420;
  map.ViewBottom = 290;
  // Shooter and target share one position, so the visibility result depends on that point alone.
  Shot s(c.px, c.py, 5, c.px, c.py);
  MAPRedirMissile(&map, &s.m);
  EXPECT_EQ(s.m.Visible, c.want);
}

// The near and far edges differ. On the left and top, touching is enough: 84 + 16 = 100 equals
// ViewX and counts as visible, 83 does not. On the right and bottom the image must start before
// the edge, so 419 is visible and 420 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissileVisible,
    testing::Values(VisibleCase{"Inside", 200, 100, 1},
                    VisibleCase{"RightEdgeTouchesViewX", 84, 100, 1},
                    VisibleCase{"LeftOfTheView", 83, 100, 0},
                    VisibleCase{"BottomEdgeTouchesViewY", 200, 34, 1},
                    VisibleCase{"AboveTheView", 200, 33, 0}, VisibleCase{"LastColumn", 419, 100, 1},
                    VisibleCase{"RightOfTheView", 420, 100, 0}, VisibleCase{"LastRow", 200, 289, 1},
                    VisibleCase{"BelowTheView", 200, 290, 0}),
    [](const testing::TestParamInfo<VisibleCase>& i) { return std::string(i.param.name); });

// A unit at (5, 5) heading for (8, 5) while another ground unit holds (6, 5).
class MissileBlocked : public testing::Test {
 protected:
  // The body runs after all members are initialised, so the unit, the grid and the record can
  // point at them. The angle 1.25 is a marker that shows whether a refused leg touches the field.
  MissileBlocked() : world_(20, 20) {
    unit_ = world_.Unit(5, 5, 1, 1, &self_);
    unit_.XDest = 8;
    unit_.YDest = 5;
    world_.Occupy(1, 6, 5, 1, 1, &other_);
    move_ = MoveOf(&unit_, &self_);
    move_.Angle = 1.25f;
  }
  // One refused leg, then the zero-length wait until it is marked arrived.
  int32_t Try() {
    const int32_t r = MAPRedirMissile(world_.map(), &move_);
    // The run lets the zero-length leg arrive, as happens between two attempts. It is skipped once
    // the unit has been stopped, so the record stays as the last refusal left it.
    if (unit_.IsMoving != 0) MAPRunMissiles4(world_.map(), &move_, 1, nullptr);
    return r;
  }

  World world_;
  int self_ = 0, other_ = 0;
  UnitState unit_;
  MissileState move_;
};

TEST_F(MissileBlocked, RefusedLegWaitsInPlace) {
  EXPECT_EQ(MAPRedirMissile(world_.map(), &move_), 0);
  EXPECT_EQ(move_.BlockedCount, 1);
  EXPECT_EQ(unit_.IsMoving, 1);
  // XNext still names the wanted cell, while the target cell and pixel fall back to where the unit
  // stands.
  EXPECT_EQ(unit_.XNext, 6);
  EXPECT_EQ(move_.TargetCellX, 5);
  EXPECT_EQ(move_.TargetCellY, 5);
  EXPECT_EQ(move_.TargetPixelX, 160);
  EXPECT_EQ(move_.TargetPixelY, 120);
  EXPECT_EQ(move_.PixelX, 160);
  EXPECT_EQ(move_.StepX, 0);
  EXPECT_EQ(move_.StepY, 0);
  EXPECT_EQ(move_.Angle, 1.25f);
  EXPECT_EQ(move_.Speed, 8);
  EXPECT_EQ(move_.Arrived, 0);
  // The distance is 0 and so not above the speed; one run is enough to mark the wait as arrived.
  MAPRunMissiles4(world_.map(), &move_, 1, nullptr);
  EXPECT_EQ(move_.Arrived, 1);
  EXPECT_EQ(move_.PixelX, 160);
}

TEST_F(MissileBlocked, FourRefusalsStopTheUnit) {
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Try(), 0);
    EXPECT_EQ(move_.BlockedCount, i);
    EXPECT_EQ(unit_.IsMoving, 1);
  }
  // The fourth refusal in a row gives up: it clears IsMoving but starts no new wait. Apart from
  // the count, the record must stay byte for byte the same, including the arrived flag from the
  // third wait.
  const MissileState before = move_;
  EXPECT_EQ(MAPRedirMissile(world_.map(), &move_), 0);
  EXPECT_EQ(unit_.IsMoving, 0);
  EXPECT_EQ(move_.BlockedCount, 4);
  MissileState rest = move_;
  // Evens out the one field that may differ, so the comparison covers everything else.
  rest.BlockedCount = before.BlockedCount;
  EXPECT_EQ(0, std::memcmp(&rest, &before, sizeof rest));
}

TEST_F(MissileBlocked, FreedCellResetsTheCount) {
  EXPECT_EQ(Try(), 0);
  EXPECT_EQ(Try(), 0);
  EXPECT_EQ(move_.BlockedCount, 2);
  // Freeing the blocking cell makes the third attempt succeed. An accepted leg sets the count back
  // to 0, so only refusals in a row add up to a stop.
  world_.Occupy(1, 6, 5, 1, 1, nullptr);
  EXPECT_EQ(Try(), 1);
  EXPECT_EQ(move_.BlockedCount, 0);
  EXPECT_EQ(move_.TargetCellX, 6);
  EXPECT_EQ(move_.StepX, 8);
  EXPECT_EQ(unit_.IsMoving, 1);
}

TEST_F(MissileBlocked, OtherLayersAndWallsByKind) {
  unit_.UnitType = 4;  // an air unit passes over the ground unit
  // Enters the unit in the air layer as well, to match its new type; the blocker at (6, 5) is in
  // the ground layer and no longer matters.
  world_.Occupy(2, 5, 5, 1, 1, &self_);
  EXPECT_EQ(MAPRedirMissile(world_.map(), &move_), 1);
  World open(20, 20);
  // The second map holds nothing but a wall on the next cell. It refuses the ground type 2 and
  // lets the sub-surface type 1 through.
  open.Wall(6, 5);
  unit_.UnitType = 2;
  EXPECT_EQ(MAPRedirMissile(open.map(), &move_), 0);
  unit_.UnitType = 1;
  EXPECT_EQ(MAPRedirMissile(open.map(), &move_), 1);
}

// The mover's own cells do not refuse it: a unit two cells wide steps onto a block that overlaps
// its current one.
TEST(MissileOwnCells, WideUnitStepsOverItsOwnCells) {
  World w(20, 20);
  int self, other;
  UnitState u = w.Unit(5, 5, 2, 2, &self);
  // The direction (4, 1) is about 14 degrees, so the next cell is (6, 5). The new block covers
  // columns 6 and 7, and column 6 is already held by the unit itself.
  u.XDest = 9;
  u.YDest = 6;
  MissileState m = MoveOf(&u, &self);
  EXPECT_EQ(MAPRedirMissile(w.map(), &m), 1);
  EXPECT_EQ(m.TargetCellX, 6);
  EXPECT_EQ(m.TargetCellY, 5);
  EXPECT_EQ(m.BlockedCount, 0);

  w.Occupy(1, 7, 6, 1, 1, &other);  // someone else under the new block still refuses it
  // The accepted leg changed neither the unit's cell nor the grid, so this attempt starts from (5,
  // 5) again. The new block's lower right cell (7, 6) is now taken, and the target returns to cell
  // 5.
  EXPECT_EQ(MAPRedirMissile(w.map(), &m), 0);
  EXPECT_EQ(m.BlockedCount, 1);
  EXPECT_EQ(m.TargetCellX, 5);
}

TEST(MissileOwnCells, UnitAtTheBorderStopsAfterFourRefusals) {
  World w(10, 10);
  int self;
  UnitState u = w.Unit(9, 3, 1, 1, &self);
  // The wanted cell (10, 3) is clamped to (9, 3), where the unit already stands. Although those
  // cells are its own, a leg that goes nowhere counts as a refusal; otherwise the unit would stay
  // moving at the border for ever.
  u.XDest = 12;
  u.YDest = 3;
  MissileState m = MoveOf(&u, &self);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(MAPRedirMissile(w.map(), &m), 0);
    EXPECT_EQ(m.BlockedCount, i);
    EXPECT_EQ(m.TargetCellX, 9);
    EXPECT_EQ(u.IsMoving, 1);
    MAPRunMissiles4(w.map(), &m, 1, nullptr);
  }
  EXPECT_EQ(MAPRedirMissile(w.map(), &m), 0);
  EXPECT_EQ(u.IsMoving, 0);
}

// ---- Pixels ----------------------------------------------------------------------------------

// A colour memory DC; every pixel of a fresh surface has its own colour.
class Surface {
 public:
  Surface(int w, int h) : w_(w), h_(h) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    // Numbering the pixels makes a copy from a wrong position show up as a wrong colour. The
    // values also stay clear of the red and blue used by the sprite.
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0x100000u + static_cast<uint32_t>(i);
    dc_ = gdi::CreateCompatibleDC(nullptr);
    bitmap_ = gdi::CreateBitmapFromPixels(w, h, px.data());
    old_ = gdi::SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    // The old bitmap goes back in first, since GDI does not allow deleting a bitmap that is still
    // selected into a device context.
    gdi::SelectObject(dc_, old_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
  }
  // The class owns GDI handles; a copy would delete the same ones a second time.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  VKN_HANDLE handle() const { return dc_; }
  gdi::HDC dc() const { return dc_; }
  gdi::COLORREF At(int x, int y) const { return gdi::GetPixel(dc_, x, y); }
  // The colour of (x, y) on a fresh surface of this width.
  gdi::COLORREF Fresh(int x, int y) const {
    // The index uses this surface's width, so below row 0 the same (x, y) has different colours on
    // the screen and on a back buffer.
    return gdi::PixelToColor(0x100000u + static_cast<uint32_t>(y * w_ + x));
  }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  gdi::HDC dc_;
  gdi::HBITMAP bitmap_;
  gdi::HGDIOBJ old_;
};

constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255);

// A sprite of two 8 x 8 frames: column 0 red, column 1 blue.
class TwoFrameSprite {
 public:
  TwoFrameSprite() {
    std::vector<uint32_t> px(16 * 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        px[static_cast<size_t>(y * 16 + x)] = gdi::ColorToPixel(x < 8 ? kRed : kBlue);
      }
    }
    // The bitmap is deleted as soon as SPRSetImage returns, so later drawing relies on what the
    // sprite state keeps. The destructor releases that through SPRDestroyCache.
    gdi::HBITMAP picture = gdi::CreateBitmapFromPixels(16, 8, px.data());
    state_.ImageWidth = 8;
    state_.ImageHeight = 8;
    SPRSetImage(&state_, picture);
    gdi::DeleteObject(picture);
  }
  ~TwoFrameSprite() { SPRDestroyCache(&state_); }
  SpriteState* state() { return &state_; }

 private:
  SpriteState state_{};
};

// View origin (4, 2) over a 64 x 32 screen; every record has an 8 x 8 back buffer.
class MissileDrawing : public testing::Test {
 protected:
  MissileDrawing() : screen_(64, 32), back0_(8, 8), back1_(8, 8) {
    map_.ViewX = 4;
    map_.ViewY = 2;
    // The view's far edges are its origin plus the screen size. Map pixels turn into screen pixels
    // by subtracting the origin: map (14, 12) is screen (10, 10).
    map_.ViewRight = 4 + 64;
    map_.ViewBottom = 2 + 32;
  }

  // A projectile from map pixel (x, y) straight right to (tx, y), saving its first background as
  // the control does at launch.
  void Launch(MissileState* m, Surface* back, UnitState* shooter, UnitState* target,
              WeaponState* weapon, int32_t x, int32_t y, int32_t tx, uint16_t column) {
    shooter->PixelLeft = x;
    shooter->PixelTop = y;
    shooter->Weapon = weapon;
    // With speed 4 and a level path to the right, a record moves exactly 4 pixels per run until it
    // is within 4 of its target.
    weapon->MissileSpeed = 4;
    target->PixelLeft = tx;
    target->PixelTop = y;
    *m = MissileState{};
    m->IsMissile = -1;
    m->MoverState = shooter;
    m->TargetState = target;
    m->ImageWidth = 8;
    m->ImageHeight = 8;
    m->BackDC = back->handle();
    m->Sprite = sprite_.state();
    m->ImageColumn = column;
    // A failed assertion leaves only this helper, not the calling test.
    ASSERT_EQ(MAPRedirMissile(&map_, m), 1);
    if (m->Visible != 0) {
      // The first run restores the background before anything is drawn, so the buffer must already
      // hold the screen under the image. Launch records before the first run, while the screen is
      // still untouched; otherwise a drawn image would be saved as background. An invisible record
      // has nothing on the screen, so its buffer is left alone.
      gdi::BitBlt(back->dc(), 0, 0, 8, 8, screen_.dc(), x - map_.ViewX, y - map_.ViewY,
                  gdi::SRCCOPY);
    }
  }

  static bool Covers(const MissileState& m, int sx, int sy, const MapState& map) {
    const int x = m.PixelX - map.ViewX;
    const int y = m.PixelY - map.ViewY;
    // An arrived record is no longer drawn, so it covers nothing even if it is still visible. The
    // far edges of the image are exclusive.
    return m.Visible != 0 && m.Arrived == 0 && sx >= x && sx < x + m.ImageWidth && sy >= y &&
           sy < y + m.ImageHeight;
  }

  // Record 0 on top of record 1 on top of the untouched screen.
  void ExpectScreen() {
    int wrong = 0;
    for (int y = 0; y < screen_.height(); ++y) {
      for (int x = 0; x < screen_.width(); ++x) {
        gdi::COLORREF want = screen_.Fresh(x, y);
        // Record 0 is applied last and so wins where the two overlap. In tests with a single
        // record, record 1 is all zero and has no width, so it covers no pixel.
        if (Covers(records_[1], x, y, map_)) want = kBlue;
        if (Covers(records_[0], x, y, map_)) want = kRed;
        // The counter goes up on each mismatch, but only the first five are reported, which keeps
        // a broken picture from flooding the log.
        if (screen_.At(x, y) != want && wrong++ < 5) {
          ADD_FAILURE() << "screen pixel (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  // A saved background holds exactly the untouched screen under the record's image.
  void ExpectBackground(const MissileState& m, const Surface& back) {
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Buffer pixel (x, y) belongs to the screen pixel under the image's current position,
        // after the move.
        const int sx = m.PixelX - map_.ViewX + x;
        const int sy = m.PixelY - map_.ViewY + y;
        const bool onScreen = sx >= 0 && sx < screen_.width() && sy >= 0 && sy < screen_.height();
        // Pixels off the screen are never copied: the buffer keeps its own there.
        const gdi::COLORREF want = onScreen ? screen_.Fresh(sx, sy) : back.Fresh(x, y);
        if (back.At(x, y) != want && wrong++ < 5) {
          ADD_FAILURE() << "background pixel (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  MapState map_{};
  Surface screen_, back0_, back1_;
  TwoFrameSprite sprite_;
  MissileState records_[2]{};
  UnitState shooters_[2]{}, targets_[2]{};
  WeaponState weapons_[2]{};
};

TEST_F(MissileDrawing, OverlappingRecordsSaveCleanBackgroundsAndRecordZeroEndsOnTop) {
  // Record 1 trails record 0, so each step it moves into where record 0's image was.
  Launch(&records_[0], &back0_, &shooters_[0], &targets_[0], &weapons_[0], 14, 12, 40, 0);
  // The images overlap by 4 columns and 6 rows and keep their distance, as both move 4 pixels per
  // run. Neither arrives within the three runs: 14 and 22 pixels are still left at the end.
  Launch(&records_[1], &back1_, &shooters_[1], &targets_[1], &weapons_[1], 10, 14, 44, 1);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    // This passes only if both old images are erased before either background is saved, and both
    // are saved before either image is drawn. Handled one record at a time, record 1 would save
    // some of record 0's red, and its next erase would paint that back.
    MAPRunMissiles4(&map_, records_, 2, screen_.handle());
    ASSERT_EQ(records_[0].PixelX, 18 + 4 * step);
    ASSERT_EQ(records_[1].PixelX, 14 + 4 * step);
    ExpectScreen();
    ExpectBackground(records_[0], back0_);
    ExpectBackground(records_[1], back1_);
  }
}

TEST_F(MissileDrawing, ArrivingRecordIsErasedAndNotDrawn) {
  // Record 0 has 6 pixels to go: the first run moves it by 4 to 18, and in the second the
  // remaining 2 are within its speed, so it lands on 20.
  Launch(&records_[0], &back0_, &shooters_[0], &targets_[0], &weapons_[0], 14, 12, 20, 0);
  Launch(&records_[1], &back1_, &shooters_[1], &targets_[1], &weapons_[1], 18, 14, 44, 1);
  MAPRunMissiles4(&map_, records_, 2, screen_.handle());
  ASSERT_EQ(records_[0].Arrived, 0);
  ExpectScreen();
  MAPRunMissiles4(&map_, records_, 2, screen_.handle());
  ASSERT_EQ(records_[0].Arrived, 1);
  ASSERT_EQ(records_[0].PixelX, 20);
  ExpectScreen();  // only record 1 is left on the screen
  ExpectBackground(records_[1], back1_);
  // A further run must not bring the arrived image back, while record 1 moves on across the same
  // area.
  MAPRunMissiles4(&map_, records_, 2, screen_.handle());
  ExpectScreen();
}

TEST_F(MissileDrawing, RecordLeftOfTheViewIsMovedButNeitherSavedNorDrawn) {
  // Map x -20: the image ends at -12, left of ViewX 4.
  Launch(&records_[0], &back0_, &shooters_[0], &targets_[0], &weapons_[0], -20, 10, 60, 0);
  ASSERT_EQ(records_[0].Visible, 0);
  MAPRunMissiles4(&map_, records_, 1, screen_.handle());
  EXPECT_EQ(records_[0].PixelX, -16);
  EXPECT_EQ(records_[0].PrevPixelX, -20);
  EXPECT_EQ(records_[0].Visible, 0);
  // The buffer still has its own starting colours, which shows that no background was copied for a
  // record outside the view.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(back0_.At(x, y), back0_.Fresh(x, y));
  }
  ExpectScreen();
}

TEST_F(MissileDrawing, RecordEnteringTheViewIsSavedAndDrawnWhereItShows) {
  Launch(&records_[0], &back0_, &shooters_[0], &targets_[0], &weapons_[0], -8, 10, 60, 0);
  ASSERT_EQ(records_[0].Visible, 0);  // the image ends at map x 0, left of ViewX 4
  // After this run the image spans map x -4 to 4 and ends exactly at ViewX. That counts as visible
  // although it lies on screen columns -8 to -1, so saving and drawing must cope with a rectangle
  // wholly off the screen.
  MAPRunMissiles4(&map_, records_, 1, screen_.handle());
  ASSERT_EQ(records_[0].Visible, 1);  // its right edge touches the view, no pixel shows yet
  ExpectScreen();
  MAPRunMissiles4(&map_, records_, 1, screen_.handle());
  ASSERT_EQ(records_[0].PixelX, 0);
  // The image now starts at map x 0, which is screen column -4, so columns 0 to 3 are red and
  // column 4 is untouched. In the buffer only columns 4 to 7 receive screen pixels; the others
  // keep their own.
  EXPECT_EQ(screen_.At(3, 8), kRed);
  EXPECT_EQ(screen_.At(4, 8), screen_.Fresh(4, 8));
  ExpectScreen();
  ExpectBackground(records_[0], back0_);
}

TEST(MissileRun, WithoutRecordsOrDeviceContext) {
  MapState map{};
  // The count of 3 must not be trusted when there is no array to go with it.
  EXPECT_EQ(MAPRunMissiles4(&map, nullptr, 3, nullptr), 0);
  MissileState m{};
  // The record is filled in by hand, because running needs only the target, the speed and the
  // steps. Its position stays 0 through the calls with a zero count and a null map.
  m.TargetPixelX = 100;
  m.Speed = 10;
  m.StepX = 10;
  EXPECT_EQ(MAPRunMissiles4(&map, &m, 0, nullptr), 0);
  EXPECT_EQ(m.PixelX, 0);
  EXPECT_EQ(MAPRunMissiles4(nullptr, &m, 1, nullptr), 0);
  EXPECT_EQ(m.PixelX, 0);
  // A null device context turns off drawing but not movement: the distance 100 is above the speed
  // 10, so one step is added.
  MAPRunMissiles4(&map, &m, 1, nullptr);
  EXPECT_EQ(m.PixelX, 10);
}

}  // namespace
