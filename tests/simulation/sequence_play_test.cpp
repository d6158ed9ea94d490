/*
 * Checks how a sequence of actions is played, in turns and in step-by-step real time, by comparing
 * the calls a recording host receives with an expected list, in order. For turns, actions go into
 * the default sequence, a new turn copies it into the current sequence, and each tick takes one
 * step there. For step-by-step, the units ready to fire are collected into the current sequence,
 * the run pauses, and a release decides them. The helpers address actions by index, so actions
 * must be added before one can be disabled or given a breakpoint.
 */
#include "simulation/sequence_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fake_map_context.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapons.h"
#include "platform/scripted_prompts.h"
#include "simulation/sequence_model.h"
#include "simulation/sequence_test_support.h"

namespace vkn {
namespace {

using Calls = std::vector<std::string>;

// Turns of run mode 2, played tick by tick.
class SequenceTurnTest : public ::testing::Test {
 protected:
  void Add(const std::string& key, std::string_view type = kActionUnitAttack) {
    model_.AddToDefaultSeq(key, type);
  }
  // Indices count from 1, so Disable(2) hits the second action added. The model acts on its
  // selection, which is why the item is selected first.
  void Disable(int index) {
    model_.SelectOnly(kDefaultSequence, index);
    model_.EnableDisableItem();
  }
  void Breakpoint(int index) {
    model_.SelectOnly(kDefaultSequence, index);
    model_.ToggleBreakPoint();
  }
  // n ticks of the unit timer; a paused run is continued first, as the user would.
  Calls Ticks(int n) {
    // Continuing before each tick lets a break show up as an alert among the calls without holding
    // back the ticks after it. The pause left by the last tick stands, so a test can look at it.
    for (int i = 0; i < n; ++i) {
      host_.Continue();
      host_.Tick();
    }
    return host_.TakeCalls();
  }

  // The order of these members matters: the texts are installed before model and host exist and
  // outlive both, and host_ keeps a reference to model_.
  test::TestStrings strings_;
  SequenceModel model_;
  test::RecordingHost host_{model_};
};

TEST_F(SequenceTurnTest, EachTurnPlaysTheActionsThatAreNotDisabled) {
  Add("U1");
  Add("U2");
  Add("U3");
  Disable(2);
  // Beginning a turn takes a tick of its own: 7 ticks are two turns of begin, U1 and U3, and the
  // beginning of a third.
  EXPECT_EQ(Ticks(7),
            (Calls{"turn 1", "unit U1", "unit U3", "turn 2", "unit U1", "unit U3", "turn 3"}));
}

TEST_F(SequenceTurnTest, ANextTurnActionEndsTheTurnThere) {
  Add("U1");
  Add("", kActionNextTurn);
  Add("U2");
  // The third tick meets the NextTurn action and begins turn 2 at once, so no tick is spent on it
  // and U2 is not reached.
  EXPECT_EQ(Ticks(5), (Calls{"turn 1", "unit U1", "turn 2", "unit U1", "turn 3"}));
}

TEST_F(SequenceTurnTest, AnEmptyDefaultSequenceBeginsATurnOnEveryTick) {
  EXPECT_EQ(Ticks(3), (Calls{"turn 1", "turn 2", "turn 3"}));
}

TEST_F(SequenceTurnTest, BeginTurnBreakPausesBeforeTheFirstActionOfEveryTurn) {
  Add("U1");
  Add("U2");
  model_.SetBeginTurnBreak(true);
  // Both alerts come from one tick: NewTurn finds the break and gives 3208, then the check after
  // the step finds it still there and gives 158.
  EXPECT_EQ(Ticks(1), (Calls{"turn 1", "alert <3208>", "alert <158>"}));
  EXPECT_TRUE(host_.paused);
  EXPECT_EQ(Ticks(3), (Calls{"unit U1", "unit U2", "turn 2", "alert <3208>", "alert <158>"}));
}

TEST_F(SequenceTurnTest, ABreakpointPausesJustBeforeItsActionIsPlayed) {
  Add("U1");
  Add("U2");
  Add("U3");
  Breakpoint(3);
  // The break check runs after the step: the third tick plays U2, moves on to U3 and finds the
  // breakpoint there.
  EXPECT_EQ(Ticks(3), (Calls{"turn 1", "unit U1", "unit U2", "alert <158>"}));
  EXPECT_EQ(model_.GetCurrentKey(), "U3");
  EXPECT_EQ(Ticks(1), (Calls{"unit U3"}));
}

TEST_F(SequenceTurnTest, ABreakpointOnTheFirstActionHasNoEffectOfItsOwn) {
  Add("U1");
  Add("U2");
  Breakpoint(1);
  // Position 1 is reached by beginning the turn, not by playing an action before it, and there the
  // breakpoint raises neither 3208 nor 158.
  EXPECT_EQ(Ticks(4), (Calls{"turn 1", "unit U1", "unit U2", "turn 2"}));
}

TEST_F(SequenceTurnTest, EndTurnBreakPausesAfterTheLastActionOfEachTurn) {
  Add("U1");
  Add("U2");
  model_.SetEndTurnBreak(true);
  // Alert 158 belongs to the third tick, the one that plays U2; turn 2 begins only on the tick
  // after it.
  EXPECT_EQ(Ticks(4), (Calls{"turn 1", "unit U1", "unit U2", "alert <158>", "turn 2"}));
}

TEST_F(SequenceTurnTest, BeginTurnBreakAlsoHoldsWhenTheFirstActionIsDisabled) {
  Add("U1");
  Add("U2");
  Disable(1);
  model_.SetBeginTurnBreak(true);
  EXPECT_EQ(Ticks(2), (Calls{"turn 1", "alert <3208>", "alert <158>", "unit U2"}));
}

TEST_F(SequenceTurnTest, ADisabledCurrentActionIsStillPlayedOnTheNextTick) {
  Add("U1");
  Add("U2");
  // This tick loads turn 1 and stands at U1 without playing it. Its calls are dropped, since
  // taking them empties the record.
  Ticks(1);
  model_.SetActiveView(kCurrentSequence);
  model_.SelectOnly(kCurrentSequence, 1);
  model_.EnableDisableItem();
  ASSERT_EQ(model_.ItemMark(kCurrentSequence, 1), kMarkDisabled);
  ASSERT_EQ(model_.Position(), 1);
  // Later turns copy the default sequence, where the action is not disabled.
  EXPECT_EQ(Ticks(4), (Calls{"unit U1", "unit U2", "turn 2", "unit U1"}));
}

TEST_F(SequenceTurnTest, AStepFailsWhenTheRunModeIsNotTwoOrNoRunIsInProgress) {
  Add("U1");
  host_.runMode = 1;
  EXPECT_FALSE(SequenceStep(model_, host_));
  host_.runMode = 2;
  host_.running = false;
  EXPECT_FALSE(SequenceStep(model_, host_));
  // A refused step leaves no call behind; alert 153 below comes from the host's Tick, which turns
  // the false result into a message.
  EXPECT_TRUE(host_.TakeCalls().empty());
  host_.Tick();
  EXPECT_EQ(host_.TakeCalls(), (Calls{"alert <153>"}));
}

TEST_F(SequenceTurnTest, TheNeutralTeamsDisplayNameBecomesAnEmptyKey) {
  // TestStrings gives id 2334 the text "<2334>", so this key is the neutral team's display name in
  // the language under test.
  Add("<2334>", kActionTeamAttack);
  Add("Red", kActionTeamAttack);
  EXPECT_EQ(Ticks(3), (Calls{"turn 1", "team ", "team Red"}));
}

TEST_F(SequenceTurnTest, OtherActionTypesAreSkippedWhenPlayed) {
  model_.AddToDefaultSeq("x", "Wait");
  Add("U1");
  // The Wait action uses up the second tick without a call; were it passed over within a tick,
  // turn 2 would follow U1 here.
  EXPECT_EQ(Ticks(3), (Calls{"turn 1", "unit U1"}));
}

// A stepping alert or a host's Alert pauses the run inside the attack: the action has been played
// and is not played again when the run continues.
TEST_F(SequenceTurnTest, AnAttackThatPausedTheRunIsNotPlayedTwice) {
  Add("U1");
  Add("U2");
  host_.onAttack = [this](const std::string&) { host_.Alert("hit"); };
  EXPECT_EQ(Ticks(3), (Calls{"turn 1", "unit U1", "alert hit", "unit U2", "alert hit"}));
}

TEST_F(SequenceTurnTest, AnAttackThatEndedTheRunLeavesTheClearedSequence) {
  Add("U1");
  Add("U2");
  Ticks(1);
  host_.onAttack = [this](const std::string&) {
    host_.running = false;
    model_.ClearCurrentSeq();
  };
  Ticks(1);
  // Position 0 shows that the step did not move on after the attack had emptied the list.
  EXPECT_EQ(model_.Position(), 0);
  EXPECT_EQ(model_.Count(kCurrentSequence), 0);
}

// --- Step-by-step in real time, and the default sequence from the map's units -------------------

class StepActionsTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // A skip raised in the base SetUp only leaves that function, so without this return the lines
    // below would run for a skipped test.
    if (IsSkipped()) return;
    host_.runMode = 1;
    // The host's two pointers start out null and are dereferenced by UnitCollection and
    // ActiveUnits, so both must be set before collecting or releasing.
    host_.units = &map().units();
    host_.active = &map().ActiveUnits();
    weapon_ = map().weapons().Add("Gun", 3);
  }
  UnitPtr Armed(const std::string& name, int x) {
    UnitPtr unit = map().units().Add(x, 0, 1, 1, 2, name);
    unit->SetWeapon(weapon_);
    return unit;
  }

  test::TestStrings strings_;
  SequenceModel model_;
  test::RecordingHost host_{model_};
  WeaponPtr weapon_;
};

TEST_F(StepActionsTest, CollectsTheUnitsReadyToFireAndPauses) {
  Armed("U1", 0);
  map().units().Add(1, 0, 1, 1, 2, "Unarmed");
  UnitPtr tired = Armed("Tired", 2);
  tired->RecordShot(0);  // next shot at 1000
  Armed("U2", 3);
  // At 500 Tired still waits for 1000, while U1 and U2 have not fired yet.
  host_.mapTime = 500;
  CollectStepActions(model_, host_);
  EXPECT_EQ(model_.Texts(kCurrentSequence),
            (std::vector<std::string>{"UnitAttack: U1", "UnitAttack: U2"}));
  EXPECT_EQ(host_.TakeCalls(), (Calls{"alert <157>", "pane"}));
  EXPECT_TRUE(host_.paused);
  // Collected again before a release, nobody is listed twice.
  CollectStepActions(model_, host_);
  EXPECT_EQ(model_.Count(kCurrentSequence), 2);
}

TEST_F(StepActionsTest, NobodyReadyMeansNoAlert) {
  map().units().Add(0, 0, 1, 1, 2, "Unarmed");
  CollectStepActions(model_, host_);
  EXPECT_EQ(model_.Count(kCurrentSequence), 0);
  EXPECT_TRUE(host_.TakeCalls().empty());
  EXPECT_FALSE(host_.paused);
}

TEST_F(StepActionsTest, ReleaseDecidesTheListedUnitsAndEmptiesTheList) {
  Armed("U1", 0);
  Armed("U2", 1);
  Armed("U3", 2);
  model_.AddToCurrentSeq("U3", kActionUnitAttack);
  model_.AddToCurrentSeq("Ghost", kActionUnitAttack);
  model_.AddToCurrentSeq("U2", kActionUnitAttack);
  model_.AddToCurrentSeq("Red", kActionTeamAttack);
  model_.AddToCurrentSeq("u1", kActionUnitAttack);
  model_.SetActiveView(kCurrentSequence);
  model_.SelectOnly(kCurrentSequence, 3);
  model_.EnableDisableItem();  // U2 held back by the user
  ReleaseStepActions(model_, host_);
  // The units are decided in list order, not map order, so U3 comes first. Ghost names no unit and
  // is logged, the team action is passed over silently, and "u1" finds U1 despite its case.
  EXPECT_EQ(host_.TakeCalls(), (Calls{"decide U3", "log (!) Ghost: <159>", "decide U1"}));
  EXPECT_EQ(model_.Count(kCurrentSequence), 0);
}

TEST_F(StepActionsTest, MakeDefSequenceAddsEveryEnabledUnitAfterTheQuestion) {
  plat::ScriptedPromptService prompts([](const std::string& m) { ADD_FAILURE() << m; });
  model_.SetServices(&prompts, nullptr);
  map().units().Add(0, 0, 1, 1, 2, "U1");
  map().units().Add(1, 0, 1, 1, 2, "Off")->SetEnabled(false);
  map().units().Add(2, 0, 1, 1, 2, "U3");
  model_.AddToDefaultSeq("", kActionNextTurn);
  prompts.ExpectMessageBox("<169>", plat::ID_CANCEL);
  model_.MakeDefSequence(map().units());
  // Cancel leaves the sequence with just its NextTurn. OK then appends to what is there instead of
  // replacing it.
  EXPECT_EQ(model_.NumActions(), 1);
  prompts.ExpectMessageBox("<169>", plat::ID_OK);
  model_.MakeDefSequence(map().units());
  EXPECT_EQ(model_.Texts(kDefaultSequence),
            (std::vector<std::string>{"NextTurn: ", "UnitAttack: U1", "UnitAttack: U3"}));
  EXPECT_EQ(prompts.Shown()[0].style, plat::MB_OKCANCEL | plat::MB_ICONINFORMATION);
  EXPECT_TRUE(prompts.AllSatisfied());
}

}  // namespace
}  // namespace vkn
