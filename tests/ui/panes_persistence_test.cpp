// The stored layout: the attribute-text form of the pane, dock-site and palette values, and
// SaveLayout / RestoreLayout through the settings store of a UI profile.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/settings.h"
#include "platform/memory_settings.h"
#include "ui/panes/layout_persistence.h"
#include "ui/panes/layout_text.h"

namespace vkn {
namespace {

// The helpers below spell this number out as the section name "9001", so the two have to change
// together.
constexpr std::int32_t kProfile = 9001;

std::string Stored(const plat::MemorySettingsStore& store, const std::string& key) {
  return store.Read("Vornak", "9001", key).value_or("<missing>");
}

void Store(plat::MemorySettingsStore& store, const std::string& key, const std::string& value) {
  store.Write("Vornak", "9001", key, value);
}

// A started layout (defaults, panes hidden) in a control of 1000 x 700.
PaneLayout Started() {
  // The editor state is set before the control is laid out. The tests pass the result to
  // RestoreLayout before they look at any rectangle, with the size of 1000 x 700 behind all the
  // expected numbers.
  PaneLayout layout;
  layout.SetEditorState(true, false);
  layout.LayoutControl({1000, 700, 0, 0, false});
  return layout;
}

// True is written as -1 and false as 0. The space after the last attribute belongs to the value,
// and the comparisons below are exact.
TEST(LayoutTextTest, APaneValueListsItsAttributesInOrderEachFollowedByASpace) {
  EXPECT_EQ(PaneValueText(DefaultPaneRecord(kPaneProperties)),
            "X=\"0\" Y=\"0\" W=\"200\" H=\"200\" Docked=\"-1\" Visible=\"-1\" Align=\"4\" "
            "Percent=\"0.4\" ");
  PaneRecord floating = DefaultPaneRecord(kPaneSequence);
  floating.X = -12;
  floating.Docked = false;
  // The fraction is written in short decimal form: 0.82f gives "0.82", not the longer digits that
  // the float has when widened to double.
  floating.Percent = 0.82f;
  EXPECT_EQ(PaneValueText(floating),
            "X=\"-12\" Y=\"0\" W=\"200\" H=\"200\" Docked=\"0\" Visible=\"0\" Align=\"2\" "
            "Percent=\"0.82\" ");
  EXPECT_EQ(DockSitesText({100, 70, 250, 150}),
            "Left=\"100\" Top=\"70\" Right=\"250\" Bottom=\"150\" ");
  EXPECT_EQ(ActionKeysText({30, 44}), "X=\"30\" Y=\"44\" ");
}

TEST(LayoutTextTest, MissingAttributesTakeTheirDefaults) {
  PaneRecord current = DefaultPaneRecord(kPaneMiniMap);
  current.X = 77;
  // The attributes come in another order than the writer uses, so they must be found by name.
  const PaneRecord r = ReadPaneValue("Align=\"4\" W=\"310\" ", current);
  EXPECT_EQ(r.Align, kSideRight);
  EXPECT_EQ(r.W, 310);
  EXPECT_EQ(r.X, 0);    // X and Y default to 0, not to the current value
  EXPECT_EQ(r.H, 200);  // W and H to 200
  // A missing Percent comes from the record passed in: 0.8 here for the mini-map, but 0 for the
  // object tree in the cases further down.
  EXPECT_EQ(r.Percent, 0.8f);
  EXPECT_TRUE(r.Docked);
  EXPECT_TRUE(r.Visible);
}

// One stored text and the values expected when it is read over the object tree's default record,
// which has the right side, start 0 and width 200.
struct BadPaneCase {
  const char* label;
  const char* text;
  std::int32_t align;
  float percent;
  int w;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadPaneCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadPaneCase& c, std::ostream* out) {
  *out << c.label;
}

class BadPaneValueTest : public ::testing::TestWithParam<BadPaneCase> {};

// Side and start fall back to the record passed in, but a width does not: "-40" becomes 0 rather
// than the current 200.
TEST_P(BadPaneValueTest, ValuesOutsideTheirRangeKeepTheCurrentOnes) {
  const BadPaneCase c = GetParam();
  const PaneRecord r = ReadPaneValue(c.text, DefaultPaneRecord(kPaneObjects));
  EXPECT_EQ(r.Align, c.align);
  EXPECT_EQ(r.Percent, c.percent);
  EXPECT_EQ(r.W, c.w);
}

// In the first case side 9 and start 1.5 are refused, which leaves the right side and 0. In the
// second, "&H20" is read as a hexadecimal number and gives 32, while "left" and "x" are refused.
INSTANTIATE_TEST_SUITE_P(
    Values, BadPaneValueTest,
    ::testing::Values(BadPaneCase{"out of range", "Align=\"9\" Percent=\"1.5\" W=\"-40\" ",
                                  kSideRight, 0.0f, 0},
                      BadPaneCase{"not numbers", "Align=\"left\" Percent=\"x\" W=\"&H20\" ",
                                  kSideRight, 0.0f, 32},
                      BadPaneCase{"good", "Align=\"3\" Percent=\"0.25\" ", kSideLeft, 0.25f, 200},
                      // Not an attribute list at all: every default.
                      BadPaneCase{"unclosed quote", "Align=\"3 Percent=", kSideRight, 0.0f, 200},
                      BadPaneCase{"element", "<evil/>", kSideRight, 0.0f, 200},
                      BadPaneCase{"empty", "", kSideRight, 0.0f, 200}));

// An empty optional means that the text holds no attribute list at all. Once a list is found, each
// missing attribute is filled in on its own.
TEST(LayoutTextTest, DockSitesAndActionKeysAreReadOnlyWhenPresent) {
  EXPECT_FALSE(ReadDockSites("").has_value());
  EXPECT_FALSE(ReadDockSites("Left=").has_value());
  const auto sites = ReadDockSites("Left=\"160\" Bottom=\"-5\" ");
  ASSERT_TRUE(sites.has_value());
  EXPECT_EQ(sites->left, 160);
  // The fallbacks for missing widths are fixed numbers: 250 on the right, although the right side
  // of a started layout is 200 wide.
  EXPECT_EQ(sites->right, 250);
  EXPECT_EQ(sites->top, 70);
  // A negative size is raised to 0.
  EXPECT_EQ(sites->bottom, 0);
  EXPECT_FALSE(ReadActionKeys("  ", {5, 6}).has_value());
  const auto keys = ReadActionKeys("X=\"40\" ", {5, 6});
  ASSERT_TRUE(keys.has_value());
  EXPECT_EQ(keys->x, 40);
  EXPECT_EQ(keys->y, 6);  // a missing attribute keeps the current position
}

TEST(LayoutPersistenceTest, AnEmptyStoreRestoresTheFirstStartArrangement) {
  plat::MemorySettingsStore store;
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  // The grid starts at 0.4 * 700 = 280, and the 4 pixels above it belong to the separator, which
  // leaves 276 for the tree.
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{800, 0, 200, 276}));
  EXPECT_EQ(layout.PaneRectOf(kPaneProperties), (PaneRect{800, 280, 200, 420}));
  // The mini-map starts at 0.8 * 700 = 560, so the toolbox ends at 556 and the mini-map keeps 140.
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox), (PaneRect{0, 0, 120, 556}));
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 560, 120, 140}));
  // The bottom side spans the 672 pixels between the left and right sites. Its second pane starts
  // halfway, at 124 + 336 = 460, so the first is 336 - 4 = 332 wide.
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{124, 600, 332, 100}));
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{460, 600, 336, 100}));
  EXPECT_FALSE(layout.Shown(kPaneSequence));
  EXPECT_EQ(store.Size(), 0u);  // restoring writes nothing
}

TEST(LayoutPersistenceTest, AChangedLayoutIsSavedAndRestoredAsItWas) {
  plat::MemorySettingsStore store;
  PaneLayout layout = Started();
  layout.SetActionPalette(PaneRect{600, 50, 80, 120});
  RestoreLayout(layout, store, kProfile);
  // Change it in every way a user can.
  layout.DropPane(kPaneObjects, kPaneToolbox);
  layout.ReleaseSplitter(kSideLeft, 180);
  // The argument is the position of the splitter, not the size of the site: 700 - 480 - 4 gives
  // the 216 stored as Bottom below.
  layout.ReleaseSplitter(kSideBottom, 480);
  layout.ShowPane(kPaneSequence, true);
  layout.DockPaneAt(kPaneSequence, kSideTop);
  // The position is set while the pane is still docked, so that it floats at 420, 130 as soon as
  // it is undocked.
  layout.MutableRecord(kPaneMiniMap).X = 420;
  layout.MutableRecord(kPaneMiniMap).Y = 130;
  layout.SetDocked(kPaneMiniMap, false);
  layout.ShowPane(kPaneTextures, false);
  layout.SetActionPalette(PaneRect{610, 66, 80, 120});
  SaveLayout(layout, store, kProfile);

  // A floating pane keeps its side and start in the stored value, which is where it would dock
  // again.
  EXPECT_EQ(Stored(store, "Pane3"),
            "X=\"420\" Y=\"130\" W=\"200\" H=\"200\" Docked=\"0\" Visible=\"-1\" Align=\"3\" "
            "Percent=\"0.8\" ");
  EXPECT_EQ(Stored(store, "DockSites"), "Left=\"180\" Top=\"70\" Right=\"200\" Bottom=\"216\" ");
  EXPECT_EQ(Stored(store, "ActionKeys"), "X=\"610\" Y=\"66\" ");

  PaneLayout restored = Started();
  // Only the palette's position is stored. The size has to be given again here, and the restore
  // then moves the palette from 0, 0 to 610, 66.
  restored.SetActionPalette(PaneRect{0, 0, 80, 120});
  RestoreLayout(restored, store, kProfile);
  for (int pane = 0; pane < kPaneCount; ++pane) {
    EXPECT_EQ(restored.Shown(pane), layout.Shown(pane)) << pane;
    // The rectangle of a hidden pane is not part of what a restore has to bring back.
    if (layout.Shown(pane)) {
      EXPECT_EQ(restored.PaneRectOf(pane), layout.PaneRectOf(pane)) << pane;
    }
  }
  EXPECT_EQ(restored.MapArea(), layout.MapArea());
  EXPECT_EQ(*restored.ActionPalette(), (PaneRect{610, 66, 80, 120}));

  plat::MemorySettingsStore again;
  SaveLayout(restored, again, kProfile);
  // Comparing all the entries also catches values that no rectangle shows, such as those of the
  // hidden texture pane.
  EXPECT_EQ(again.Entries(), store.Entries());
}

TEST(LayoutPersistenceTest, TheFirstPaneOfASideStartsAtZeroWhateverWasStored) {
  plat::MemorySettingsStore store;
  // The tree has the smaller start, 0.3, and so comes first on the right. Its start becomes 0, and
  // it reaches to the grid's: 0.6 * 700 - 4 = 416.
  Store(store, "Pane6", "Align=\"4\" Percent=\"0.3\" ");
  Store(store, "Pane0", "Align=\"4\" Percent=\"0.6\" ");
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  EXPECT_EQ(layout.Record(kPaneObjects).Percent, 0.0f);
  EXPECT_EQ(layout.PaneRectOf(kPaneObjects), (PaneRect{800, 0, 200, 416}));
}

TEST(LayoutPersistenceTest, StoredVisibilityIsSubjectToTheEditorState) {
  plat::MemorySettingsStore store;
  Store(store, "Pane1", "Visible=\"-1\" ");
  Store(store, "Pane2", "Visible=\"-1\" ");
  Store(store, "Pane6", "Visible=\"0\" ");
  PaneLayout layout;
  // In this state the sequence and toolbox panes stay hidden even though their values say visible.
  layout.SetEditorState(false, true);
  layout.LayoutControl({1000, 700, 0, 0, false});
  RestoreLayout(layout, store, kProfile);
  EXPECT_FALSE(layout.Shown(kPaneSequence));
  EXPECT_FALSE(layout.Shown(kPaneToolbox));
  EXPECT_FALSE(layout.Shown(kPaneObjects));
  // With the tree hidden the grid is alone on its side and takes the full height, whatever its own
  // start is.
  EXPECT_EQ(layout.PaneRectOf(kPaneProperties), (PaneRect{800, 0, 200, 700}));
}

TEST(LayoutPersistenceTest, AStoredDockedPaneKeepsItsStoredFloatingRectangle) {
  plat::MemorySettingsStore store;
  Store(store, "Pane3", "X=\"310\" Y=\"220\" W=\"240\" H=\"180\" Docked=\"-1\" ");
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  // Side and start are missing from the stored value, so the docked place is the default one; the
  // stored rectangle shows only after undocking.
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{0, 560, 120, 140}));
  layout.ToggleDocked(kPaneMiniMap);
  EXPECT_EQ(layout.PaneRectOf(kPaneMiniMap), (PaneRect{310, 220, 240, 180}));
}

TEST(LayoutPersistenceTest, AStoredFloatingPaneIsKeptInsideTheControl) {
  plat::MemorySettingsStore store;
  Store(store, "Pane4", "X=\"900\" Y=\"-30\" W=\"300\" H=\"150\" Docked=\"0\" ");
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  // The left edge is moved back to 1000 - 300 = 700 and the top from -30 to 0, while the size
  // stays.
  EXPECT_EQ(layout.PaneRectOf(kPaneOutput), (PaneRect{700, 0, 300, 150}));
  // With the output pane floating, the textures take the whole bottom side, 672 pixels.
  EXPECT_EQ(layout.PaneRectOf(kPaneTextures), (PaneRect{124, 600, 672, 100}));
}

// The floating pane's side and start are only where it docks again: they push no docked pane,
// and they are saved as they were stored.
TEST(LayoutPersistenceTest, AStoredFloatingPaneTakesNoRoomOnItsSide) {
  plat::MemorySettingsStore store;
  Store(store, "Pane1", "Docked=\"0\" Visible=\"-1\" Align=\"3\" Percent=\"0\" ");
  Store(store, "Pane2", "Percent=\"0\" ");
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  // Both panes name the left side and start 0. If the floating one counted, the toolbox could not
  // begin at the top with its full 556 pixels.
  EXPECT_EQ(layout.PaneRectOf(kPaneToolbox), (PaneRect{0, 0, 120, 556}));
  plat::MemorySettingsStore saved;
  SaveLayout(layout, saved, kProfile);
  EXPECT_EQ(Stored(saved, "Pane1"),
            "X=\"0\" Y=\"0\" W=\"200\" H=\"200\" Docked=\"0\" Visible=\"-1\" Align=\"3\" "
            "Percent=\"0\" ");
}

// The reader refuses a start above 1 and keeps the current one. A pane pushed past the end must
// therefore be saved with at most 1, or it would come back at its default place.
TEST(LayoutPersistenceTest, PanesPushedPastTheEndOfTheirSideAreSavedAtItsEnd) {
  plat::MemorySettingsStore store;
  Store(store, "Pane2", "Percent=\"1\" ");
  Store(store, "Pane3", "Percent=\"1\" ");
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  plat::MemorySettingsStore saved;
  SaveLayout(layout, saved, kProfile);
  PaneLayout restored = Started();
  RestoreLayout(restored, saved, kProfile);
  for (int pane : {kPaneToolbox, kPaneMiniMap}) {
    EXPECT_EQ(restored.PaneRectOf(pane), layout.PaneRectOf(pane)) << pane;
    EXPECT_LE(restored.Record(pane).Percent, 1.0f) << pane;
  }
}

TEST(LayoutPersistenceTest, TheStatusBarAndTheRunStateFollowTheRestore) {
  plat::MemorySettingsStore store;
  // statusBar is true beforehand, so only the call count proves that the hook ran with the
  // default.
  int statusBarCalls = 0;
  bool statusBar = true;
  int stops = 0;
  int started = 0;
  LayoutRestoreHooks hooks;
  hooks.showStatusBar = [&](bool show) {
    ++statusBarCalls;
    statusBar = show;
  };
  hooks.stopRun = [&] { ++stops; };
  hooks.mapStarted = [&] { ++started; };

  // The hooks are an optional last argument; the other tests leave them out.
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile, hooks);
  EXPECT_EQ(statusBarCalls, 1);
  EXPECT_TRUE(statusBar);  // the default
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(started, 1);

  // The second restore uses the same store and hooks, so the counters go on from 1.
  Store(store, "ShowStatusbar", "0");
  PaneLayout withoutTools;
  withoutTools.SetEditorState(false, false);
  RestoreLayout(withoutTools, store, kProfile, hooks);
  EXPECT_FALSE(statusBar);
  EXPECT_EQ(stops, 1);  // no simulation tools: no run state to switch
}

TEST(LayoutPersistenceTest, EachProfileKeepsItsOwnLayout) {
  plat::MemorySettingsStore store;
  PaneLayout layout = Started();
  RestoreLayout(layout, store, kProfile);
  layout.ReleaseSplitter(kSideLeft, 300);
  SaveLayout(layout, store, 9004);
  // The earlier restore from profile 9001 wrote nothing, and the save went to section 9004 only.
  EXPECT_EQ(Stored(store, "DockSites"), "<missing>");
  EXPECT_EQ(store.Read("Vornak", "9004", "DockSites").value_or(""),
            "Left=\"300\" Top=\"70\" Right=\"200\" Bottom=\"100\" ");
  // Without a palette nothing is written for it.
  EXPECT_FALSE(store.Read("Vornak", "9004", "ActionKeys").has_value());
}

}  // namespace
}  // namespace vkn
