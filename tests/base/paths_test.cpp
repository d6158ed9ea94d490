/*
 * Runs the path functions against real files, since their results depend on the process's current
 * folder and on what exists on disk. The fixture builds a small tree and makes its "maps" folder
 * current, so expected paths are written relative to Maps() and Root(). Backslash paths appear
 * among the inputs and must be understood as if written with slashes.
 */
#include "base/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vkn {
namespace {
namespace fs = std::filesystem;

// A scratch tree /tmp/.../maps/sub with a file in each folder; the current folder is "maps" and
// is put back afterwards.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    // canonical resolves symbolic links in the temporary folder, so the expected strings match the
    // resolved current folder. The process id keeps parallel runs apart.
    root_ = fs::canonical(fs::temp_directory_path()) / ("vkn_paths_" + std::to_string(getpid()));
    fs::create_directories(root_ / "maps" / "sub");
    std::ofstream(root_ / "top.bmp") << "x";
    std::ofstream(root_ / "maps" / "a.vkm") << "x";
    std::ofstream(root_ / "maps" / "sub" / "b.bmp") << "x";
    ASSERT_TRUE(SetCurrentFolder((root_ / "maps").string()));
  }
  void TearDown() override {
    // The current folder belongs to the whole process; it is restored before the tree that
    // contains it is deleted.
    fs::current_path(saved_);
    fs::remove_all(root_);
  }
  std::string Maps() const { return (root_ / "maps").string(); }
  std::string Root() const { return root_.string(); }

  fs::path saved_;
  fs::path root_;
};

TEST_F(PathsTest, CurrentFolderFollowsSetCurrentFolder) {
  EXPECT_EQ(CurrentFolder(), Maps());
  EXPECT_FALSE(SetCurrentFolder(Root() + "/no_such_folder"));
  EXPECT_EQ(CurrentFolder(), Maps());
}

TEST_F(PathsTest, MakeRelativeUsesDotForms) {
  EXPECT_EQ(MakeRelative(Maps() + "/a.vkm"), "./a.vkm");
  EXPECT_EQ(MakeRelative(Maps() + "/sub/b.bmp"), "./sub/b.bmp");
  EXPECT_EQ(MakeRelative(Root() + "/top.bmp"), "../top.bmp");
  EXPECT_EQ(MakeRelative(Maps() + "/sub/../a.vkm"), "./a.vkm");
  // Only the start is checked: the number of "../" steps depends on how deep the temporary folder
  // lies.
  EXPECT_EQ(MakeRelative("/elsewhere/x.bmp").rfind("../", 0), 0u);
}

TEST_F(PathsTest, MakeRelativeLeavesRelativeAndEmptyPathsAlone) {
  EXPECT_EQ(MakeRelative("./a.vkm"), "./a.vkm");
  EXPECT_EQ(MakeRelative("..\\top.bmp"), "../top.bmp");
  EXPECT_EQ(MakeRelative(""), "");
}

TEST_F(PathsTest, MakeAbsoluteJoinsAndCanonicalises) {
  EXPECT_EQ(MakeAbsolute("./a.vkm"), Maps() + "/a.vkm");
  EXPECT_EQ(MakeAbsolute("..\\top.bmp"), Root() + "/top.bmp");
  EXPECT_EQ(MakeAbsolute(".\\sub\\b.bmp"), Maps() + "/sub/b.bmp");
  EXPECT_EQ(MakeAbsolute("sub/.."), Maps());
  // The file need not exist to get an absolute path.
  EXPECT_EQ(MakeAbsolute("missing.bmp"), Maps() + "/missing.bmp");
  // A path that is absolute already comes back as it is, dots included.
  EXPECT_EQ(MakeAbsolute("/x/./y/../z"), "/x/./y/../z");
  EXPECT_EQ(MakeAbsolute(""), "");
}

TEST_F(PathsTest, RelativeAndAbsoluteRoundTrip) {
  for (std::string path : {Maps() + "/a.vkm", Maps() + "/sub/b.bmp", Root() + "/top.bmp"}) {
    EXPECT_EQ(MakeAbsolute(MakeRelative(path)), path);
  }
}

TEST_F(PathsTest, FolderOfFileIsEmptyForAMissingFile) {
  EXPECT_EQ(FolderOfFile(Maps() + "/missing.vkm"), "");
  // A folder is not a file, although it exists.
  EXPECT_EQ(FolderOfFile(Maps() + "/sub"), "");
  EXPECT_EQ(FolderOfFile(""), "");
}

TEST_F(PathsTest, FolderOfFileGivesTheAbsoluteFolder) {
  EXPECT_EQ(FolderOfFile(Maps() + "/sub/b.bmp"), Maps() + "/sub");
  EXPECT_EQ(FolderOfFile("a.vkm"), Maps());
  EXPECT_EQ(FolderOfFile("sub\\b.bmp"), Maps() + "/sub");
  EXPECT_TRUE(FileExists("..\\top.bmp"));
  EXPECT_FALSE(FileExists("sub"));
}

}  // namespace
}  // namespace vkn
