// The headless session: starting a control on its own services, configurations and maps read or
// refused with the reason reported, imports agreed to beforehand, and runs played on the virtual
// clock for a number of ticks or turns.
#include "control/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/process_state.h"
#include "document/configuration.h"

namespace vkn {
namespace {

// VKN_TEST_DATA is a string macro naming the test data folder; names may include a subfolder.
std::string Data(const std::string& name) {
  return std::string(VKN_TEST_DATA) + "/" + name;
}

// Process-wide state is reset on both sides of a test, so neither an earlier test nor this one
// leaks settings into the next.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::Instance().Reset(); }
  void TearDown() override { ProcessState::Instance().Reset(); }

  // Started with the rules of the run fixtures: one gauge, one weapon attribute, every mode.
  static void StartWithRunRules(Session& session) {
    // A failing ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.SetConfiguration(Data("tools/run_rules.vkf")));
  }
  // The errors reported through the session's own prompts, in a list that belongs to the session
  // and must not be used after it.
  static const std::vector<std::string>& Errors(Session& session) {
    return session.Machine().answeringPrompts.Errors();
  }
};

TEST_F(SessionTest, RunsARealTimeMapForItsTicksOnTheVirtualClock) {
  Session session;
  StartWithRunRules(session);
  ASSERT_TRUE(session.OpenMap(Data("tools/run_duel.vkm")));
  ASSERT_TRUE(session.StartRun());
  const std::int64_t interval = session.Map().TimerInterval();
  ASSERT_GT(interval, 0);

  EXPECT_EQ(session.RunTicks(7), RunEnd::kLimit);
  // The clock stands at exactly seven intervals, so opening the map and starting the run take no
  // virtual time. kLimit says that the requested ticks were used up, and the map is still running
  // until StopRun.
  EXPECT_EQ(session.Clock().Now(), 7 * interval);
  EXPECT_TRUE(session.Map().Running());
  session.StopRun();
  EXPECT_FALSE(session.Map().Running());
  EXPECT_TRUE(Errors(session).empty());
}

TEST_F(SessionTest, RunsATurnMapUntilTheLastTurnHasEnded) {
  Session session;
  StartWithRunRules(session);
  ASSERT_TRUE(session.OpenMap(Data("tools/run_sequence.vkm")));
  ASSERT_TRUE(session.StartRun());
  EXPECT_EQ(session.RunTurns(2), RunEnd::kLimit);
  EXPECT_EQ(session.Map().TurnCount(), 2);
}

// The map itself opens without trouble; it is the start of the run that returns false and leaves
// the map not running.
TEST_F(SessionTest, ARunThatCannotStartIsRefused) {
  Session session;
  StartWithRunRules(session);
  ASSERT_TRUE(session.OpenMap(Data("tools/run_mode0.vkm")));
  EXPECT_FALSE(session.StartRun());
  EXPECT_FALSE(session.Map().Running());
}

// The name is taken before the attempt, so the comparison shows that a failed read leaves the
// active configuration in place.
TEST_F(SessionTest, ABrokenConfigurationIsReportedAndTheOldOneStays) {
  Session session;
  ASSERT_TRUE(session.Start());
  const std::string before = session.Map().Configuration().Name();
  EXPECT_FALSE(session.SetConfiguration(Data("broken.vkf")));
  EXPECT_EQ(session.Map().Configuration().Name(), before);
  ASSERT_EQ(Errors(session).size(), 1u);
  EXPECT_NE(Errors(session)[0].find("broken.vkf"), std::string::npos) << Errors(session)[0];
}

TEST_F(SessionTest, AMissingMapIsReportedOnce) {
  Session session;
  ASSERT_TRUE(session.Start());
  EXPECT_FALSE(session.OpenMap(Data("no_such_map.vkm")));
  ASSERT_EQ(Errors(session).size(), 1u);
  EXPECT_NE(Errors(session)[0].find("no such file"), std::string::npos) << Errors(session)[0];
}

// counts.vkm was made under other counts than the standard configuration's.
TEST_F(SessionTest, AMapOfOtherCountsIsImportedOnlyWhenAgreedTo) {
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    {
      SessionOptions options;
      options.acceptImport = accept;
      Session session(options);
      ASSERT_TRUE(session.Start());
      EXPECT_EQ(session.OpenMap(Data("tools/counts.vkm")), accept);
      // "Refused" is the title stored in the map file, not a sign of refusal: it shows up only
      // when the import was accepted and the map really loaded.
      EXPECT_EQ(session.Map().Title() == "Refused", accept);
      if (accept) {
        // An imported map takes a new path, the old one with "_import" appended.
        EXPECT_EQ(session.Map().MapFilePath(), Data("tools/counts.vkm") + "_import");
      }
    }
    // The inner block has destroyed the session by now, so the state is not reset under a live
    // control.
    ProcessState::Instance().Reset();
  }
}

// The services are declared first and so outlive both sessions. Comparing addresses proves that
// the clock and the settings are the same objects, while each session has its own map.
TEST_F(SessionTest, SessionsOnSharedServicesShareTheClockAndTheSettings) {
  HeadlessServices services;
  Session first(services, {});
  Session second(services, {});
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(&first.Clock(), &second.Clock());
  EXPECT_EQ(first.Services().settings, second.Services().settings);
  EXPECT_NE(&first.Map(), &second.Map());
}

}  // namespace
}  // namespace vkn
