// QSettings-backed store: an INI file under the per-user configuration folder, round trips of
// awkward values, sections as groups.
#include "ui/platform/qt_settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFile>
#include <QSettings>
#include <string>

namespace {

using plat::QtSettingsStore;

// The program's name serves twice, as the folder and as the file's stem, under the folder that
// XDG_CONFIG_HOME names.
TEST(QtSettingsStore, LivesInTheUsersConfigurationFolder) {
  const char* config = getenv("XDG_CONFIG_HOME");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(QtSettingsStore::FilePath("Vornak"), std::string(config) + "/Vornak/Vornak.ini");
}

TEST(QtSettingsStore, RoundTripThroughTheFile) {
  // Commas, semicolons, quotes, outer spaces and line ends have a meaning in INI files, and
  // QSettings uses a leading @ for encoded types. The empty string must come back as a value,
  // unlike the missing keys below, which give nullopt.
  const std::string values[] = {"-1",      "MS Shell Dlg 2", "a, b; c = \"d\"", "", "  padded  ",
                                "Ünïcødé", "@Variant(x)",    "line1\r\nline2"};
  {
    QtSettingsStore store;
    for (std::size_t i = 0; i < std::size(values); ++i)
      store.Write("Vornak", "RoundTrip", "Key" + std::to_string(i), values[i]);
  }
  // The writing store is gone by now, so the values cannot come from that object's own state.
  QtSettingsStore reopened;
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(reopened.Read("Vornak", "RoundTrip", "Key" + std::to_string(i)), values[i]) << i;
  EXPECT_EQ(reopened.Read("Vornak", "RoundTrip", "Missing"), std::nullopt);
  EXPECT_EQ(reopened.Read("Vornak", "Elsewhere", "Key0"), std::nullopt);
  EXPECT_EQ(reopened.Read("Other", "RoundTrip", "Key0"), std::nullopt);
}

TEST(QtSettingsStore, SectionsAreGroupsAndSlashesDoNotNest) {
  QtSettingsStore store;
  store.Write("Vornak", "9001", "ShowToolbar", "0");
  // QSettings takes a slash in a key as a group separator, so "a/b" would fall into a group "a".
  // Both keys must keep their own values.
  store.Write("Vornak", "Settings", "a/b", "slash");
  store.Write("Vornak", "Settings", "a", "plain");
  EXPECT_EQ(store.Read("Vornak", "Settings", "a/b"), "slash");
  EXPECT_EQ(store.Read("Vornak", "Settings", "a"), "plain");
  QSettings file(QString::fromStdString(QtSettingsStore::FilePath("Vornak")), QSettings::IniFormat);
  EXPECT_EQ(file.value("9001/ShowToolbar").toString(), "0");
}

}  // namespace
