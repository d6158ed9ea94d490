/*
 * Runs GenerateRandomMap on a fake map, with scripted answers to its prompts and, where positions
 * matter, a fixed series of random numbers. A test first queues the two answers with ExpectCounts,
 * then calls Generate and looks at the weapons, template, teams and units that were made.
 * FakeTarget links the generator to the map and writes messages, cursor changes and bulk placement
 * into one list, so their order can be compared too. Each unit takes two random numbers, the
 * column before the row.
 */
#include "simulation/random_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "model/fake_map_context.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "platform/scripted_prompts.h"
#include "simulation/sequence_test_support.h"

namespace vkn {
namespace {

// Only borrows the map and the prompt service, so both must outlive it. The prompt service may be
// null, which stands for a host that cannot ask.
class FakeTarget : public RandomMapTarget {
 public:
  FakeTarget(test::FakeMapContext& map, plat::PromptService* prompts)
      : map_(map), prompts_(prompts) {}
  MapContext& Map() override { return map_; }
  Weapons& MapWeapons() override { return map_.weapons(); }
  plat::PromptService* Prompts() override { return prompts_; }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
  void SetWaitCursor(bool wait) override { calls.push_back(wait ? "wait" : "arrow"); }
  void BeginBulkPlacement() override { calls.push_back("bulk on"); }
  void EndBulkPlacement() override { calls.push_back("bulk off"); }
  std::vector<std::string> calls;

 private:
  test::FakeMapContext& map_;
  plat::PromptService* prompts_;
};

// Numbers handed out in order, then 0.
RandomSource Numbers(std::vector<double> values) {
  // The queue is shared, so copies of the returned function go on drawing from the same series
  // instead of each starting it again.
  auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
  return [queue] {
    if (queue->empty()) return 0.0;
    double value = queue->front();
    queue->pop_front();
    return value;
  };
}

class RandomMapTest : public test::ModelTest {
 protected:
  // The count of teams is asked for before the count of units, and the answers are queued in that
  // order.
  void ExpectCounts(std::optional<std::string> teams, std::optional<std::string> units) {
    prompts_.ExpectInputBox("<1122>", std::move(teams));
    prompts_.ExpectInputBox("<1121>", std::move(units));
  }
  void Generate(const RandomSource& random = Rnd) {
    FakeTarget target(map(), &prompts_);
    GenerateRandomMap(target, random);
    // The target ends with this method, so its calls are copied out. They replace those of an
    // earlier Generate, which lets a test look at the latest call alone.
    calls_ = target.calls;
  }
  std::vector<std::string> TeamsOfUnits() {
    std::vector<std::string> names;
    for (const auto& entry : map().units()) {
      const TeamPtr& team = entry.item->GetTeam();
      // The neutral team is recognised by being the same object and not by its name, and a unit
      // without a team shows as a dash.
      names.push_back(!team ? "-" : team == map().teams().Neutrals() ? "neutral" : team->Name());
    }
    return names;
  }

  test::TestStrings strings_;
  // A prompt that goes against the script is reported as a test failure.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
  std::vector<std::string> calls_;
};

TEST_F(RandomMapTest, CreatesWeaponsTemplateTeamsAndUnits) {
  ExpectCounts("2", "3");
  Generate();
  EXPECT_TRUE(prompts_.AllSatisfied());
  ASSERT_EQ(map().weapons().Count(), 2);
  const WeaponPtr& first = map().weapons().Item("Lightning1");
  const WeaponPtr& second = map().weapons().Item("Lightning2");
  EXPECT_EQ(first->MaxRange(), 10);
  EXPECT_EQ(second->MaxRange(), 4);
  EXPECT_EQ(first->Data(0), 10);
  EXPECT_EQ(second->Data(0), 8);

  const UnitPtr& attacker = map().templates().Item("Attacker");
  EXPECT_EQ(attacker->Width(), 1);
  EXPECT_EQ(attacker->Height(), 1);
  EXPECT_EQ(attacker->UnitType(), 4);
  EXPECT_EQ(attacker->GetWeapon(), first);
  GaugePtr health = attacker->Gauges(0);
  EXPECT_EQ(health->Max(), 100);
  EXPECT_EQ(health->Value(), 100);
  EXPECT_TRUE(health->Vital());
  EXPECT_EQ(health->Interval(), 0);
  EXPECT_EQ(health->Increment(), 0);
  GaugePtr energy = attacker->Gauges(1);
  EXPECT_EQ(energy->Max(), 255);
  // 85 is a third of the maximum of 255.
  EXPECT_EQ(energy->Value(), 85);
  EXPECT_FALSE(energy->Vital());
  EXPECT_EQ(energy->Interval(), 1000);
  EXPECT_EQ(energy->Increment(), 1);
  EXPECT_EQ(energy->IncrLowerLimit(), 0);
  // This is the largest 32-bit signed value, so the increase is in effect not limited from above.
  EXPECT_EQ(energy->IncrUpperLimit(), 2147483647);

  EXPECT_EQ(map().teams().Count(), 2);
  EXPECT_EQ(map().units().Count(), 3);
  // Placement is bracketed inside the wait cursor, and both are ended in reverse order.
  EXPECT_EQ(calls_, (std::vector<std::string>{"wait", "bulk on", "bulk off", "arrow"}));
  ASSERT_EQ(prompts_.Shown().size(), 2u);
  EXPECT_EQ(prompts_.Shown()[0].title, "<1120>");
  EXPECT_EQ(prompts_.Shown()[0].defaultText, "5");
  EXPECT_EQ(prompts_.Shown()[1].defaultText, "20");
}

TEST_F(RandomMapTest, ThreeTeamsAndSevenUnitsGetTeamsTwoThreeOne) {
  ExpectCounts("3", "7");
  // Every unit on its own cell of the 16 x 16 map.
  std::vector<double> cells;
  for (int i = 0; i < 7; ++i) {
    // A factor of i / 16 gives column i on 16 columns, and 0.5 gives row 8. No two units share a
    // cell, so no placement is refused.
    cells.push_back(i / 16.0);
    cells.push_back(0.5);
  }
  Generate(Numbers(cells));
  std::vector<std::string> teams;
  for (int i = 1; i <= 3; ++i) teams.push_back(map().teams().Item(i)->Name());
  // The teams are dealt out in turn starting with the second: unit 1 gets team 2, unit 2 gets team
  // 3, unit 3 wraps to team 1, and unit 7 ends on team 2.
  EXPECT_EQ(TeamsOfUnits(), (std::vector<std::string>{teams[1], teams[2], teams[0], teams[1],
                                                      teams[2], teams[0], teams[1]}));
}

TEST_F(RandomMapTest, UnitsStandWhereTheColumnThenTheRowFactorSays) {
  ExpectCounts("0", "3");
  // The numbers are read in pairs: 0.5 and 0.25 give column 8 and row 4. 0.99999999 becomes 1 in
  // single precision and would give column 16, one past the last, so it has to be held at 15. The
  // third pair repeats the first.
  Generate(Numbers({0.5, 0.25, 0.99999999, 0.0, 0.5, 0.25}));
  ASSERT_EQ(map().units().Count(), 3);
  const UnitPtr& a = map().units().Item(1);
  const UnitPtr& b = map().units().Item(2);
  const UnitPtr& c = map().units().Item(3);
  EXPECT_EQ(a->X(), 8);
  EXPECT_EQ(a->Y(), 4);
  EXPECT_TRUE(a->Enabled());
  EXPECT_EQ(b->X(), 15);  // a factor that rounds to 1 as a single stays on the map
  EXPECT_EQ(b->Y(), 0);
  // The third copy falls on the first one's cell and stays disabled; without teams it has none.
  EXPECT_EQ(c->X(), 8);
  EXPECT_FALSE(c->Enabled());
  EXPECT_EQ(TeamsOfUnits(), (std::vector<std::string>{"neutral", "neutral", "neutral"}));
}

TEST_F(RandomMapTest, AnswersThatAreNotNumbersCountAsZero) {
  ExpectCounts(std::nullopt, "abc");
  Generate();
  EXPECT_EQ(map().teams().Count(), 0);
  EXPECT_EQ(map().units().Count(), 0);
  // The template is made before the counts matter, so it exists even when no unit is copied from
  // it.
  EXPECT_EQ(map().templates().Count(), 1);
}

TEST_F(RandomMapTest, LeadingNumbersOfTheAnswersAreTaken) {
  // Reading stops at the first character that does not belong to the number, and leading blanks
  // are skipped, so the first answer counts as 2.
  ExpectCounts(" 2 teams", "-4");
  Generate();
  EXPECT_EQ(map().teams().Count(), 2);
  EXPECT_EQ(map().units().Count(), 0);
}

class RandomTeamCountTest : public RandomMapTest,
                            public ::testing::WithParamInterface<const char*> {};

// A count of teams below 0 or above 1000 is refused, saying so; the units are still asked for.
TEST_P(RandomTeamCountTest, IsRefusedWithAMessage) {
  ExpectCounts(GetParam(), "2");
  Generate();
  EXPECT_EQ(map().teams().Count(), 0);
  EXPECT_EQ(map().units().Count(), 2);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "message <1124> 1000."), 1)
      << testing::PrintToString(calls_);
}

// 1001 is the first count past the upper limit, and -3 stands for those below zero.
INSTANTIATE_TEST_SUITE_P(Counts, RandomTeamCountTest, ::testing::Values("-3", "1001", "99999"));

TEST_F(RandomMapTest, ANegativeCountOfUnitsIsRefusedWithAMessage) {
  ExpectCounts("2", "-4");
  Generate();
  EXPECT_EQ(map().teams().Count(), 2);
  EXPECT_EQ(map().units().Count(), 0);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "message <1125> 256."), 1);
}

// 100,000 units asked for on 256 cells: no more copies are made than there are free cells, and
// the message says how many stand on the map.
TEST_F(RandomMapTest, NoMoreUnitsThanFreeCellsAreMade) {
  // This unit holds one of the 256 cells, which leaves 255 for the copies.
  map().units().Add(3, 3, 1, 1, 4, "Already");
  ExpectCounts("0", "100000");
  Generate();
  ASSERT_EQ(map().units().Count(), 1 + 255);
  int placed = 0;
  // Copies that fell on a taken cell exist but are disabled, so only enabled units stand on the
  // map. The message counts new units only, hence one less for the unit placed beforehand.
  for (const auto& entry : map().units()) placed += entry.item->Enabled() ? 1 : 0;
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(),
                       "message <1126> " + std::to_string(placed - 1) + "."),
            1);
}

TEST_F(RandomMapTest, AnExistingAttackerTemplateStopsAfterTheWeapons) {
  // The name is in lower case on purpose: it still counts as the generator's own template, so
  // names are compared without regard to case.
  map().templates().Add(2, 2, 2, "attacker");
  Generate();
  EXPECT_EQ(map().weapons().Count(), 2);
  EXPECT_EQ(map().templates().Count(), 1);
  EXPECT_EQ(map().teams().Count(), 0);
  EXPECT_EQ(map().units().Count(), 0);
  // The early end still gives the cursor back and never begins bulk placement.
  ASSERT_EQ(calls_.size(), 3u);
  EXPECT_EQ(calls_[0], "wait");
  EXPECT_EQ(calls_[1].rfind("message ", 0), 0u);
  EXPECT_GT(calls_[1].size(), std::string("message ").size());
  EXPECT_EQ(calls_[2], "arrow");
  EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(RandomMapTest, ASecondCallAddsNothingButTheMessage) {
  ExpectCounts("1", "2");
  Generate();
  // The template from the first call stops this one before it prompts, so no further answers are
  // queued. The three calls counted below belong to this second call alone.
  Generate();
  EXPECT_EQ(map().weapons().Count(), 2);
  EXPECT_EQ(map().teams().Count(), 1);
  EXPECT_EQ(map().units().Count(), 2);
  EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(RandomMapTest, AWeaponOfTheUsersWithTheSameNameKeepsItsValues) {
  // Range 3 and value 42 differ from the 10 and 10 the generator would set, so an overwrite would
  // show.
  map().weapons().Add("Lightning1", 3)->SetData(0, 42);
  ExpectCounts("0", "0");
  Generate();
  EXPECT_EQ(map().weapons().Item("Lightning1")->MaxRange(), 3);
  EXPECT_EQ(map().weapons().Item("Lightning1")->Data(0), 42);
  EXPECT_EQ(map().weapons().Item("Lightning2")->Data(0), 8);
  // The template takes weapon number 1, which is the user's.
  EXPECT_EQ(map().templates().Item("Attacker")->GetWeapon()->Name(), "Lightning1");
}

TEST_F(RandomMapTest, WithoutPromptsNoTeamsOrUnitsAreMade) {
  FakeTarget target(map(), nullptr);
  GenerateRandomMap(target);
  EXPECT_EQ(map().templates().Count(), 1);
  EXPECT_EQ(map().units().Count(), 0);
}

// The process-wide generator: the same draws give the same map.
TEST_F(RandomMapTest, TheDefaultGeneratorPlacesUnitsFromItsSequence) {
  // Seeding again after the map is made replays the numbers the generator drew. That works only as
  // long as it draws nothing besides the two numbers per unit.
  SeedRandom(99);
  ExpectCounts("0", "4");
  Generate();
  SeedRandom(99);
  for (const auto& entry : map().units()) {
    // The conversion to single precision comes before the multiplication, as rounding in double
    // could lead to another cell.
    int x = static_cast<int>(static_cast<float>(Rnd()) * 16.0f);
    int y = static_cast<int>(static_cast<float>(Rnd()) * 16.0f);
    EXPECT_EQ(entry.item->X(), x);
    EXPECT_EQ(entry.item->Y(), y);
  }
}

class BareConfigRandomMapTest : public RandomMapTest {
 protected:
  // With no gauges and no weapon attributes, the generator has to leave out the values it normally
  // sets, since there is nothing to index.
  test::FakeMapContext::Options MapOptions() const override {
    test::FakeMapContext::Options options;
    options.gauges = 0;
    options.weaponAttributes = 0;
    return options;
  }
};

TEST_F(BareConfigRandomMapTest, NoGaugesOrWeaponAttributesAreSetButEverythingIsCreated) {
  ExpectCounts("2", "3");
  Generate();
  EXPECT_EQ(map().weapons().Item("Lightning1")->DataCount(), 0);
  EXPECT_EQ(map().templates().Item("Attacker")->GaugeCount(), 0);
  EXPECT_EQ(map().teams().Count(), 2);
  EXPECT_EQ(map().units().Count(), 3);
}

}  // namespace
}  // namespace vkn
