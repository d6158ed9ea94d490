/*
 * Checks teams as ordered lists of units: their names and colours, searching and sorting by a unit
 * attribute, and where members go when a team is removed or the lists are cleared. Most tests fill
 * a team through TeamWith, and the sorting test reads its order back through Values. The random
 * colour tests need no map and feed RandomTeamColor a scripted sequence or reseed the shared
 * source. Expected failures are compared by error number through ErrorOf.
 */
#include "model/teams.h"

#include <gtest/gtest.h>

#include <deque>

#include "model/fake_map_context.h"
#include "model/random.h"
#include "model/team.h"
#include "model/units.h"

namespace vkn::test {
namespace {

// Gives the number of the VknError that f throws, or 0 when f returns normally. Other exception
// types pass through to the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VknError& e) {
    return e.Number();
  }
  return 0;
}

// Hands out the values in order. The queue sits behind a shared pointer so that copies of the
// source advance one common position. The script must hold as many values as are drawn, since
// front on an empty deque is undefined; a team colour takes four.
RandomSource Script(std::deque<double> values) {
  auto queue = std::make_shared<std::deque<double>>(std::move(values));
  return [queue] {
    double v = queue->front();
    queue->pop_front();
    return v;
  };
}

class TeamsTest : public ModelTest {
 protected:
  // A team of units whose attribute 0 holds values, in that order.
  TeamPtr TeamWith(const std::vector<int>& values) {
    TeamPtr t = map().teams().Add("", 0x123456);
    int x = 0;
    for (int v : values) {
      // Each unit gets its own column, because a ground unit placed on an occupied cell would stay
      // disabled and never join the team's list.
      UnitPtr u = map().units().Add(x++, 0, 1, 1, 2);
      u->SetData(0, v);
      u->SetTeam(t);
    }
    return t;
  }
  std::vector<int> Values(const TeamPtr& t) {
    std::vector<int> out;
    for (const auto& e : *t) out.push_back(e.item->Data(0));
    return out;
  }
};

TEST_F(TeamsTest, AddNamesAndColours) {
  TeamPtr a = map().teams().Add();
  TeamPtr b = map().teams().Add("", 0x00FF00);
  EXPECT_EQ(a->Name(), "Team1");
  EXPECT_EQ(b->Name(), "Team2");
  EXPECT_EQ(b->Color(), 0x00FF00u);
  EXPECT_LE(a->Color(), 0xFFFFFFu);
  // Names are compared without regard to case, so team1 clashes with Team1, and the failed Add
  // leaves the count at 2.
  EXPECT_EQ(ErrorOf([&] { map().teams().Add("team1"); }), kErrKeyInUse);
  EXPECT_EQ(map().teams().Count(), 2);
  // The neutrals are a team outside the counted collection, hence index 0.
  EXPECT_EQ(map().teams().Neutrals()->Index(), 0);
}

// The first draw fills the low byte: 0x02, then 0x04, then 0xFF give 0xFF0402. The fourth draw
// picks a palette entry that adds no bits here.
TEST(RandomTeamColor, ComponentsRoundHalvesToEvenAndCapAt255) {
  // 2.5 and 3.5 of 256 round to 2 and 4; 0.999 * 256 rounds to 256, which counts as 255.
  EXPECT_EQ(RandomTeamColor(Script({2.5 / 256, 3.5 / 256, 0.999, 0.0})), 0xFF0402u);
}

// The fourth draw is scaled by 16 and truncated, unlike the components, which are rounded: 0.99 *
// 16 = 15.84 gives entry 15 and 9.5 gives entry 9. In the last case 0.5 * 256 = 128 puts 0x80 in
// the low byte.
TEST(RandomTeamColor, PaletteColourIsOredIn) {
  EXPECT_EQ(RandomTeamColor(Script({0.0, 0.0, 0.0, 0.99})), 0xFFFFFFu);      // bright white
  EXPECT_EQ(RandomTeamColor(Script({0.0, 0.0, 0.0, 4.0 / 16})), 0x000080u);  // dark red
  EXPECT_EQ(RandomTeamColor(Script({0.5, 0.0, 0.0, 9.5 / 16})), 0xFF0080u);  // light blue | red 128
}

TEST(RandomTeamColor, SameSequenceAfterTheSameSeed) {
  SeedRandom(7);
  std::uint32_t first = RandomTeamColor();
  SeedRandom(7);
  EXPECT_EQ(RandomTeamColor(), first);
}

TEST_F(TeamsTest, RemovedTeamLeavesItsUnitsEnabledAmongTheNeutrals) {
  TeamPtr t = TeamWith({1, 2, 3});
  UnitPtr sleeper = map().units().Add(9, 9, 1, 1, 2, "Sleeper");
  sleeper->SetTeam(t);
  // Disabling takes the unit off the team's list while it still names the team, so a removal that
  // only walked the list would miss it.
  sleeper->SetEnabled(false);
  map().teams().Remove(t->Name());
  const TeamPtr& neutrals = map().teams().Neutrals();
  // Three and not four: the disabled unit belongs to the neutrals but is in no list.
  EXPECT_EQ(neutrals->Count(), 3);
  for (const auto& e : *neutrals) {
    EXPECT_TRUE(e.item->Enabled());
    EXPECT_EQ(e.item->GetTeam(), neutrals);
    EXPECT_EQ(e.item->Color(), neutrals->Color());
  }
  EXPECT_EQ(t->Count(), 0);
  EXPECT_EQ(t->Index(), 0);
  EXPECT_EQ(map().teams().Count(), 0);
  EXPECT_EQ(sleeper->GetTeam(), neutrals);  // disabled members do not keep the removed team
}

TEST_F(TeamsTest, ItemByPositionOnlyAndItemName) {
  TeamPtr t = TeamWith({1, 2});
  EXPECT_EQ(t->ItemName(2), "Unit2");
  // Positions start at 1. ItemName answers a bad position with an empty string, where Item raises
  // an error.
  EXPECT_EQ(t->ItemName(99), "");
  EXPECT_EQ(t->ItemName(0), "");
  EXPECT_EQ(ErrorOf([&] { t->Item(99); }), kErrOutOfRange);
}

TEST_F(TeamsTest, ItemWithAttributeComparesBySign) {
  TeamPtr t = TeamWith({5, 10, 12, 10, 20});
  // The middle argument counts by sign only: positive finds the first value above 10 (12, third),
  // zero the first equal (second), negative the first below (5, first).
  EXPECT_EQ(t->ItemWithAttribute(0, 1, 10), t->Item(3));
  EXPECT_EQ(t->ItemWithAttribute(0, 0, 10), t->Item(2));
  EXPECT_EQ(t->ItemWithAttribute(0, -7, 10), t->Item(1));
  EXPECT_EQ(t->ItemWithAttribute(0, 1, 20), nullptr);
  EXPECT_EQ(ErrorOf([&] { t->ItemWithAttribute(5, 1, 0); }), kErrOutOfRange);
}

TEST_F(TeamsTest, ItemWithRelAttributePicksWhatSortWouldPutFirst) {
  TeamPtr t = TeamWith({7, 3, 9, 3, 9});
  EXPECT_EQ(t->ItemWithRelAttribute(0, 1), t->Item(2));   // smallest, first of equals
  EXPECT_EQ(t->ItemWithRelAttribute(0, -1), t->Item(3));  // largest, first of equals
  EXPECT_EQ(t->ItemWithRelAttribute(0, 0), nullptr);
  EXPECT_EQ(TeamWith({})->ItemWithRelAttribute(0, 1), nullptr);
  // Taken before sorting, since Sort moves the units to other positions. Both must settle the tie
  // between the two nines the same way.
  UnitPtr expected = t->ItemWithRelAttribute(0, -1);
  EXPECT_EQ(t->Sort(0, -1), expected);
}

TEST_F(TeamsTest, SortOrdersInPlaceAndKeepsTheKeys) {
  TeamPtr t = TeamWith({7, 3, 9, 1});
  UnitPtr first = t->Sort(0, 1);
  EXPECT_EQ(Values(t), (std::vector<int>{1, 3, 7, 9}));
  EXPECT_EQ(first, t->Item(1));
  t->Sort(0, -1);
  EXPECT_EQ(Values(t), (std::vector<int>{9, 7, 3, 1}));
  // Sorting moves the items but not their names, so a lookup by key still works.
  EXPECT_TRUE(t->List().KeyExists("Unit1"));
  // A member that leaves is still taken out of the sorted list.
  UnitPtr leaving = t->Item(2);
  // The second unit in descending order is the 7, which joined first, so it must be found by
  // identity and not by its joining position.
  leaving->SetEnabled(false);
  EXPECT_EQ(Values(t), (std::vector<int>{9, 3, 1}));
}

TEST_F(TeamsTest, SortOfAnEmptyTeamIsASubscriptError) {
  TeamPtr t = TeamWith({});
  // Sort returns the first unit, and an empty team has none; ItemWithRelAttribute returns null in
  // the same case.
  EXPECT_EQ(ErrorOf([&] { t->Sort(0, 1); }), kErrOutOfRange);
}

TEST_F(TeamsTest, ColourWriteRecoloursTheMembers) {
  TeamPtr t = TeamWith({1, 2});
  t->SetColor(0x00AA00);
  for (const auto& e : *t) EXPECT_EQ(e.item->Color(), 0x00AA00u);
  EXPECT_EQ(t->Color(), 0x00AA00u);
}

TEST_F(TeamsTest, RenamingATeamKeepsItsPosition) {
  TeamPtr a = map().teams().Add("A", 1);
  map().teams().Add("B", 2);
  a->SetName("Alpha");
  EXPECT_EQ(map().teams().Item(1), a);
  EXPECT_EQ(map().teams().Item("alpha"), a);
  EXPECT_EQ(ErrorOf([&] { a->SetName("b"); }), kErrKeyInUse);
}

TEST_F(TeamsTest, ClearUnitListsEmptiesEveryTeam) {
  TeamPtr t = TeamWith({1, 2});
  // This unit has no team and so joins the neutrals; without it their count of 0 would prove
  // nothing.
  map().units().Add(9, 9, 1, 1, 2);
  map().teams().ClearUnitLists();
  EXPECT_EQ(t->Count(), 0);
  EXPECT_EQ(map().teams().Neutrals()->Count(), 0);
}

}  // namespace
}  // namespace vkn::test
