/*
 * Checks the lookup of interface texts by id, the current language id, the font setting and the
 * replacement of numeric captions by library texts. The free functions take no language argument:
 * they work on the one object behind UiLanguage::Instance(), which is shared by the whole process.
 * The fixture therefore resets that object around each test. A test then installs a library,
 * either built in memory or loaded from the program folder, and calls the free functions.
 */
#include "base/strings.h"

#include <gtest/gtest.h>

#include "platform/memory_settings.h"
#include "platform/posix_library.h"

namespace vkn {
namespace {

class StringsTest : public ::testing::Test {
 protected:
  void SetUp() override { UiLanguage::Instance().Reset(); }
  // Resetting afterwards as well keeps a library or font set here from reaching tests outside this
  // fixture.
  void TearDown() override { UiLanguage::Instance().Reset(); }

  // A library of one text per id, built in memory.
  static std::unique_ptr<LanguageLibrary> LibraryOf(std::vector<VknlgString> strings) {
    // The resource record holds only a pointer to the entries, so they move into a static member
    // that outlives this call. A second call replaces them, so use one such library at a time. The
    // texts themselves stay owned by the caller.
    strings_ = std::move(strings);
    VknlgResources resources{VKNLG_ABI_VERSION,
                             1033,
                             static_cast<std::int32_t>(strings_.size()),
                             strings_.data(),
                             0,
                             nullptr,
                             0,
                             nullptr};
    return LanguageLibrary::FromResources(resources, nullptr, nullptr);
  }
  static inline std::vector<VknlgString> strings_;
};

TEST_F(StringsTest, LoadStringWithoutALibraryIsEmpty) {
  EXPECT_EQ(UiLanguage::Instance().Library(), nullptr);
  EXPECT_EQ(LoadString(1), "");
  EXPECT_EQ(LoadString(57600), "");
}

TEST_F(StringsTest, LoadStringFromTheEnglishLibrary) {
  plat::PosixLibraryLoader loader;
  std::string error;
  // Needs the English library to be present in the program folder; the checks below mean nothing
  // without it, so the test stops here on failure.
  ASSERT_TRUE(UiLanguage::Instance().LoadLibrary(loader, loader.ProgramFolder(), 1033, &error))
      << error;
  EXPECT_EQ(CurrentLanguageId(), 1033);
  EXPECT_EQ(LoadString(1), "OK");
  EXPECT_EQ(LoadString(2), "Cancel");
  EXPECT_FALSE(LoadString(57600).empty());
  EXPECT_FALSE(LoadString(10204).empty());
  // Zero, negative and unknown ids give an empty text, not an error.
  EXPECT_EQ(LoadString(0), "");
  EXPECT_EQ(LoadString(-5), "");
  EXPECT_EQ(LoadString(65000), "");
}

// The limit counts characters, not bytes. Each e acute takes two bytes, so the second text has 600
// bytes and is cut to 254 characters, which is 508 bytes. The third text sits exactly on the limit
// and must come back whole.
TEST_F(StringsTest, LoadStringGivesAtMost254Characters) {
  const std::string longAscii(300, 'x');
  std::string longUtf8;
  for (int i = 0; i < 300; ++i) longUtf8 += "\xC3\xA9";  // e acute
  const std::string exact(254, 'y');
  UiLanguage::Instance().SetLibrary(LibraryOf({{1, 300, longAscii.c_str()},
                                               {2, 600, longUtf8.c_str()},
                                               {3, 254, exact.c_str()},
                                               {4, 0, ""}}));
  EXPECT_EQ(LoadString(1), std::string(254, 'x'));
  EXPECT_EQ(LoadString(2), longUtf8.substr(0, 508));
  EXPECT_EQ(LoadString(3), exact);
  EXPECT_EQ(LoadString(4), "");
}

TEST_F(StringsTest, AFailedLoadLeavesTextsEmptyAndKeepsTheLanguageId) {
  plat::PosixLibraryLoader loader;
  std::string error;
  EXPECT_FALSE(UiLanguage::Instance().LoadLibrary(loader, "/nonexistent", 1036, &error));
  EXPECT_FALSE(error.empty());
  // The requested id is recorded although nothing was loaded, both as the current id and as the
  // one to save.
  EXPECT_EQ(CurrentLanguageId(), 1036);
  EXPECT_EQ(UiLanguage::Instance().LanguageIdToSave(), 1036);
  EXPECT_EQ(LoadString(1), "");
}

TEST_F(StringsTest, TheLibraryIsLoadedOncePerProcess) {
  plat::PosixLibraryLoader loader;
  ASSERT_TRUE(UiLanguage::Instance().LoadLibrary(loader, loader.ProgramFolder(), 1033, nullptr));
  const LanguageLibrary* first = UiLanguage::Instance().Library();
  // With a library already in place the call succeeds without needing the folder, which does not
  // exist, and both the library and its id stay as they were.
  EXPECT_TRUE(UiLanguage::Instance().LoadLibrary(loader, "/nonexistent", 1036, nullptr));
  EXPECT_EQ(UiLanguage::Instance().Library(), first);
  EXPECT_EQ(CurrentLanguageId(), 1033);
  // The id to save is kept apart from the current one, so changing it leaves the running language
  // alone.
  UiLanguage::Instance().SetLanguageIdToSave(1036);
  EXPECT_EQ(CurrentLanguageId(), 1033);
}

TEST_F(StringsTest, ReadFontSettingTakesDefaultsForAnEmptyStore) {
  plat::MemorySettingsStore store;
  ReadFontSetting(store, "MS Shell Dlg 2", 8);
  EXPECT_EQ(UiLanguage::Instance().FontName(), "MS Shell Dlg 2");
  EXPECT_EQ(UiLanguage::Instance().FontSize(), 8.0f);
}

TEST_F(StringsTest, ReadFontSettingReadsOncePerProcess) {
  plat::MemorySettingsStore store;
  store.Write("Vornak", "Settings", "Font", "DejaVu Sans");
  store.Write("Vornak", "Settings", "FontSize", "10.5");
  ReadFontSetting(store, "MS Shell Dlg 2", 8);
  EXPECT_EQ(UiLanguage::Instance().FontName(), "DejaVu Sans");
  EXPECT_EQ(UiLanguage::Instance().FontSize(), 10.5f);
  store.Write("Vornak", "Settings", "Font", "Other");
  // The second read has no effect, so the name changed in the store is not picked up until a
  // Reset.
  ReadFontSetting(store, "MS Shell Dlg 2", 8);
  EXPECT_EQ(UiLanguage::Instance().FontName(), "DejaVu Sans");
}

TEST_F(StringsTest, UnusableFontValuesTakeTheDefaults) {
  for (const char* size : {"big", "0", "-3", "1,5"}) {
    // The font is read once per reset. Without this line, every size after the first would only
    // see the result of the first pass.
    UiLanguage::Instance().Reset();
    plat::MemorySettingsStore store;
    store.Write("Vornak", "Settings", "Font", "  ");
    store.Write("Vornak", "Settings", "FontSize", size);
    ReadFontSetting(store, "MS Shell Dlg 2", 8);
    EXPECT_EQ(UiLanguage::Instance().FontName(), "MS Shell Dlg 2") << size;
    EXPECT_EQ(UiLanguage::Instance().FontSize(), 8.0f) << size;
  }
}

TEST_F(StringsTest, PlaceholdersBecomeEmptyWithoutALibrary) {
  // A caption that is a positive number is taken as a text id and becomes empty without a library.
  // Other captions, "0" included, are returned unchanged.
  EXPECT_EQ(LocalizedCaption("1401"), "");
  EXPECT_EQ(LocalizedCaption("File:"), "File:");
  EXPECT_EQ(LocalizedCaption("0"), "0");
  // A menu text gets one space on each side, so an empty text leaves two spaces. Id 0 keeps the
  // given caption without padding.
  EXPECT_EQ(LocalizedMenuCaption("&Dock", 4101), "  ");
  EXPECT_EQ(LocalizedMenuCaption("&Dock", 0), "&Dock");
}

TEST_F(StringsTest, PlaceholdersTakeTheTextsOfTheLibrary) {
  UiLanguage::Instance().SetLibrary(LibraryOf({{1401, 6, "Title:"}, {4101, 5, "&Dock"}}));
  EXPECT_EQ(LocalizedCaption("1401"), "Title:");
  EXPECT_EQ(LocalizedCaption(" 1401 "), "Title:");
  EXPECT_EQ(LocalizedCaption("-1401"), "-1401");
  EXPECT_EQ(LocalizedCaption("File:"), "File:");
  EXPECT_EQ(LocalizedMenuCaption("x", 4101), " &Dock ");
}

// The name must match as a whole, ignoring case; a prefix or a list of names does not count.
TEST(SymbolFonts, OnlyWingdingsAndWebdings) {
  EXPECT_TRUE(IsSymbolFont("Wingdings"));
  EXPECT_TRUE(IsSymbolFont("webdings"));
  EXPECT_FALSE(IsSymbolFont("Wing"));
  EXPECT_FALSE(IsSymbolFont(""));
  EXPECT_FALSE(IsSymbolFont("Wingdings;Webdings"));
  EXPECT_FALSE(IsSymbolFont("MS Shell Dlg 2"));
}

}  // namespace
}  // namespace vkn
