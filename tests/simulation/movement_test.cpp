// Placing and walking units: X, Y, SetPos, MoveTo, MoveBy, StopMoving and the walk during a run.
#include <gtest/gtest.h>

#include "model/occupancy.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

class MovementTest : public RunTest {
 protected:
  // A null occupant stays null through the cast, so an empty cell can be compared with nullptr.
  // The cast checks no type.
  Unit* GroundAt(int x, int y) { return static_cast<Unit*>(OccupantAt(map().State(), 1, x, y)); }
  // Waits only for the unit to stop moving. A unit that gave up its walk counts as well, so the
  // callers check the cell afterwards.
  bool Arrives(const UnitPtr& unit, std::int64_t limitMs = 20000) {
    return clock().RunUntil([&] { return !unit->IsMoving(); }, limitMs);
  }
  // A walking unit is carried by a record in the same list as the missiles, so zero here means
  // that no walk is left over.
  int Records() { return map().Runner().Behaviour().Missiles().Count(); }
};

TEST_F(MovementTest, WritingXOfAnEnabledUnitIsIgnoredButSetPosMovesIt) {
  Begin();
  UnitPtr unit = AddUnit("U", 3, 4);
  unit->SetX(9);
  EXPECT_EQ(unit->X(), 3);
  unit->SetPos(9, std::nullopt);
  EXPECT_EQ(unit->X(), 9);
  EXPECT_EQ(unit->Y(), 4);
  EXPECT_EQ(GroundAt(9, 4), unit.get());
  EXPECT_EQ(GroundAt(3, 4), nullptr);
}

TEST_F(MovementTest, SetPosWithTheColumnOmittedKeepsTheColumn) {
  Begin();
  UnitPtr unit = AddUnit("U", 3, 4);
  unit->SetPos(std::nullopt, 7);
  EXPECT_EQ(unit->X(), 3);
  EXPECT_EQ(unit->Y(), 7);
}

TEST_F(MovementTest, MoveToOutsideARunOnlyStoresTheDestination) {
  Begin();
  UnitPtr unit = AddUnit("U", 3, 4);
  unit->MoveTo(10, 12);
  const UnitState& s = unit->GetState();
  EXPECT_EQ(s.XDest, 10);
  EXPECT_EQ(s.YDest, 12);
  // The next cell is set to the destination too, not to the neighbouring cell as in a real walk.
  EXPECT_EQ(s.XNext, 10);
  EXPECT_EQ(s.YNext, 12);
  EXPECT_FALSE(unit->IsMoving());
  EXPECT_EQ(unit->X(), 3);
}

TEST_F(MovementTest, MoveToTheOwnCellDoesNothingEvenDuringARun) {
  Begin();
  UnitPtr unit = AddUnit("U", 3, 4);
  map().Run(false);
  unit->MoveTo(3, 4);
  EXPECT_FALSE(unit->IsMoving());
  EXPECT_EQ(Records(), 0);
  // The unit stands in column 3, so a destination still at its initial 0 shows that the call
  // returned before storing anything.
  EXPECT_EQ(unit->GetState().XDest, 0);
  map().Abort();
}

TEST_F(MovementTest, ADisabledUnitDoesNotWalk) {
  Begin();
  UnitPtr unit = AddUnit("U", 3, 4);
  unit->SetEnabled(false);
  map().Run(false);
  unit->MoveTo(8, 4);
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(unit->GetState().XDest, 0);
  map().Abort();
}

TEST_F(MovementTest, AWalkMovesCellByCellKeepingTheGridInStep) {
  Begin();
  map().ResizeView(640, 480);
  UnitPtr unit = AddUnit("U", 2, 2);
  map().Run(false);
  unit->MoveTo(6, 2);
  ASSERT_TRUE(unit->IsMoving());
  // The unit stands in its next cell at once while its picture glides there.
  EXPECT_EQ(unit->X(), 3);
  EXPECT_EQ(GroundAt(3, 2), unit.get());
  EXPECT_EQ(GroundAt(2, 2), nullptr);
  ASSERT_TRUE(Arrives(unit));
  EXPECT_EQ(unit->X(), 6);
  EXPECT_EQ(unit->Y(), 2);
  EXPECT_EQ(GroundAt(6, 2), unit.get());
  // The columns passed on the way must have been released as well as the starting cell.
  for (int x = 2; x < 6; ++x) EXPECT_EQ(GroundAt(x, 2), nullptr) << x;
  EXPECT_EQ(Records(), 0);
  // Keeps Abort from resetting the map, so the unit stays where the walk took it.
  map().Runner().SetKeepUnits(true);
  map().Abort();
}

TEST_F(MovementTest, MoveByDuringALegShiftsTheDestination) {
  Begin();
  UnitPtr unit = AddUnit("U", 2, 2);
  map().Run(false);
  unit->MoveTo(5, 2);
  // While the unit walks, the shift is added to the destination and not to the current cell: 5 + 1
  // + 1 = 7. The one record already under way is used further, and no second one is made for the
  // same unit.
  unit->MoveBy(1, 0);
  unit->MoveBy(1, 0);
  EXPECT_EQ(unit->GetState().XDest, 7);
  EXPECT_EQ(Records(), 1);
  ASSERT_TRUE(Arrives(unit));
  EXPECT_EQ(unit->X(), 7);
  map().Abort();
}

TEST_F(MovementTest, MoveByAtRestIsRelativeToTheCellAndZeroDoesNothing) {
  Begin();
  UnitPtr unit = AddUnit("U", 2, 2);
  // A shift of zero leaves the destination at 0. Had it been stored as the unit's own cell, it
  // would be 2.
  unit->MoveBy(0, 0);
  EXPECT_EQ(unit->GetState().XDest, 0);
  // At rest the shift counts from the cell: 2 + 3 = 5 and 2 + 1 = 3.
  unit->MoveBy(3, 1);
  EXPECT_EQ(unit->GetState().XDest, 5);
  EXPECT_EQ(unit->GetState().YDest, 3);
}

TEST_F(MovementTest, StopMovingFinishesTheLegThenStops) {
  Begin();
  UnitPtr unit = AddUnit("U", 2, 2);
  map().Run(false);
  unit->MoveTo(9, 2);
  // One tick into the first leg the unit already holds column 3, so that is where it ends instead
  // of column 9.
  Ticks(1);
  unit->StopMoving();
  ASSERT_TRUE(Arrives(unit));
  EXPECT_EQ(unit->X(), 3);
  map().Abort();
}

TEST_F(MovementTest, ATakenNextCellIsWaitedForThenGivenUpOnTheFourthRefusal) {
  Begin();
  UnitPtr unit = AddUnit("U", 2, 2);
  UnitPtr wall = AddUnit("Block", 3, 2);
  map().Run(false);
  unit->MoveTo(8, 2);
  // A refused step leaves the unit in its own cell but still counted as moving, so it can try
  // again.
  EXPECT_TRUE(unit->IsMoving());  // waiting
  ASSERT_TRUE(Arrives(unit, 2000));
  EXPECT_EQ(unit->X(), 2);
  EXPECT_EQ(GroundAt(2, 2), unit.get());
  EXPECT_EQ(GroundAt(3, 2), wall.get());
  map().Abort();
}

TEST_F(MovementTest, ADestinationOutsideTheMapEndsAtTheBorder) {
  Begin();
  UnitPtr unit = AddUnit("U", 28, 5);
  map().Run(false);
  unit->MoveTo(40, 5);
  ASSERT_TRUE(Arrives(unit));
  // Column 31 is the last one. The unit walks there from 28 and stops, though its stored
  // destination lay further on.
  EXPECT_EQ(unit->X(), 31);
  EXPECT_EQ(Records(), 0);
  map().Abort();
}

TEST_F(MovementTest, AUnitOfTwoByTwoCellsStepsIntoCellsItCoversItself) {
  Begin();
  // At column 2 the unit covers columns 2 and 3, and one step on it needs 3 and 4. It holds column
  // 3 itself, which must not count as taken, or it could never move.
  UnitPtr big = AddUnit("Big", 2, 2, nullptr, nullptr, 2, 2, 2);
  map().Run(false);
  big->MoveTo(5, 2);
  ASSERT_TRUE(Arrives(big));
  EXPECT_EQ(big->X(), 5);
  EXPECT_EQ(GroundAt(5, 2), big.get());
  EXPECT_EQ(GroundAt(6, 3), big.get());
  EXPECT_EQ(GroundAt(4, 2), nullptr);
  map().Abort();
}

TEST_F(MovementTest, AMovingUnitNeverFires) {
  Begin();
  // The target is four rows away and the range is 5, so only the walk keeps the shooter from
  // firing. The way to column 20 is long enough to last through the five ticks.
  UnitPtr shooter = AddUnit("S", 2, 2, map().Teams().Add("A"), AddWeapon("Gun", 5));
  AddUnit("T", 2, 6, map().Teams().Add("B"));
  map().Run(false);
  shooter->MoveTo(20, 2);
  Ticks(5);
  EXPECT_EQ(events().Count("Fire S"), 0);
  map().Abort();
}

// With Speed 1 both steps of a diagonal leg of 32 x 32-pixel cells truncate to 0: the unit
// creeps a pixel per axis and arrives, and stands ready to fire again.
TEST_F(MovementTest, ASlowUnitOnADiagonalArrivesAndFiresAgain) {
  Begin();
  UnitPtr unit = AddUnit("U", 2, 2, map().Teams().Add("A"), AddWeapon("Gun", 1));
  unit->SetSpeed(1);
  UnitPtr target = AddUnit("T", 6, 6, map().Teams().Add("B"));
  map().Run(false);
  unit->MoveTo(4, 4);
  ASSERT_TRUE(unit->IsMoving());
  ASSERT_TRUE(Arrives(unit, 100 * 100));
  EXPECT_EQ(unit->X(), 4);
  EXPECT_EQ(unit->Y(), 4);
  EXPECT_EQ(Records(), 0);
  // The target now touches the unit's cell diagonally, within the range of 1. A shot proves that
  // the slow walk really ended and left no moving state behind.
  target->SetPos(5, 5);
  Ticks(2);
  EXPECT_GE(events().Count("Fire U"), 1);
  map().Abort();
}

// A unit caught between cells by a full paint: drawn where its image stands, with its gauge bar
// and selection frame as at rest, and taken off again by the next step, which leaves no trail.
struct CaughtMidwayCase {
  bool pause;  // the pause paints the view itself; otherwise a full paint comes during the run
};

class CaughtMidwayTest : public MovementTest,
                         public ::testing::WithParamInterface<CaughtMidwayCase> {
 protected:
  // Takes map pixels and subtracts the view's origin, since the device context is addressed in
  // view pixels.
  gdi::COLORREF Pixel(int mapX, int mapY) {
    const MapState& s = map().State();
    return gdi::GetPixel(map().ViewDC(), mapX - s.ViewX, mapY - s.ViewY);
  }
};

TEST_P(CaughtMidwayTest, AFullPaintShowsAWalkerWithBarsAndFrameAndTheNextStepTakesThemOff) {
  Begin();
  map().ResizeView(640, 480);
  UnitPtr unit = AddUnit("U", 2, 2);
  unit->SetSelected(true);
  map().Run(false);
  unit->MoveTo(12, 2);
  // The only walker has the first record. The reference holds only while that record is in the
  // list, so it is not used after the unit has arrived.
  const MissileState& record = map().Runner().Behaviour().Missiles().At(0);
  // Cells are 32 pixels wide, so more than 8 pixels past a border puts the image clearly between
  // two cells.
  ASSERT_TRUE(clock().RunUntil([&] { return record.PixelX % 32 > 8; }, 5000));
  if (GetParam().pause) {
    map().Pause("");
  } else {
    map().PaintView();
  }
  const MapState& s = map().State();
  const UnitState& u = unit->GetState();
  const int x = record.PixelX;
  const int y = record.PixelY;
  const int barTop = y + u.PixelHeight;
  const gdi::COLORREF hp = s.GaugeColors[0];
  // If the bar had the colour of the map, the checks below could not tell a drawn bar from an
  // erased one.
  ASSERT_NE(hp, s.MapColor);
  EXPECT_EQ(Pixel(x + 1, barTop), hp);
  // Together with the pixel near the left end, this shows the bar spanning the width of the image.
  EXPECT_EQ(Pixel(x + u.PixelWidth - 2, barTop), hp);
  EXPECT_EQ(Pixel(x, y + u.PixelHeight / 2), u.Color);  // the selection frame's left side
  if (GetParam().pause) {
    map().PaintView();  // a paint while paused draws it again
    EXPECT_EQ(Pixel(x + 1, barTop), hp);
    map().Run(false);
  }
  Ticks(1);
  // The step has to move the image, otherwise its old place would rightly still be covered.
  ASSERT_NE(record.PixelX, x);
  for (int px = x; px < x + u.PixelWidth; px += 3) {
    EXPECT_EQ(Pixel(px, barTop), s.MapColor) << px;
  }
  ASSERT_TRUE(Arrives(unit));
  // Once the unit rests, its bar is drawn again below its final place.
  const int restX = unit->GetState().PixelLeft;
  EXPECT_EQ(Pixel(restX + 1, unit->GetState().PixelTop + u.PixelHeight), hp);
  map().Abort();
}

INSTANTIATE_TEST_SUITE_P(PausedOrRunning, CaughtMidwayTest,
                         ::testing::Values(CaughtMidwayCase{true}, CaughtMidwayCase{false}));

}  // namespace
}  // namespace vkn::test
