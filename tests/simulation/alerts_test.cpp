/*
 * Checks what an alert sets off: a bubble that slides up, stays for a countdown and slides down
 * again, a pause of the current run, and a blinking message in the main panel. Alerts gets a
 * virtual clock and a fake panel, and each test advances that clock by whole slide, stay or blink
 * intervals and reads the state after them. Bubble and blinker run on the same clock, so time
 * spent on one also passes for the other. The bubble's sizes must be set before the first alert,
 * since its start and resting place are worked out from them.
 */
#include "simulation/alerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_clock.h"
#include "simulation/sequence_test_support.h"

namespace vkn {
namespace {

// Keeps the panel's text in a public string, so a test can read what the blinker wrote or put in a
// newer message behind its back.
class Panel : public MainPanel {
 public:
  std::string MainText() const override { return text; }
  void SetMainText(const std::string& t) override { text = t; }
  std::string text;
};

// Stands for the run: running decides whether an alert has something to pause, and pauses keeps
// the reasons in order, empty ones included.
class FakeRun : public AlertRun {
 public:
  bool RunInProgress() const override { return running; }
  void PauseRun(const std::string& reason) override { pauses.push_back(reason); }
  bool running = false;
  std::vector<std::string> pauses;
};

class BubbleEvents : public AlertBubbleListener {
 public:
  void BubbleFlash() override { ++flashes; }
  int flashes = 0;
};

class AlertsTest : public ::testing::Test {
 protected:
  // With these sizes the bubble stands at left 800 - 200 = 600, starts just below the control at
  // top 600 and rests at 600 - 100 = 500. The tops in the tests follow from this.
  AlertsTest() {
    bubble().SetListener(&events_);
    bubble().SetControlSize(800, 600);
    bubble().SetBubbleSize(200, 100);
  }
  AlertBubble& bubble() { return alerts_.Bubble(); }
  // The bubble's tops after each of n ticks of 50 ms.
  std::vector<int> SlideTops(int n) {
    std::vector<int> tops;
    for (int i = 0; i < n; ++i) {
      clock_.AdvanceBy(AlertBubble::kSlideInterval);
      tops.push_back(bubble().Top());
    }
    return tops;
  }
  void StayUntilDown() {
    // Lasts one whole countdown, so it brings the bubble to the turn only if it has just settled
    // and is not focused.
    clock_.AdvanceBy(AlertBubble::kStayInterval * AlertBubble::kCountdownMax);
  }

  test::TestStrings strings_;
  plat::VirtualClockTimerService clock_;
  Panel panel_;
  FakeRun run_;
  BubbleEvents events_;
  // Built from clock_ and panel_, and so declared after them; it is also destroyed before them and
  // before the listener.
  Alerts alerts_{clock_, panel_};
};

TEST_F(AlertsTest, TheBubbleRisesByFortyAndSettlesOnItsRestingPlace) {
  alerts_.Alert("Look", run_);
  EXPECT_TRUE(bubble().Visible());
  EXPECT_EQ(bubble().Left(), 600);
  EXPECT_EQ(bubble().Top(), 600);
  EXPECT_EQ(bubble().Text(), "Look");
  EXPECT_EQ(bubble().Caption(), "<173>");
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax());
  // Steps of 40 from 600 give 560 and 520; the third would reach 480 and is cut to the resting
  // place.
  EXPECT_EQ(SlideTops(3), (std::vector<int>{560, 520, 500}));
  EXPECT_EQ(bubble().Phase(), BubblePhase::Stay);
  // The same timer drives slide and stay; settling switches its interval.
  EXPECT_EQ(bubble().Timer().Interval(), AlertBubble::kStayInterval);
  EXPECT_EQ(events_.flashes, 1);
}

TEST_F(AlertsTest, TheCountdownRunsDownThenTheBubbleSlidesDownAndHides) {
  alerts_.Alert("Look", run_);
  SlideTops(3);
  clock_.AdvanceBy(AlertBubble::kStayInterval);
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax() - 1);
  // The step that brings the countdown to 0 also turns the bubble downwards; no further interval
  // passes in between.
  clock_.AdvanceBy(AlertBubble::kStayInterval * (AlertBubble::kCountdownMax - 1));
  EXPECT_EQ(bubble().Countdown(), 0);
  EXPECT_EQ(bubble().Phase(), BubblePhase::Down);
  // Going down takes 20 a tick, half the speed of the rise. The bubble hides only at 620, once its
  // top has passed 600.
  EXPECT_EQ(SlideTops(2), (std::vector<int>{520, 540}));
  SlideTops(3);  // 560, 580, 600: not yet below the control
  EXPECT_TRUE(bubble().Visible());
  SlideTops(1);
  EXPECT_FALSE(bubble().Visible());
  EXPECT_FALSE(bubble().Timer().Enabled());
}

TEST_F(AlertsTest, ASecondAlertReplacesTheTextAndFlashesWithoutRestartingTheSlide) {
  alerts_.Alert("First", run_);
  // Three ticks for the rise; the fourth falls within the first stay interval and takes nothing
  // off the countdown.
  SlideTops(4);
  clock_.AdvanceBy(3 * AlertBubble::kStayInterval);
  ASSERT_EQ(bubble().Countdown(), bubble().CountdownMax() - 3);
  int flashes = events_.flashes;
  alerts_.Alert("Second", run_);
  EXPECT_EQ(bubble().Text(), "Second");
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax());
  EXPECT_EQ(bubble().Top(), 500);
  EXPECT_EQ(bubble().Phase(), BubblePhase::Stay);
  EXPECT_EQ(events_.flashes, flashes + 1);
}

TEST_F(AlertsTest, AnAlertWhileTheBubbleGoesDownBringsItBackUp) {
  alerts_.Alert("First", run_);
  SlideTops(3);
  StayUntilDown();
  SlideTops(2);
  ASSERT_EQ(bubble().Top(), 540);
  alerts_.Alert("Second", run_);
  EXPECT_EQ(bubble().Phase(), BubblePhase::Up);
  // The rise goes on from where the bubble is, not from 600: 540 - 40 is just the resting place.
  EXPECT_EQ(SlideTops(1), (std::vector<int>{500}));
  EXPECT_EQ(bubble().Phase(), BubblePhase::Stay);
}

TEST_F(AlertsTest, TheFocusHoldsTheCountdownAndLosingItResumes) {
  alerts_.Alert("Look", run_);
  SlideTops(3);
  clock_.AdvanceBy(2 * AlertBubble::kStayInterval);
  bubble().SetFocused(true);
  // Taking the focus also refills the countdown, so after losing it the bubble has its full time
  // again, not the two steps less it had before.
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax());
  clock_.AdvanceBy(20 * AlertBubble::kStayInterval);
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax());
  EXPECT_TRUE(bubble().Visible());
  bubble().SetFocused(false);
  clock_.AdvanceBy(AlertBubble::kStayInterval);
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax() - 1);
}

TEST_F(AlertsTest, ABubbleFocusedWhileRisingDoesNotCountDownOnceSettled) {
  alerts_.Alert("Look", run_);
  bubble().SetFocused(true);
  SlideTops(3);
  // The focus came before there was a countdown to stop, so settling itself must check for it.
  clock_.AdvanceBy(5 * AlertBubble::kStayInterval);
  EXPECT_EQ(bubble().Countdown(), bubble().CountdownMax());
}

TEST_F(AlertsTest, CloseHidesAtOnce) {
  alerts_.Alert("Look", run_);
  SlideTops(1);
  bubble().Close();
  EXPECT_FALSE(bubble().Visible());
  EXPECT_FALSE(bubble().Timer().Enabled());
  alerts_.Alert("Again", run_);
  EXPECT_EQ(bubble().Top(), 600);  // a new slide from below
}

// A control that grew while the bubble rose leaves it above its resting place: it settles there
// rather than waiting for ever.
TEST_F(AlertsTest, ABubbleAboveItsRestingPlaceSettlesThere) {
  alerts_.Alert("Look", run_);
  SlideTops(1);
  // Moves the resting place to 1000 - 100 = 900 while the bubble is at 560. A test for reaching it
  // exactly would never come true on the way up.
  bubble().SetControlSize(800, 1000);
  SlideTops(1);
  EXPECT_EQ(bubble().Top(), 900);
  EXPECT_EQ(bubble().Phase(), BubblePhase::Stay);
}

TEST_F(AlertsTest, AnAlertPausesARunAndShowsItsMessageInTheMainPanel) {
  run_.running = true;
  alerts_.Alert("Stop here", run_);
  EXPECT_EQ(run_.pauses, (std::vector<std::string>{"Stop here"}));
  EXPECT_EQ(panel_.text, "Stop here");
  EXPECT_TRUE(alerts_.Blinker().Running());
}

TEST_F(AlertsTest, AnEmptyAlertPausesAndBlinksButShowsNoBubble) {
  run_.running = true;
  panel_.text = "Running";
  alerts_.Alert("", run_);
  EXPECT_EQ(run_.pauses, (std::vector<std::string>{""}));
  EXPECT_FALSE(bubble().Visible());
  // The empty text replaces the panel's too, so "Running" does not stay on show during the pause.
  EXPECT_EQ(panel_.text, "");
  EXPECT_TRUE(alerts_.Blinker().Running());
}

TEST_F(AlertsTest, NoRunMeansNoPause) {
  alerts_.Alert("Hello", run_);
  EXPECT_TRUE(run_.pauses.empty());
  EXPECT_TRUE(bubble().Visible());
}

TEST_F(AlertsTest, TheBlinkerBlanksAndRestoresThePanelEverySecond) {
  alerts_.Alert("Look", run_);
  bubble().Close();
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    clock_.AdvanceBy(StatusBlinker::kInterval);
    shown.push_back(panel_.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "Look", ""}));
  // Called in a blank phase, so it must put the text back before it stops; the five intervals
  // after it show that the blinking has ended.
  alerts_.Blinker().StopAndRestore();
  EXPECT_EQ(panel_.text, "Look");
  clock_.AdvanceBy(5 * StatusBlinker::kInterval);
  EXPECT_EQ(panel_.text, "Look");
}

TEST_F(AlertsTest, StoppingTheBlinkerKeepsANewerMessage) {
  alerts_.Alert("Old", run_);
  clock_.AdvanceBy(StatusBlinker::kInterval);
  clock_.AdvanceBy(StatusBlinker::kInterval);
  // Two intervals have blanked the panel and shown "Old" again. A text written since then must
  // survive the restore.
  panel_.text = "Newer";
  alerts_.Blinker().StopAndRestore();
  EXPECT_EQ(panel_.text, "Newer");
  alerts_.Blinker().Stop();
}

TEST(BubbleLayoutTest, PartsSpanTheBubble) {
  // The message is 200 - 2 * 8 = 184 wide but takes the full height, so the label at 100 - 16 = 84
  // and the bar at 100 - 6 = 94 lie over its lower part.
  BubbleLayout layout = LayoutBubble(200, 100, 8, 16, 60, 6);
  EXPECT_EQ(layout.message.left, 8);
  EXPECT_EQ(layout.message.width, 184);
  EXPECT_EQ(layout.message.height, 100);
  EXPECT_EQ(layout.closeLabel.top, 84);
  EXPECT_EQ(layout.closeLabel.width, 200);
  EXPECT_EQ(layout.countdownBar.left, 0);
  EXPECT_EQ(layout.countdownBar.top, 94);
  EXPECT_EQ(layout.countdownBar.width, 60);
}

}  // namespace
}  // namespace vkn
