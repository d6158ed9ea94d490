// A picture of the editor during a run, for looking at: /tmp/vkn-run.png. A random map in real
// time, the standard host's damage rule, missiles in flight, the log filling, an alert bubble up.
#include <QImage>

#include "base/strings.h"
#include "control/standard_host.h"
#include "simulation/missile_list.h"
#include "tests/ui/editor_fixture.h"
#include "ui/panes/pane_manager.h"
#include "ui/views/alert_bubble_view.h"

namespace vkn::test {
namespace {

constexpr char kPictureConfig[] =
    "<VornakConfig Name=\"Skirmish\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<UnitGauge Name=\"HP\" Tip=\"Health\" Color=\"65280\" />"
    "<UnitGauge Name=\"MP\" Tip=\"Ammunition\" Color=\"16744576\" />"
    "<WeaponAttr Name=\"Damage\" Tip=\"\" />"
    "</VornakConfig>";

class EditorPictureTest : public EditorTest {
 protected:
  MapControlWidget& OpenWithHost() {
    container_.properties[kPropConfiguration] = kPictureConfig;
    container_.properties[kPropFlags] = std::to_string(kFlagChangeableConfig);
    widget_ = std::make_unique<MapControlWidget>(services(), &container_, &host_);
    host_.Attach(widget_->Map());
    widget_->Map().Load();
    widget_->resize(1280, 800);
    widget_->show();
    widget_->activateWindow();
    Settle();
    return *widget_;
  }
  void Play(int ms) {
    for (int t = 0; t < ms; t += 50) {
      services_.timers.AdvanceBy(50);
      Settle();
    }
  }

  StandardHost host_;
};

TEST_F(EditorPictureTest, APictureOfARun) {
  MapControlWidget& widget = OpenWithHost();
  prompts().ExpectInputBox(LoadString(1122), std::string("2"));
  prompts().ExpectInputBox(LoadString(1121), std::string("40"));
  ASSERT_TRUE(map().SetupMap(36, 28, 32, 32, 1, kGenerateRandom));
  ASSERT_GT(map().Units().Count(), 10);
  Settle();
  Drag({0, 0}, {12, 10});  // a few units selected
  map().Run(false);
  ASSERT_TRUE(map().Running());
  Play(2500);
  // The alert pauses the run: the missiles stay where they are while the bubble comes up.
  map().Alert("Red team has lost a unit.");
  EXPECT_TRUE(map().Paused());
  Play(450);
  Hover({6, 6});
  EXPECT_GT(map().Log().Count(), 3);
  EXPECT_TRUE(widget.EditingViews()->Bubble()->isVisible());
  const QImage image = widget.grab().toImage();
  EXPECT_EQ(image.size(), QSize(1280, 800));
  image.save("/tmp/vkn-run.png");
}

}  // namespace
}  // namespace vkn::test
