// The docking panes inside the map control: the editor starts with the first-start arrangement
// around the map picture, the show commands reach ShowPane, and hiding the control saves the
// layout in its profile's section, which the next control restores.
#include <QImage>

#include "tests/ui/map_control_fixture.h"
#include "ui/commands/ui_profile.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/mini_map_view.h"
#include "ui/menus/editor_window.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/pane_widget.h"
#include "ui/views/battle_log_view.h"

namespace vkn::test {
namespace {

// The fixture base supplies Open, Settle, services_ and widget_. The two helpers here only fix the
// arguments, so that controls opened one after another have the same size and their pane
// rectangles can be compared.
class PanesInMapControlTest : public MapControlWidgetTest {
 protected:
  MapControlWidget& OpenEditable() {
    return Open(1100, 760, kEmptyConfigurationText, kFlagChangeableConfig);
  }
  // A key that was never written reads as "<missing>", which keeps it apart from a key stored with
  // an empty value.
  std::string Stored(std::int32_t profile, const std::string& key) {
    return services_.settings.Read("Vornak", std::to_string(profile), key).value_or("<missing>");
  }
};

TEST_F(PanesInMapControlTest, TheEditorStartsWithTheFirstStartArrangementAroundTheMap) {
  MapControlWidget& widget = OpenEditable();
  PaneManager& panes = *widget.Panes();
  EXPECT_EQ(panes.CentralWidget(), widget.MapView());
  EXPECT_EQ(panes.Pane(kPaneMiniMap)->Content(), widget.MiniMap());
  EXPECT_EQ(panes.Pane(kPaneOutput)->Content(), widget.LogView());
  EXPECT_EQ(panes.Pane(kPaneSequence)->Toolbar(), widget.Window()->SequenceToolbar());
  for (int pane :
       {kPaneProperties, kPaneToolbox, kPaneMiniMap, kPaneOutput, kPaneTextures, kPaneObjects}) {
    EXPECT_TRUE(panes.Pane(pane)->isVisible()) << pane;
  }
  EXPECT_FALSE(panes.Pane(kPaneSequence)->isVisible());
  // Tree above grid on the right, toolbox above mini-map on the left, textures beside output.
  const int h = panes.height();
  const int w = panes.width();
  EXPECT_EQ(panes.Pane(kPaneObjects)->geometry(), QRect(w - 200, 0, 200, qRound(0.4 * h) - 4));
  EXPECT_EQ(panes.Pane(kPaneProperties)->geometry().top(), qRound(0.4 * h));
  EXPECT_EQ(panes.Pane(kPaneProperties)->geometry().bottom(), h - 1);
  EXPECT_EQ(panes.Pane(kPaneToolbox)->geometry(), QRect(0, 0, 120, qRound(0.8 * h) - 4));
  EXPECT_EQ(panes.Pane(kPaneMiniMap)->geometry().bottom(), h - 1);
  // The map gets what the sides leave: 120 + 4 on the left, 200 + 4 on the right and 100 + 4 at
  // the bottom.
  const QRect map = widget.MapView()->geometry();
  EXPECT_EQ(map, QRect(124, 0, w - 124 - 204, h - 104));
  EXPECT_EQ(panes.Pane(kPaneTextures)->geometry(), QRect(124, h - 100, map.width() / 2 - 4, 100));
  // QRect::right() is x + width - 1 for both rectangles, so the output pane ends on the map's last
  // column.
  EXPECT_EQ(panes.Pane(kPaneOutput)->geometry().right(), map.right());
}

TEST_F(PanesInMapControlTest, TheShowCommandsShowTheirPanes) {
  MapControlWidget& widget = OpenEditable();
  PaneManager& panes = *widget.Panes();
  // The pane is visible at the start, so it has to be hidden first for the command to prove
  // anything.
  panes.ShowPane(kPaneObjects, false);
  EXPECT_FALSE(panes.Pane(kPaneObjects)->isVisible());
  widget.Window()->DoCommand(20020);
  EXPECT_TRUE(panes.Pane(kPaneObjects)->isVisible());
  widget.Window()->DoCommand(20023);
  EXPECT_TRUE(panes.Pane(kPaneSequence)->isVisible());
}

TEST_F(PanesInMapControlTest, HidingTheControlSavesTheLayoutThatTheNextControlRestores) {
  MapControlWidget& widget = OpenEditable();
  const std::int32_t profile = widget.Window()->Profile();
  PaneManager& panes = *widget.Panes();
  panes.DropPane(kPaneMiniMap, kPaneObjects);
  panes.ShowPane(kPaneTextures, false);
  // Copies of the rectangles, because the panes themselves are gone when the comparison is made.
  std::vector<QRect> before;
  for (int pane = 0; pane < kPaneCount; ++pane) before.push_back(panes.Pane(pane)->geometry());
  widget.hide();
  Settle();
  EXPECT_NE(Stored(profile, "Pane3"), "<missing>");
  // Textures is pane 5, and a hidden pane is stored as 0.
  EXPECT_NE(Stored(profile, "Pane5").find("Visible=\"0\""), std::string::npos);
  const std::string saved = Stored(profile, "Pane3");

  // From here on widget and panes refer to a destroyed control; only profile, before and saved may
  // still be used.
  widget_.reset();
  MapControlWidget& next = OpenEditable();
  PaneManager& restored = *next.Panes();
  EXPECT_FALSE(restored.Pane(kPaneTextures)->isVisible());
  // Dropping the mini-map on the object tree moved it from the left side to the right.
  EXPECT_EQ(restored.Layout().Record(kPaneMiniMap).Align, kSideRight);
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (restored.PaneShown(pane)) {
      EXPECT_EQ(restored.Pane(pane)->geometry(), before[pane]) << pane;
    }
  }
  next.hide();
  Settle();
  // Saving the restored layout must give the same text again, so repeated sessions do not make the
  // values drift.
  EXPECT_EQ(Stored(profile, "Pane3"), saved);
}

// A picture of the editor with its panes, for looking at: /tmp/vkn-panes.png.
TEST_F(PanesInMapControlTest, APictureOfTheEditor) {
  MapControlWidget& widget = OpenEditable();
  widget.Panes()->ShowPane(kPaneSequence, true);
  widget.MapView()->setFocus();
  Settle();
  const QImage image = widget.grab().toImage();
  // grab() sizes its pixmap in device pixels, so this equality holds at a device pixel ratio of 1.
  EXPECT_EQ(image.size(), widget.size());
  image.save("/tmp/vkn-panes.png");
}

}  // namespace
}  // namespace vkn::test
