// The recently used maps: newest first, each once, at most four, kept in the settings store, and
// their items in the File menu.
#include "ui/menus/recent_maps.h"

#include <gtest/gtest.h>

#include "platform/memory_settings.h"

namespace vkn::test {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentMaps, NewestFirstEachOnceAtMostFour) {
  plat::MemorySettingsStore store;
  RecentMaps recent(&store);
  struct Step {
    std::string add;
    Paths after;
  };
  // Adding a again moves it from second place to first instead of listing it twice. With e as the
  // fifth path the oldest, b, drops out, and an empty path changes nothing.
  for (const Step& step :
       {Step{"/m/a.vkm", {"/m/a.vkm"}}, Step{"/m/b.vkm", {"/m/b.vkm", "/m/a.vkm"}},
        Step{"/m/a.vkm", {"/m/a.vkm", "/m/b.vkm"}},
        Step{"/m/c.vkm", {"/m/c.vkm", "/m/a.vkm", "/m/b.vkm"}},
        Step{"/m/d.vkm", {"/m/d.vkm", "/m/c.vkm", "/m/a.vkm", "/m/b.vkm"}},
        Step{"/m/e.vkm", {"/m/e.vkm", "/m/d.vkm", "/m/c.vkm", "/m/a.vkm"}},
        Step{"", {"/m/e.vkm", "/m/d.vkm", "/m/c.vkm", "/m/a.vkm"}}}) {
    recent.Add(step.add);
    EXPECT_EQ(recent.Paths(), step.after) << step.add;
  }
  recent.Remove("/m/d.vkm");
  EXPECT_EQ(recent.Paths(), (Paths{"/m/e.vkm", "/m/c.vkm", "/m/a.vkm"}));
  // The next start reads the same list.
  EXPECT_EQ(RecentMaps(&store).Paths(), recent.Paths());
  EXPECT_EQ(store.Read("Vornak", "Settings", "RecentMap1"), "/m/e.vkm");
  // Stored slots count from 1. Three paths are left, so the fourth slot must hold an empty string.
  EXPECT_EQ(store.Read("Vornak", "Settings", "RecentMap4"), "");
}

TEST(RecentMaps, StoredGapsAndRepeatsAreLeftOut) {
  plat::MemorySettingsStore store;
  store.Write("Vornak", "Settings", "RecentMap1", "/m/a.vkm");
  store.Write("Vornak", "Settings", "RecentMap2", "");
  store.Write("Vornak", "Settings", "RecentMap3", "/m/a.vkm");
  store.Write("Vornak", "Settings", "RecentMap4", "/m/b.vkm");
  // The slots hold a, nothing, a, b: the gap and the second a are skipped, and b moves up to
  // second place.
  EXPECT_EQ(RecentMaps(&store).Paths(), (Paths{"/m/a.vkm", "/m/b.vkm"}));
  // Without a store the list still works, kept in memory only.
  RecentMaps none(nullptr);
  none.Add("/m/a.vkm");
  EXPECT_EQ(none.Paths(), Paths{"/m/a.vkm"});
}

// The index counts from 0 but the caption from 1, and the folder is dropped. A single & marks the
// menu's access key, so the one in "R&D" is doubled to show as itself.
TEST(RecentMaps, CaptionNumbersTheFileAndKeepsItsAmpersands) {
  EXPECT_EQ(RecentMapCaption(0, "/maps/ford.vkm"), "&1 ford.vkm");
  EXPECT_EQ(RecentMapCaption(3, "/maps/R&D.vkm"), "&4 R&&D.vkm");
}

}  // namespace
}  // namespace vkn::test
