// The docking panes' geometry without widgets: the first-start arrangement, the Percent rules,
// the map area, splitter and separator bounds, ShowPane's rules, the drop rule, floating panes
// kept inside.
#include <gtest/gtest.h>

#include <ostream>

#include "ui/panes/pane_layout.h"

namespace vkn {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

// A layout as the control starts it without stored values: every pane docked where the table
// puts it and shown when its default says so.
PaneLayout FirstStart(bool simulationTools = true, bool readOnly = false) {
  PaneLayout layout;
  layout.SetEditorState(simulationTools, readOnly);
  layout.LayoutControl({kWidth, kHeight, 0, 0, false});
  for (int pane = kPaneCount - 1; pane >= 0; --pane) {
    layout.SetDocked(pane, true);
    layout.ShowPane(pane, layout.Record(pane).Visible);
  }
  return layout;
}

TEST(PaneLayoutTest, FirstStartPlacesTreeOverGridToolboxOverMiniMapAndTexturesBesideOutput) {
  const PaneLayout layout = FirstStart();
  // Left site 120 wide, right 200, bottom 100 high, each with its 4-pixel splitter.
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox), (PaneRect{0, 0, 120, 556}));
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 560, 120, 140}));
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{800, 0, 200, 276}));
  EXPECT_EQ(layout.PaneRectOf(kPaneProperties), (PaneRect{800, 280, 200, 420}));
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{124, 600, 332, 100}));
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{460, 600, 336, 100}));
  EXPECT_EQ(layout.MapArea(), (PaneRect{124, 0, 672, 596}));
  EXPECT_FALSE(layout.Shown(kPaneSequence));

  EXPECT_EQ(layout.Splitter(kSideLeft).rect, (PaneRect{120, 0, 4, 700}));
  EXPECT_EQ(layout.Splitter(kSideRight).rect, (PaneRect{796, 0, 4, 700}));
  EXPECT_EQ(layout.Splitter(kSideBottom).rect, (PaneRect{124, 596, 672, 4}));
  EXPECT_FALSE(layout.Splitter(kSideTop).enabled);
  // Only a pane with a predecessor has a separator, lying in the gap above (or left of) it.
  EXPECT_TRUE(layout.Separator(kPaneMiniMap).enabled);
  EXPECT_EQ(layout.Separator(kPaneMiniMap).rect, (PaneRect{0, 556, 120, 4}));
  EXPECT_EQ(layout.Separator(kPaneOutput).rect, (PaneRect{456, 600, 4, 100}));
  EXPECT_FALSE(layout.Separator(kPaneToolbox).enabled);
  EXPECT_FALSE(layout.Separator(kPaneObjects).enabled);
}

TEST(PaneLayoutTest, FirstStartOfAReadOnlyMapWithoutSimulationLeavesOutTheirPanes) {
  const PaneLayout layout = FirstStart(false, true);
  for (int pane : {kPaneSequence, kPaneToolbox, kPaneOutput, kPaneTextures}) {
    EXPECT_FALSE(layout.Shown(pane)) << pane;
  }
  // The mini-map is the first pane of its side now, so it starts at the site's start.
  EXPECT_EQ(layout.Record(kPaneMiniMap).Percent, 0.0f);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 0, 120, 700}));
  // No pane at the bottom: the map reaches the control's bottom.
  EXPECT_FALSE(layout.Splitter(kSideBottom).enabled);
  EXPECT_EQ(layout.MapArea(), (PaneRect{124, 0, 672, 700}));
}

TEST(PaneLayoutTest, PanesCloserThanTwoPercentArePushedApartAfterTwoLayouts) {
  PaneLayout layout = FirstStart();
  PaneRecord& tree = layout.MutableRecord(kPaneObjects);
  tree.Align = kSideLeft;
  tree.Percent = 0.81f;                 // 0.01 after the mini-map
  layout.ShowPane(kPaneObjects, true);  // lays the side out twice
  EXPECT_EQ(layout.Record(kPaneMiniMap).Percent, 0.8f);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, 0.8f + 0.02f);
  const PaneRect mini = layout.PaneRectOf(kPaneMiniMap);
  const PaneRect tree2 = layout.PaneRectOf(kPaneObjects);
  EXPECT_EQ(mini.y, 560);
  EXPECT_EQ(tree2.y, 574);  // 0.82 of 700
  EXPECT_EQ(mini.h, 10);    // 0.02 of 700, less the separator
  EXPECT_EQ(tree2.Bottom(), 700);
}

TEST(PaneLayoutTest, PanesAtTheSameStartAreParted) {
  PaneLayout layout = FirstStart();
  layout.MutableRecord(kPaneProperties).Percent = 0.5f;
  layout.MutableRecord(kPaneObjects).Percent = 0.5f;
  layout.LayoutSite(kSideRight);
  layout.LayoutSite(kSideRight);
  // One of them is the first pane (at 0), the other follows it.
  const float a = layout.Record(kPaneProperties).Percent;
  const float b = layout.Record(kPaneObjects).Percent;
  EXPECT_EQ(std::min(a, b), 0.0f);
  EXPECT_GE(std::max(a, b), 0.5f);
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects).h + layout.PaneRectOf(kPaneProperties).h + 4, 700);
}

TEST(PaneLayoutTest, APaneShownWhereAnotherStartsTakesTheSecondHalfOfItsRoom) {
  PaneLayout layout = FirstStart();
  // The sequence editor starts at 0 of the bottom site by default, like the texture palette.
  layout.ShowPane(kPaneSequence, true);
  EXPECT_EQ(layout.Record(kPaneSequence).Percent, 0.25f);
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{124, 600, 164, 100}));
  EXPECT_EQ(layout.PaneRectOf(kPaneSequence), (PaneRect{292, 600, 164, 100}));
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{460, 600, 336, 100}));
  // Hidden, the toolbox leaves the mini-map the start of the site; shown again it follows it.
  layout.ShowPane(kPaneToolbox, false);
  layout.ShowPane(kPaneToolbox, true);
  EXPECT_EQ(layout.Record(kPaneMiniMap).Percent, 0.0f);
  EXPECT_EQ(layout.Record(kPaneToolbox).Percent, 0.5f);
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox), (PaneRect{0, 350, 120, 350}));
}

TEST(PaneLayoutTest, TheFirstPaneOfASideStartsAtZero) {
  PaneLayout layout = FirstStart();
  layout.MutableRecord(kPaneObjects).Percent = 0.3f;
  layout.LayoutSite(kSideRight);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, 0.0f);
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects).y, 0);
}

TEST(PaneLayoutTest, HidingTheLastPaneOfASideGivesItsRoomToTheMap) {
  PaneLayout layout = FirstStart();
  layout.ShowPane(kPaneToolbox, false);
  EXPECT_TRUE(layout.Splitter(kSideLeft).enabled);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 0, 120, 700}));
  EXPECT_FALSE(layout.Separator(kPaneMiniMap).enabled);
  layout.ShowPane(kPaneMiniMap, false);
  EXPECT_FALSE(layout.Splitter(kSideLeft).enabled);
  EXPECT_EQ(layout.MapArea(), (PaneRect{0, 0, 796, 596}));
  // The bottom site follows the map's width.
  EXPECT_EQ(layout.Site(kSideBottom), (PaneRect{0, 600, 796, 100}));
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{0, 600, 394, 100}));
}

TEST(PaneLayoutTest, TheClientAreaLeavesOutTheRebarAndTheShownStatusBar) {
  PaneLayout layout = FirstStart();
  layout.LayoutControl({kWidth, kHeight, 90, 22, true});  // a rebar counts at most 64 pixels
  EXPECT_EQ(layout.ClientTop(), 64);
  EXPECT_EQ(layout.AvailableHeight(), 700 - 64 - 22);
  EXPECT_EQ(layout.Site(kSideLeft), (PaneRect{0, 64, 120, 614}));
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox).y, 64);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap).Bottom(), 678);
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput).Bottom(), 678);
  EXPECT_EQ(layout.MapArea(), (PaneRect{124, 64, 672, 510}));
  layout.LayoutControl({kWidth, kHeight, 30, 22, false});
  EXPECT_EQ(layout.AvailableHeight(), 670);
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput).Bottom(), 700);
  EXPECT_EQ(layout.MapArea(), (PaneRect{124, 30, 672, 566}));
}

TEST(PaneLayoutTest, PanesOnTheTopSitePushTheMapDown) {
  PaneLayout layout = FirstStart();
  layout.DockPaneAt(kPaneTextures, kSideTop);
  EXPECT_TRUE(layout.Splitter(kSideTop).enabled);
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{124, 0, 672, 70}));
  EXPECT_EQ(layout.Splitter(kSideTop).rect, (PaneRect{124, 70, 672, 4}));
  EXPECT_EQ(layout.MapArea(), (PaneRect{124, 74, 672, 522}));
  // The output list is alone at the bottom now and starts there.
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{124, 600, 672, 100}));
}

// --- ShowPane rules ---------------------------------------------------------------------------

struct ShowCase {
  int pane;
  bool simulationTools;
  bool readOnly;
  bool shown;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
  *out << "pane " << c.pane << (c.simulationTools ? " simulation" : "")
       << (c.readOnly ? " read-only" : "");
}

class ShowPaneRuleTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowPaneRuleTest, APaneTheStateDoesNotAllowIsHiddenInstead) {
  const ShowCase c = GetParam();
  PaneLayout layout = FirstStart(c.simulationTools, c.readOnly);
  layout.ShowPane(c.pane, false);
  EXPECT_EQ(layout.ShowPane(c.pane, true), c.shown);
  EXPECT_EQ(layout.Shown(c.pane), c.shown);
  EXPECT_EQ(layout.Record(c.pane).Visible, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Panes, ShowPaneRuleTest,
                         ::testing::Values(ShowCase{kPaneSequence, false, false, false},
                                           ShowCase{kPaneSequence, true, true, true},
                                           ShowCase{kPaneOutput, false, false, false},
                                           ShowCase{kPaneOutput, true, false, true},
                                           ShowCase{kPaneToolbox, true, true, false},
                                           ShowCase{kPaneToolbox, false, false, true},
                                           ShowCase{kPaneTextures, true, true, false},
                                           ShowCase{kPaneTextures, true, false, true},
                                           ShowCase{kPaneProperties, false, true, true},
                                           ShowCase{kPaneMiniMap, false, true, true},
                                           ShowCase{kPaneObjects, false, true, true}));

// --- Dropping and docking -----------------------------------------------------------------------

TEST(PaneLayoutTest, DroppingOnAPaneOfTheSameSideSwapsTheirPlaces) {
  PaneLayout layout = FirstStart();
  layout.DropPane(kPaneProperties, kPaneObjects);
  EXPECT_EQ(layout.Record(kPaneProperties).Percent, 0.0f);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, 0.4f);
  EXPECT_EQ(layout.PaneRectOf(kPaneProperties), (PaneRect{800, 0, 200, 276}));
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{800, 280, 200, 420}));
}

TEST(PaneLayoutTest, DroppingOnAPaneOfAnotherSideSplitsItsRoomInHalves) {
  PaneLayout layout = FirstStart();
  // The tree onto the toolbox (0 ... 0.8 of the left site): it takes 0.4 ... 0.8.
  layout.DropPane(kPaneObjects, kPaneToolbox);
  EXPECT_EQ(layout.Record(kPaneObjects).Align, kSideLeft);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, 0.4f);
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox), (PaneRect{0, 0, 120, 276}));
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{0, 280, 120, 276}));
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 560, 120, 140}));
  // Its old side lost its first pane: the grid starts there now and fills it.
  EXPECT_EQ(layout.Record(kPaneProperties).Percent, 0.0f);
  EXPECT_EQ(layout.PaneRectOf(kPaneProperties), (PaneRect{800, 0, 200, 700}));
}

TEST(PaneLayoutTest, DroppingOnTheLastPaneOfASideTakesTheHalfUpToTheSiteEnd) {
  PaneLayout layout = FirstStart();
  layout.DropPane(kPaneOutput, kPaneMiniMap);
  EXPECT_FLOAT_EQ(layout.Record(kPaneOutput).Percent, 0.9f);
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{0, 630, 120, 70}));
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{124, 600, 672, 100}));
}

TEST(PaneLayoutTest, FloatingAndDockingAgainKeepsTheFloatingRectangle) {
  PaneLayout layout = FirstStart();
  PaneRecord& r = layout.MutableRecord(kPaneMiniMap);
  r.X = 300;
  r.Y = 200;
  r.W = 220;
  r.H = 160;
  layout.SetDocked(kPaneMiniMap, false);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{300, 200, 220, 160}));
  // Floating, it leaves its site: the toolbox fills the left site.
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox), (PaneRect{0, 0, 120, 700}));
  layout.MoveFloating(kPaneMiniMap, 350, 240);
  layout.SetDocked(kPaneMiniMap, true);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 560, 120, 140}));
  // Moving it to another side while docked keeps where it floats back to.
  layout.DockPaneAt(kPaneMiniMap, kSideRight);
  EXPECT_EQ(layout.Record(kPaneMiniMap).Align, kSideRight);
  layout.ToggleDocked(kPaneMiniMap);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{350, 240, 220, 160}));
}

TEST(PaneLayoutTest, AFloatingPaneStaysInsideTheShrinkingControl) {
  PaneLayout layout = FirstStart();
  PaneRecord& r = layout.MutableRecord(kPaneObjects);
  r.X = 700;
  r.Y = 500;
  r.W = 250;
  r.H = 180;
  layout.SetDocked(kPaneObjects, false);
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{700, 500, 250, 180}));
  layout.LayoutControl({600, 400, 0, 0, false});
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{350, 220, 250, 180}));
  layout.LayoutControl({200, 150, 0, 0, false});
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{0, 0, 200, 150}));
  // What it was cut to is its floating rectangle now.
  EXPECT_EQ(layout.Record(kPaneObjects).W, 200);
  layout.SetActionPalette(PaneRect{180, 140, 60, 90});
  layout.LayoutControl();
  EXPECT_EQ(*layout.ActionPalette(), (PaneRect{140, 60, 60, 90}));
}

TEST(PaneLayoutTest, AFloatingPaneIsNeverSmallerThanItsCaption) {
  PaneLayout layout = FirstStart();
  layout.SetPaneMetrics(20, 3);
  layout.SetDocked(kPaneObjects, false);
  const PaneRect r = layout.PaneResized(kPaneObjects, {10, 10, 5, 5});
  EXPECT_EQ(r, (PaneRect{10, 10, 18 + 6, 20 + 8 + 6}));
  EXPECT_EQ(layout.Record(kPaneObjects).H, 34);
}

TEST(PaneLayoutTest, AnUnsizedControlLeavesFloatingPanesAlone) {
  PaneLayout layout;
  PaneRecord& r = layout.MutableRecord(kPaneObjects);
  r.X = 40;
  r.Y = 50;
  r.W = 300;
  r.H = 200;
  layout.SetDocked(kPaneObjects, false);
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{40, 50, 300, 200}));
}

// --- Splitters and separators -------------------------------------------------------------------

struct SplitterCase {
  std::int32_t side;
  int lower;
  int upper;
};

void PrintTo(const SplitterCase& c, std::ostream* out) {
  *out << "side " << c.side;
}

class SplitterBoundsTest : public ::testing::TestWithParam<SplitterCase> {};

TEST_P(SplitterBoundsTest, TheBarStaysBetweenItsBounds) {
  const SplitterCase c = GetParam();
  PaneLayout layout = FirstStart();
  layout.DockPaneAt(kPaneTextures, kSideTop);  // every side holds a pane
  const DragBounds bounds = layout.SplitterBounds(c.side);
  EXPECT_EQ(bounds.lower, c.lower);
  EXPECT_EQ(bounds.upper, c.upper);
  EXPECT_EQ(bounds.Clamp(c.lower - 50), c.lower);
  EXPECT_EQ(bounds.Clamp(c.upper + 50), c.upper);
  EXPECT_EQ(bounds.Clamp(c.lower + 1), c.lower + 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, SplitterBoundsTest,
                         ::testing::Values(SplitterCase{kSideLeft, 4, 788},
                                           SplitterCase{kSideRight, 128, 992},
                                           SplitterCase{kSideTop, 4, 588},
                                           SplitterCase{kSideBottom, 78, 692}));

// A control too small for the sites the user chose cuts them in proportion, so that the map
// keeps its minimum; growing again gives them their sizes back.
TEST(PaneLayoutTest, ASmallControlSqueezesTheSitesBeforeTheMap) {
  struct Case {
    int width, height;
    int left, right, bottom;
    PaneRect map;
  };
  PaneLayout layout = FirstStart();
  for (const Case& c : {Case{400, 200, 87, 145, 76, {91, 0, kMinMapWidth, kMinMapHeight}},
                        Case{100, 80, 0, 0, 0, {4, 0, 92, 76}},
                        Case{kWidth, kHeight, 120, 200, 100, {124, 0, 672, 596}}}) {
    layout.LayoutControl({c.width, c.height, 0, 0, false});
    EXPECT_EQ(layout.Site(kSideLeft).w, c.left) << c.width;
    EXPECT_EQ(layout.Site(kSideRight).w, c.right) << c.width;
    EXPECT_EQ(layout.Site(kSideBottom).h, c.bottom) << c.width;
    EXPECT_EQ(layout.MapArea(), c.map) << c.width;
    EXPECT_EQ(layout.PaneRectOf(kPaneToolbox).w, c.left) << c.width;
    EXPECT_EQ(layout.WantedSize(kSideLeft), kStartLeftWidth);
  }
  // A side that fills gives up room as well: a pane docked on top in the small control.
  layout.LayoutControl({400, 200, 0, 0, false});
  layout.DockPaneAt(kPaneTextures, kSideTop);
  EXPECT_EQ(layout.MapArea().h, kMinMapHeight);
}

TEST(PaneLayoutTest, ReleasingASplitterSizesItsSite) {
  PaneLayout layout = FirstStart();
  layout.ReleaseSplitter(kSideLeft, 2000);  // past the bound: taken at it
  EXPECT_EQ(layout.Site(kSideLeft).w, 788);
  EXPECT_EQ(layout.MapArea().w, 4);
  layout.ReleaseSplitter(kSideLeft, 250);
  EXPECT_EQ(layout.Site(kSideLeft).w, 250);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap).w, 250);
  layout.ReleaseSplitter(kSideRight, 700);
  EXPECT_EQ(layout.Site(kSideRight), (PaneRect{704, 0, 296, 700}));
  EXPECT_EQ(layout.MapArea(), (PaneRect{254, 0, 446, 596}));
  layout.ReleaseSplitter(kSideBottom, 400);
  EXPECT_EQ(layout.Site(kSideBottom), (PaneRect{254, 404, 446, 296}));
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{477, 404, 223, 296}));
  EXPECT_EQ(layout.MapArea(), (PaneRect{254, 0, 446, 400}));
}

TEST(PaneLayoutTest, ADisabledOppositeSplitterLeavesTheWholeWidth) {
  PaneLayout layout = FirstStart();
  layout.ShowPane(kPaneObjects, false);
  layout.ShowPane(kPaneProperties, false);
  EXPECT_EQ(layout.SplitterBounds(kSideLeft).upper, kWidth - 8);
  layout.ShowPane(kPaneTextures, false);
  layout.ShowPane(kPaneOutput, false);
  layout.DockPaneAt(kPaneObjects, kSideTop);
  layout.ShowPane(kPaneObjects, true);
  EXPECT_EQ(layout.SplitterBounds(kSideTop).upper, kHeight - 8);
}

TEST(PaneLayoutTest, ASeparatorMovesBetweenItsNeighbours) {
  PaneLayout layout = FirstStart();
  layout.DropPane(kPaneObjects, kPaneToolbox);  // left: toolbox 0, tree 0.4, mini-map 0.8
  const DragBounds bounds = layout.SeparatorBounds(kPaneObjects);
  EXPECT_EQ(bounds.lower, 4);
  EXPECT_EQ(bounds.upper, 552);
  layout.ReleaseSeparator(kPaneObjects, 346);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, 0.5f);
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{0, 350, 120, 206}));
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox).h, 346);
  // Taken at the lower bound, 8 pixels after the toolbox's start: closer than 2 %, so the
  // toolbox pushes it on.
  layout.ReleaseSeparator(kPaneObjects, 0);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, kMinPaneShare);
  // Horizontal sites measure along the top site.
  const DragBounds output = layout.SeparatorBounds(kPaneOutput);
  EXPECT_EQ(output.lower, 124 + 4);
  EXPECT_EQ(output.upper, 796 - 8);
}

}  // namespace
}  // namespace vkn
