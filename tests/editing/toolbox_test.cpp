// The toolbox's items, its clicks and the icons of its image list.
#include <gtest/gtest.h>

#include <set>

#include "base/strings.h"
#include "control/vknmap.h"
#include "editing/editing_strings.h"
#include "editing/toolbox_icons.h"
#include "model/templates.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

using ToolboxTest = EditingTest;

// Falls back to the caption for an item without a key, so that each item still shows up in the
// compared list.
std::vector<std::string> Keys(const Toolbox& tools) {
  std::vector<std::string> keys;
  for (const ToolboxItem& item : tools.Items())
    keys.push_back(item.key.empty() ? item.text : item.key);
  return keys;
}

// The order matters, since the checks below pick items by their index from 0. A run drops the
// seven items from TGround to TFill and keeps the Pointer, the unit tools and the templates.
TEST_F(ToolboxTest, ItemsAreTheToolsThenTheTemplatesAndDuringARunNoTerrain) {
  map().Templates().Add(1, 1, 2, "Orc");
  ctl().Tools().Rebuild();
  EXPECT_EQ(Keys(ctl().Tools()),
            (std::vector<std::string>{"Pointer", "TGround", "TWall", "TErase", "Wall", "NoWall",
                                      "Eraser", "TFill", "SubUnit", "GroundUnit", "AirUnit",
                                      "Orc"}));
  EXPECT_EQ(ctl().Tools().Items()[0].text, LoadString(kIdToolPointer));
  EXPECT_EQ(ctl().Tools().Items()[7].text, LoadString(kIdToolFill));
  EXPECT_EQ(ctl().Tools().Items()[10].text, LoadString(kIdToolAirUnit));
  EXPECT_EQ(ctl().Tools().Items()[8].icon, "Fish");
  EXPECT_EQ(ctl().Tools().Items()[11].icon, "Units");
  map().Run(false);
  // Rebuilt after the run has started, because the run decides which tools are listed.
  ctl().Tools().Rebuild();
  EXPECT_EQ(Keys(ctl().Tools()),
            (std::vector<std::string>{"Pointer", "SubUnit", "GroundUnit", "AirUnit", "Orc"}));
}

TEST_F(ToolboxTest, ClickShowsTheToolInTheStatusAndTheCrossHair) {
  UseTool("Wall");
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Cross);
  EXPECT_EQ(map().MainPanelText(),
            LoadString(kIdToolboxTitle) + ": " + ctl().Tools().CurrentItem().text);
  // Escape undoes all that choosing the tool did: the current item, the cursor and the status
  // text.
  ctl().Tools().Escape();
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Arrow);
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditReady));
  // The Pointer is never sticky.
  ctl().Tools().DoubleClick(0);
  EXPECT_FALSE(ctl().StickyTool());
}

TEST_F(ToolboxTest, EveryImageListKeyHasItsOwnPicture) {
  // A set holds equal pictures once, so its size matches the number of keys only if no two keys
  // share a picture.
  std::set<std::vector<std::uint32_t>> pictures;
  for (std::string_view key : ToolboxIconKeys()) {
    const ToolIcon* icon = ToolboxIcon(key);
    ASSERT_NE(icon, nullptr) << key;
    int opaque = 0;
    // The top byte is the alpha value, so a partly transparent pixel counts as opaque here.
    for (std::uint32_t p : icon->pixels) opaque += (p >> 24) != 0 ? 1 : 0;
    EXPECT_GT(opaque, 10) << key;
    // At least one pixel must be fully transparent, so a filled square fails.
    EXPECT_LT(opaque, ToolIcon::kSize * ToolIcon::kSize) << key;
    pictures.insert(std::vector<std::uint32_t>(icon->pixels.begin(), icon->pixels.end()));
  }
  EXPECT_EQ(pictures.size(), ToolboxIconKeys().size());
  // Ties the two tables together: an item naming an icon that the image list lacks would get a
  // null picture.
  for (const ToolboxItem& item : ctl().Tools().Items()) {
    EXPECT_NE(ToolboxIcon(item.icon), nullptr) << item.icon;
  }
  EXPECT_EQ(ToolboxIcon("Nothing"), nullptr);
}

}  // namespace
}  // namespace vkn::test
