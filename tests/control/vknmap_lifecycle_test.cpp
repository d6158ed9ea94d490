// The control inside its host: libraries shared by the process, the default map, design mode,
// stored properties and the end.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/settings.h"
#include "base/strings.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {
namespace {

using MapLifecycleTest = MapControlTest;

// One stored configuration text with the run mode and time step that the default map must take
// from it.
struct DefaultModeCase {
  const char* configuration;
  std::int32_t runMode;
  std::int32_t timeStep;
};

class DefaultMapTest : public MapControlTest,
                       public ::testing::WithParamInterface<DefaultModeCase> {};

TEST_P(DefaultMapTest, DefaultMapTakesFirstAllowedRunMode) {
  ControlOptions options;
  options.configuration = GetParam().configuration;
  VKNMap& map = StartMap(options);
  ASSERT_TRUE(map.HasMap());
  EXPECT_EQ(map.MapWidth(), 32);
  EXPECT_EQ(map.MapHeight(), 32);
  EXPECT_EQ(map.CellWidth(), 32);
  EXPECT_EQ(map.CellHeight(), 32);
  EXPECT_EQ(map.RunMode(), GetParam().runMode);
  EXPECT_EQ(map.TimeStep(), GetParam().timeStep);
  EXPECT_EQ(map.MapColor(), 11852980u);
  // Building the default map does not count as an edit, so closing it straight away asks nothing.
  EXPECT_FALSE(map.IsDirty());
}

// The lowest allowed bit of 1, 2 and 4 wins: 3 gives mode 1 and 6 gives mode 2, while 8 holds none
// of them and gives 0. Mode 1 comes with a time step of 100, the others with 1000.
INSTANTIATE_TEST_SUITE_P(
    AllowedModes, DefaultMapTest,
    ::testing::Values(DefaultModeCase{"<VornakConfig></VornakConfig>", 0, 1000},
                      DefaultModeCase{"<VornakConfig AllowedRunModes=\"3\"/>", 1, 100},
                      DefaultModeCase{"<VornakConfig AllowedRunModes=\"6\"/>", 2, 1000},
                      DefaultModeCase{"<VornakConfig AllowedRunModes=\"4\"/>", 4, 1000},
                      DefaultModeCase{"<VornakConfig AllowedRunModes=\"8\"/>", 0, 1000}),
    [](const auto& info) {
      // Two cases expect mode 0, so the index is added to keep the test names unique.
      return "Mode" + std::to_string(info.param.runMode) + "_" + std::to_string(info.index);
    });

TEST_F(MapLifecycleTest, DefaultMapIsTitledFromTheCounterAndHasTheBuiltInObjects) {
  VKNMap& map = StartMap();
  const std::string title = LoadString(kIdDefaultMapTitle) + "1";
  // If the text were missing, the title would be just the number and the comparisons below would
  // still pass, so the text is checked by itself.
  EXPECT_FALSE(LoadString(kIdDefaultMapTitle).empty());
  EXPECT_EQ(map.Title(), title);
  // Without a file behind it, the default map uses its title as both path and file name.
  EXPECT_EQ(map.MapFilePath(), title);
  EXPECT_EQ(map.MapFileName(), title);
  EXPECT_EQ(map.Description(), LoadString(kIdDefaultMapDescription));
  EXPECT_EQ(map.Sprites().Count(), 2);
  // Items in the sprite list are numbered from 1.
  EXPECT_EQ(map.Sprites().Item(1)->Name(), "UnitDefault");
  EXPECT_EQ(map.Sprites().Item(2)->Name(), "WeaponDefault");
  ASSERT_TRUE(map.Textures());
  EXPECT_EQ(map.Textures()->ImageWidth(), 32);
  EXPECT_TRUE(map.Textures()->UseMask());
  EXPECT_EQ(map.Units().Count(), 0);
}

TEST_F(MapLifecycleTest, TheEditorKeepsAsManyLogLinesAsTheSettingsSay) {
  struct Case {
    const char* stored;  // nullptr: no value
    std::size_t kept;
  };
  // A missing value means 100000 lines, and a negative one is raised to zero.
  for (const Case& c : {Case{nullptr, 100000}, Case{"250", 250}, Case{"0", 0}, Case{"-5", 0}}) {
    // Each round starts a new control within the same test, so the value of the round before has
    // to be removed first.
    settings().Clear();
    if (c.stored) settings().Write("Vornak", "Settings", "LogLines", c.stored);
    VKNMap& map = StartMap();
    EXPECT_EQ(map.Log().KeptLines(), c.kept) << (c.stored ? c.stored : "none");
  }
}

TEST_F(MapLifecycleTest, TwoControlsShareTheLibrariesUntilBothHaveEnded) {
  settings().Write("Vornak", "Settings", "LangID", "1033");
  ControlUnderTest& first = Start();
  ControlUnderTest& second = Start();
  // Each library is opened once for both controls; the second start only adds to the user count.
  EXPECT_EQ(libraries().opened["vkneng.so"], 1);
  EXPECT_EQ(libraries().opened["vknlg1033.so"], 1);
  EXPECT_EQ(ProcessState::Instance().LibraryUsers(), 2);
  EXPECT_EQ(first.map->Title(), LoadString(kIdDefaultMapTitle) + "1");
  // Maps are numbered across the process and not per control, so the second default map is number
  // 2.
  EXPECT_EQ(second.map->Title(), LoadString(kIdDefaultMapTitle) + "2");

  // The stored value is taken away so that the test can tell when it is written again: not when
  // the first control ends, but when the last one does.
  settings().Erase("Vornak", "Settings", "LangID");
  first.map->Destroy();
  EXPECT_TRUE(ProcessState::Instance().HasEngine());
  EXPECT_NE(UiLanguage::Instance().Library(), nullptr);
  EXPECT_FALSE(settings().Read("Vornak", "Settings", "LangID"));
  EXPECT_TRUE(second.map->HasMap());

  second.map->Destroy();
  EXPECT_FALSE(ProcessState::Instance().HasEngine());
  EXPECT_EQ(UiLanguage::Instance().Library(), nullptr);
  EXPECT_EQ(ProcessState::Instance().LibraryUsers(), 0);
  EXPECT_EQ(settings().Read("Vornak", "Settings", "LangID"), "1033");
}

TEST_F(MapLifecycleTest, DestroyRunsOnce) {
  ControlUnderTest& first = Start();
  // The second control keeps the count above zero. If Destroy released twice, the count would drop
  // from 2 to 0 instead of 1.
  Start();
  first.map->Destroy();
  first.map->Destroy();
  EXPECT_EQ(ProcessState::Instance().LibraryUsers(), 1);
}

TEST_F(MapLifecycleTest, LanguageIdZeroAndLocaleZeroSelect1033) {
  // A stored 0 counts as no choice and the locale is 0 as well, so the language falls back to
  // 1033.
  settings().Write("Vornak", "Settings", "LangID", "0");
  ControlOptions options;
  options.locale = 0;
  StartMap(options);
  EXPECT_EQ(libraries().opened["vknlg1033.so"], 1);
  EXPECT_EQ(CurrentLanguageId(), 1033);
}

TEST_F(MapLifecycleTest, MissingLanguageLibraryIsReportedAndTextsAreEmpty) {
  libraries().refused.insert("vknlg1033.so");
  // The expected text is written out here because it cannot come from the language library, which
  // is the very thing that failed to load.
  prompts().ExpectMessageBox("Could not load the DLL for the selected language.", plat::ID_OK);
  VKNMap& map = StartMap();
  ASSERT_TRUE(map.HasMap());
  // Texts read as empty without the library, so the title shrinks to the map number alone.
  EXPECT_EQ(map.Title(), "1");
  EXPECT_EQ(prompts().Shown().at(0).style, plat::MB_OK | plat::MB_ICONERROR);
}

TEST_F(MapLifecycleTest, MissingEngineIsReportedAndGivesNoMap) {
  libraries().refused.insert("vkneng.so");
  prompts().ExpectMessageBox("Could not load the Vornak Engine DLL.", plat::ID_OK);
  ControlUnderTest& control = Start();
  EXPECT_FALSE(control.map->HasMap());
  // The counter does not move when no map is built, so the failed start uses up no number.
  EXPECT_EQ(ProcessState::Instance().MapCounter(), 0);
  EXPECT_EQ(control.events.Count("ConfigChanged"), 0);
  // Without a map there is no unit list to hand out, so the call raises an error and does not
  // return an empty list.
  EXPECT_THROW(control.map->Units(), VknError);
  // The control still counts as a user of the libraries although the engine is missing, so its end
  // has to be counted as well.
  EXPECT_EQ(ProcessState::Instance().LibraryUsers(), 1);
}

TEST_F(MapLifecycleTest, ReadOnlyStartShowsTheOpenDialogAndCancelKeepsTheDefaultMap) {
  prompts().ExpectFileDialog(LoadString(kIdMapFileOpenTitle), "");
  ControlOptions options;
  options.flags = kFlagReadOnly;
  VKNMap& map = StartMap(options);
  EXPECT_TRUE(prompts().AllSatisfied());
  EXPECT_TRUE(map.ReadOnly());
  ASSERT_TRUE(map.HasMap());
  EXPECT_EQ(map.Title(), LoadString(kIdDefaultMapTitle) + "1");
  ASSERT_EQ(prompts().Shown().size(), 1u);
  // Tells the open dialog apart from the save dialog, which is shown through the same prompts.
  EXPECT_TRUE(prompts().Shown()[0].file.open);
}

TEST_F(MapLifecycleTest, MissingStartupFileIsSkippedSilently) {
  ControlOptions options;
  options.startupFile = "/nonexistent/folder/none.vkm";
  options.flags = kFlagReadOnly;  // with a start-up file no open dialog is shown
  ControlUnderTest& control = Start(options);
  EXPECT_TRUE(control.map->HasMap());
  // The property keeps the path although the file was not found, so saving the control does not
  // lose it.
  EXPECT_EQ(control.map->StartupFile(), options.startupFile);
  EXPECT_EQ(control.view.Count("BuildEditor startup -"), 1);
}

TEST_F(MapLifecycleTest, DesignModeBuildsNoMapAndNamesTheControl) {
  ControlOptions options;
  options.userMode = false;
  ControlUnderTest& control = Start(options);
  EXPECT_FALSE(control.map->HasMap());
  EXPECT_EQ(control.view.Panel(kPanelMain), "VKNMap1 - VKNMap");
  EXPECT_EQ(control.view.Count("BuildEditor - -"), 0);
  // Design mode builds no map but still takes its share of the libraries, so this control too has
  // to release them at its end.
  EXPECT_EQ(ProcessState::Instance().LibraryUsers(), 1);
  EXPECT_EQ(ProcessState::Instance().MapCounter(), 0);
}

TEST_F(MapLifecycleTest, DesignModeRefusesRunModeAndAcceptsStartupFile) {
  ControlOptions options;
  options.userMode = false;
  ControlUnderTest& control = Start(options);
  try {
    control.map->SetRunMode(1);
    // Reached only if the write raised nothing; FAIL then ends the test.
    FAIL() << "no error";
  } catch (const VknError& e) {
    EXPECT_EQ(e.Number(), 387);
  }
  control.map->SetStartupFile("maps/start.vkm");
  EXPECT_EQ(control.map->StartupFile(), "maps/start.vkm");
  // Only the start-up file is reported as changed; the refused run mode left no trace in the
  // container.
  EXPECT_EQ(control.container.changes, std::vector<std::string>{kPropStartupFile});
}

TEST_F(MapLifecycleTest, StartupFileWriteInUserModeRaises393AndKeepsTheValue) {
  ControlOptions options;
  options.startupFile = "/nonexistent/first.vkm";
  ControlUnderTest& control = Start(options);
  try {
    control.map->SetStartupFile("other.vkm");
    FAIL() << "no error";
  } catch (const VknError& e) {
    EXPECT_EQ(e.Number(), 393);
  }
  // The write is refused before anything is stored: the old path stays and the container is not
  // told of a change.
  EXPECT_EQ(control.map->StartupFile(), "/nonexistent/first.vkm");
  EXPECT_TRUE(control.container.changes.empty());
}

TEST_F(MapLifecycleTest, SaveWritesTheThreeProperties) {
  ControlOptions options;
  options.configuration = StandardConfigurationText();
  options.flags = kFlagChangeableConfig;
  ControlUnderTest& control = Start(options);
  // Emptied first, so the values found afterwards can only have been written by Save.
  control.container.properties.clear();
  control.map->Save();
  EXPECT_EQ(control.container.properties[kPropStartupFile], "");
  EXPECT_EQ(control.container.properties[kPropFlags], "4");
  // An unchanged configuration is saved as the same text that was loaded.
  EXPECT_EQ(control.container.properties[kPropConfiguration], StandardConfigurationText());
}

TEST_F(MapLifecycleTest, BadStoredConfigurationGivesTheEmptyOneReportedOnceAndKeepsTheText) {
  // The text breaks off inside an element, after an attribute that could be read by itself.
  const std::string bad = "<VornakConfig AllowedRunModes=\"3\"><UnitGauge";
  prompts().ExpectMessageBox("configuration", plat::ID_OK);
  ControlOptions options;
  options.configuration = bad;
  ControlUnderTest& control = Start(options);
  EXPECT_EQ(prompts().Shown().size(), 1u);
  const Configuration& config = control.map->Configuration();
  // The 3 that stands before the break is not taken over: a text that fails to parse gives the
  // empty configuration and not a half-filled one.
  EXPECT_EQ(config.AllowedModes(), 0);
  EXPECT_EQ(config.UnitGauges(), 0);
  EXPECT_TRUE(config.AutoChooseTarget());
  ASSERT_TRUE(control.map->HasMap());
  EXPECT_EQ(control.map->RunMode(), 0);

  // As long as nothing has changed, Save writes the unreadable text back as it was, so the empty
  // configuration does not replace it. A second save brings up no second message either.
  control.map->Save();
  control.map->Save();
  EXPECT_EQ(control.container.properties[kPropConfiguration], bad);
  EXPECT_EQ(prompts().Shown().size(), 1u);

  // From here on the configuration in memory counts, so Save writes its text and the bad one is
  // given up.
  control.map->ConfigurationChanged();
  control.map->Save();
  EXPECT_NE(control.container.properties[kPropConfiguration], bad);
  EXPECT_EQ(control.container.properties[kPropConfiguration], config.ConfigToText());
}

TEST_F(MapLifecycleTest, InitNewStartsWithoutStoredProperties) {
  ControlOptions options;
  // Without a load the control starts through InitNew, so the two gauges of the text set below
  // must not appear.
  options.load = false;
  options.configuration = StandardConfigurationText();  // not read by InitNew
  VKNMap& map = StartMap(options);
  ASSERT_TRUE(map.HasMap());
  EXPECT_EQ(map.Configuration().UnitGauges(), 0);
  EXPECT_EQ(map.RunMode(), 0);
}

TEST_F(MapLifecycleTest, EditorIsBuiltInUserModeWithConfigEditingFromFlags) {
  ControlOptions options;
  options.flags = kFlagChangeableConfig;
  ControlUnderTest& control = Start(options);
  // The fake view adds the word config to its record when the flags allow editing the
  // configuration; without them the same place holds a dash.
  EXPECT_EQ(control.view.Count("BuildEditor - config"), 1);
  control.map->Show();
  control.map->Show();
  EXPECT_EQ(control.view.Count("ShowEditor"), 2);
}

TEST_F(MapLifecycleTest, HideClosesTheMapForGood) {
  ControlUnderTest& control = Start();
  control.map->Hide();
  EXPECT_TRUE(control.map->IsClosing());
  EXPECT_FALSE(control.map->HasMap());
  // After Hide the control is closing for good: a later Show does not reach the view, and a second
  // Hide does not tear the editor down again.
  control.map->Show();
  control.map->Hide();
  EXPECT_EQ(control.view.Count("TearDownEditor"), 1);
  EXPECT_EQ(control.view.Count("ShowEditor"), 0);
}

TEST_F(MapLifecycleTest, ChangedConfigurationIsOfferedForReviewAtTheEnd) {
  ControlOptions options;
  options.flags = kFlagChangeableConfig;
  ControlUnderTest& control = Start(options);
  control.map->Configuration().SetConfigModified(true);
  prompts().ExpectMessageBox(LoadString(kIdReviewConfiguration), plat::ID_YES);
  control.map->Destroy();
  ASSERT_EQ(prompts().Shown().size(), 1u);
  EXPECT_EQ(prompts().Shown()[0].style, plat::MB_YESNO | plat::MB_ICONWARNING);
  // Answering Yes opens the editor in the usual way, with its ConfigEdit event, before the control
  // ends.
  EXPECT_EQ(control.view.Count("EditConfiguration"), 1);
  EXPECT_EQ(control.events.Count("ConfigEdit"), 1);
}

TEST_F(MapLifecycleTest, ChangedConfigurationWithoutFlag4EndsWithoutAsking) {
  ControlUnderTest& control = Start();
  // The configuration is marked as changed just as in the test before, so the missing flag alone
  // accounts for the silence.
  control.map->Configuration().SetConfigModified(true);
  control.map->Destroy();
  EXPECT_TRUE(prompts().Shown().empty());
}

TEST_F(MapLifecycleTest, UninitialisedControlDoesNotReleaseOthersLibraries) {
  Start();
  {
    FakeContainer container;
    // This control is built and destroyed without being started. It never joined the library
    // users, so its end must not lower the count that belongs to the started one.
    VKNMap never(services(), &container);
  }
  EXPECT_EQ(ProcessState::Instance().LibraryUsers(), 1);
  EXPECT_TRUE(ProcessState::Instance().HasEngine());
}

}  // namespace
}  // namespace vkn::test
