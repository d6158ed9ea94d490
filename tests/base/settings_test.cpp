/*
 * Pins the typed reads and writes of the settings table against an in-memory store. The tests put
 * raw texts under an application, a section and a name and read them through the typed functions,
 * or write through those functions and compare the raw entries. Indexed and InProfile derive a
 * more specific key from a table row: the first adds a number to the name, the second swaps the
 * section for a profile number. Each test builds its own store, so the tests share no state and
 * can run in any order.
 */
#include "base/settings.h"

#include <gtest/gtest.h>

#include "base/text_number.h"
#include "platform/memory_settings.h"

namespace vkn {
namespace {

using settings::Type;

// Defaults are held as text, so the compiler can't check them. Converting each one by its declared
// type catches a default that its own reader would refuse.
TEST(SettingsTable, EveryDefaultConvertsToItsType) {
  for (const settings::Key& key : settings::kAllKeys) {
    SCOPED_TRACE(std::string(key.name));
    switch (key.type) {
      case Type::Int:
        EXPECT_TRUE(TextToInt(key.defaultText).has_value());
        break;
      case Type::Bool:
        EXPECT_TRUE(TextToBool(key.defaultText).has_value());
        break;
      case Type::Single:
        EXPECT_TRUE(TextToSingle(key.defaultText).has_value());
        break;
      // Any text is a valid Text default, so there is nothing to convert.
      case Type::Text:
        break;
    }
  }
}

TEST(SettingsTable, DefaultsOfAnEmptyStore) {
  plat::MemorySettingsStore store;
  EXPECT_EQ(settings::ReadInt(store, settings::kTimerInterval), 100);
  EXPECT_EQ(settings::ReadInt(store, settings::kUnitTimerInterval), 100);
  // The numbered key takes the default of the row it was derived from.
  EXPECT_EQ(settings::ReadInt(store, settings::Indexed(settings::kGaugeTimerInterval, 3)), 100);
  EXPECT_EQ(settings::ReadInt(store, settings::kShowDisabledUnits), -1);
  EXPECT_EQ(settings::ReadInt(store, settings::kSleepLimit), 20000);
  EXPECT_EQ(settings::ReadInt(store, settings::kGaugeHeight), 6);
  EXPECT_EQ(settings::ReadInt(store, settings::kGaugeTopSpacing), 8);
  EXPECT_EQ(settings::ReadInt(store, settings::kShowWalls), 0);
  EXPECT_EQ(settings::ReadInt(store, settings::kLogLines), 100000);
  EXPECT_FALSE(settings::ReadBool(store, settings::kKeepUnits));
  EXPECT_FALSE(settings::ReadBool(store, settings::kGaugeTimerEvents));
  EXPECT_FALSE(settings::ReadBool(store, settings::kIetCaller));
  EXPECT_TRUE(settings::ReadBool(store, settings::kIetData));
  EXPECT_EQ(settings::ReadText(store, settings::kFont), "MS Shell Dlg 2");
  EXPECT_EQ(settings::ReadSingle(store, settings::kFontSize), 8.0f);
  EXPECT_TRUE(settings::ReadBool(store, settings::InProfile(settings::kShowToolbar, 9001)));
  EXPECT_TRUE(settings::ReadBool(store, settings::InProfile(settings::kShowMenubar, 9002)));
  EXPECT_TRUE(settings::ReadBool(store, settings::InProfile(settings::kShowStatusbar, 9003)));
  EXPECT_EQ(settings::ReadText(store, settings::InProfile(settings::kDockSites, 9004)), "");
  // Reading must not write defaults back: after all the reads above, the store still holds no
  // entry.
  EXPECT_EQ(store.Size(), 0u);
}

// A stored text that does not convert counts as missing, not as zero. Each one fails for its own
// reason: "fast" is no number, 99999999999 does not fit 32 bits, "maybe" is neither a truth word
// nor a number, "8,5" has a comma for the decimal point, and the empty text holds nothing.
TEST(SettingsTable, ValuesThatDoNotConvertTakeTheDefault) {
  plat::MemorySettingsStore store;
  store.Write("Vornak", "Settings", "TimerInterval", "fast");
  store.Write("Vornak", "Settings", "SleepLimit", "99999999999");
  store.Write("Vornak", "Settings", "KeepUnits", "maybe");
  store.Write("Vornak", "Settings", "FontSize", "8,5");
  store.Write("Vornak", "9001", "ShowToolbar", "");
  EXPECT_EQ(settings::ReadInt(store, settings::kTimerInterval), 100);
  EXPECT_EQ(settings::ReadInt(store, settings::kSleepLimit), 20000);
  EXPECT_FALSE(settings::ReadBool(store, settings::kKeepUnits));
  EXPECT_EQ(settings::ReadSingle(store, settings::kFontSize), 8.0f);
  EXPECT_TRUE(settings::ReadBool(store, settings::InProfile(settings::kShowToolbar, 9001)));
  // The store still holds "fast" here. The fallback is the caller's 250, not the table's 100,
  // because this function is given plain names instead of a key.
  EXPECT_EQ(ReadIntSetting(store, "Settings", "TimerInterval", 250), 250);
}

TEST(SettingsTable, StoredValuesFollowTheTextToNumberRule) {
  plat::MemorySettingsStore store;
  store.Write("Vornak", "Settings", "TimerInterval", " 50 ");
  // Hexadecimal with the &H prefix is accepted, so &HA reads as 10.
  store.Write("Vornak", "Settings", "GaugeHeight", "&HA");
  store.Write("Vornak", "Settings", "KeepUnits", "True");
  store.Write("Vornak", "Settings", "GaugeTimerEvents", "-1");
  store.Write("Vornak", "Settings", "GaugeTimerInterval2", "250");
  store.Write("Vornak", "9002", "Pane3", "1,2,3");
  EXPECT_EQ(settings::ReadInt(store, settings::kTimerInterval), 50);
  EXPECT_EQ(settings::ReadInt(store, settings::kGaugeHeight), 10);
  EXPECT_TRUE(settings::ReadBool(store, settings::kKeepUnits));
  EXPECT_TRUE(settings::ReadBool(store, settings::kGaugeTimerEvents));
  EXPECT_EQ(settings::ReadInt(store, settings::Indexed(settings::kGaugeTimerInterval, 2)), 250);
  // Only number 2 was stored. Number 1 still gives the default of 100, which shows that the number
  // is part of the stored name.
  EXPECT_EQ(settings::ReadInt(store, settings::Indexed(settings::kGaugeTimerInterval, 1)), 100);
  // Both derivations combine: the name becomes "Pane3" and the section "9002". The same pane under
  // 9001 is a separate value and stays empty.
  EXPECT_EQ(
      settings::ReadText(store, settings::InProfile(settings::Indexed(settings::kPane, 3), 9002)),
      "1,2,3");
  EXPECT_EQ(
      settings::ReadText(store, settings::InProfile(settings::Indexed(settings::kPane, 3), 9001)),
      "");
}

TEST(SettingsTable, WritersStoreTextsUnderTheApplication) {
  plat::MemorySettingsStore store;
  settings::WriteBool(store, settings::InProfile(settings::kShowToolbar, 9001), true);
  settings::WriteBool(store, settings::InProfile(settings::kShowMenubar, 9001), false);
  settings::WriteInt(store, settings::kSleepLimit, -1);
  settings::WriteSingle(store, settings::kFontSize, 8.5f);
  settings::WriteText(store, settings::kFont, "DejaVu Sans");
  // This call takes section and name directly, yet its entry lands under the same application name
  // as the typed writes.
  WriteSetting(store, "Settings", "LangID", "1036");
  using Entry = plat::MemorySettingsStore::Entry;
  // Entries come back sorted by section and then by name, not in order of writing: ShowMenubar was
  // written second and stands first. Comparing the whole list also proves that no extra entry was
  // made.
  EXPECT_EQ(store.Entries(), (std::vector<Entry>{{"Vornak", "9001", "ShowMenubar", "0"},
                                                 {"Vornak", "9001", "ShowToolbar", "-1"},
                                                 {"Vornak", "Settings", "Font", "DejaVu Sans"},
                                                 {"Vornak", "Settings", "FontSize", "8.5"},
                                                 {"Vornak", "Settings", "LangID", "1036"},
                                                 {"Vornak", "Settings", "SleepLimit", "-1"}}));
  EXPECT_EQ(settings::ReadSingle(store, settings::kFontSize), 8.5f);
}

struct LanguageCase {
  const char* stored;  // nullptr: no value
  // 0 stands for a locale that gives no language; the expected result is then 1033.
  std::int32_t locale;
  std::int32_t expected;
};

class ReadLanguageIdTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ReadLanguageIdTest, FallsBackToTheLocaleThenEnglish) {
  plat::MemorySettingsStore store;
  // Leaving the value out is a different case from storing "0", so a null pointer must skip the
  // write.
  if (GetParam().stored) store.Write("Vornak", "Settings", "LangID", GetParam().stored);
  EXPECT_EQ(settings::ReadLanguageId(store, GetParam().locale), GetParam().expected);
}

// A missing or non-converting value falls back to the locale, while a number that converts but is
// not positive goes straight to 1033. With locale 1036, "german" therefore gives 1036, but "0" and
// "-7" give 1033.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadLanguageIdTest,
    ::testing::Values(LanguageCase{nullptr, 0, 1033}, LanguageCase{nullptr, 1036, 1036},
                      LanguageCase{"1031", 1036, 1031}, LanguageCase{"0", 1036, 1033},
                      LanguageCase{"0", 0, 1033}, LanguageCase{"-7", 1036, 1033},
                      LanguageCase{"german", 1036, 1036}, LanguageCase{"german", 0, 1033}));

}  // namespace
}  // namespace vkn
