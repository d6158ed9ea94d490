// Unit decisions in real time: range, target choice, the SelectTarget and Fire events, firing
// intervals, projectiles and attack orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "simulation/target_search.h"
#include "simulation/unit_behaviour.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {
namespace {

using BehaviourTest = RunTest;

// One target for a shooter at (5, 5). The weapon's targets value is a set of bits compared with
// the target's unitType, so 7 accepts the kinds 1, 2 and 4.
struct RangeCase {
  int x, y, unitType, targets;
  bool inRange;
};

class RangeTest : public RunTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTest, RangeRectangleAndKinds) {
  const RangeCase& c = GetParam();
  Begin();
  WeaponPtr gun = AddWeapon("Gun", 2, false, c.targets);
  UnitPtr src = AddUnit("Src", 5, 5, nullptr, gun);
  UnitPtr target = AddUnit("Target", c.x, c.y, nullptr, nullptr, c.unitType);
  EXPECT_EQ(map().IsUnitInRange(*src, *target), c.inRange);
}

// Range 2 covers columns and rows 3 to 7, edges included. (7, 5) is in and (8, 5) is out; the
// corner (3, 7) is in, so the area is a square and not a circle; (3, 2) fails by its row alone. At
// (6, 5) only the kind decides: 2 does not match 4, while 4 does. A target on the shooter's own
// cell counts as in range.
INSTANTIATE_TEST_SUITE_P(Cells, RangeTest,
                         ::testing::Values(RangeCase{8, 5, 2, 7, false},
                                           RangeCase{7, 5, 2, 7, true}, RangeCase{3, 7, 2, 7, true},
                                           RangeCase{3, 2, 2, 7, false},
                                           RangeCase{6, 5, 2, 4, false},
                                           RangeCase{6, 5, 4, 4, true},
                                           RangeCase{5, 5, 1, 1, true}));

TEST_F(BehaviourTest, NoWeaponIsNeverInRangeAndDisabledTargetsAreNot) {
  Begin();
  UnitPtr src = AddUnit("Src", 5, 5);
  UnitPtr target = AddUnit("Target", 6, 5);
  // The target is one cell away throughout, so only the missing weapon and later the disabled
  // state can make the answer false.
  EXPECT_FALSE(map().IsUnitInRange(*src, *target));
  src->SetWeapon(AddWeapon("Gun", 3));
  EXPECT_TRUE(map().IsUnitInRange(*src, *target));
  target->SetEnabled(false);
  EXPECT_FALSE(map().IsUnitInRange(*src, *target));
}

TEST_F(BehaviourTest, AirOnlyWeaponNeverPicksAnAdjacentGroundUnit) {
  Begin();
  TeamPtr a = map().Teams().Add("A");
  TeamPtr b = map().Teams().Add("B");
  UnitPtr shooter = AddUnit("Shooter", 5, 5, a, AddWeapon("Flak", 1, false, 4));
  AddUnit("Tank", 6, 5, b);
  map().Run(false);
  Ticks(3);
  EXPECT_EQ(events().Count("Fire Shooter"), 0);
  EXPECT_EQ(shooter->Target(), nullptr);
  // The unit arrives during the run, diagonally next to the shooter. One tick is enough for it to
  // be chosen, although the tank has stood in the list for longer.
  AddUnit("Plane", 4, 4, b, nullptr, 4);
  Ticks(1);
  ASSERT_NE(shooter->Target(), nullptr);
  EXPECT_EQ(shooter->Target()->Name(), "Plane");
  map().Abort();
}

// The order of adding decides, not the distance. Friend is passed over for its team and FarEnemy
// for being 15 cells away, so Neutral at two cells is taken before Enemy, which is nearer but was
// added later. It also shows that a unit without a team is a target for one with a team.
TEST_F(BehaviourTest, AutomaticChoiceTakesTheFirstCandidateInActiveOrder) {
  Begin();
  TeamPtr a = map().Teams().Add("A");
  TeamPtr b = map().Teams().Add("B");
  WeaponPtr gun = AddWeapon("Gun", 3);
  UnitPtr shooter = AddUnit("Shooter", 10, 10, a, gun);
  AddUnit("Friend", 11, 10, a);
  AddUnit("FarEnemy", 25, 25, b);
  AddUnit("Neutral", 12, 12);
  AddUnit("Enemy", 9, 10, b);
  map().Run(false);
  Ticks(1);
  ASSERT_NE(shooter->Target(), nullptr);
  EXPECT_EQ(shooter->Target()->Name(), "Neutral");
  map().Abort();
}

// Having no team in common does not make two units friends. The shooter comes first in the list
// and is neutral itself, so this also shows that it does not pick itself.
TEST_F(BehaviourTest, NeutralUnitsShootAtOtherNeutralUnits) {
  Begin();
  UnitPtr shooter = AddUnit("Shooter", 10, 10, nullptr, AddWeapon("Gun", 1));
  AddUnit("Other", 11, 11);
  map().Run(false);
  Ticks(1);
  ASSERT_NE(shooter->Target(), nullptr);
  EXPECT_EQ(shooter->Target()->Name(), "Other");
  EXPECT_EQ(events().Count("Fire Shooter"), 1);
  map().Abort();
}

TEST_F(BehaviourTest, WithoutCandidatesNoSelectTargetIsRaised) {
  Begin({.autoChooseTarget = false});
  AddUnit("Shooter", 10, 10, nullptr, AddWeapon("Gun", 1));
  AddUnit("Far", 20, 20);
  map().Run(false);
  Ticks(2);
  EXPECT_EQ(EventsStartingWith("SelectTarget"), 0);
  EXPECT_EQ(EventsStartingWith("Fire"), 0);
  // The decision marks the event as cancelled, as if the host had declined.
  EXPECT_TRUE(map().CancelRequested());
  map().Abort();
}

// The recording host notes the event but sets no target. Being asked is not enough: without an
// answer there is no shot.
TEST_F(BehaviourTest, UnhandledSelectTargetLeavesTheUnitWithoutTargetAndShot) {
  Begin({.autoChooseTarget = false});
  UnitPtr shooter = AddUnit("Shooter", 10, 10, nullptr, AddWeapon("Gun", 1));
  AddUnit("Near", 11, 10);
  map().Run(false);
  Ticks(1);
  EXPECT_EQ(events().Count("SelectTarget Shooter"), 1);
  EXPECT_EQ(shooter->Target(), nullptr);
  EXPECT_EQ(events().Count("Fire Shooter"), 0);
  map().Abort();
}

// The host of SelectTarget as the standard host form does it: the first candidate.
class FirstCandidateHost : public RecordingEvents {
 public:
  void SelectTarget(Unit& unit, Team& targets) override {
    RecordingEvents::SelectTarget(unit, targets);
    // The count is taken during the event because the list of candidates is emptied once the
    // decision is over.
    offered = targets.Count();
    // Lists of the map count from 1, so this is the first candidate.
    if (targets.Count() > 0) unit.SetTarget(targets.Item(1));
  }
  int offered = 0;
};

// The map is built by hand here because its host is handed to the constructor and has to be this
// one. The host is declared before the map and so outlives it.
TEST_F(BehaviourTest, SelectTargetOffersTheCandidatesAndTheHostsChoiceIsShotAt) {
  ControlOptions options;
  options.configuration = RunConfiguration(false);
  FirstCandidateHost host;
  ControlUnderTest& control = Start(options);
  control_ = &control;
  VKNMap map(services(), &control.container, &control.view, &host);
  map.Load();
  map.SetRunMode(1);
  map.SetTimeStep(100);
  WeaponPtr gun = map.Weapons().Add("Gun", 1);
  // Without a sprite the shot lands in the tick that fires it, so nothing is left in flight.
  gun->SetSprite(nullptr);
  UnitPtr shooter = map.Units().Add(10, 10, 1, 1, 2, "Shooter");
  shooter->SetWeapon(gun);
  map.Units().Add(11, 10, 1, 1, 2, "Near1");
  map.Units().Add(9, 9, 1, 1, 2, "Near2");
  map.Run(false);
  clock().AdvanceBy(100);
  EXPECT_EQ(host.offered, 2);
  ASSERT_NE(shooter->Target(), nullptr);
  EXPECT_EQ(shooter->Target()->Name(), "Near1");
  EXPECT_EQ(host.Count("Fire Shooter"), 1);
  // The candidates are offered for the length of the event only; a host that wants them later has
  // to keep its own copy.
  EXPECT_EQ(map.Runner().Targets()->Count(), 0);
  map.Abort();
}

// A cancelled Fire must not use up the firing interval. The unit stays ready, raises Fire again in
// the very next tick, and that shot lands because the host no longer objects.
TEST_F(BehaviourTest, CancelledFireLeavesTheUnitReadyForTheNextTick) {
  Begin();
  UnitPtr shooter = AddUnit("Shooter", 10, 10, nullptr, AddWeapon("Gun", 1));
  AddUnit("Near", 11, 10);
  bool cancel = true;
  events().onEvent = [&](const std::string& e) {
    if (e == "Fire Shooter" && cancel) map().CancelEvent();
  };
  map().Run(false);
  Ticks(1);
  EXPECT_EQ(events().Count("Fire Shooter"), 1);
  EXPECT_EQ(EventsStartingWith("Impact"), 0);
  EXPECT_TRUE(shooter->ReadyToFire());
  cancel = false;
  Ticks(1);
  EXPECT_EQ(events().Count("Fire Shooter"), 2);
  EXPECT_EQ(events().Count("Impact 0 Shooter Near"), 1);
  map().Abort();
}

// Each tick adds 100 to the map time. The first shot needs no waiting and falls at 100; the others
// follow 1000 apart, so the fourth, at 3100, needs the 31st tick.
TEST_F(BehaviourTest, IntervalOf1000WithTimeStep100FiresEveryTenthTick) {
  Begin();
  WeaponPtr gun = AddWeapon("Gun", 1);
  gun->SetInterval(1000);
  AddUnit("Shooter", 10, 10, nullptr, gun);
  AddUnit("Near", 11, 10);
  map().Run(false);
  std::vector<std::int32_t> shots;
  events().onEvent = [&](const std::string& e) {
    if (e == "Fire Shooter") shots.push_back(map().MapTime());
  };
  Ticks(31);
  EXPECT_EQ(shots, (std::vector<std::int32_t>{100, 1100, 2100, 3100}));
  map().Abort();
}

TEST_F(BehaviourTest, AShotWithoutSpriteLandsInTheSameTick) {
  Begin();
  AddUnit("Shooter", 10, 10, nullptr, AddWeapon("Gun", 1));
  AddUnit("Near", 11, 10);
  map().Run(false);
  Ticks(1);
  const std::vector<std::string>& log = events().log;
  auto run = std::find(log.begin(), log.end(), "Run");
  ASSERT_NE(run, log.end());
  const std::vector<std::string> expected = {"Run", "Fire Shooter", "Impact 0 Shooter Near"};
  // Setting up may have logged events before Run, so the comparison starts there. The smaller of 3
  // and what is left keeps the copy inside the log, and a log that is too short then fails the
  // comparison.
  std::vector<std::string> got(run, run + std::min<std::ptrdiff_t>(3, log.end() - run));
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(map().Runner().Behaviour().Missiles().Empty());
  map().Abort();
}

TEST_F(BehaviourTest, AProjectileLandsOnTheCellTheTargetHeldAtLaunch) {
  Begin();
  map().ResizeView(640, 480);
  WeaponPtr gun = AddWeapon("Gun", 10, true);
  gun->SetCanMissTarget(true);
  gun->SetSplashRange(0);
  // Long enough that no second shot is fired within the 5000 allowed below, so any impact belongs
  // to the first one.
  gun->SetInterval(100000);
  AddUnit("Shooter", 5, 5, nullptr, gun);
  UnitPtr target = AddUnit("Target", 10, 5);
  map().Run(false);
  Ticks(1);
  ASSERT_EQ(events().Count("Fire Shooter"), 1);
  ASSERT_EQ(map().Runner().Behaviour().Missiles().Count(), 1);
  // The shot is already in flight. The target steps four rows away and another unit takes its old
  // cell; with a splash range of 0 only that cell is hit, so the impact names a unit that was
  // never aimed at.
  target->SetPos(10, 9);
  AddUnit("Bystander", 10, 5);
  ASSERT_TRUE(
      clock().RunUntil([&] { return map().Runner().Behaviour().Missiles().Empty(); }, 5000));
  EXPECT_EQ(events().Count("Impact 0 Shooter Bystander"), 1);
  EXPECT_EQ(EventsStartingWith("Impact 0 Shooter Target"), 0);
  map().Abort();
}

// A run without a picture keeps no store of the screen under its shots; a picture made while
// they fly gets one for each before their next step, so that none leaves its image behind.
TEST_F(BehaviourTest, AShotLaunchedBeforeThereIsAPictureLeavesNoTraceOnIt) {
  Begin();
  WeaponPtr gun = AddWeapon("Gun", 40, true);
  gun->SetMissileSpeed(8);
  // Keeps a second shot from being fired, so that entry 0 of the list is the same shot in all the
  // checks.
  gun->SetInterval(100000);
  AddUnit("Shooter", 1, 1, nullptr, gun);
  AddUnit("Target", 16, 1);
  map().SetTimerInterval(100);  // one step of the shot per tick
  map().Run(false);
  Ticks(1);
  MissileList& missiles = map().Runner().Behaviour().Missiles();
  ASSERT_EQ(missiles.Count(), 1);
  EXPECT_EQ(missiles.At(0).BackDC, nullptr);
  // The shot also takes a step while there is still no picture, and only then is one made.
  Ticks(1);
  map().ResizeView(640, 480);
  Ticks(1);
  ASSERT_EQ(missiles.Count(), 1);
  EXPECT_NE(missiles.At(0).BackDC, nullptr);
  ASSERT_TRUE(clock().RunUntil([&] { return missiles.Empty(); }, 10000));
  EXPECT_EQ(events().Count("Impact 0 Shooter Target"), 1);
  const std::vector<std::uint32_t> stepped = map().ViewBitmap()->pixels;
  map().PaintView();
  // PaintView draws the picture afresh, so a trace left by the shot would make the two differ. The
  // plain comparison inside EXPECT_TRUE avoids printing every pixel when it fails.
  EXPECT_TRUE(stepped == map().ViewBitmap()->pixels);
  map().Abort();
}

TEST_F(BehaviourTest, TheEndOfARunReleasesTheRecordsInFlight) {
  Begin();
  map().ResizeView(640, 480);
  WeaponPtr gun = AddWeapon("Gun", 20, true);
  // At speed 1 over 20 cells the shot is still under way after two ticks, when the run is cut off.
  gun->SetMissileSpeed(1);
  AddUnit("Shooter", 0, 0, nullptr, gun);
  AddUnit("Target", 20, 20);
  UnitPtr walker = AddUnit("Walker", 0, 30);
  map().Run(false);
  walker->MoveTo(31, 30);
  Ticks(2);
  EXPECT_GE(map().Runner().Behaviour().Missiles().Count(), 2);
  EXPECT_TRUE(walker->IsMoving());
  // Keeps the units as the run leaves them, so the check on the walker concerns the interrupted
  // walk and not a unit put back to its start.
  map().Runner().SetKeepUnits(true);
  map().Abort();
  EXPECT_TRUE(map().Runner().Behaviour().Missiles().Empty());
  // Cut short, the walk leaves the unit standing where it got to, drawn and able to walk again.
  EXPECT_FALSE(walker->IsMoving());
}

// The order is put together by hand: the target, the attack flag, then the walk. The walk aims at
// the target's own cell, so stopping at column 10 shows that coming into range ended it. The flag
// is cleared once the shot is made, which ends the order.
TEST_F(BehaviourTest, AttackOrderWalksUntilTheTargetIsInRange) {
  Begin();
  TeamPtr a = map().Teams().Add("A");
  TeamPtr b = map().Teams().Add("B");
  UnitPtr shooter = AddUnit("Shooter", 0, 10, a, AddWeapon("Gun", 2));
  UnitPtr target = AddUnit("Target", 12, 10, b);
  map().Run(false);
  shooter->SetTarget(target);
  shooter->SetAttackOrdered(true);
  shooter->MoveTo(12, 10);
  ASSERT_TRUE(shooter->IsMoving());
  ASSERT_TRUE(clock().RunUntil([&] { return events().Count("Fire Shooter") > 0; }, 20000));
  EXPECT_EQ(shooter->X(), 10);  // the first cell from which the target is within 2 cells
  EXPECT_EQ(shooter->Y(), 10);
  EXPECT_FALSE(shooter->AttackOrdered());
  map().Abort();
}

// The grid search must give exactly what the plain walk of the active units gives, in the same
// order, whatever happened to the list since it was last indexed. With at least 400 active units
// and ranges of at most 3, every query is answered through the grid (its cells x layers never
// exceed the number of active units). The grid is read one way in a crowd (the 32 x 32 map) and
// another where most cells are empty (96 x 96).
class GridSearchTest : public RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(GridSearchTest, AgreesWithThePlainWalk) {
  const int side = GetParam();
  Begin();
  // Begin already gives a map of 32 x 32, so only the other size needs a new one. This has to
  // happen before teams, weapons and units are added.
  if (side != 32) {
    map().SetDirty(false);  // nothing worth keeping yet: no prompt
    ASSERT_TRUE(map().SetupMap(side, side, 32, 32, map().RunMode()));
    ASSERT_EQ(map().State().MapWidth, side);
  }
  // The fixed seed repeats the same maps and changes from run to run, so a failure can be
  // reproduced with the same build. Another standard library may draw other numbers.
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  TeamPtr teams[] = {map().Teams().Add("A"), map().Teams().Add("B"), nullptr};
  std::vector<WeaponPtr> weapons;
  for (int i = 0; i < 8; ++i) {
    // Range 0 reaches only the shooter's own cell. The kinds start at 1, so no weapon is left
    // without anything it can hit.
    weapons.push_back(AddWeapon("W" + std::to_string(i), pick(0, 3), false, pick(1, 7)));
  }
  const int kinds[] = {1, 2, 4};
  int made = 0;
  auto addRandom = [&] {
    // Units of two cells a side can be met in several grid cells during one search, yet must be
    // reported once and in list order.
    const int size = pick(1, 2);
    UnitPtr u = AddUnit("U" + std::to_string(++made), pick(0, side - 1), pick(0, side - 1),
                        teams[pick(0, 2)], weapons[static_cast<std::size_t>(pick(0, 7))],
                        kinds[pick(0, 2)], size, size);
    return u;
  };
  while (map().ActiveUnits().Count() < 600) addRandom();
  // One finder serves all rounds, so what it has indexed is out of date after each batch of
  // changes and it has to notice that by itself.
  TargetFinder finder;
  const Team* neutrals = map().Teams().Neutrals().get();
  int compared = 0;
  for (int round = 0; round < 40; ++round) {
    for (const UnitPtr& shooter : map().ActiveUnits().Items()) {
      const TargetQuery q = QueryFor(*shooter, neutrals);
      ASSERT_EQ(finder.First(map().State(), map().ActiveUnits(), q),
                FirstCandidateByWalk(map().ActiveUnits(), q));
      ASSERT_EQ(finder.All(map().State(), map().ActiveUnits(), q),
                AllCandidatesByWalk(map().ActiveUnits(), q));
      ++compared;
    }
    // Change the list under the finder: units leave, arrive, move and re-enter at the end.
    for (int k = 0; k < 20; ++k) {
      const UnitList& active = map().ActiveUnits();
      // Counts from 1. Holding the unit in its own pointer lets the cases below disable it, which
      // takes it out of the list.
      UnitPtr u = active.Item(pick(1, active.Count()));
      switch (pick(0, 3)) {
        case 0:
          u->SetEnabled(false);
          break;
        case 1:
          u->SetPos(pick(0, side - 1), pick(0, side - 1));
          break;
        case 2:
          u->SetEnabled(false);
          u->SetEnabled(true);
          break;
        default:
          addRandom();
          break;
      }
    }
    while (map().ActiveUnits().Count() < 400) addRandom();
  }
  // The first round compares at least 600 shooters and the other 39 at least 400 each, 16200 in
  // all. This fails if the rounds ever stop searching as much as intended.
  EXPECT_GT(compared, 16000);
}
INSTANTIATE_TEST_SUITE_P(Maps, GridSearchTest, ::testing::Values(32, 96));

// In a crowd the finder keeps the list places of the grid's occupants between searches. After
// any one change of the map, whatever its kind, the searches that follow (enough of them for the
// places to be made anew) must still give the walk's answers.
enum class MapChange { kMove, kLeave, kReturn, kArrive, kKind, kTeam, kResize, kReset };

class PlacesTest : public RunTest, public ::testing::WithParamInterface<MapChange> {};

TEST_P(PlacesTest, SearchesAfterOneChangeAgreeWithThePlainWalk) {
  Begin();
  std::mt19937 random(20261226);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  TeamPtr teams[] = {map().Teams().Add("A"), map().Teams().Add("B")};
  WeaponPtr gun = AddWeapon("Gun", 2);
  const int kinds[] = {1, 2, 4};
  int made = 0;
  auto addRandom = [&] {
    ++made;
    // The remainders by 2 and by 3 run through all six pairs of team and kind, so each is about
    // equally common.
    return AddUnit("U" + std::to_string(made), pick(0, 31), pick(0, 31), teams[made % 2], gun,
                   kinds[made % 3]);
  };
  while (map().ActiveUnits().Count() < 500) addRandom();
  TargetFinder finder;
  const Team* neutrals = map().Teams().Neutrals().get();
  auto searchAll = [&](int round) {
    for (const UnitPtr& shooter : map().ActiveUnits().Items()) {
      const TargetQuery q = QueryFor(*shooter, neutrals);
      // A failed ASSERT leaves only this lambda, so the rounds go on after a mismatch; the round
      // and the shooter's name in the message tell which search it was.
      ASSERT_EQ(finder.First(map().State(), map().ActiveUnits(), q),
                FirstCandidateByWalk(map().ActiveUnits(), q))
          << round << " " << shooter->Name();
    }
  };
  // Lets the finder build its places before anything changes; otherwise the first change would
  // meet a finder with nothing out of date. Round -1 marks a failure that comes before any change.
  searchAll(-1);
  for (int round = 0; round < 12; ++round) {
    const UnitList& active = map().ActiveUnits();
    const UnitPtr u = active.Item(pick(1, active.Count()));
    switch (GetParam()) {
      case MapChange::kMove:
        u->SetPos(pick(0, 31), pick(0, 31));
        break;
      case MapChange::kLeave:
        u->SetEnabled(false);
        break;
      case MapChange::kReturn:
        u->SetEnabled(false);
        // Searching while the unit is away makes the finder settle on a list without it, so that
        // its return is a change of its own.
        searchAll(round);
        u->SetEnabled(true);
        break;
      case MapChange::kArrive:
        addRandom();
        break;
      case MapChange::kKind:
        // Steps through the kinds 1, 2, 4 and back to 1, so the kind differs each time.
        u->SetUnitType(u->UnitType() == 4 ? 1 : u->UnitType() * 2);
        break;
      case MapChange::kTeam:
        u->SetTeam(u->GetTeam() == teams[0] ? teams[1] : teams[0]);
        break;
      case MapChange::kResize:
        // The size stays the same and the shift alternates between 1 and -1, so a change of size
        // cannot be what tells the finder to start again.
        map().ResizeMap(32, 32, CellPoint{round % 2 == 0 ? 1 : -1, 0});
        break;
      case MapChange::kReset:
        map().Run(false);
        map().Abort();  // the run's end puts every unit back where it was
        break;
    }
    // At most one unit leaves per round, so 12 rounds take 500 down to 488 at worst. The check
    // guards the crowd that the test depends on.
    ASSERT_GT(map().ActiveUnits().Count(), 400);
    searchAll(round);
  }
}
// The names are looked up by the value of the enum, so they have to stay in the order in which
// MapChange declares its members. Test names must also be unique and free of spaces.
std::string ChangeName(const ::testing::TestParamInfo<MapChange>& info) {
  static const char* const kNames[] = {"Move", "Leave", "Return", "Arrive",
                                       "Kind", "Team",  "Resize", "Reset"};
  return kNames[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Changes, PlacesTest,
                         ::testing::Values(MapChange::kMove, MapChange::kLeave, MapChange::kReturn,
                                           MapChange::kArrive, MapChange::kKind, MapChange::kTeam,
                                           MapChange::kResize, MapChange::kReset),
                         ChangeName);

// Eliminations leave gaps in the active list until it is next read in order. Searches made in
// between (every search of a tick after the first death) must still give the walk's answers.
TEST_F(BehaviourTest, GridSearchBetweenEliminationsAgreesWithThePlainWalk) {
  Begin();
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  TeamPtr teams[] = {map().Teams().Add("A"), map().Teams().Add("B")};
  WeaponPtr weapon = AddWeapon("W", 2);
  for (int made = 0; map().ActiveUnits().Count() < 500; ++made) {
    AddUnit("U" + std::to_string(made), pick(0, 31), pick(0, 31), teams[made % 2], weapon,
            made % 3 == 0 ? 4 : 2);
  }
  TargetFinder finder;
  const Team* neutrals = map().Teams().Neutrals().get();
  for (int round = 0; round < 20; ++round) {
    // A copy, taken before anyone is eliminated: the units that leave in this round still search
    // below, alongside those that remain.
    const std::vector<UnitPtr> units = map().ActiveUnits().Items();
    for (int k = 0; k < 12; ++k) {
      // The same unit may be drawn twice, so up to 12 leave per round. None are added, and at
      // least 260 of the 500 are left after 20 rounds.
      units[static_cast<std::size_t>(pick(0, static_cast<int>(units.size()) - 1))]->SetEnabled(
          false);
    }
    // All the finder's answers are collected before the first walk. The walk reads the list in
    // order and so closes the gaps; comparing one shooter at a time would leave the gaps in place
    // for the first search only.
    std::vector<UnitPtr> first;
    std::vector<std::vector<UnitPtr>> all;
    for (const UnitPtr& shooter : units) {
      const TargetQuery q = QueryFor(*shooter, neutrals);
      first.push_back(finder.First(map().State(), map().ActiveUnits(), q));
      all.push_back(finder.All(map().State(), map().ActiveUnits(), q));
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
      // Nothing has changed since the searches, so the query made again here is the same one that
      // the finder answered.
      const TargetQuery q = QueryFor(*units[i], neutrals);
      ASSERT_EQ(first[i], FirstCandidateByWalk(map().ActiveUnits(), q)) << round << " " << i;
      ASSERT_EQ(all[i], AllCandidatesByWalk(map().ActiveUnits(), q)) << round << " " << i;
    }
  }
}

}  // namespace
}  // namespace vkn::test
