// A save killed at any moment: a child process saves a large map over an older one and is killed
// (SIGKILL) at many points of the save. The file must then hold the old map or the new one,
// whole, and the next save must write it as usual and leave nothing else beside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "document/map_file_writer.h"
#include "model/unit.h"
#include "model/units.h"
#include "tests/document/map_file_fixture.h"

namespace vkn {
namespace {

using testing_support::MapFileTest;
using testing_support::ReadBytes;
using Clock = std::chrono::steady_clock;

class SaveKillTest : public MapFileTest {
 protected:
  // A map of some megabytes: every cell textured, a unit on every other cell of 30 rows.
  void BuildLargeMap() {
    ASSERT_TRUE(Map().SetupMap(200, 200, 16, 16, kRunModeRealTime));
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) Map().SetTileTexture(x, y, 0x0101 + (x + y) % 3);
    }
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 200; x += 2) Map().Units().Add(x, y, 1, 1, 2, "");
    }
  }

  // Forks a child that saves the map to path and exits; returns its pid once it is about to
  // save.
  pid_t StartSave(const std::string& path) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      Map().SetMapFilePath(path);
      const char go = 1;
      (void)!::write(ready[1], &go, 1);
      ::_exit(WriteMapFileChecked(Map()) ? 0 : 1);
    }
    ::close(ready[1]);
    char go = 0;
    EXPECT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    return child;
  }

  // Saves in the test's own process (the save after the killed one).
  void Save(const std::string& path) {
    Map().SetMapFilePath(path);
    ASSERT_TRUE(WriteMapFileChecked(Map()));
  }
};

TEST_F(SaveKillTest, AKilledSaveLeavesTheOldMapOrTheNewOneWhole) {
  BuildLargeMap();
  const std::string path = Path("large.vkm");
  Map().SetTitle("Old");
  Save(path);
  const std::string oldText = ReadBytes(path);
  Map().SetTitle("New");
  const std::string newText = MapFileText(Map());
  ASSERT_GT(oldText.size(), 1000000u);
  ASSERT_TRUE(oldText != newText);

  // How long a whole save takes here (the quickest of three), so that the kills spread over all
  // of it.
  Clock::duration whole = Clock::duration::max();
  int status = 0;
  for (int run = 0; run < 3; ++run) {
    const auto started = Clock::now();
    const pid_t child = StartSave(path);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    whole = std::min(whole, Clock::now() - started);
  }
  ASSERT_TRUE(ReadBytes(path) == newText);

  constexpr int kKills = 40;
  int interrupted = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    Map().SetTitle("Old");
    Save(path);
    Map().SetTitle("New");
    // From the first moment to a little past the end; the second half of a save is where the
    // file is written, so the points lie denser there.
    const double share = kill < kKills / 4 ? kill / double(kKills / 4) * 0.5
                                           : 0.5 + (kill - kKills / 4) / double(kKills) * 0.8;
    const pid_t child = StartSave(path);
    std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(whole * share));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      ++interrupted;
    } else {
      // The save was over before the kill: the machine runs faster now than when the save was
      // timed (other work on it has stopped), so the later kills aim at a shorter save.
      whole = whole * 3 / 4;
    }

    const std::string left = ReadBytes(path);
    EXPECT_TRUE(left == oldText || left == newText)
        << "kill " << kill << " left " << left.size() << " bytes that are neither map";

    Map().SetTitle("Old");
    Save(path);
    EXPECT_TRUE(ReadBytes(path) == oldText) << "kill " << kill;
    // The temporary file of the killed save went with this one.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename(), "large.vkm") << "kill " << kill;
    }
  }
  // Most kills must have met the save still running, or the test tested nothing.
  EXPECT_GE(interrupted, kKills / 2);
}

}  // namespace
}  // namespace vkn
