#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/install_folders.h"
#include "platform/posix_library.h"

namespace {

TEST(PosixLibraryLoader, ProgramFolderIsTheTestBinaryFolder) {
  plat::PosixLibraryLoader loader;
  std::string folder = loader.ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(access((folder + "/test_platform").c_str(), X_OK), 0) << folder;
}

TEST(PosixLibraryLoader, MissingLibraryReportsTheReason) {
  plat::PosixLibraryLoader loader;
  std::string error;
  EXPECT_EQ(loader.Open("/nonexistent/vkneng.so", &error), nullptr);
  EXPECT_NE(error.find("vkneng.so"), std::string::npos) << error;
}

TEST(PosixLibraryLoader, FindsSymbolsOfALoadedLibrary) {
  plat::PosixLibraryLoader loader;
  std::string error;
  auto libc = loader.Open("libc.so.6", &error);
  ASSERT_NE(libc, nullptr) << error;
  EXPECT_NE(libc->Symbol("strlen"), nullptr);
  EXPECT_EQ(libc->Symbol("no_such_symbol_here"), nullptr);
}

// The program's folder first, then the plug-in folder an installed copy has beside its libraries:
// here the platform library lies beside the test, so that folder is <bin>/vornakon.
TEST(PosixLibraryLoader, SearchesBesideTheProgramThenInTheInstalledPluginFolder) {
  plat::PosixLibraryLoader loader;
  const std::vector<std::string> folders = loader.SearchFolders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], loader.ProgramFolder());
  EXPECT_EQ(folders[1], plat::InstalledPluginFolder());
  EXPECT_EQ(std::filesystem::path(folders[1]).filename(), "vornakon");
  EXPECT_EQ(std::filesystem::path(plat::InstalledDataFolder()).filename(), "vornakon");
}

TEST(FolderHolding, TakesTheFirstFolderThatHoldsTheFile) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vkn_folders_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "a");
  std::filesystem::create_directories(root / "b");
  std::filesystem::create_directories(root / "c");
  std::ofstream(root / "b" / "vkneng.so") << "x";
  std::ofstream(root / "c" / "vkneng.so") << "x";
  const std::string a = (root / "a").string(), b = (root / "b").string();
  const std::string c = (root / "c").string();
  struct Case {
    std::vector<std::string> folders;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{a, b}, b},      // only the second holds it
      {{c, b}, c},      // of two that hold it, the first
      {{"", a}, a},     // nobody holds it: the first folder that is named
      {{"", a, b}, b},  // empty folders are skipped
      {{}, ""},         // no folder at all
  };
  for (const Case& one : cases) {
    EXPECT_EQ(plat::FolderHolding(one.folders, "vkneng.so"), one.expected);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
