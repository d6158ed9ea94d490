// Alerts on screen: the bubble sliding up over the bottom right corner of the map picture,
// staying while its countdown runs and held by the focus, closed by its close label; the
// blinking "Main" panel and the status-bar click that stops it.
#include <QLabel>
#include <QProgressBar>

#include "tests/ui/editor_fixture.h"
#include "ui/views/alert_bubble_view.h"
#include "ui/views/status_bar.h"

namespace vkn::test {
namespace {

class EditorAlertsTest : public EditorTest {
 protected:
  AlertBubbleView* bubble() { return widget_->EditingViews()->Bubble(); }
  AlertBubble& model() { return map().GetAlerts()->Bubble(); }
  void Wait(int ms) { services_.timers.AdvanceBy(ms); }
  // Up until it rests.
  void Settled() {
    for (int i = 0; i < 100 && model().Phase() == BubblePhase::Up; ++i)
      Wait(AlertBubble::kSlideInterval);
  }
};

TEST_F(EditorAlertsTest, TheBubbleSlidesUpFromTheBottomOfTheMapStaysAndSlidesDown) {
  OpenEditor();
  ASSERT_NE(bubble(), nullptr);
  EXPECT_EQ(bubble()->parentWidget(), viewport());
  EXPECT_FALSE(bubble()->isVisible());
  const int height = viewport()->height();
  const int resting = height - bubble()->height();

  map().Alert("Enemy in sight");
  ASSERT_TRUE(bubble()->isVisible());
  EXPECT_EQ(bubble()->geometry().right(), viewport()->width() - 1);
  EXPECT_EQ(bubble()->y(), height);  // just out of sight
  EXPECT_EQ(bubble()->MessageLabel()->text(), "Enemy in sight");
  EXPECT_EQ(bubble()->CountdownBar()->value(), bubble()->CountdownBar()->maximum());
  EXPECT_EQ(bubble()->windowTitle().toStdString(), model().Caption());

  Wait(AlertBubble::kSlideInterval);
  EXPECT_EQ(bubble()->y(), height - AlertBubble::kRiseStep);
  Settled();
  EXPECT_EQ(model().Phase(), BubblePhase::Stay);
  EXPECT_EQ(bubble()->y(), resting);
  // It flashes once as it arrives.
  EXPECT_TRUE(bubble()->Flashing());

  Wait(AlertBubble::kStayInterval);
  EXPECT_FALSE(bubble()->Flashing());
  EXPECT_EQ(bubble()->CountdownBar()->value(), AlertBubble::kCountdownMax - 1);
  Wait(AlertBubble::kStayInterval * (AlertBubble::kCountdownMax - 1));
  EXPECT_EQ(model().Phase(), BubblePhase::Down);
  Wait(AlertBubble::kSlideInterval);
  EXPECT_EQ(bubble()->y(), resting + AlertBubble::kFallStep);
  for (int i = 0; i < 20 && model().Visible(); ++i) Wait(AlertBubble::kSlideInterval);
  EXPECT_FALSE(bubble()->isVisible());
}

TEST_F(EditorAlertsTest, AClickOnTheCloseLabelHidesTheBubbleAtOnce) {
  OpenEditor();
  map().Alert("Look");
  Settled();
  ASSERT_TRUE(bubble()->isVisible());
  QLabel* close = bubble()->CloseLabel();
  const QRect text = bubble()->CloseTextRect();
  EXPECT_EQ(close->text().toStdString(), AlertBubble::CloseLabelText());
  EXPECT_EQ(text.right(), close->contentsRect().right());
  // Beside the text nothing happens.
  QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier,
                    QPoint(text.left() - 20, text.center().y()));
  EXPECT_TRUE(bubble()->isVisible());
  QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, text.center());
  EXPECT_FALSE(bubble()->isVisible());
  EXPECT_FALSE(model().Visible());
  EXPECT_FALSE(model().Timer().Enabled());
}

TEST_F(EditorAlertsTest, WhileTheBubbleHasTheFocusItsCountdownWaits) {
  OpenEditor();
  map().Alert("Read me");
  Settled();
  Wait(2 * AlertBubble::kStayInterval);
  ASSERT_EQ(model().Countdown(), AlertBubble::kCountdownMax - 2);
  // A click on the message gives the bubble the focus: the countdown is full and stands.
  QTest::mouseClick(bubble()->MessageLabel(), Qt::LeftButton);
  ASSERT_TRUE(bubble()->hasFocus());
  EXPECT_EQ(bubble()->CountdownBar()->value(), AlertBubble::kCountdownMax);
  Wait(5 * AlertBubble::kStayInterval);
  EXPECT_EQ(model().Countdown(), AlertBubble::kCountdownMax);
  // Back on the map the countdown runs again.
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(bubble()->hasFocus());
  Wait(AlertBubble::kStayInterval);
  EXPECT_EQ(model().Countdown(), AlertBubble::kCountdownMax - 1);
}

TEST_F(EditorAlertsTest, ASecondAlertReplacesTheTextAndKeepsThePlace) {
  OpenEditor();
  map().Alert("First");
  Settled();
  const int y = bubble()->y();
  Wait(3 * AlertBubble::kStayInterval);
  map().Alert("Second");
  EXPECT_EQ(bubble()->MessageLabel()->text(), "Second");
  EXPECT_EQ(bubble()->y(), y);
  EXPECT_EQ(bubble()->CountdownBar()->value(), AlertBubble::kCountdownMax);
  EXPECT_TRUE(bubble()->Flashing());
}

TEST_F(EditorAlertsTest, TheBubbleKeepsToTheCornerWhenTheMapIsResized) {
  OpenEditor();
  map().Alert("Look");
  Settled();
  widget_->resize(1000, 700);
  Settle();
  EXPECT_EQ(bubble()->geometry().right(), viewport()->width() - 1);
  EXPECT_EQ(model().RestingTop(), viewport()->height() - bubble()->height());
}

TEST_F(EditorAlertsTest, TheMainPanelBlinksUntilTheStatusBarIsClicked) {
  OpenEditor();
  MapStatusBar* bar = widget_->StatusBar();
  map().Alert("Watch out");
  EXPECT_EQ(bar->PanelText(kPanelMain), "Watch out");
  Wait(1000);
  EXPECT_EQ(bar->PanelText(kPanelMain), "");
  Wait(1000);
  EXPECT_EQ(bar->PanelText(kPanelMain), "Watch out");
  Wait(1000);
  ASSERT_EQ(bar->PanelText(kPanelMain), "");
  // A click on a panel of the bar is a click on the bar.
  QTest::mouseClick(bar->findChild<QLabel*>("panelMain"), Qt::LeftButton);
  EXPECT_FALSE(map().GetAlerts()->Blinker().Running());
  EXPECT_EQ(bar->PanelText(kPanelMain), "Watch out");
  Wait(3000);
  EXPECT_EQ(bar->PanelText(kPanelMain), "Watch out");
}

TEST_F(EditorAlertsTest, AnAlertDuringARunPausesItAndTheNextRunClosesTheBubble) {
  OpenEditor();
  map().SetRunMode(1);
  map().Run(false);
  map().Alert("Halt");
  EXPECT_TRUE(map().Paused());
  EXPECT_TRUE(bubble()->isVisible());
  map().Run(false);  // continue
  EXPECT_FALSE(map().Paused());
  map().Abort();
  EXPECT_FALSE(bubble()->isVisible());
}

}  // namespace
}  // namespace vkn::test
