#include <gtest/gtest.h>

#include <unistd.h>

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

}  // namespace
