/*
 * Checks the pictures that belong to menu and toolbar keys, and their conversion for masking by
 * colour. The tests take keys from three lists, look each up with CommandIcon, which gives a
 * picture or null, and examine the raw pixel words, whose top byte is alpha. The tests share no
 * state and may run in any order. The last one judges nothing about the art: it lays the icons out
 * on sheets and writes them as PNG files, and it is skipped unless a folder is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "document/builtin_pictures_dump.h"
#include "ui/icons/command_icons.h"

namespace {

using vkn::icons::CommandIcon;
using vkn::icons::Icon;

// Joins the lists end to end without removing repeats, so a key found in two lists comes twice; a
// caller that counts keys must drop duplicates first.
std::vector<std::string_view> AllKeys() {
  std::vector<std::string_view> all;
  for (const auto* list :
       {&vkn::icons::ImlMenuKeys(), &vkn::icons::ImlTbKeys(), &vkn::icons::ImlActionsKeys()}) {
    all.insert(all.end(), list->begin(), list->end());
  }
  return all;
}

// Counts each pixel whose alpha is not zero, so a half-transparent one would count as well.
int Opaque(const Icon& icon) {
  int n = 0;
  for (std::uint32_t p : icon.pixels) n += (p >> 24) != 0 ? 1 : 0;
  return n;
}

TEST(CommandIcons, ImageListsHoldTheirKeysInOrder) {
  const auto& menu = vkn::icons::ImlMenuKeys();
  const auto& tb = vkn::icons::ImlTbKeys();
  const auto& actions = vkn::icons::ImlActionsKeys();
  // The sizes are asserted first because the fixed positions below, up to 23, would lie outside a
  // shorter list.
  ASSERT_EQ(menu.size(), 37u);
  ASSERT_EQ(tb.size(), 26u);
  ASSERT_EQ(actions.size(), 11u);
  EXPECT_EQ(menu.front(), "#20001");
  EXPECT_EQ(menu[12], "K20009");
  EXPECT_EQ(menu.back(), "#20034");
  EXPECT_EQ(tb.front(), "#57600");
  EXPECT_EQ(tb[1], "#20036");
  EXPECT_EQ(tb[23], "#20040");
  EXPECT_EQ(tb.back(), "#57644");
  EXPECT_EQ(actions.front(), "#20076");
  EXPECT_EQ(actions.back(), "#20083");
  // A set drops repeats, so equal sizes mean no key comes twice within one list; the same key in
  // two lists is allowed.
  for (const auto* list : {&menu, &tb, &actions}) {
    EXPECT_EQ(std::set<std::string_view>(list->begin(), list->end()).size(), list->size());
  }
}

TEST(CommandIcons, EveryListedKeyHasAPicture) {
  for (std::string_view key : AllKeys()) {
    SCOPED_TRACE(std::string(key));
    const Icon* icon = CommandIcon(key);
    ASSERT_NE(icon, nullptr);
    // At least 40 of the 256 pixels must show, which catches a blank or nearly blank picture.
    EXPECT_GE(Opaque(*icon), 40);
    // Crisp pixel art: every pixel fully shown or fully transparent, so masking by colour works.
    for (std::uint32_t p : icon->pixels) {
      const std::uint32_t alpha = p >> 24;
      EXPECT_TRUE(alpha == 0 || alpha == 0xFF) << std::hex << p;
      // The colour bits of a transparent pixel must be zero too, otherwise two pictures that look
      // the same could compare as different.
      if (alpha == 0) {
        EXPECT_EQ(p, 0u);
      }
    }
  }
}

TEST(CommandIcons, DifferentCommandsLookDifferent) {
  // Repeats between the lists go first: the same key gives the same picture, so it would raise the
  // key count but not the picture count.
  std::set<std::string_view> keys;
  for (std::string_view key : AllKeys()) keys.insert(key);
  std::set<std::vector<std::uint32_t>> pictures;
  for (std::string_view key : keys) {
    const Icon* icon = CommandIcon(key);
    ASSERT_NE(icon, nullptr) << key;
    pictures.insert(std::vector<std::uint32_t>(icon->pixels.begin(), icon->pixels.end()));
  }
  EXPECT_EQ(pictures.size(), keys.size());
}

TEST(CommandIcons, UnknownKeysHaveNoPicture) {
  // The match is exact: "#20009" has a picture, but the same key with a trailing space, without
  // its prefix or with another prefix has none.
  for (std::string_view key : {"", "#", "#99999", "20009", "K20010", "#20009 ", "x20009"}) {
    EXPECT_EQ(CommandIcon(key), nullptr) << "'" << key << "'";
  }
}

TEST(CommandIcons, TheSamePictureOnEveryLookUp) {
  // This compares addresses, not pixels. The second key lives in a temporary string, so the
  // look-up must go by the text and not by where it is stored.
  EXPECT_EQ(CommandIcon("#57600"), CommandIcon(std::string("#57600")));
}

// MoveStep n moves one cell towards direction n (0 up, then clockwise in steps of 45 degrees): the
// arrow's broad head must lie on that side of the picture's centre and its narrow tail opposite.
TEST(CommandIcons, MoveStepArrowsPointTheirWay) {
  // Rows count downwards, so up is dy = -1; direction 1 is (1, -1), up and to the right.
  const int dx[] = {0, 1, 1, 1, 0, -1, -1, -1};
  const int dy[] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (int n = 0; n < 8; ++n) {
    const Icon* icon = CommandIcon("#" + std::to_string(20080 + n));
    ASSERT_NE(icon, nullptr);
    int ahead = 0, behind = 0;
    for (int y = 0; y < Icon::kSize; ++y) {
      for (int x = 0; x < Icon::kSize; ++x) {
        if ((icon->At(x, y) >> 24) == 0) continue;
        // Projects the pixel's centre, measured from the picture's centre at (8, 8), onto the
        // direction. Dividing by the length keeps diagonals in pixel units: for direction 2, x =
        // 12 gives 12.5 - 8 = 4.5.
        const double along = ((x + 0.5 - 8) * dx[n] + (y + 0.5 - 8) * dy[n]) /
                             std::hypot(static_cast<double>(dx[n]), static_cast<double>(dy[n]));
        // Pixels within half a pixel of the centre line count for neither side; for direction 2
        // these are columns 7 and 8, at -0.5 and 0.5.
        ahead += along > 0.5 ? 1 : 0;
        behind += along < -0.5 ? 1 : 0;
      }
    }
    EXPECT_GT(ahead, behind + 8) << "direction " << n;
  }
}

TEST(CommandIcons, CheckedGridDiffersFromTheGrid) {
  ASSERT_NE(CommandIcon("#20009"), nullptr);
  ASSERT_NE(CommandIcon("K20009"), nullptr);
  EXPECT_NE(CommandIcon("#20009")->pixels, CommandIcon("K20009")->pixels);
}

TEST(IconOnKeyColour, TransparentBecomesTheKeyAndNothingElseDoes) {
  Icon icon;
  icon.pixels[0] = 0x00000000;  // transparent
  icon.pixels[1] = 0xFF123456;  // opaque
  icon.pixels[2] = 0xFFFF00FF;  // opaque, but the key colour
  icon.pixels[3] = 0x80FFFFFF;  // half-transparent white over magenta
  const std::vector<std::uint32_t> out = vkn::icons::IconOnKeyColour(icon, 0xFF00FF);
  ASSERT_EQ(out.size(), 256u);
  EXPECT_EQ(out[0], 0xFF00FFu);
  EXPECT_EQ(out[1], 0x123456u);
  // An opaque pixel that happens to have the key colour must be altered, or masking would make it
  // vanish.
  EXPECT_NE(out[2], 0xFF00FFu);
  // Half-transparent white is blended with the key: red and blue stay FF, green becomes 255 * 128
  // / 255 = 128, which is 80 in hex.
  EXPECT_EQ(out[3], 0xFF80FFu);
}

// --- Looking at the art: VKN_DUMP_PICTURES=<folder> writes enlarged sheets there --------------

// The icons of keys in rows of 10 over a background colour.
std::vector<std::uint32_t> Sheet(const std::vector<std::string_view>& keys, std::uint32_t back,
                                 int* width, int* height) {
  // Each cell leaves 2 pixels free around its icon, and the row count rounds up: 37 keys need (37
  // + 9) / 10 = 4 rows.
  const int cell = Icon::kSize + 4, perRow = 10;
  const int count = static_cast<int>(keys.size());
  *width = cell * std::min(count, perRow);
  *height = cell * ((count + perRow - 1) / perRow);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(*width) * *height, 0xFF000000u | back);
  for (int i = 0; i < count; ++i) {
    const Icon* icon = CommandIcon(keys[static_cast<std::size_t>(i)]);
    // A key without a picture leaves its cell empty, so later icons keep their places.
    if (icon == nullptr) continue;
    const int left = (i % perRow) * cell + 2, top = (i / perRow) * cell + 2;
    for (int y = 0; y < Icon::kSize; ++y) {
      for (int x = 0; x < Icon::kSize; ++x) {
        const std::uint32_t p = icon->At(x, y);
        if (p >> 24) out[static_cast<std::size_t>(top + y) * *width + left + x] = p;
      }
    }
  }
  return out;
}

TEST(CommandIcons, DumpsForViewing) {
  const std::string folder = vkntest::DumpFolder();
  if (folder.empty()) GTEST_SKIP() << "set VKN_DUMP_PICTURES to a folder to look at the icons";
  std::filesystem::create_directories(folder);
  const std::vector<std::string_view> extras{"#57604", "#20075"};
  const std::pair<const char*, std::vector<std::string_view>> lists[] = {
      {"menu", vkn::icons::ImlMenuKeys()},
      {"tb", vkn::icons::ImlTbKeys()},
      {"actions", vkn::icons::ImlActionsKeys()},
      {"extras", extras}};
  for (const auto& [name, keys] : lists) {
    // Both backgrounds are drawn for each list, because an outline that shows on light may be lost
    // on dark.
    for (auto [shade, back] : {std::pair{"light", 0xF0F0F0u}, std::pair{"dark", 0x2B2B2Bu}}) {
      int width = 0, height = 0;
      const auto pixels = Sheet(keys, back, &width, &height);
      EXPECT_TRUE(vkntest::WritePng(folder + "/icons_" + name + "_" + shade + ".png", width, height,
                                    pixels, 5));
    }
  }
}

}  // namespace
