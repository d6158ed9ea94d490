// Writing map files: the exact text, progress, folders, relative image paths, and the Save flow
// (what is written when, and that a failed write keeps the old file).
#include "document/map_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "map_file_fixture.h"
#include "model/gauge.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {
namespace {

using testing_support::MapFileTest;
using testing_support::ReadBytes;
using testing_support::WriteBmp;
using testing_support::WriteBytes;

// Saves maps through the fixture's Map and compares the bytes on disk, the recorded progress and
// cursor shapes, and the prompts shown. A test builds a map, queues the answers to the prompts it
// expects, runs the save and then looks at the file and at the dirty flag. The failure tests lower
// the process's file size limit around the save and put it back before they check anything.
// LargeMapFileWriter adds a map big enough for such a failure to fall among the units.
class MapFileWriter : public MapFileTest {
 protected:
  // A 3 x 2 map with one of everything the file holds.
  void BuildSmallMap() {
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still go on.
    ASSERT_TRUE(Map().SetupMap(3, 2, 16, 16, kRunModeSequence));
    Map().SetTitle("Golden");
    Map().SetDescription("a \"quoted\" & <tagged> text");
    Map().SetMapColor(255);
    Map().SetTimeStep(500);
    Map().SetData(0, 7);
    Map().SetData(1, -3);
    Map().SetTileTexture(0, 0, 0x0101);
    Map().SetTileTexture(2, 1, 0x0A02);
    Map().SetTileWall(1, 0, 1);
    Map().SetTileWall(0, 1, 1);
    Map().SetTileZ(1, 1, 9);
    Map().Teams().Add("Red", 255u);
    WeaponPtr gun = Map().Weapons().Add("Gun", 4);
    gun->SetData(0, 5);
    gun->SetData(1, 6);
    UnitPtr orc = Map().Units().Add(0, 0, 1, 1, 2, "Orc");
    orc->SetTeam(Map().Teams().Item("Red"));
    orc->SetWeapon(gun);
    orc->Gauges(0)->SetMax(50);
    orc->Gauges(0)->SetValue(40);
    orc->SetData(0, 3);
    orc->SetData(1, 4);
    Map().Sequences().AddToDefaultSeq("Orc", "UnitAttack");
  }
};

TEST_F(MapFileWriter, WritesTheExactLayout) {
  BuildSmallMap();
  SaveAs("golden.vkm");
  const std::string expected = ReadBytes(std::string(VKN_TEST_DATA) + "/map_golden.vkm");
  // Without this, an empty golden text would match an empty output.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadBytes(Path("golden.vkm")), expected);
  EXPECT_FALSE(Map().IsDirty());
}

TEST_F(MapFileWriter, ReportsProgressAndRestoresThePointer) {
  BuildSmallMap();
  Map().SetMapFilePath(Path("p.vkm"));
  // Drops what was recorded before, so that the list below holds the write alone.
  view_.progress.clear();
  cursor_.ClearHistory();
  Map().WriteMapFile();
  // Compared as a whole, since the values do not just rise: 12 is followed by 10, 88 comes three
  // times and the last report is 0.
  EXPECT_EQ(view_.progress, (std::vector<int>{2, 12, 10, 20, 30, 40, 50, 60, 88, 88, 88, 0}));
  ASSERT_FALSE(cursor_.History().empty());
  EXPECT_EQ(cursor_.History().front(), plat::CursorShape::Wait);
  EXPECT_EQ(cursor_.Cursor(), plat::CursorShape::Arrow);
}

TEST_F(MapFileWriter, ImagePathsAreWrittenRelativeToTheMapFolder) {
  std::filesystem::create_directories(dir_ / "maps");
  WriteBmp(dir_ / "maps" / "tiles.bmp", 64, 32);
  WriteBmp(dir_ / "tank.bmp", 32, 32);
  ASSERT_TRUE(Map().SetupMap(2, 2, 16, 16, 0));
  Map().LoadTextureSet((dir_ / "maps" / "tiles.bmp").string(), false);
  SpritePtr tank = Map().Sprites().Add("Tank");
  tank->SetSource((dir_ / "tank.bmp").string());
  // The sprite holds the absolute path, so the relative one found in the file is made during the
  // write.
  ASSERT_EQ(tank->Source(), (dir_ / "tank.bmp").string());
  SaveAs("maps/m.vkm");

  const std::string text = ReadBytes(dir_ / "maps" / "m.vkm");
  EXPECT_NE(text.find("<TileSet Src=\"./tiles.bmp\" UseMask=\"0\" MaskColor=\"16777215\" >\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Src=\"../tank.bmp\"\r\n"), std::string::npos);
  // Writing enters the map's folder, against which the paths are relative.
  EXPECT_EQ(CurrentFolder(), (dir_ / "maps").string());
}

TEST_F(MapFileWriter, SaveOnACleanMapWhoseFileExistsWritesNothing) {
  BuildSmallMap();
  SaveAs("s.vkm");
  // The file changes without the map knowing, so the map stays clean and any write would wipe out
  // the sentinel.
  WriteBytes(Path("s.vkm"), "sentinel");
  Map().SaveMap(false);  // clean, file exists: no dialog, no write
  EXPECT_EQ(ReadBytes(Path("s.vkm")), "sentinel");

  SaveAs("s.vkm");  // Save As always writes
  EXPECT_NE(ReadBytes(Path("s.vkm")).find("<VornakMap\r\n"), std::string::npos);
}

TEST_F(MapFileWriter, SaveAsksForANameWhenTheFileIsMissingAndStopsWhenCancelled) {
  BuildSmallMap();
  Map().SetMapFilePath(Path("missing.vkm"));
  prompts_.ExpectFileDialog("", "");  // cancelled
  Map().SaveMap(false);
  EXPECT_FALSE(std::filesystem::exists(Path("missing.vkm")));
  EXPECT_TRUE(Map().IsDirty());

  prompts_.ExpectFileDialog("", Path("chosen.vkm"));
  Map().SaveMap(false);
  ASSERT_EQ(prompts_.Shown().size(), 2u);
  const plat::FileDialogRequest& request = prompts_.Shown().back().file;
  EXPECT_FALSE(request.open);
  EXPECT_EQ(request.defaultExtension, "vkm");
  EXPECT_EQ(request.title, LoadString(kIdMapFileSaveTitle));
  EXPECT_EQ(request.filter, LoadString(kIdMapFileFilter));
  // The cancelled dialog left the map's path alone, and the second dialog proposes that path
  // again.
  EXPECT_EQ(request.proposedFile, Path("missing.vkm"));
  EXPECT_TRUE(std::filesystem::exists(Path("chosen.vkm")));
  EXPECT_EQ(Map().MapFilePath(), Path("chosen.vkm"));
  EXPECT_EQ(Map().MapFileName(), "chosen.vkm");
  EXPECT_FALSE(Map().IsDirty());
}

// The write fails half way (the file size limit stops it): the old file stays as it was, the
// error is shown, and the map is not reported as saved.
TEST_F(MapFileWriter, AFailedSaveLeavesTheOldFileAndTheMapDirty) {
  BuildSmallMap();
  SaveAs("keep.vkm");
  const std::string old = "old contents";
  WriteBytes(Path("keep.vkm"), old);
  // SaveAs left the map clean, and SaveMap writes nothing for a clean map whose file exists.
  Map().SetDirty(true);

  prompts_.ExpectMessageBox("", plat::ID_OK);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
  // limit fails with EFBIG instead, which is the error the save has to handle.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit goes down. The hard limit keeps its value, so the process may raise the
  // soft one again without privileges.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Map().SaveMap(false);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  // The checks wait until the limit and the handler are back, because the limit holds for every
  // file the process writes, a test report included.
  EXPECT_EQ(ReadBytes(Path("keep.vkm")), old);
  // The prompts are not cleared in between, so the count takes in SaveAs as well as the error box.
  ASSERT_EQ(prompts_.Shown().size(), 2u);
  EXPECT_EQ(prompts_.Shown().back().style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_NE(prompts_.Shown().back().text.find("keep.vkm"), std::string::npos);
  EXPECT_TRUE(Map().IsDirty());
  EXPECT_EQ(Map().MapFilePath(), Path("keep.vkm"));
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "keep.vkm") << "a temporary file was left behind";
  }
}

// A map file the user may not write is refused with a message, not replaced behind their back.
TEST_F(MapFileWriter, AReadOnlyMapFileIsRefused) {
  BuildSmallMap();
  SaveAs("locked.vkm");
  const std::string before = ReadBytes(Path("locked.vkm"));
  // The folder stays writable, and POSIX lets a rename replace a read-only file there, so the
  // refusal has to come from looking at the file itself. The new title below makes any write show
  // up as changed bytes.
  std::filesystem::permissions(Path("locked.vkm"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
  Map().SetTitle("changed");
  Map().SetDirty(true);
  prompts_.ExpectMessageBox("read-only", plat::ID_OK);
  Map().SaveMap(false);
  EXPECT_EQ(prompts_.Shown().back().style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_NE(prompts_.Shown().back().text.find("locked.vkm"), std::string::npos);
  EXPECT_EQ(ReadBytes(Path("locked.vkm")), before);
  EXPECT_TRUE(Map().IsDirty());
}

TEST_F(MapFileWriter, AWriteIntoAMissingFolderShowsTheError) {
  BuildSmallMap();
  // WriteMapFile is called directly because SaveMap would ask for a name when the file does not
  // exist.
  Map().SetMapFilePath(Path("no/such/folder/m.vkm"));
  prompts_.ExpectMessageBox("m.vkm", plat::ID_OK);
  Map().WriteMapFile();
  EXPECT_EQ(prompts_.Shown().back().style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_EQ(view_.progress.back(), 0);
}

// A map whose text goes to the file in several pieces, across the units too.
class LargeMapFileWriter : public MapFileWriter {
 protected:
  void BuildLargeMap() {
    // The cells add little to the size: 120 texture rows of 482 bytes and 120 wall rows of 122
    // bytes make 72480 bytes. The bulk of the text comes from the units.
    ASSERT_TRUE(Map().SetupMap(120, 120, 16, 16, kRunModeRealTime));
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 120; ++x) Map().SetTileTexture(x, y, 0x0101 + (x * y) % 5);
    }
    Map().Teams().Add("Blue", 0xFF0000u);
    for (int i = 0; i < 1500; ++i) {
      // Each unit gets a cell of its own: 1500 units fill rows 0 to 11 and row 12 up to column 59.
      UnitPtr unit = Map().Units().Add(i % 120, i / 120, 1, 1, 2, "");
      unit->SetData(0, i);
      // Data, gauge values and teams differ between units, so that a lost, doubled or swapped
      // piece changes the text.
      unit->Gauges(1)->SetValue(i % 90);
      if (i % 3 == 0) unit->SetTeam(Map().Teams().Item("Blue"));
    }
  }
};

TEST_F(LargeMapFileWriter, TheFileHoldsTheWholeTextInOrder) {
  BuildLargeMap();
  SaveAs("large.vkm");
  const std::string text = MapFileText(Map());
  ASSERT_GT(text.size(), 3 * 256 * 1024u);
  // A plain comparison, as EXPECT_EQ would print both long texts on a failure.
  EXPECT_TRUE(ReadBytes(Path("large.vkm")) == text);
}

// The write fails among the units' pieces: the rest of the text is not made, the old file stays
// and no temporary file is left.
TEST_F(LargeMapFileWriter, AFailureAmongThePiecesKeepsTheOldFile) {
  BuildLargeMap();
  SaveAs("keep.vkm");
  const std::string old = "old contents";
  WriteBytes(Path("keep.vkm"), old);
  Map().SetDirty(true);

  prompts_.ExpectMessageBox("", plat::ID_OK);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 614400 bytes lie well past the 72480 bytes of cell rows and below the 786432 that the test
  // above requires of the whole text, so the limit is met among the units.
  small.rlim_cur = 600 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Map().SaveMap(false);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(ReadBytes(Path("keep.vkm")), old);
  ASSERT_EQ(prompts_.Shown().size(), 2u);
  // The system's text for EFBIG says the file is too large, so this shows that the cause of the
  // failure reaches the user.
  EXPECT_NE(prompts_.Shown().back().text.find("too large"), std::string::npos);
  EXPECT_TRUE(Map().IsDirty());
  EXPECT_EQ(view_.progress.back(), 0);
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "keep.vkm") << "a temporary file was left behind";
  }
}

}  // namespace
}  // namespace vkn
