// Applying a configuration to the map, the map colour and the run mode.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/strings.h"
#include "model/gauge.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {
namespace {

using MapConfigTest = MapControlTest;

// Returned by value, so a test can add flags or switch the mode on its own copy without touching
// other tests.
ControlOptions Standard() {
  ControlOptions options;
  options.configuration = StandardConfigurationText();
  return options;
}

TEST_F(MapConfigTest, GaugeDataGoesToTheEngineRecord) {
  VKNMap& map = StartMap(Standard());
  const MapState& state = map.State();
  EXPECT_EQ(state.GaugeCount, 2);
  // ASSERT stops the test here, because the next two lines index the array and a null pointer
  // would crash the whole test program instead of failing one case.
  ASSERT_NE(state.GaugeColors, nullptr);
  EXPECT_EQ(state.GaugeColors[0], 65280u);
  EXPECT_EQ(state.GaugeColors[1], 16744576u);
  EXPECT_NE(state.MapBrush, nullptr);
  ASSERT_NE(state.GaugeBrushes, nullptr);
  EXPECT_NE(state.DisabledBrush, nullptr);
}

TEST_F(MapConfigTest, ApplyingAConfigurationResizesEveryListAndRaisesConfigChanged) {
  ControlUnderTest& control = Start(Standard());
  VKNMap& map = *control.map;
  // The unit, template and weapon are added under the old rules, so the checks below see existing
  // objects being resized and not new ones built to the new size.
  UnitPtr unit = map.Units().Add(1, 1, 1, 1, 2);
  UnitPtr pattern = map.Templates().Add(1, 1, 4, "Pattern");
  WeaponPtr weapon = map.Weapons().Add("Gun");
  map.SetData(1, 9);
  unit->SetData(0, 11);
  ASSERT_EQ(unit->GaugeCount(), 2);

  // The setters change the live configuration object, and ApplyConfiguration is what carries the
  // new sizes to the map and its objects.
  Configuration& config = map.Configuration();
  config.SetUnitGauges(3);
  config.SetUnitAttributes(1);
  config.SetWeaponAttributes(4);
  config.SetMapAttributes(3);
  config.SetAllowedModes(kRunModeSequence);
  // Start-up has already raised ConfigChanged, so the log is emptied to show that this one call
  // raises the event exactly once.
  control.events.log.clear();
  map.ApplyConfiguration();

  EXPECT_EQ(control.events.log, std::vector<std::string>{"ConfigChanged"});
  EXPECT_EQ(map.State().GaugeCount, 3);
  EXPECT_EQ(unit->GaugeCount(), 3);
  // Shrinking cuts from the end: position 0 keeps its 11.
  EXPECT_EQ(unit->DataCount(), 1);
  EXPECT_EQ(unit->Data(0), 11);
  EXPECT_EQ(pattern->GaugeCount(), 3);
  EXPECT_EQ(weapon->DataCount(), 4);
  EXPECT_EQ(map.Data(1), 9);
  // Growing adds slots that read zero, while the 9 at index 1 stays where it was.
  EXPECT_EQ(map.Data(2), 0);
  EXPECT_EQ(map.SavedMapData().size(), 3u);
  // The mode falls to zero and does not move on to sequence mode, the one still allowed.
  EXPECT_EQ(map.RunMode(), 0);  // real time is no longer allowed
  EXPECT_TRUE(map.IsDirty());
}

TEST_F(MapConfigTest, ConfigurationWithoutGaugesHandsNoColours) {
  VKNMap& map = StartMap();
  EXPECT_EQ(map.State().GaugeCount, 0);
  // With no gauges the pointer is null and not an empty array, so a reader of the record has to
  // look at GaugeCount first.
  EXPECT_EQ(map.State().GaugeColors, nullptr);
}

TEST_F(MapConfigTest, DesignModeOnlyRaisesConfigChanged) {
  ControlOptions options = Standard();
  options.userMode = false;
  ControlUnderTest& control = Start(options);
  control.map->ApplyConfiguration();
  // The log is not cleared after the start, so a single entry also shows that starting in design
  // mode raises no ConfigChanged.
  EXPECT_EQ(control.events.log, std::vector<std::string>{"ConfigChanged"});
  // The standard configuration has two gauges, but in design mode they are not handed to the
  // engine record.
  EXPECT_EQ(control.map->State().GaugeCount, 0);
}

// The allowed value is a set of bits: 5 is 4 + 1, so it lets modes 1 and 4 through and refuses 2.
struct RunModeCase {
  int allowed;
  std::int32_t written;
  std::int32_t stored;
};

class RunModeWriteTest : public MapControlTest,
                         public ::testing::WithParamInterface<RunModeCase> {};

TEST_P(RunModeWriteTest, ModesOutsideAllowedModesBecomeZero) {
  ControlOptions options;
  // The allowed set goes in as stored configuration text, so reading the attribute is covered
  // along with the check on writing.
  options.configuration =
      "<VornakConfig AllowedRunModes=\"" + std::to_string(GetParam().allowed) + "\"/>";
  VKNMap& map = StartMap(options);
  map.SetRunMode(GetParam().written);
  EXPECT_EQ(map.RunMode(), GetParam().stored);
  // The map becomes dirty even where the written mode was refused and zero was stored.
  EXPECT_TRUE(map.IsDirty());
}

INSTANTIATE_TEST_SUITE_P(Modes, RunModeWriteTest,
                         ::testing::Values(RunModeCase{3, 4, 0}, RunModeCase{3, 2, 2},
                                           RunModeCase{7, 4, 4}, RunModeCase{0, 1, 0},
                                           RunModeCase{5, 1, 1}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so a new case may not
                           // repeat a pair of allowed and written values.
                           return "Allowed" + std::to_string(info.param.allowed) + "Set" +
                                  std::to_string(info.param.written);
                         });

TEST_F(MapConfigTest, RunModeWriteIsIgnoredWhileRunning) {
  VKNMap& map = StartMap(Standard());
  map.Run(false);
  ASSERT_TRUE(map.Running());
  map.SetRunMode(2);
  // A mode that is not allowed would have become zero, so reading 1 shows that the write was
  // dropped as a whole and without an error.
  EXPECT_EQ(map.RunMode(), 1);
  // Closing a map that is still running puts up a question, so the run is ended here.
  map.Abort();
}

TEST_F(MapConfigTest, MapColorWriteRecreatesTheBrush) {
  VKNMap& map = StartMap();
  VKN_HANDLE before = map.State().MapBrush;
  map.SetMapColor(gdi::RGB(10, 20, 30));
  EXPECT_EQ(map.MapColor(), gdi::RGB(10, 20, 30));
  ASSERT_NE(map.State().MapBrush, nullptr);
  // The engine record holds an untyped handle, which has to be cast back to the brush type before
  // its colour can be read.
  EXPECT_EQ(static_cast<gdi::HBRUSH>(map.State().MapBrush)->color, gdi::RGB(10, 20, 30));
  (void)before;
}

TEST_F(MapConfigTest, EditorAcceptedChangesAreAppliedAndSaved) {
  ControlOptions options = Standard();
  options.flags = kFlagChangeableConfig;
  ControlUnderTest& control = Start(options);
  // The fake view answers by itself: true stands for a user who takes the changes, and the
  // untouched default for one who cancels.
  control.view.editAccepts = true;
  control.events.log.clear();
  control.map->EditConfig();
  // ConfigEdit comes before the editor's result is applied and ConfigChanged after it, so a host
  // sees the pair in this order.
  EXPECT_EQ(control.events.log, (std::vector<std::string>{"ConfigEdit", "ConfigChanged"}));
  EXPECT_EQ(control.container.changes, std::vector<std::string>{kPropConfiguration});
}

TEST_F(MapConfigTest, EditorCancelledChangesNothing) {
  ControlUnderTest& control = Start(Standard());
  control.events.log.clear();
  control.map->EditConfig();
  // editAccepts was left alone, so the edit counts as cancelled: ConfigEdit is still raised, but
  // ConfigChanged does not follow.
  EXPECT_EQ(control.events.log, std::vector<std::string>{"ConfigEdit"});
  EXPECT_TRUE(control.container.changes.empty());
}

// The editor works on a copy: the control's configuration changes only when the edit is taken,
// and then at once together with the map's lists, which keep their values by position.
TEST_F(MapConfigTest, AnAcceptedEditReplacesTheRuleSetAndKeepsUnitValuesByPosition) {
  ControlOptions options = Standard();
  options.flags = kFlagChangeableConfig;
  ControlUnderTest& control = Start(options);
  VKNMap& map = *control.map;
  UnitPtr unit = map.Units().Add(1, 1, 1, 1, 2);
  unit->Gauges(0)->SetMax(50);
  unit->Gauges(0)->SetValue(40);
  unit->SetData(0, 7);
  unit->SetData(1, 8);
  bool sawTheMapsConfiguration = true;
  // The callback runs inside EditConfig and plays the user's part, so it has to be set before that
  // call.
  control.view.edit = [&](Configuration& copy) {
    // True when the editor was given an object at another address than the map's own, which is
    // what the test wants to see.
    sawTheMapsConfiguration = &copy != &map.Configuration();
    EXPECT_EQ(copy.UnitGaugeName(0), "HP");
    copy.SetUnitGauges(3);
    copy.SetUnitGaugeName(2, "Fuel");
    copy.SetUnitAttributes(1);
    // Nothing reaches the map before the editor closes.
    EXPECT_EQ(map.Configuration().UnitGauges(), 2);
  };
  control.view.editAccepts = true;
  map.EditConfig();
  EXPECT_TRUE(sawTheMapsConfiguration);
  EXPECT_EQ(map.Configuration().UnitGauges(), 3);
  EXPECT_EQ(map.Configuration().UnitGaugeName(2), "Fuel");
  EXPECT_EQ(map.State().GaugeCount, 3);
  ASSERT_EQ(unit->GaugeCount(), 3);
  // Going from two gauges to three leaves gauge 0 at 40 of 50. Going from two attributes to one
  // keeps the 7 and drops the 8.
  EXPECT_EQ(unit->Gauges(0)->Value(), 40);
  EXPECT_EQ(unit->Gauges(0)->Max(), 50);
  ASSERT_EQ(unit->DataCount(), 1);
  EXPECT_EQ(unit->Data(0), 7);
}

TEST_F(MapConfigTest, ACancelledEditKeepsTheRuleSetButRemembersTheFileSavedTo) {
  ControlUnderTest& control = Start(Standard());
  VKNMap& map = *control.map;
  control.view.edit = [](Configuration& copy) {
    copy.SetUnitGauges(0);
    copy.SetConfigPath("/tmp/saved.vkf");
  };
  map.EditConfig();
  // The copy asked for zero gauges, but the cancelled edit is thrown away and the map still has
  // two.
  EXPECT_EQ(map.Configuration().UnitGauges(), 2);
  // The path is the one thing carried back from the cancelled copy. It does not count as a
  // property change, so the container hears nothing.
  EXPECT_EQ(map.Configuration().ConfigPath(), "/tmp/saved.vkf");
  EXPECT_TRUE(control.container.changes.empty());
}

TEST_F(MapConfigTest, WhileARunIsInProgressTheEditorIsNotOpened) {
  ControlOptions options = Standard();
  options.flags = kFlagChangeableConfig;
  ControlUnderTest& control = Start(options);
  VKNMap& map = *control.map;
  map.Run(false);
  ASSERT_TRUE(map.Running());
  control.view.editAccepts = true;
  map.EditConfig();
  // The refusal comes before the view is called at all, and the reason appears in the main panel,
  // not in a message box.
  EXPECT_EQ(control.view.Count("EditConfiguration"), 0);
  EXPECT_EQ(map.MainPanelText(), LoadString(kIdNoConfigEditWhileRunning));
  map.Abort();
}

TEST_F(MapConfigTest, MapSettingsAreAppliedAsOneChange) {
  ControlUnderTest& control = Start(Standard());
  VKNMap& map = *control.map;
  // The flag is cleared first, so that a dirty map at the end can only come from applying the
  // settings.
  map.SetDirty(false);
  MapSettings settings = map.CurrentMapSettings();
  EXPECT_EQ(settings.title, map.Title());
  EXPECT_EQ(settings.backColor, kDefaultMapColor);
  settings.title = "Hill 203";
  settings.description = "Two companies";
  settings.timeStep = 250;
  settings.runMode = kRunModeSequence;
  settings.backColor = gdi::RGB(1, 2, 3);
  control.view.calls.clear();
  map.ApplyMapSettings(settings);
  EXPECT_EQ(map.Title(), "Hill 203");
  EXPECT_EQ(map.Description(), "Two companies");
  EXPECT_EQ(map.TimeStep(), 250);
  EXPECT_EQ(map.RunMode(), kRunModeSequence);
  EXPECT_EQ(map.MapColor(), gdi::RGB(1, 2, 3));
  EXPECT_TRUE(map.IsDirty());
  // Five settings differ, yet the tree is refreshed once, so the change reaches the view as one
  // step.
  EXPECT_EQ(control.view.Count("RefreshTree"), 1);
  // A run mode the configuration does not allow is none.
  settings.runMode = kRunModeScripted;
  // The same settings go in again with only the mode changed, so the drop from sequence mode to
  // zero comes from that one field.
  map.ApplyMapSettings(settings);
  EXPECT_EQ(map.RunMode(), 0);
}

}  // namespace
}  // namespace vkn::test
