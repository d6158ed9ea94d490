/*
 * Checks how a language library is loaded and what the English one holds. The loading tests go in
 * at three depths: the real library through the platform loader, a fake loader that hands out a
 * chosen entry point, and hand-built resource tables given straight to FromResources. The
 * EnglishResources tests then load the real library and walk its menu trees and accelerator
 * tables, profile by profile, against the command ids they expect. Each test builds its own
 * library, so no test depends on another having run.
 */
#include "base/language_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/posix_library.h"

namespace vkn {
namespace {

// One number names both a menu and an accelerator table, so a profile is the pair of them under
// the same id.
constexpr std::int32_t kProfiles[] = {9001, 9002, 9003, 9004};

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A failed
// load therefore comes back as null, and the callers stop on it with ASSERT_NE. The loader is gone
// once this returns, so the library is used without it.
std::unique_ptr<LanguageLibrary> LoadEnglish() {
  plat::PosixLibraryLoader loader;
  std::string error;
  auto library = LanguageLibrary::Load(loader, loader.ProgramFolder(), 1033, &error);
  EXPECT_NE(library, nullptr) << error;
  return library;
}

// Depth first, an item before its children. Popups, separators and placeholders are visited too,
// so the visitor has to filter.
void ForEachItem(const std::vector<MenuItem>& items,
                 const std::function<void(const MenuItem&)>& visit) {
  for (const MenuItem& item : items) {
    visit(item);
    ForEachItem(item.items, visit);
  }
}

// The commands of a menu tree that stand enabled (no grayed item or popup above them).
void EnabledCommands(const std::vector<MenuItem>& items, std::set<int>& out) {
  for (const MenuItem& item : items) {
    // Skipping before the recursion drops the whole subtree of a grayed popup, even where the
    // items inside are not grayed themselves.
    if (item.grayed) continue;
    // Command 0 means no command. The set is added to and not cleared, so a caller can gather
    // several trees into one.
    if (item.command) out.insert(item.command);
    EnabledCommands(item.items, out);
  }
}

TEST(LanguageLibrary, FileNameCarriesTheLanguageId) {
  EXPECT_EQ(LanguageLibrary::FileName(1033), "vknlg1033.so");
  EXPECT_EQ(LanguageLibrary::FileName(1036), "vknlg1036.so");
}

TEST(LanguageLibrary, LoadsTheEnglishLibraryFromTheProgramFolder) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->LanguageId(), 1033);
  EXPECT_EQ(library->String(1), "OK");
  EXPECT_FALSE(library->String(57600).empty());
  // An unknown id reads as an empty string, the same as a string that is present but empty; only
  // HasString tells the two apart.
  EXPECT_EQ(library->String(99999), "");
  EXPECT_FALSE(library->HasString(99999));
  // The comparison is exact, order included: a profile added to the library or taken from it has
  // to be entered here and in kProfiles.
  EXPECT_EQ(library->MenuIds(), (std::vector<std::int32_t>{9001, 9002, 9003, 9004}));
  EXPECT_EQ(library->AcceleratorIds(), (std::vector<std::int32_t>{9001, 9002, 9003, 9004}));
  EXPECT_TRUE(library->Menu(1).empty());
  EXPECT_TRUE(library->Accelerators(1).empty());
}

TEST(LanguageLibrary, FileFiltersKeepTheirNulSeparators) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int id : {172, 175, 183}) {
    const std::string& filter = library->String(id);
    // Fatal, because back() on an empty string is undefined.
    ASSERT_GE(filter.size(), 2u) << id;
    EXPECT_EQ(filter.back(), '\0') << id;
    // description/pattern pairs: an even number of NUL-terminated parts
    size_t parts = std::count(filter.begin(), filter.end(), '\0');
    EXPECT_EQ(parts % 2, 0u) << id;
  }
  const std::string& maps = library->String(172);
  // The length 7 is given because the literal starts with a NUL: without it the std::string would
  // be empty, and find would succeed on any text. The 7 counts both NULs and the five characters
  // between them.
  EXPECT_NE(maps.find(std::string("\0*.vkm\0", 7)), std::string::npos);
  EXPECT_NE(library->String(175).find(std::string("\0*.vkf\0", 7)), std::string::npos);
}

TEST(LanguageLibrary, AMissingLibraryIsReportedNotFatal) {
  plat::PosixLibraryLoader loader;
  std::string error;
  EXPECT_EQ(LanguageLibrary::Load(loader, "/nonexistent", 1033, &error), nullptr);
  EXPECT_NE(error.find("vknlg1033.so"), std::string::npos) << error;
  // The error pointer is optional; a failing load must cope with null there.
  EXPECT_EQ(LanguageLibrary::Load(loader, loader.ProgramFolder(), 9999, nullptr), nullptr);
}

// A loader whose library exports whatever the test puts in.
class FakeLoader : public plat::LibraryLoader {
 public:
  // The entry is what the opened library exports under VKNLG_ENTRY_NAME; null plays a library that
  // lacks it.
  explicit FakeLoader(void* entry) : entry_(entry) {}
  // Opening succeeds for any path and leaves the error text alone, so a refusal in these tests
  // comes from a later step of Load. The path is kept for the tests to compare.
  std::unique_ptr<plat::Library> Open(const std::string& path, std::string*) override {
    opened = path;
    return std::make_unique<FakeLibrary>(entry_);
  }
  std::string ProgramFolder() const override { return "/prog"; }
  std::string opened;

 private:
  struct FakeLibrary : plat::Library {
    explicit FakeLibrary(void* entry) : entry(entry) {}
    void* Symbol(const char* name) const override {
      return std::string(name) == VKNLG_ENTRY_NAME ? entry : nullptr;
    }
    void* entry;
  };
  void* entry_;
};

TEST(LanguageLibrary, ALibraryWithoutTheEntryPointIsRefused) {
  FakeLoader loader(nullptr);
  std::string error;
  EXPECT_EQ(LanguageLibrary::Load(loader, "/prog", 1036, &error), nullptr);
  EXPECT_EQ(loader.opened, "/prog/vknlg1036.so");
  EXPECT_NE(error.find("not a language library"), std::string::npos) << error;
}

// An entry point that exists and can be called but has no tables to give, so the load gets past
// the symbol lookup and must fail on the returned null.
const VknlgResources* NullResources() {
  return nullptr;
}

TEST(LanguageLibrary, AnEntryPointWithoutTablesIsRefused) {
  // Library::Symbol deals in void*, so the function's address is cast the way a dlsym result is,
  // in the other direction.
  FakeLoader loader(reinterpret_cast<void*>(&NullResources));
  std::string error;
  // The folder ends in a slash here and not in the test before; both must give a path with a
  // single slash before the file name.
  EXPECT_EQ(LanguageLibrary::Load(loader, "/prog/", 1033, &error), nullptr);
  EXPECT_EQ(loader.opened, "/prog/vknlg1033.so");
}

TEST(LanguageLibrary, AnotherTableVersionIsRefused) {
  // All counts are 0 with null tables, so the version is the only thing left to object to.
  VknlgResources resources{VKNLG_ABI_VERSION + 1, 1033, 0, nullptr, 0, nullptr, 0, nullptr};
  std::string error;
  EXPECT_EQ(LanguageLibrary::FromResources(resources, nullptr, &error), nullptr);
  EXPECT_NE(error.find("version"), std::string::npos) << error;
}

TEST(LanguageLibrary, MalformedTablesAreDroppedNotTrusted) {
  // The second field is the length. String 5 is kept; 6 has a negative length and 7 claims four
  // bytes at a null pointer, so both go. String 8 is null with length 0, which is a valid empty
  // string and stays.
  const VknlgString strings[] = {{5, 3, "abc"}, {6, -1, "x"}, {7, 4, nullptr}, {8, 0, nullptr}};
  // The first field is the depth. Depths 0, 1, 1, 0 make a popup with two children followed by a
  // second top-level item.
  const VknlgMenuItem good[] = {{0, VKNLG_MENU_POPUP, 0, 0, "P"},
                                {1, 0, 10, 0, "&A"},
                                {1, VKNLG_MENU_SEPARATOR, 0, 0, nullptr},
                                {0, 0, 11, 0, "B"}};
  // Depth goes from 0 to 2, leaving out the level between.
  const VknlgMenuItem jump[] = {{0, VKNLG_MENU_POPUP, 0, 0, "P"}, {2, 0, 10, 0, "A"}};
  // The item at depth 1 follows one that is not a popup, so it has no parent to belong to.
  const VknlgMenuItem orphan[] = {{0, 0, 10, 0, "A"}, {1, 0, 11, 0, "B"}};
  const VknlgMenuItem negative[] = {{-1, 0, 10, 0, "A"}};
  // Only menu 1 survives. One bad item costs the whole menu, and so does a count without a table
  // (5) or a negative count (6).
  const VknlgMenu menus[] = {{1, 4, good},     {2, 2, jump},    {3, 2, orphan},
                             {4, 1, negative}, {5, 3, nullptr}, {6, -2, good}};
  // Flags, key, command. The last three entries each have one value out of range: flags 256 do not
  // fit 8 bits, key 70000 does not fit 16, and command -1 is negative. Unlike menu items they are
  // dropped singly, so the first entry remains.
  const VknlgAccel accels[] = {{11, 78, 57600}, {256, 1, 1}, {3, 70000, 1}, {3, 1, -1}};
  const VknlgAccelTable tables[] = {{1, 4, accels}, {2, 5, nullptr}};
  VknlgResources resources{VKNLG_ABI_VERSION, 1036, 4, strings, 6, menus, 2, tables};

  auto library = LanguageLibrary::FromResources(resources, nullptr, nullptr);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->LanguageId(), 1036);
  EXPECT_EQ(library->StringIds(), (std::vector<std::int32_t>{5, 8}));
  EXPECT_EQ(library->String(5), "abc");
  EXPECT_EQ(library->MenuIds(), (std::vector<std::int32_t>{1}));
  const std::vector<MenuItem>& menu = library->Menu(1);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_TRUE(menu[0].popup);
  ASSERT_EQ(menu[0].items.size(), 2u);
  EXPECT_EQ(menu[0].items[0].text, "&A");
  EXPECT_EQ(menu[0].items[0].command, 10);
  EXPECT_TRUE(menu[0].items[1].separator);
  EXPECT_EQ(menu[1].command, 11);
  EXPECT_EQ(library->Accelerators(1), (std::vector<Accelerator>{{11, 78, 57600}}));
  EXPECT_TRUE(library->Accelerators(2).empty());
}

// --- The contents of the English library, as the menus and toolbars of the editor rely on them --

TEST(EnglishResources, EveryProfileHasMainMenuPopupSetAndThreeToolbars) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int profile : kProfiles) {
    SCOPED_TRACE(profile);
    const std::vector<MenuItem>& menu = library->Menu(profile);
    // Fatal because the parts are indexed below. Their order is a contract the other tests build
    // on: 0 is the main menu, 1 the context popups, 2 the toolbars.
    ASSERT_EQ(menu.size(), 3u);
    for (const MenuItem& part : menu) EXPECT_TRUE(part.popup);
    EXPECT_GE(menu[0].items.size(), 1u);
    EXPECT_LE(menu[0].items.size(), 9u);
    ASSERT_GE(menu[1].items.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(menu[1].items[i].popup) << "popup " << i;
    ASSERT_EQ(menu[2].items.size(), 3u);
    for (const MenuItem& toolbar : menu[2].items) {
      EXPECT_TRUE(toolbar.popup);
      EXPECT_FALSE(toolbar.items.empty());
    }
  }
}

TEST(EnglishResources, EveryCommandHasATooltipText) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int profile : kProfiles) {
    ForEachItem(library->Menu(profile), [&](const MenuItem& item) {
      // A command's id is also the id of its tooltip string, so a new menu command needs a string
      // under the same number.
      if (item.command) {
        EXPECT_FALSE(library->String(item.command).empty()) << item.command;
      }
      if (!item.separator && !item.IsPlaceholder()) {
        EXPECT_FALSE(item.text.empty());
      }
    });
  }
}

// A command's button is looked up on tbSeq for 20040-20057, on tbActions for 20076-20087 and on
// tb1 otherwise; a button on another toolbar could never be enabled or checked.
TEST(EnglishResources, ToolbarButtonsStandOnTheToolbarOfTheirCommand) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  // Gives the position within the toolbar part of the menu: 0 for tb1, 1 for tbSeq, 2 for
  // tbActions. So 20057 gives 1, 20058 falls through to 0, and 20076 gives 2.
  auto toolbarOf = [](int id) {
    if (id >= 20040 && id <= 20057) return 1;
    if (id >= 20076 && id <= 20087) return 2;
    return 0;
  };
  for (int profile : kProfiles) {
    const std::vector<MenuItem>& toolbars = library->Menu(profile)[2].items;
    for (int t = 0; t < 3; ++t) {
      for (const MenuItem& button : toolbars[t].items) {
        EXPECT_FALSE(button.popup) << profile << " toolbar " << t;
        if (button.command) {
          EXPECT_EQ(toolbarOf(button.command), t) << button.command;
        }
      }
    }
  }
}

// An accelerator works only for a command that stands enabled in the main menu; the program
// matches entries with flags virtual key + no-invert (3) and copies at most 50 of them.
TEST(EnglishResources, EveryAcceleratorReachesAnEnabledMainMenuCommand) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int profile : kProfiles) {
    SCOPED_TRACE(profile);
    std::set<int> enabled;
    EnabledCommands(library->Menu(profile)[0].items, enabled);
    const std::vector<Accelerator>& table = library->Accelerators(profile);
    EXPECT_FALSE(table.empty());
    EXPECT_LE(table.size(), 50u);
    std::set<std::pair<int, int>> keys;
    for (const Accelerator& a : table) {
      EXPECT_EQ(a.flags & 3, 3) << a.command;
      EXPECT_TRUE(enabled.count(a.command)) << "command " << a.command;
      // The key is taken together with its flags, so Ctrl+N and Ctrl+Shift+N may both exist;
      // insert reports false only when the same pair comes twice.
      EXPECT_TRUE(keys.insert({a.flags, a.key}).second) << "key " << a.key << " bound twice";
    }
  }
}

TEST(EnglishResources, StandardKeysOfTheEditableProfile) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  const std::vector<Accelerator>& table = library->Accelerators(9001);
  auto has = [&](std::uint8_t flags, std::uint16_t key, std::uint16_t command) {
    // Whole entries are compared, so a right key with one flag too many or another command does
    // not count as found. Letter keys are virtual key codes, which equal the upper-case ASCII
    // letters.
    return std::find(table.begin(), table.end(), Accelerator{flags, key, command}) != table.end();
  };
  constexpr std::uint8_t kCtrl = 3 | Accelerator::kControl;
  EXPECT_TRUE(has(kCtrl, 'N', 57600));
  EXPECT_TRUE(has(kCtrl, 'O', 57601));
  EXPECT_TRUE(has(kCtrl, 'S', 57603));
  EXPECT_TRUE(has(kCtrl, 'C', 57634));
  EXPECT_TRUE(has(kCtrl, 'X', 57635));
  EXPECT_TRUE(has(kCtrl, 'V', 57637));
  EXPECT_TRUE(has(3, 46, 20010));                                                 // Delete
  EXPECT_TRUE(has(3, 116, 20071));                                                // F5
  EXPECT_TRUE(has(3 | Accelerator::kShift | Accelerator::kControl, 120, 20051));  // Ctrl+Shift+F9
}

TEST(EnglishResources, ReadOnlyProfilesOfferNoEditingCommands) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int profile : {9002, 9004}) {
    std::set<int> commands;
    // Only enabled commands are gathered, so a read-only profile may still show an editing command
    // grayed.
    EnabledCommands(library->Menu(profile)[0].items, commands);
    for (int editing : {57600, 57603, 57604, 57635, 57637, 20010, 20012, 20031}) {
      EXPECT_FALSE(commands.count(editing)) << profile << " offers " << editing;
    }
    for (const Accelerator& a : library->Accelerators(profile)) {
      EXPECT_NE(a.command, 57637) << profile;
    }
  }
}

TEST(EnglishResources, ProfilesWithoutSimulationToolsOfferNoRunCommands) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int profile : {9003, 9004}) {
    std::set<int> commands;
    EnabledCommands(library->Menu(profile)[0].items, commands);
    // Adds the first toolbar to the same set, so a run command offered in either place fails.
    EnabledCommands(library->Menu(profile)[2].items[0].items, commands);
    for (int run : {20071, 20072, 20073, 20074, 20075, 20023, 20026}) {
      EXPECT_FALSE(commands.count(run)) << profile << " offers " << run;
    }
  }
}

// The editor's image lists hold pictures for these commands only; a button without a picture is
// skipped when the toolbar is built.
TEST(EnglishResources, EveryToolbarButtonHasAPicture) {
  const std::set<int> toolbarPictures = {57600, 20036, 57601, 57603, 57635, 57634, 57637, 20071,
                                         20073, 20074, 20020, 20021, 20022, 20025, 20024, 20023,
                                         20026, 20009, 20043, 20044, 20050, 20054, 20041, 20040,
                                         57643, 57644};
  const std::set<int> actionPictures = {20076, 20077, 20078, 20086, 20082, 20080,
                                        20084, 20081, 20085, 20087, 20083};
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  for (int profile : kProfiles) {
    const std::vector<MenuItem>& toolbars = library->Menu(profile)[2].items;
    for (int t = 0; t < 3; ++t) {
      // The first two toolbars share one set of pictures; the action palette at position 2 has its
      // own.
      const std::set<int>& pictures = t == 2 ? actionPictures : toolbarPictures;
      for (const MenuItem& button : toolbars[t].items) {
        if (button.command) {
          EXPECT_TRUE(pictures.count(button.command)) << profile << ": " << button.command;
        }
      }
    }
  }
}

TEST(EnglishResources, ActionPaletteHasAnEmptyButtonInItsMiddle) {
  auto library = LoadEnglish();
  ASSERT_NE(library, nullptr);
  const std::vector<MenuItem>& palette = library->Menu(9001)[2].items[2].items;
  int placeholders = 0;
  // A bool adds 0 or 1, so this counts the placeholders.
  for (const MenuItem& button : palette) placeholders += button.IsPlaceholder();
  EXPECT_EQ(placeholders, 1);
  // Being a set, it counts a repeated command once: size 8 means that all of 20080 to 20087 are
  // present, not merely eight buttons.
  std::set<int> moves;
  for (const MenuItem& button : palette) {
    if (button.command >= 20080 && button.command <= 20087) moves.insert(button.command);
  }
  EXPECT_EQ(moves.size(), 8u);
}

}  // namespace
}  // namespace vkn
