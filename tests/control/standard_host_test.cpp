/*
 * Tests the standard host's event handlers at two levels. First they are called directly, with a
 * fake control that only logs what the host asks of it. Then the host listens to a real VKNMap
 * with the standard configuration, so that a map setup raises the event, the handler calls back
 * into the control, and scripted prompts supply the answers. The host has to be attached to a
 * control before its handlers have any effect.
 */
#include "control/standard_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/engine_api.h"
#include "base/strings.h"
#include "control/vknmap.h"
#include "document/configuration.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn {
namespace {

// Logs the requests of the host instead of carrying them out. The two counts are plain fields, so
// a test can take away the gauges or the weapon attributes.
class FakeControl : public StandardHostTarget {
 public:
  int UnitGaugeCount() const override { return gauges; }
  int WeaponAttributeCount() const override { return weaponAttributes; }
  void DamageUnit(Unit& unit, std::int32_t gIndex, std::int32_t amount) override {
    calls.push_back("damage " + unit.Name() + " " + std::to_string(gIndex) + " " +
                    std::to_string(amount));
  }
  void CreateRandomMap() override { calls.push_back("random map"); }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }

  int gauges = 1;
  int weaponAttributes = 1;
  std::vector<std::string> calls;
};

class StandardHostTest : public ::testing::Test {
 protected:
  UnitPtr MakeUnit(const std::string& name) {
    auto unit = std::make_shared<Unit>(engine_);
    unit->Header().name = name;
    return unit;
  }

  EngineApi engine_{};  // the handlers never reach the engine
  FakeControl control_;
  // Declared after control_, which it is given at construction.
  StandardHost host_{control_};
};

// "First" is first by order of adding, and the handler sets the target on the attacker itself
// rather than returning it.
TEST_F(StandardHostTest, SelectTargetTakesTheFirstCandidate) {
  UnitPtr attacker = MakeUnit("Attacker");
  Team targets;
  targets.List().Add(MakeUnit("First"), "First");
  targets.List().Add(MakeUnit("Second"), "Second");
  host_.SelectTarget(*attacker, targets);
  ASSERT_TRUE(attacker->Target());
  EXPECT_EQ(attacker->Target()->Name(), "First");
}

TEST_F(StandardHostTest, SelectTargetWithoutCandidatesLeavesTheUnitWithoutTarget) {
  UnitPtr attacker = MakeUnit("Attacker");
  Team targets;
  host_.SelectTarget(*attacker, targets);
  EXPECT_FALSE(attacker->Target());
}

// Ranges 0 and 3 both cost 7, the attribute at index 0; the 99 at index 1 is never used.
TEST_F(StandardHostTest, ImpactCostsGaugeZeroTheWeaponsFirstAttributeWhateverTheRange) {
  UnitPtr sender = MakeUnit("S");
  UnitPtr target = MakeUnit("T");
  Weapon weapon;
  weapon.SetDataCount(2);
  weapon.SetData(0, 7);
  weapon.SetData(1, 99);
  host_.Impact(0, *sender, *target, weapon);
  host_.Impact(3, *sender, *target, weapon);
  EXPECT_EQ(control_.calls, (std::vector<std::string>{"damage T 0 7", "damage T 0 7"}));
}

// Each half takes away one of the two counts. The weapon holds one value throughout, so it is the
// control's counts that decide.
TEST_F(StandardHostTest, ImpactNeedsAGaugeAndAWeaponAttribute) {
  UnitPtr unit = MakeUnit("T");
  Weapon weapon;
  weapon.SetDataCount(1);
  control_.gauges = 0;
  host_.Impact(0, *unit, *unit, weapon);
  control_.gauges = 2;
  control_.weaponAttributes = 0;
  host_.Impact(0, *unit, *unit, weapon);
  EXPECT_TRUE(control_.calls.empty());
}

// The log is compared in order: the message has to come before the map is filled.
TEST_F(StandardHostTest, NewMapTellsTheUserThenFillsTheMapAtRandom) {
  host_.NewMap();
  EXPECT_EQ(control_.calls, (std::vector<std::string>{
                                "message New Map generator called from script.", "random map"}));
}

// A candidate is present, so the missing target comes from the missing control. After Attach the
// same host works, and one NewMap gives two log entries, the message and the random map.
TEST_F(StandardHostTest, AnUnattachedHostDoesNothing) {
  StandardHost host;
  UnitPtr unit = MakeUnit("U");
  Team targets;
  targets.List().Add(MakeUnit("First"), "First");
  host.SelectTarget(*unit, targets);
  host.NewMap();
  EXPECT_FALSE(unit->Target());
  host.Attach(control_);
  host.NewMap();
  EXPECT_EQ(control_.calls.size(), 2u);
}

// The standalone host's handlers on a real control with the standard configuration.
class StandardHostOnControlTest : public test::MapControlTest {
 protected:
  void SetUp() override {
    MapControlTest::SetUp();
    // GTEST_SKIP in the base returns only from the base's SetUp, so without this check the control
    // would be created although the engine library is absent.
    if (IsSkipped()) return;
    container_.properties[kPropConfiguration] = StandardConfigurationText();
    container_.properties[kPropFlags] = "0";
    // Map and host need each other, so the map gets the host as its listener first and the host is
    // attached afterwards, before Load can raise events.
    map_ = std::make_unique<VKNMap>(services(), &container_, nullptr, &host_);
    host_.Attach(*map_);
    map_->Load();
  }
  void TearDown() override {
    // The map uses the services of the fixture and has to go before the base resets the
    // process-wide state.
    map_.reset();
    MapControlTest::TearDown();
  }
  // Queues the answers in the order of the questions, teams first and units second.
  void ExpectCounts(const std::string& teams, const std::string& units) {
    prompts().ExpectInputBox(LoadString(1122), teams);
    prompts().ExpectInputBox(LoadString(1121), units);
  }

  StandardHost host_;
  test::FakeContainer container_;
  std::unique_ptr<VKNMap> map_;
};

TEST_F(StandardHostOnControlTest, AMapLeftToTheHostIsFilledAtRandom) {
  // With kGenerateByHost the message box comes first, since the host shows it before asking for
  // the random map and its two counts.
  prompts().ExpectMessageBox(kNewMapFromScriptMessage, plat::ID_OK);
  ExpectCounts("3", "7");
  ASSERT_TRUE(map_->SetupMap(16, 16, 32, 32, 1, kGenerateByHost));
  EXPECT_TRUE(prompts().AllSatisfied());
  EXPECT_EQ(map_->Weapons().Count(), 2);
  EXPECT_EQ(map_->Templates().Count(), 1);
  EXPECT_EQ(map_->Teams().Count(), 3);
  ASSERT_EQ(map_->Units().Count(), 7);
  EXPECT_EQ(map_->Units().Item(1)->GetTeam(), map_->Teams().Item(2));
  // Bulk placement must be off again once the map has been filled.
  EXPECT_FALSE(map_->BulkPlacement());
}

TEST_F(StandardHostOnControlTest, AnImpactCostsTheTargetTheWeaponsDamage) {
  // kGenerateRandom fills the map without the host, so no message box is queued, and one appearing
  // would fail the test.
  ExpectCounts("1", "2");
  ASSERT_TRUE(map_->SetupMap(16, 16, 32, 32, 1, kGenerateRandom));
  ASSERT_EQ(map_->Units().Count(), 2);
  const UnitPtr& sender = map_->Units().Item(1);
  const UnitPtr& target = map_->Units().Item(2);
  const WeaponPtr& lightning = map_->Weapons().Item("Lightning1");
  ASSERT_EQ(target->Gauges(0)->Value(), 100);
  // Lightning1 takes 10 from gauge 0, which falls from 100 to 90.
  host_.Impact(2, *sender, *target, *lightning);
  EXPECT_EQ(target->Gauges(0)->Value(), 90);
  EXPECT_EQ(target->Gauges(1)->Value(), 85);
}

}  // namespace
}  // namespace vkn
