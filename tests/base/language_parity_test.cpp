// Every language library beside the program must hold what the English one holds: the same
// string ids, menus of the same shape with the same commands, and the same accelerator tables.
// A new English string without its translation fails here, naming the library and the id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/language_library.h"
#include "platform/posix_library.h"

namespace vkn {
namespace {

constexpr std::int32_t kEnglish = 1033;

// The ids found here become the test parameters below, so a library put into the program folder is
// tested without being listed anywhere.
std::vector<std::int32_t> LibrariesBesideTheProgram() {
  plat::PosixLibraryLoader loader;
  std::vector<std::int32_t> ids;
  for (const auto& entry : std::filesystem::directory_iterator(loader.ProgramFolder())) {
    const std::string name = entry.path().filename().string();
    // Five letters, four digits and ".so" make 12 characters: vknlg1036.so gives 1036. The size is
    // tested first, which keeps substr(9) and the digit range within the name.
    if (name.size() == 12 && name.rfind("vknlg", 0) == 0 && name.substr(9) == ".so" &&
        std::all_of(name.begin() + 5, name.begin() + 9, [](char c) { return std::isdigit(c); })) {
      ids.push_back(std::stoi(name.substr(5, 4)));
    }
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same from run to run.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::unique_ptr<LanguageLibrary> Load(std::int32_t id) {
  plat::PosixLibraryLoader loader;
  std::string error;
  auto library = LanguageLibrary::Load(loader, loader.ProgramFolder(), id, &error);
  EXPECT_NE(library, nullptr) << error;
  return library;
}

// The key hint of a caption: what follows its tab, or nothing.
bool HasKeyHint(const std::string& text) {
  return text.find('\t') != std::string::npos;
}

// The parts of a file filter: description, pattern, description, pattern...
std::vector<std::string> FilterParts(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '\0') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // Text after the last NUL is not returned, so a filter that lost its final NUL comes out one
  // part short and fails the size comparison.
  return parts;
}

// The mnemonic letter of a caption (after a single "&"), lower case; 0 when it has none.
char Mnemonic(const std::string& text) {
  // Written as i + 1 < size so that an empty text does not wrap around and a lone "&" at the end
  // is ignored.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // "&&" is a literal ampersand and is passed over as a pair: "R&&D &Save" gives 's', not '&' or
    // 'd'.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    // The cast matters for accented letters: std::tolower is undefined for a negative char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// Walks both trees in step. Captions are translated, so their wording is not compared, only
// whether both have text, a key hint and a mnemonic. The path grows with the English captions,
// which makes a failure readable whatever the language.
void CompareItems(const std::vector<MenuItem>& english, const std::vector<MenuItem>& other,
                  const std::string& where) {
  // Fatal because the loop indexes both lists by the English size. It ends only this call; the
  // caller goes on with the next item.
  ASSERT_EQ(other.size(), english.size()) << where;
  for (std::size_t i = 0; i < english.size(); ++i) {
    const MenuItem& e = english[i];
    const MenuItem& o = other[i];
    const std::string at = where + " / " + e.text;
    EXPECT_EQ(o.command, e.command) << at;
    EXPECT_EQ(o.helpId, e.helpId) << at;
    EXPECT_EQ(o.popup, e.popup) << at;
    EXPECT_EQ(o.separator, e.separator) << at;
    EXPECT_EQ(o.grayed, e.grayed) << at;
    EXPECT_EQ(o.checked, e.checked) << at;
    EXPECT_EQ(o.text.empty(), e.text.empty()) << at;
    EXPECT_EQ(HasKeyHint(o.text), HasKeyHint(e.text)) << at;
    EXPECT_EQ(Mnemonic(o.text) != 0, Mnemonic(e.text) != 0) << at << " -> " << o.text;
    CompareItems(e.items, o.items, at);
  }
}

// Within one menu every mnemonic leads to one item only.
void ExpectDistinctMnemonics(const std::vector<MenuItem>& items, const std::string& where) {
  // A new map for each level: a submenu may reuse a letter of the menu above it.
  std::map<char, std::string> taken;
  for (const MenuItem& item : items) {
    if (const char m = Mnemonic(item.text)) {
      // emplace leaves the first holder in place on a clash, so the message can name both
      // captions.
      auto [it, fresh] = taken.emplace(m, item.text);
      EXPECT_TRUE(fresh) << where << ": '" << m << "' in " << it->second << " and " << item.text;
    }
    ExpectDistinctMnemonics(item.items, where + " / " + item.text);
  }
}

class LanguageParity : public ::testing::TestWithParam<std::int32_t> {};

// The parameterised tests cover only what was found in the folder. A missing French library would
// just mean fewer tests, so its absence has to fail here.
TEST(LanguageParityLibraries, EnglishAndFrenchLieBesideTheProgram) {
  const std::vector<std::int32_t> ids = LibrariesBesideTheProgram();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1033), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1036), ids.end());
}

TEST_P(LanguageParity, HoldsEveryStringMenuAndAcceleratorOfTheEnglishLibrary) {
  auto english = Load(kEnglish);
  auto other = Load(GetParam());
  ASSERT_NE(english, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->LanguageId(), GetParam());

  const std::vector<std::int32_t> ids = english->StringIds();
  for (std::int32_t id : ids) {
    EXPECT_TRUE(other->HasString(id)) << "vknlg" << GetParam() << " lacks string " << id;
    if (other->HasString(id)) {
      EXPECT_EQ(other->String(id).empty(), english->String(id).empty()) << id;
    }
  }
  // The other direction: an id left behind in a translation after its English string was removed.
  for (std::int32_t id : other->StringIds()) {
    EXPECT_TRUE(english->HasString(id))
        << "vknlg" << GetParam() << " has string " << id << ", which the English library lacks";
  }

  // Fatal, since the loop below takes the English ids as valid for both libraries.
  ASSERT_EQ(other->MenuIds(), english->MenuIds());
  for (std::int32_t id : english->MenuIds()) {
    CompareItems(english->Menu(id), other->Menu(id), "menu " + std::to_string(id));
  }
  ASSERT_EQ(other->AcceleratorIds(), english->AcceleratorIds());
  for (std::int32_t id : english->AcceleratorIds()) {
    // Accelerators hold nothing to translate, so the tables must be equal entry by entry, order
    // included.
    EXPECT_EQ(other->Accelerators(id), english->Accelerators(id)) << "table " << id;
  }
}

TEST_P(LanguageParity, FileFiltersKeepTheEnglishPatterns) {
  auto english = Load(kEnglish);
  auto other = Load(GetParam());
  ASSERT_NE(other, nullptr);
  for (int id : {172, 175, 183}) {
    const std::vector<std::string> e = FilterParts(english->String(id));
    const std::vector<std::string> o = FilterParts(other->String(id));
    ASSERT_EQ(o.size(), e.size()) << id;
    // Patterns stand at the odd positions; the descriptions at the even ones are free to differ.
    for (std::size_t i = 1; i < e.size(); i += 2) EXPECT_EQ(o[i], e[i]) << id;
  }
}

TEST_P(LanguageParity, MnemonicsAreDistinctWithinEachMenu) {
  auto library = Load(GetParam());
  ASSERT_NE(library, nullptr);
  for (std::int32_t id : library->MenuIds()) {
    // The main menu (position 0) is what the user opens with mnemonics; the context menus too.
    const std::vector<MenuItem>& top = library->Menu(id);
    // Parts 0 and 1 are indexed below; the toolbars in part 2 are left out of the check.
    ASSERT_GE(top.size(), 2u);
    ExpectDistinctMnemonics(top[0].items, "menu " + std::to_string(id));
    ExpectDistinctMnemonics(top[1].items, "popups " + std::to_string(id));
  }
}

// The folder is scanned when the tests are registered, before any of them runs.
INSTANTIATE_TEST_SUITE_P(Libraries, LanguageParity,
                         ::testing::ValuesIn(LibrariesBesideTheProgram()),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, which the prefix and the id satisfy.
                           return "vknlg" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vkn
