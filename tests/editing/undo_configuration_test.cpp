// A new configuration applied to the map as one step: undone, the old rule set returns with
// every gauge and attribute value a shorter list dropped and the run mode it reset; redone, the
// new rule set is applied again. The map file text stands witness.
#include <gtest/gtest.h>

#include <string>

#include "control/vknmap.h"
#include "document/map_file_writer.h"
#include "editing/undo/undo_names.h"
#include "model/gauge.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapons.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

// Three gauges, two attributes of each kind, real time and unit sequences.
constexpr char kWide[] =
    "<VornakConfig Name=\"Wide\" AllowedRunModes=\"3\">"
    "<UnitAttr Name=\"Armor\" Tip=\"\" /><UnitAttr Name=\"Skill\" Tip=\"\" />"
    "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" />"
    "<UnitGauge Name=\"MP\" Tip=\"\" Color=\"255\" />"
    "<UnitGauge Name=\"Fuel\" Tip=\"\" Color=\"16711680\" />"
    "<WeaponAttr Name=\"Damage\" Tip=\"\" /><WeaponAttr Name=\"Kind\" Tip=\"\" />"
    "<MapAttr Name=\"Var1\" Tip=\"\" /><MapAttr Name=\"Var2\" Tip=\"\" />"
    "</VornakConfig>";

Configuration Rules(const std::string& text) {
  Configuration config;
  std::string error;
  EXPECT_TRUE(config.ConfigFromText(text, &error)) << error;
  return config;
}

class UndoConfigurationTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    if (IsSkipped()) return;
    map().ReplaceConfiguration(Rules(kWide));
    map().SetRunMode(kRunModeRealTime);
    // Values that differ from what a new gauge or attribute starts with, in every slot.
    WeaponPtr gun = AddWeapon("Gun", 5);
    gun->SetData(0, 11);
    gun->SetData(1, 12);
    for (const char* name : {"Alpha", "Bravo"}) {
      UnitPtr unit = AddUnit(name, name[0] == 'A' ? 2 : 6, 3, nullptr, gun);
      Fill(*unit, name[0] == 'A' ? 10 : 20);
    }
    UnitPtr tmpl = map().Templates().Add(1, 1, 2, "Scout");
    Fill(*tmpl, 30);
    map().SetData(0, 41);
    map().SetData(1, 42);
    map().History().Clear();
    map().SetDirty(false);
  }

  static void Fill(Unit& unit, int base) {
    for (int i = 0; i < unit.GaugeCount(); ++i) {
      Gauge& gauge = *unit.Gauges(i);
      gauge.Define(base + 50 + i, base + i, i == 0, 100 * (i + 1), i + 2);
    }
    for (int i = 0; i < unit.DataCount(); ++i) unit.SetData(i, base + 7 + i);
  }

  std::string Text() { return MapFileText(map()); }
  UndoStack& history() { return map().History(); }
};

struct ConfigCase {
  const char* name;
  const char* text;
  std::int32_t runModeAfter;
};

class UndoEachConfiguration : public UndoConfigurationTest,
                              public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(UndoEachConfiguration, UndoGivesBackTheRuleSetAndEveryValueRedoTheNewOnes) {
  const ConfigCase& c = GetParam();
  const std::string before = Text();
  const std::string rulesBefore = map().Configuration().ConfigToText();
  map().ReplaceConfiguration(Rules(c.text));
  const std::string after = Text();
  const std::string rulesAfter = map().Configuration().ConfigToText();
  ASSERT_NE(after, before) << "the configuration changed nothing in the map";
  EXPECT_EQ(map().RunMode(), c.runModeAfter);
  EXPECT_TRUE(map().IsDirty());
  ASSERT_EQ(history().Count(), 1u);
  EXPECT_EQ(history().UndoNameId(), kIdUndoConfiguration);

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(Text(), before) << round;
    EXPECT_EQ(map().Configuration().ConfigToText(), rulesBefore) << round;
    EXPECT_EQ(map().RunMode(), kRunModeRealTime) << round;
    EXPECT_EQ(map().State().GaugeCount, 3) << round;
    EXPECT_FALSE(map().IsDirty()) << round;
    // Beyond the file: the whole gauge record and the reset copy of the map's values.
    const Gauge& fuel = *map().Units().Item("Bravo")->Gauges(2);
    EXPECT_EQ(fuel.Value(), 22);
    EXPECT_EQ(fuel.Max(), 72);
    EXPECT_EQ(fuel.Interval(), 300);
    EXPECT_EQ(fuel.Increment(), 4);
    EXPECT_EQ(map().Templates().Item("Scout")->Data(1), 38);
    EXPECT_EQ(map().Weapons().Item("Gun")->Data(1), 12);
    ASSERT_EQ(map().MapData().size(), 2u);
    EXPECT_EQ(map().MapData()[1], 42);

    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(Text(), after) << round;
    EXPECT_EQ(map().Configuration().ConfigToText(), rulesAfter) << round;
    EXPECT_EQ(map().RunMode(), c.runModeAfter) << round;
    EXPECT_TRUE(map().IsDirty()) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, UndoEachConfiguration,
    ::testing::Values(
        // One gauge, no unit or map attribute, one weapon attribute; real time not allowed.
        ConfigCase{"Fewer",
                   "<VornakConfig Name=\"Narrow\" AllowedRunModes=\"2\">"
                   "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" />"
                   "<WeaponAttr Name=\"Damage\" Tip=\"\" />"
                   "</VornakConfig>",
                   0},
        ConfigCase{"More",
                   "<VornakConfig Name=\"Wider\" AllowedRunModes=\"7\">"
                   "<UnitAttr Name=\"A\" /><UnitAttr Name=\"B\" /><UnitAttr Name=\"C\" />"
                   "<UnitGauge Name=\"G1\" /><UnitGauge Name=\"G2\" /><UnitGauge Name=\"G3\" />"
                   "<UnitGauge Name=\"G4\" /><UnitGauge Name=\"G5\" />"
                   "<WeaponAttr Name=\"W1\" /><WeaponAttr Name=\"W2\" /><WeaponAttr Name=\"W3\" />"
                   "<MapAttr Name=\"M1\" /><MapAttr Name=\"M2\" /><MapAttr Name=\"M3\" />"
                   "</VornakConfig>",
                   kRunModeRealTime},
        // More of one kind and fewer of another.
        ConfigCase{"Mixed",
                   "<VornakConfig Name=\"Mixed\" AllowedRunModes=\"1\">"
                   "<UnitAttr Name=\"A\" /><UnitAttr Name=\"B\" /><UnitAttr Name=\"C\" />"
                   "<UnitGauge Name=\"G1\" /><UnitGauge Name=\"G2\" />"
                   "<WeaponAttr Name=\"W1\" /><WeaponAttr Name=\"W2\" /><WeaponAttr Name=\"W3\" />"
                   "<MapAttr Name=\"M1\" />"
                   "</VornakConfig>",
                   kRunModeRealTime}),
    [](const auto& info) { return std::string(info.param.name); });

// Undone after the values were reset by a run: the copy a reset goes back to returns too.
TEST_F(UndoConfigurationTest, TheResetCopyOfTheMapsValuesComesBack) {
  map().SavedMapData() = {51, 52};
  map().ReplaceConfiguration(Rules("<VornakConfig AllowedRunModes=\"1\"></VornakConfig>"));
  EXPECT_TRUE(map().SavedMapData().empty());
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(map().SavedMapData(), (std::vector<std::int32_t>{51, 52}));
}

// A rule set with longer lists drops nothing: the step keeps no unit's values, however many.
TEST_F(UndoConfigurationTest, WhatAStepKeepsGrowsWithWhatItDroppedOnly) {
  const Configuration wider = Rules(
      "<VornakConfig><UnitGauge /><UnitGauge /><UnitGauge /><UnitGauge /><UnitAttr /><UnitAttr />"
      "<WeaponAttr /><WeaponAttr /><MapAttr /><MapAttr /></VornakConfig>");
  const Configuration narrower = Rules("<VornakConfig><UnitGauge /></VornakConfig>");
  auto bytesOf = [&](const Configuration& rules) {
    history().Clear();
    map().ReplaceConfiguration(rules);
    const std::size_t bytes = history().Bytes();
    EXPECT_TRUE(history().Undo());
    return bytes;
  };
  const std::size_t widerFew = bytesOf(wider);
  const std::size_t narrowerFew = bytesOf(narrower);
  for (int i = 0; i < 40; ++i) AddUnit("Extra" + std::to_string(i), i % 30, 10 + i / 30);
  EXPECT_EQ(bytesOf(wider), widerFew);
  // Two more gauge records and two attributes of each of 40 units at least.
  EXPECT_GE(bytesOf(narrower), narrowerFew + 40 * 2 * (sizeof(GaugeState) + sizeof(std::int32_t)));
}

TEST_F(UndoConfigurationTest, ARunLeavesTheHistoryAlone) {
  UseTool("TGround");
  Drag({0, 0}, {1, 1});
  ASSERT_EQ(history().Count(), 1u);
  map().Run(false);
  ASSERT_TRUE(map().Running());
  map().EditConfig();  // refused with an alert while running
  EXPECT_EQ(history().Count(), 1u);
  EXPECT_EQ(history().UndoNameId(), kIdUndoPaintTextures);
  map().Abort();
  EXPECT_EQ(history().Count(), 1u);
}

}  // namespace
}  // namespace vkn::test
