/*
 * Builds the command pictures once, on first use, and hands them out by key. The four group
 * functions fill one map that stays constant afterwards, which is why CommandIcon can return
 * pointers into it. The key lists hold no pictures, only keys in a fixed order that still have to
 * be looked up. IconOnKeyColour flattens a picture for image lists that have no alpha.
 */
#include "ui/icons/command_icons.h"

#include "ui/icons/icon_painter.h"

namespace vkn::icons {

namespace {

const IconTable& Table() {
  static const IconTable table = [] {
    IconTable t;
    AddFileIcons(t);
    AddPaneIcons(t);
    AddRunIcons(t);
    AddTreeIcons(t);
    return t;
  }();
  return table;
}

}  // namespace

const Icon* CommandIcon(std::string_view key) {
  const IconTable& table = Table();
  // The map's transparent comparator takes the view as it is, so no std::string is built for a
  // lookup.
  const auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

const std::vector<std::string_view>& ImlMenuKeys() {
  static const std::vector<std::string_view> keys{
      "#20001", "#57600", "#57601", "#57603", "#20021", "#20023", "#20026", "#20022",
      "#20025", "#20024", "#20020", "#20009", "K20009", "#57635", "#57634", "#57637",
      "#20010", "#57636", "#20035", "#20042", "#20055", "#20054", "#20071", "#20072",
      "#20073", "#20074", "#20076", "#20077", "#20078", "#20050", "#20091", "#20093",
      "#20097", "#20031", "#20032", "#20033", "#20034"};
  return keys;
}

const std::vector<std::string_view>& ImlTbKeys() {
  static const std::vector<std::string_view> keys{
      "#57600", "#20036", "#57601", "#57603", "#57635", "#57634", "#57637", "#20071", "#20073",
      "#20074", "#20020", "#20021", "#20022", "#20025", "#20024", "#20023", "#20026", "#20009",
      "#20043", "#20044", "#20050", "#20054", "#20041", "#20040",
      // The edit history's, after the original set so that its indices stay.
      "#57643", "#57644"};
  return keys;
}

// Not in numeric order: after the first three keys come left, right, up and down (#20086, #20082,
// #20080, #20084), then the diagonals.
const std::vector<std::string_view>& ImlActionsKeys() {
  static const std::vector<std::string_view> keys{"#20076", "#20077", "#20078", "#20086",
                                                  "#20082", "#20080", "#20084", "#20081",
                                                  "#20085", "#20087", "#20083"};
  return keys;
}

std::vector<std::uint32_t> IconOnKeyColour(const Icon& icon, std::uint32_t key) {
  // With a top byte left in, the rgb == key test below could not match, as rgb has none.
  key &= 0xFFFFFF;
  std::vector<std::uint32_t> out;
  out.reserve(icon.pixels.size());
  for (std::uint32_t p : icon.pixels) {
    const std::uint32_t alpha = p >> 24;
    std::uint32_t rgb = 0;
    for (int s : {0, 8, 16}) {
      const std::uint32_t over = (p >> s) & 0xFF, under = (key >> s) & 0xFF;
      // Adding 127 rounds to the nearest value: black at alpha 128 over 255 gives (0 + 255 * 127 +
      // 127) / 255 = 127.
      rgb |= ((over * alpha + under * (255 - alpha) + 127) / 255) << s;
    }
    // A visible pixel that happens to have the key colour must not turn transparent.
    if (alpha != 0 && rgb == key) rgb ^= 1;
    out.push_back(alpha == 0 ? key : rgb);
  }
  return out;
}

}  // namespace vkn::icons
