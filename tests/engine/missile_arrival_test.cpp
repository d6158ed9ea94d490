// Every record in flight reaches its target in a bounded number of steps, and every record that
// reached it by its truncated steps alone does so as before: step for step, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/vkneng.h"

namespace {

struct Position {
  int32_t x, y;
  int32_t arrived;
  bool operator==(const Position&) const = default;
};

// The stepping rule of the records before slow and off-axis records were seen to: add the step
// while farther than the speed, else land on the target. Wide arithmetic, as the engine's.
Position PlainStep(MissileState& m) {
  const int64_t dx = int64_t{m.TargetPixelX} - m.PixelX;
  const int64_t dy = int64_t{m.TargetPixelY} - m.PixelY;
  if (dx * dx + dy * dy > int64_t{m.Speed} * m.Speed) {
    m.PixelX += m.StepX;
    m.PixelY += m.StepY;
    m.Arrived = 0;
  } else {
    m.PixelX = m.TargetPixelX;
    m.PixelY = m.TargetPixelY;
    m.Arrived = 1;
  }
  return {m.PixelX, m.PixelY, m.Arrived};
}

Position EngineStep(MapState& map, MissileState& m) {
  MAPRunMissiles4(&map, &m, 1, nullptr);
  return {m.PixelX, m.PixelY, m.Arrived};
}

// Steps the plain rule needs at most when it arrives at all: along a line the distance shrinks
// only until the closest point, which lies at most distance / |step| steps on.
int PlainBound(const MissileState& m) {
  return std::abs(m.TargetPixelX - m.PixelX) + std::abs(m.TargetPixelY - m.PixelY) + 2;
}

struct Outcome {
  int arrivingAsBefore = 0;  // cases the plain rule lands, compared step by step
  int rescued = 0;           // cases the plain rule never lands
};

int64_t DistanceSquared(const MissileState& m) {
  const int64_t dx = int64_t{m.TargetPixelX} - m.PixelX;
  const int64_t dy = int64_t{m.TargetPixelY} - m.PixelY;
  return dx * dx + dy * dy;
}

std::string Describe(const MissileState& m) {
  return "from (" + std::to_string(m.PixelX) + ", " + std::to_string(m.PixelY) + ") to (" +
         std::to_string(m.TargetPixelX) + ", " + std::to_string(m.TargetPixelY) + ") speed " +
         std::to_string(m.Speed) + " steps (" + std::to_string(m.StepX) + ", " +
         std::to_string(m.StepY) + ")";
}

// Steps one record set up by MAPRedirMissile with both rules. Where the plain rule lands, the
// engine takes the very same positions. Where it never does, the engine takes its positions as
// long as they come nearer the target, and from the first step that would not, lands within
// `rest` steps.
void Compare(MapState& map, const MissileState& start, int rest, Outcome& outcome) {
  MissileState plain = start;
  std::vector<Position> want;
  std::size_t nearing = 0;  // plain steps that came nearer, before the first that did not
  bool stillNearing = true;
  for (int i = 0; i < PlainBound(start) && (want.empty() || want.back().arrived == 0); ++i) {
    const int64_t before = DistanceSquared(plain);
    want.push_back(PlainStep(plain));
    stillNearing = stillNearing && want.back().arrived == 0 && DistanceSquared(plain) < before;
    if (stillNearing) ++nearing;
  }
  MissileState engine = start;
  const bool lands = want.back().arrived != 0;
  const std::size_t same = lands ? want.size() : nearing;
  for (std::size_t i = 0; i < same; ++i) {
    ASSERT_EQ(EngineStep(map, engine), want[i]) << "step " << i << " " << Describe(start);
  }
  if (lands) {
    ++outcome.arrivingAsBefore;
    return;
  }
  ++outcome.rescued;
  int steps = 0;
  while (engine.Arrived == 0 && steps < rest) {
    EngineStep(map, engine);
    ++steps;
  }
  ASSERT_EQ(engine.Arrived, 1) << Describe(start);
  EXPECT_EQ(engine.PixelX, start.TargetPixelX);
  EXPECT_EQ(engine.PixelY, start.TargetPixelY);
}

// Speeds as they come: mostly small (where truncation bites), some zero or negative, some large.
int32_t RandomSpeed(std::mt19937& rng) {
  switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
    case 0:
      return std::uniform_int_distribution<int32_t>(-3, 0)(rng);
    case 1:
      return std::uniform_int_distribution<int32_t>(41, 400)(rng);
    default:
      return std::uniform_int_distribution<int32_t>(1, 40)(rng);
  }
}

TEST(MissileArrival, ProjectilesArriveAsBeforeOrLandAtOnce) {
  std::mt19937 rng(20240611);
  MapState map{};
  map.ViewRight = map.ViewBottom = 1 << 20;
  std::uniform_int_distribution<int32_t> pixel(0, 1200);
  std::uniform_int_distribution<int32_t> near(-6, 6);
  Outcome outcome;
  for (int i = 0; i < 20000; ++i) {
    UnitState shooter{}, target{};
    WeaponState weapon{};
    shooter.PixelLeft = pixel(rng);
    shooter.PixelTop = pixel(rng);
    shooter.Weapon = &weapon;
    weapon.MissileSpeed = RandomSpeed(rng);
    // Every other target lies close to an axis, where one of the steps truncates to 0.
    target.PixelLeft = pixel(rng);
    target.PixelTop = i % 2 == 0 ? shooter.PixelTop + near(rng) : pixel(rng);
    MissileState m{};
    m.IsMissile = -1;
    m.MoverState = &shooter;
    m.TargetState = &target;
    ASSERT_EQ(MAPRedirMissile(&map, &m), 1);
    // A projectile that would pass its target, or never leave, lands instead of that step.
    Compare(map, m, 1, outcome);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(outcome.arrivingAsBefore, 10000);
  EXPECT_GT(outcome.rescued, 1000);
}

// A ground unit on a map of random cell sizes walking one leg towards a neighbouring cell.
TEST(MissileArrival, UnitLegsArriveAsBeforeOrCreepTheRestOfTheWay) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> cellSize(1, 64);
  std::uniform_int_distribution<int32_t> direction(-1, 1);
  std::vector<Tile> tiles(9);
  std::vector<void*> occupancy(27, nullptr);
  Outcome outcome;
  for (int i = 0; i < 20000; ++i) {
    MapState map{};
    map.MapWidth = map.MapHeight = 3;
    map.CellWidth = cellSize(rng);
    map.CellHeight = i % 3 == 0 ? map.CellWidth : cellSize(rng);
    map.Tiles = tiles.data();
    map.Occupancy = occupancy.data();
    map.ViewRight = map.ViewBottom = 1000;
    UnitState u{};
    u.X = u.Y = 1;
    u.Width = u.Height = 1;
    u.PixelLeft = map.CellWidth;
    u.PixelTop = map.CellHeight;
    u.UnitType = 2;
    u.Enabled = -1;
    u.Speed = RandomSpeed(rng);
    do {
      u.XDest = 1 + direction(rng);
      u.YDest = 1 + direction(rng);
    } while (u.XDest == 1 && u.YDest == 1);
    MissileState m{};
    m.MoverState = &u;
    ASSERT_EQ(MAPRedirMissile(&map, &m), 1);
    // Then a pixel per axis for what its steps left, and a few steps that still come nearer.
    Compare(map, m, map.CellWidth + map.CellHeight + 2, outcome);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(outcome.arrivingAsBefore, 10000);
  EXPECT_GT(outcome.rescued, 1000);
}

struct StuckCase {
  const char* name;
  int32_t isMissile;
  int32_t cellWidth, cellHeight;  // unit legs: the leg is one cell right and one down
  int32_t tx, ty;                 // projectiles: target pixel from (0, 0)
  int32_t speed;
  int32_t steps;  // steps until it arrives
};

class MissileStuck : public testing::TestWithParam<StuckCase> {};

// The cases seen in runs: each one flew or stood for ever.
TEST_P(MissileStuck, ArrivesOnItsTarget) {
  const StuckCase& c = GetParam();
  std::vector<Tile> tiles(4);
  std::vector<void*> occupancy(12, nullptr);
  MapState map{};
  map.MapWidth = map.MapHeight = 2;
  map.CellWidth = c.cellWidth;
  map.CellHeight = c.cellHeight;
  map.Tiles = tiles.data();
  map.Occupancy = occupancy.data();
  map.ViewRight = map.ViewBottom = 1000;
  UnitState mover{}, target{};
  WeaponState weapon{};
  mover.Width = mover.Height = 1;
  mover.UnitType = 2;
  mover.Enabled = -1;
  mover.Speed = c.speed;
  mover.XDest = mover.YDest = 1;
  mover.Weapon = &weapon;
  weapon.MissileSpeed = c.speed;
  target.PixelLeft = c.tx;
  target.PixelTop = c.ty;
  MissileState m{};
  m.IsMissile = c.isMissile;
  m.MoverState = &mover;
  m.TargetState = &target;
  ASSERT_EQ(MAPRedirMissile(&map, &m), 1);
  int steps = 0;
  while (m.Arrived == 0 && steps < 1000) {
    MAPRunMissiles4(&map, &m, 1, nullptr);
    ++steps;
  }
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(m.PixelX, m.TargetPixelX);
  EXPECT_EQ(m.PixelY, m.TargetPixelY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissileStuck,
    testing::Values(
        // Steps (4, 0) pass (60, 2) at (60, 0)... and beyond: it lands instead of passing on.
        StuckCase{"SlowShotBesideItsLine", -1, 0, 0, 61, 7, 5, 16},
        StuckCase{"SpeedOneShotOffAxis", -1, 0, 0, 30, 1, 1, 1},
        StuckCase{"SpeedZeroShot", -1, 0, 0, 100, 0, 0, 1},
        StuckCase{"BackwardShot", -1, 0, 0, 100, 40, -3, 1},
        // Both steps 0: it creeps a pixel per axis; the 32nd pixel is the target.
        StuckCase{"SpeedOneDiagonalUnit", 0, 32, 32, 0, 0, 1, 32},
        StuckCase{"SpeedZeroUnit", 0, 32, 32, 0, 0, 0, 32},
        // Steps (0, 1) take it down to (0, 40); two pixels of creeping right bring it within
        // its speed of (4, 40), and the next step lands.
        StuckCase{"TallCellSpeedTwoUnit", 0, 4, 40, 0, 0, 2, 43}),
    [](const testing::TestParamInfo<StuckCase>& i) { return std::string(i.param.name); });

}  // namespace
