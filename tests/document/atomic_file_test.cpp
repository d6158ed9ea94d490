/*
 * Saves files through vkn::WriteFileAtomically into a real folder and checks what is on disk
 * afterwards. Each test gets a folder of its own from SetUp, usually puts an old file there with
 * Write, saves over it and compares through Read, while Entries shows whether a temporary file
 * stayed behind. The string form and the streamed form, where a producer hands pieces to a sink,
 * are held to the same promise: the new bytes complete or the old file untouched. Tests that force
 * a write to fail change the file-size limit and the SIGXFSZ handling of the whole process, so
 * they put both back before checking results.
 */
#include "document/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep test programs running at the same time out of
    // each other's folder.
    dir_ = fs::temp_directory_path() /
           ("vkn_atomic_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process number would upset the counts of
    // Entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file that cannot be opened reads as an empty string, so a comparison with "" does not prove
  // that the file exists.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Every entry of the folder, so that a left-over temporary file shows.
  int Entries() const {
    // The iterator does not go down into subfolders: a folder with a file inside counts as one
    // entry.
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, CreatesAndReplacesFileWithExactBytes) {
  const fs::path target = dir_ / "a.vkf";
  std::string error;
  // The length 10 covers "one", CR, LF, the zero byte, "two" and the literal's own closing zero.
  // Without it the string would end at the first zero, after five bytes.
  ASSERT_TRUE(vkn::WriteFileAtomically(target.string(), std::string("one\r\n\0two", 10), &error))
      << error;
  EXPECT_EQ(Read(target), std::string("one\r\n\0two", 10));

  // Seven bytes over ten: a writer that left the old length alone would keep a tail of the first
  // text.
  ASSERT_TRUE(vkn::WriteFileAtomically(target.string(), "shorter", &error)) << error;
  EXPECT_EQ(Read(target), "shorter");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, KeepsPermissionsOfReplacedFile) {
  const fs::path target = dir_ / "p.vkf";
  Write(target, "old");
  // Mode 0640 differs from 0644, which a new file commonly gets under a umask of 022, so a mode
  // that was not carried over shows.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(vkn::WriteFileAtomically(target.string(), "new", nullptr));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, WritesThroughSymbolicLink) {
  const fs::path real = dir_ / "real.vkf";
  const fs::path link = dir_ / "link.vkf";
  Write(real, "old");
  fs::create_symlink(real, link);
  ASSERT_TRUE(vkn::WriteFileAtomically(link.string(), "new", nullptr));
  // A rename onto the link's own name would turn it into a plain file and leave real.vkf with the
  // old bytes.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), "new");
}

TEST_F(AtomicFileTest, FolderInTheWayFailsAndLeavesNoTemporary) {
  const fs::path target = dir_ / "busy.vkf";
  // A folder that holds a file cannot be replaced by renaming a file onto it, so the save has to
  // fail and clean up.
  fs::create_directory(target);
  Write(target / "inside", "keep");
  std::string error;
  EXPECT_FALSE(vkn::WriteFileAtomically(target.string(), "new", &error));
  EXPECT_NE(error.find("busy.vkf"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Read(target / "inside"), "keep");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, MissingFolderFailsWithMessage) {
  const fs::path target = dir_ / "nowhere" / "x.vkf";
  std::string error;
  EXPECT_FALSE(vkn::WriteFileAtomically(target.string(), "new", &error));
  EXPECT_NE(error.find("x.vkf"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(target));
}

// A file-size limit makes write() fail part way, as a full disk does.
TEST_F(AtomicFileTest, FailedWriteKeepsOldFileAndRemovesTemporary) {
  const fs::path target = dir_ / "full.vkf";
  Write(target, "old contents");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Past the limit the system sends SIGXFSZ, which ends a process by default. Ignored, it lets
  // write() return an error instead, so this comes before the limit is lowered.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Lowering just the soft limit lets the process raise it again later. Of the 4096 bytes at most
  // 8 fit.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  std::string error;
  const bool ok = vkn::WriteFileAtomically(target.string(), std::string(4096, 'x'), &error);

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("full.vkf"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "old contents");
  EXPECT_EQ(Entries(), 1);
}

// With the signal as the system leaves it, a write past the limit would kill the process with
// no message: the writer ignores it, reports the failure and removes its temporary file.
TEST_F(AtomicFileTest, FileSizeLimitWithTheDefaultSignalIsReported) {
  const fs::path target = dir_ / "limited.vkm";
  Write(target, "old contents");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Set explicitly, because a process may inherit an ignored SIGXFSZ from its parent and the case
  // would then not be tested.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_DFL);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  std::string error;
  const bool ok = vkn::WriteFileAtomically(target.string(), std::string(4096, 'x'), &error);

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("limited.vkm"), std::string::npos) << error;
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "old contents");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, ReadOnlyTargetIsRefused) {
  const fs::path target = dir_ / "locked.vkm";
  Write(target, "old");
  // The folder itself stays writable, so a rename over the file would work. The refusal has to
  // come from looking at the target's own permissions.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string error;
  EXPECT_FALSE(vkn::WriteFileAtomically(target.string(), "new", &error));
  EXPECT_NE(error.find("locked.vkm"), std::string::npos) << error;
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1);
}

// Temporary files a killed save left beside the same target go with the next save; those of a
// writer still running, of other targets, and other names stay.
TEST_F(AtomicFileTest, StaleTemporariesOfTheTargetAreRemoved) {
  const fs::path target = dir_ / "s.vkm";
  // This process is running, yet a temporary file with its own number is expected to go as well.
  const std::string own = ".s.vkm.tmp" + std::to_string(::getpid()) + "-9-9";
  // 2147483647 is above the highest process number Linux hands out, so no running writer can own
  // that name.
  const std::vector<std::string> stale = {".s.vkm.tmp2147483647-1-5", own};
  // In order: process 1 is running, the second belongs to t.vkm, the third has no number, and the
  // last stops before its final number.
  const std::vector<std::string> kept = {".s.vkm.tmp1-1-1", ".t.vkm.tmp2147483647-1-1",
                                         ".s.vkm.tmpjunk", ".s.vkm.tmp2147483647-1-"};
  for (const auto& name : stale) Write(dir_ / name, "half a map");
  for (const auto& name : kept) Write(dir_ / name, "other");
  ASSERT_TRUE(vkn::WriteFileAtomically(target.string(), "new", nullptr));
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_EQ(Read(target), "new");
}

TEST_F(AtomicFileTest, EmptyPathFails) {
  std::string error;
  EXPECT_FALSE(vkn::WriteFileAtomically("", "data", &error));
  EXPECT_FALSE(error.empty());
}

// The pieces a producer hands over land in the file in their order, none lost or doubled.
TEST_F(AtomicFileTest, StreamedPiecesMakeTheFileInOrder) {
  // The cases range from no piece at all to pieces of 300000 and 70000 bytes around a single one,
  // which would show a buffer written out of order.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {""},
      {"one"},
      {"one\r\n", "", "two\r\n", std::string("\0three", 6)},
      {std::string(300000, 'a'), "b", std::string(70000, 'c')},
  };
  const fs::path target = dir_ / "streamed.vkm";
  for (const std::vector<std::string>& pieces : cases) {
    std::string whole;
    for (const std::string& piece : pieces) whole += piece;
    std::string error;
    const auto produce = [&pieces](const vkn::ByteSink& write) {
      for (const std::string& piece : pieces) write(piece);
    };
    ASSERT_TRUE(vkn::WriteFileAtomically(target.string(), produce, &error)) << error;
    EXPECT_EQ(Read(target), whole) << pieces.size() << " pieces";
    // For the two empty cases this is the proof that a file was made, since Read gives "" for an
    // absent one too.
    EXPECT_EQ(Entries(), 1);
  }
}

// A write that fails part way (here at the file-size limit) stops the producer at once: nothing
// more is made for a file that cannot take it, and the old file stays.
TEST_F(AtomicFileTest, FailedStreamedWriteStopsTheProducerAndKeepsOldFile) {
  const fs::path target = dir_ / "limited.vkm";
  Write(target, "old contents");
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  int handed = 0;
  bool returned = false;
  std::string error;
  const bool ok = vkn::WriteFileAtomically(
      target.string(),
      [&](const vkn::ByteSink& write) {
        for (int i = 0; i < 10; ++i) {
          // Counted before the write, so the piece that fails is included: 400, 800, then 1200
          // against a limit of 1000.
          ++handed;
          write(std::string(400, 'x'));
        }
        // Stays false because the failing write does not return to the producer: it leaves the
        // loop by an exception, which WriteFileAtomically turns into a false result.
        returned = true;
      },
      &error);

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(handed, 3);  // 800 bytes fit, the third piece does not
  EXPECT_FALSE(returned);
  EXPECT_NE(error.find("limited.vkm"), std::string::npos) << error;
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "old contents");
  EXPECT_EQ(Entries(), 1);
}

// The producer's own failure reaches the caller; the half-made file goes and the old one stays.
TEST_F(AtomicFileTest, ProducerFailureRemovesTemporaryAndPassesOn) {
  const fs::path target = dir_ / "thrown.vkm";
  Write(target, "old contents");
  std::string error;
  EXPECT_THROW(vkn::WriteFileAtomically(
                   target.string(),
                   [](const vkn::ByteSink& write) {
                     // Data goes out before the throw, so the failure comes in the middle of a
                     // save and not before it.
                     write(std::string(100000, 'x'));
                     throw std::runtime_error("no more");
                   },
                   &error),
               std::runtime_error);
  EXPECT_EQ(Read(target), "old contents");
  EXPECT_EQ(Entries(), 1);
}

}  // namespace
