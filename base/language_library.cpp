/*
 * Turns the C tables of a language library into maps of owned strings, menus and accelerators
 * keyed by id. Load finds the entry point and hands its table to FromResources, which checks the
 * version before reading anything else and then runs the three copy steps. A record that fails its
 * checks is skipped without failing the load. Lookups read only the copies.
 */
#include "base/language_library.h"

namespace vkn {
namespace {

// Bounds the recursion of BuildItems. Levels 0 to 16 pass; a popup at level 16, even an empty one,
// makes its whole menu fail, because the nested call for level 17 returns false.
constexpr std::int32_t kMaxMenuDepth = 16;

// Builds the items of one level from the pre-order list; false when the list is malformed
// (a level that jumps, items under something that is not a popup, runaway nesting).
bool BuildItems(const VknlgMenuItem* items, std::int32_t count, std::int32_t& pos,
                std::int32_t level, std::vector<MenuItem>& out) {
  if (level > kMaxMenuDepth) return false;
  // All nested calls share pos. With levels 0, 1, 1, 0 and a popup first, the nested call takes
  // items 1 and 2, stops at item 3, and the outer loop goes on from there.
  while (pos < count && items[pos].level == level) {
    const VknlgMenuItem& source = items[pos++];
    MenuItem item;
    item.text = source.text ? source.text : "";
    item.popup = (source.flags & VKNLG_MENU_POPUP) != 0;
    // An item flagged both popup and separator counts as a popup.
    item.separator = !item.popup && (source.flags & VKNLG_MENU_SEPARATOR) != 0;
    item.grayed = (source.flags & VKNLG_MENU_GRAYED) != 0;
    item.checked = (source.flags & VKNLG_MENU_CHECKED) != 0;
    item.command = item.popup || item.separator ? 0 : source.command;
    item.helpId = source.helpId;
    // pos is already past the popup, so the nested call starts at its first child; a popup without
    // children gets an empty list.
    if (item.popup && !BuildItems(items, count, pos, level + 1, item.items)) return false;
    out.push_back(std::move(item));
  }
  // A deeper level left here belongs to no popup: levels 0, 2 fail, and so does a level 1 item
  // after a plain command.
  return pos >= count || items[pos].level < level;
}

template <typename T>
const T& EmptyValue() {
  // Static, so that the lookups can return a reference that outlives the call.
  static const T empty;
  return empty;
}

template <typename Map>
std::vector<std::int32_t> Keys(const Map& map) {
  std::vector<std::int32_t> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

}  // namespace

std::string LanguageLibrary::FileName(std::int32_t languageId) {
  return "vknlg" + std::to_string(languageId) + ".so";
}

std::unique_ptr<LanguageLibrary> LanguageLibrary::Load(plat::LibraryLoader& loader,
                                                       const std::string& folder,
                                                       std::int32_t languageId,
                                                       std::string* error) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += FileName(languageId);
  std::string why;
  std::unique_ptr<plat::Library> library = loader.Open(path, &why);
  if (!library) {
    if (error) *error = why.empty() ? "cannot load " + path : why;
    return nullptr;
  }
  auto entry = reinterpret_cast<VknlgResourcesFn>(library->Symbol(VKNLG_ENTRY_NAME));
  const VknlgResources* resources = entry ? entry() : nullptr;
  if (!resources) {
    if (error) *error = path + " is not a language library (no " VKNLG_ENTRY_NAME ")";
    return nullptr;
  }
  // The table still lies in the library's memory, so the handle travels along and keeps it loaded
  // while the copying runs.
  return FromResources(*resources, std::move(library), error);
}

std::unique_ptr<LanguageLibrary> LanguageLibrary::FromResources(
    const VknlgResources& resources, std::unique_ptr<plat::Library> keepOpen, std::string* error) {
  if (resources.abiVersion != VKNLG_ABI_VERSION) {
    if (error) {
      *error = "language library table version " + std::to_string(resources.abiVersion) +
               ", expected " + std::to_string(VKNLG_ABI_VERSION);
    }
    return nullptr;
  }
  std::unique_ptr<LanguageLibrary> lib(new LanguageLibrary());
  lib->library_ = std::move(keepOpen);
  lib->languageId_ = resources.languageId;
  lib->CopyStrings(resources);
  lib->CopyMenus(resources);
  lib->CopyAccelerators(resources);
  return lib;
}

void LanguageLibrary::CopyStrings(const VknlgResources& resources) {
  if (!resources.strings) return;
  for (std::int32_t i = 0; i < resources.stringCount; ++i) {
    const VknlgString& s = resources.strings[i];
    // A null text is accepted only with length 0 and gives an empty string.
    if (s.length < 0 || (s.length > 0 && !s.text)) continue;
    // The stored length counts, not a terminator, so zero bytes inside a text survive. When an id
    // occurs twice, the first one stays.
    strings_.emplace(s.id, std::string(s.text ? s.text : "", static_cast<size_t>(s.length)));
  }
}

void LanguageLibrary::CopyMenus(const VknlgResources& resources) {
  if (!resources.menus) return;
  for (std::int32_t i = 0; i < resources.menuCount; ++i) {
    const VknlgMenu& menu = resources.menus[i];
    if (!menu.items || menu.count <= 0) continue;
    std::vector<MenuItem> items;
    std::int32_t pos = 0;
    // The test of pos catches what the return value alone lets through: a first item with a
    // negative level ends the build at once, successfully, with nothing consumed.
    if (BuildItems(menu.items, menu.count, pos, 0, items) && pos == menu.count) {
      menus_.emplace(menu.id, std::move(items));
    }
  }
}

void LanguageLibrary::CopyAccelerators(const VknlgResources& resources) {
  if (!resources.accelTables) return;
  for (std::int32_t i = 0; i < resources.accelTableCount; ++i) {
    const VknlgAccelTable& table = resources.accelTables[i];
    if (!table.entries || table.count < 0) continue;
    std::vector<Accelerator> entries;
    for (std::int32_t e = 0; e < table.count; ++e) {
      const VknlgAccel& a = table.entries[e];
      // Checked before the casts below, which would cut a key of 0x10041 down to 0x41. Only the
      // bad entry is lost, not its table.
      if (a.flags < 0 || a.flags > 0xFF || a.key < 0 || a.key > 0xFFFF || a.command < 0 ||
          a.command > 0xFFFF) {
        continue;
      }
      entries.push_back({static_cast<std::uint8_t>(a.flags), static_cast<std::uint16_t>(a.key),
                         static_cast<std::uint16_t>(a.command)});
    }
    // Unlike a menu, a table with no entries is stored, so its id is still listed.
    accelerators_.emplace(table.id, std::move(entries));
  }
}

const std::string& LanguageLibrary::String(std::int32_t id) const {
  auto it = strings_.find(id);
  return it == strings_.end() ? EmptyValue<std::string>() : it->second;
}

const std::vector<MenuItem>& LanguageLibrary::Menu(std::int32_t id) const {
  auto it = menus_.find(id);
  return it == menus_.end() ? EmptyValue<std::vector<MenuItem>>() : it->second;
}

const std::vector<Accelerator>& LanguageLibrary::Accelerators(std::int32_t id) const {
  auto it = accelerators_.find(id);
  return it == accelerators_.end() ? EmptyValue<std::vector<Accelerator>>() : it->second;
}

std::vector<std::int32_t> LanguageLibrary::StringIds() const {
  return Keys(strings_);
}
std::vector<std::int32_t> LanguageLibrary::MenuIds() const {
  return Keys(menus_);
}
std::vector<std::int32_t> LanguageLibrary::AcceleratorIds() const {
  return Keys(accelerators_);
}

}  // namespace vkn
