// The map document: tiles, map attributes, the dirty flag and title panel, closing and setting
// up maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/errors.h"
#include "base/strings.h"
#include "model/occupancy.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {
namespace {

using MapDocumentTest = MapControlTest;

// Zero means that no VknError was raised. Exceptions of other types are not caught and make the
// calling test fail.
int ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const VknError& e) {
    return e.Number();
  }
  return 0;
}

ControlOptions Standard() {
  ControlOptions options;
  options.configuration = StandardConfigurationText();
  return options;
}

// A real run of the standard configuration (real time), started as the Run command does.
ControlUnderTest& StartRunning(ControlUnderTest& control) {
  control.map->Run(false);
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns something.
  EXPECT_TRUE(control.map->Running());
  // Cleared after the start, so a test counts only the events that follow it. The same control is
  // returned, which lets calls be nested as in StartRunning(Start(Standard())).
  control.events.log.clear();
  return control;
}

// --- Tiles ---------------------------------------------------------------------------------------

struct WallCase {
  std::int32_t unitType;
  std::int32_t expectedWall;
};

class WallUnderUnitTest : public MapControlTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallUnderUnitTest, WallIsRefusedUnderGroundUnitsOnly) {
  VKNMap& map = StartMap();
  UnitPtr unit = map.Units().Add(3, 4, 2, 2, GetParam().unitType);
  // A disabled unit does not keep walls out, so the cases mean something only while the unit is
  // enabled.
  ASSERT_TRUE(unit->Enabled());
  // The 2 by 2 unit at (3, 4) covers columns 3 to 4 and rows 4 to 5. Tile (4, 5) is its far
  // corner, so a check of the unit's own position alone would not be enough.
  map.SetTileWall(4, 5, 1);
  EXPECT_EQ(map.TileAt(4, 5).Wall, GetParam().expectedWall);
  map.SetTileWall(6, 5, 1);  // next to the unit
  EXPECT_EQ(map.TileAt(6, 5).Wall, 1);
}

// Only type 2 keeps the wall out; under types 4 and 1 the same write goes through.
INSTANTIATE_TEST_SUITE_P(UnitKinds, WallUnderUnitTest,
                         ::testing::Values(WallCase{2, 0}, WallCase{4, 1}, WallCase{1, 1}),
                         [](const auto& info) {
                           return "Kind" + std::to_string(info.param.unitType);
                         });

TEST_F(MapDocumentTest, WallChangesUnderADisabledGroundUnit) {
  VKNMap& map = StartMap();
  UnitPtr unit = map.Units().Add(3, 4, 1, 1, 2);
  unit->SetEnabled(false);
  map.SetTileWall(3, 4, 1);
  // The unit still stands on the tile, but once disabled it no longer blocks the wall, even though
  // it is of the blocking type 2.
  EXPECT_EQ(map.TileAt(3, 4).Wall, 1);
}

TEST_F(MapDocumentTest, TileOperationsDoNothingDuringARun) {
  ControlUnderTest& control = Start(Standard());
  VKNMap& map = *control.map;
  // Written before the run, so the later checks compare with 0x101 and not with a value that an
  // untouched tile would also have.
  map.SetTileTexture(1, 2, 0x101);
  StartRunning(control);
  map.SetTileTexture(1, 2, 0x203);
  map.SetTileWall(1, 2, 1);
  map.SetTileZ(1, 2, 7);
  EXPECT_EQ(map.TileAt(1, 2).Texture, 0x101);
  EXPECT_EQ(map.TileAt(1, 2).Wall, 0);
  EXPECT_EQ(map.TileAt(1, 2).Z, 0);
  // A paused run still counts as a run: tile writes stay without effect until the run has been
  // stopped.
  map.Pause("test");
  ASSERT_EQ(map.RunState(), kRunPaused);
  map.SetTileTexture(1, 2, 0x203);
  EXPECT_EQ(map.TileAt(1, 2).Texture, 0x101);
  map.Abort();
  ASSERT_EQ(map.RunState(), kRunStopped);
  // The same write as before now succeeds, which shows that it was the run, and not the values,
  // that held it back.
  map.SetTileTexture(1, 2, 0x203);
  map.SetTileZ(1, 2, 7);
  EXPECT_EQ(map.TileAt(1, 2).Texture, 0x203);
  EXPECT_EQ(map.TileAt(1, 2).Z, 7);
}

TEST_F(MapDocumentTest, TileOperationsNeitherMarkDirtyNorRedraw) {
  ControlUnderTest& control = Start();
  control.map->ResizeView(64, 64);
  // Read after the resize, so that a redraw caused by the resize itself does not enter the
  // comparison.
  int views = control.view.invalidatedViews;
  control.map->SetTileTexture(0, 0, 0x101);
  control.map->SetTileWall(0, 0, 1);
  // Tile writes leave the flag and the view alone, so a caller who wants the change saved or shown
  // has to mark the map dirty and redraw it.
  EXPECT_FALSE(control.map->IsDirty());
  EXPECT_EQ(control.view.invalidatedViews, views);
}

struct Cell {
  std::int32_t x, y;
};

class OutsideCellTest : public MapControlTest, public ::testing::WithParamInterface<Cell> {};

TEST_P(OutsideCellTest, CoordinatesOutsideTheMapRaise9) {
  ControlUnderTest& control = Start(Standard());
  VKNMap& map = *control.map;
  const Cell c = GetParam();
  // The default map is 32 by 32, so valid coordinates run from 0 to 31, and 32 is the first one
  // refused on each axis.
  EXPECT_EQ(ErrorNumberOf([&] { map.SetTileTexture(c.x, c.y, 1); }), 9);
  EXPECT_EQ(ErrorNumberOf([&] { map.SetTileWall(c.x, c.y, 1); }), 9);
  EXPECT_EQ(ErrorNumberOf([&] { map.SetTileZ(c.x, c.y, 1); }), 9);
  StartRunning(control);  // the coordinates are checked during a run as well
  // During a run a valid tile write is ignored silently, but a bad coordinate still raises 9, so
  // the range check comes before the run check.
  EXPECT_EQ(ErrorNumberOf([&] { map.SetTileTexture(c.x, c.y, 1); }), 9);
  map.Abort();
}

INSTANTIATE_TEST_SUITE_P(Cells, OutsideCellTest,
                         ::testing::Values(Cell{-1, 0}, Cell{0, -1}, Cell{32, 0}, Cell{0, 32},
                                           Cell{1000, 1000}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Map attributes ------------------------------------------------------------------------------

TEST_F(MapDocumentTest, DataIndexOutsideTheConfigurationRaises9) {
  VKNMap& map = StartMap(Standard());
  map.SetData(1, 42);
  // An attribute that was never written reads zero.
  EXPECT_EQ(map.Data(0), 0);
  EXPECT_EQ(map.Data(1), 42);
  // The standard configuration has two map attributes, at 0 and 1, so 2 is the first index past
  // the end. Reading and writing apply the same limits.
  for (int index : {-1, 2, 100}) {
    EXPECT_EQ(ErrorNumberOf([&] { map.Data(index); }), 9) << index;
    EXPECT_EQ(ErrorNumberOf([&] { map.SetData(index, 1); }), 9) << index;
  }
}

TEST_F(MapDocumentTest, NoMapAttributesMeansEveryDataIndexIsAnError) {
  VKNMap& map = StartMap();
  // With zero attributes there is no valid index, so even 0 raises the error.
  EXPECT_EQ(ErrorNumberOf([&] { map.Data(0); }), 9);
}

TEST_F(MapDocumentTest, MapAttributeValuesStayWhenANewMapIsSetUp) {
  VKNMap& map = StartMap(Standard());
  map.SetData(0, 5);
  map.SetData(1, 6);
  // Setting up replaces the old map, but the attribute values are not reset with it; a caller who
  // wants them at zero has to write them.
  ASSERT_TRUE(map.SetupMap(10, 10, 16, 16, 1));
  EXPECT_EQ(map.Data(0), 5);
  EXPECT_EQ(map.Data(1), 6);
}

// --- Dirty flag and title panel
// --------------------------------------------------------------------

TEST_F(MapDocumentTest, TitlePanelShowsFileNameDirtyMarkAndRunState) {
  ControlUnderTest& control = Start(Standard());
  const std::string name = control.map->MapFileName();
  EXPECT_EQ(control.view.Panel(kPanelTitle), name + " " + LoadString(kIdRunStateStopped));
  control.map->SetDirty(true);
  EXPECT_TRUE(control.map->IsDirty());
  // The star follows the file name directly, and the run state comes after one space.
  EXPECT_EQ(control.view.Panel(kPanelTitle), name + "* " + LoadString(kIdRunStateStopped));
  // Only the displayed word is set here and no run is started; the panel is rebuilt with the star
  // still in place.
  control.map->SetRunStateWord(kIdRunStateRunning);
  EXPECT_EQ(control.view.Panel(kPanelTitle), name + "* " + LoadString(kIdRunStateRunning));
}

TEST_F(MapDocumentTest, TitlePanelWithoutSimulationToolsHasNoRunState) {
  ControlUnderTest& control = Start();
  control.map->SetDirty(true);
  // The text ends at the star, without a trailing space where the run state would have stood.
  EXPECT_EQ(control.view.Panel(kPanelTitle), control.map->MapFileName() + "*");
}

TEST_F(MapDocumentTest, ReadOnlyMapNeverBecomesDirty) {
  // A read-only start without a start-up file puts up the open dialog. The empty answer cancels
  // it, which leaves the default map in place.
  prompts().ExpectFileDialog("", "");
  ControlOptions options;
  options.flags = kFlagReadOnly;
  ControlUnderTest& control = Start(options);
  control.map->SetDirty(true);
  EXPECT_FALSE(control.map->IsDirty());
  // Adding a unit marks an ordinary map dirty, so this covers the indirect way to the flag as well
  // as the direct call above.
  control.map->Units().Add(0, 0, 1, 1, 4);
  EXPECT_FALSE(control.map->IsDirty());
  EXPECT_EQ(control.view.Panel(kPanelTitle),
            control.map->MapFileName() + " " + LoadString(kIdReadOnlyWord));
}

TEST_F(MapDocumentTest, SetMapFileTakesTheNameOfAnExistingFileOnly) {
  VKNMap& map = StartMap();
  const std::string folder = ::testing::TempDir();
  const std::string path = folder + "/vkn_mapfile_name.vkm";
  { std::ofstream(path) << "x"; }
  // The file holds a single letter and is no map at all: setting the name depends on the file
  // being there, not on its content.
  map.SetMapFile(path);
  EXPECT_EQ(map.MapFileName(), "vkn_mapfile_name.vkm");
  std::filesystem::remove(path);
  map.SetMapFile(path);
  // Once the file is gone, the same path gives an empty name and does not leave the earlier one
  // standing.
  EXPECT_EQ(map.MapFileName(), "");
}

TEST_F(MapDocumentTest, EditingMarksTheMapDirty) {
  VKNMap& map = StartMap();
  map.Units().Add(0, 0, 1, 1, 2);
  // Unlike the tile writes, adding a unit marks the map dirty without help from the caller.
  EXPECT_TRUE(map.IsDirty());
}

// --- Closing -------------------------------------------------------------------------------------

TEST_F(MapDocumentTest, CleanMapClosesWithoutAsking) {
  VKNMap& map = StartMap();
  // CloseMap returns true when the close was cancelled and false when the map is closed. Its
  // callers rely on this sense, which is easy to read the wrong way round.
  EXPECT_FALSE(map.CloseMap());
  EXPECT_FALSE(map.HasMap());
  EXPECT_TRUE(prompts().Shown().empty());
  // The engine record's pointers are cleared with the map, so the record does not go on pointing
  // at tiles, occupancy or a brush that belonged to it.
  EXPECT_EQ(map.State().Tiles, nullptr);
  EXPECT_EQ(map.State().Occupancy, nullptr);
  EXPECT_EQ(map.State().MapBrush, nullptr);
}

struct CloseCase {
  int answer;
  bool cancelled;
};

class DirtyCloseTest : public MapControlTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DirtyCloseTest, DirtyMapAsksYesNoCancel) {
  ControlUnderTest& control = Start();
  VKNMap& map = *control.map;
  // The added unit makes the map dirty and also gives the test something that must survive a
  // cancelled close.
  map.Units().Add(2, 2, 1, 1, 2, "Scout");
  const std::string question = LoadString(kIdSaveChangesTo) + " " + map.MapFileName() + " ?";
  prompts().ExpectMessageBox(question, GetParam().answer);
  EXPECT_EQ(map.CloseMap(), GetParam().cancelled);
  ASSERT_EQ(prompts().Shown().size(), 1u);
  EXPECT_EQ(prompts().Shown()[0].text, question);
  EXPECT_EQ(prompts().Shown()[0].style, plat::MB_YESNOCANCEL | plat::MB_ICONWARNING);
  // A cancelled close leaves the map open and a completed one does not, so both the result and
  // HasMap equal the cancelled flag.
  EXPECT_EQ(map.HasMap(), GetParam().cancelled);
  if (GetParam().cancelled) {
    EXPECT_TRUE(map.IsDirty());
    EXPECT_EQ(map.Units().Item("Scout")->X(), 2);
  } else {
    // Closing reports each removed unit to the host, here with one UnitEliminated event for Scout.
    EXPECT_EQ(control.events.Count("UnitEliminated Scout"), 1);
  }
}

// Yes is not among these answers because it leads on to the save dialog, which has a test of its
// own.
INSTANTIATE_TEST_SUITE_P(Answers, DirtyCloseTest,
                         ::testing::Values(CloseCase{plat::ID_CANCEL, true},
                                           CloseCase{plat::ID_NO, false}),
                         [](const auto& info) { return info.param.cancelled ? "Cancel" : "No"; });

TEST_F(MapDocumentTest, YesWhoseSaveIsCancelledCancelsTheClose) {
  VKNMap& map = StartMap();
  map.SetDirty(true);
  prompts().ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_YES);
  // The empty file name stands for a cancelled save dialog. The close must then be cancelled too,
  // or the unsaved changes would be lost.
  prompts().ExpectFileDialog(LoadString(kIdMapFileSaveTitle), "");
  EXPECT_TRUE(map.CloseMap());
  EXPECT_TRUE(map.HasMap());
  EXPECT_TRUE(map.IsDirty());
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(MapDocumentTest, ClosingFormAsksYesNoAfterTheClosingText) {
  ControlUnderTest& control = Start();
  control.map->SetDirty(true);
  prompts().ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_NO);
  // Hiding cannot be called off: the question offers only Yes and No, and after No the map is
  // closed with its changes dropped.
  control.map->Hide();
  ASSERT_EQ(prompts().Shown().size(), 1u);
  const plat::ShownPrompt& shown = prompts().Shown()[0];
  EXPECT_EQ(shown.style, plat::MB_YESNO | plat::MB_ICONWARNING);
  EXPECT_EQ(shown.text, LoadString(kIdClosingPrefix) + LoadString(kIdSaveChangesTo) + " " +
                            control.map->MapFileName() + " ?");
  EXPECT_FALSE(control.map->HasMap());
}

TEST_F(MapDocumentTest, RunningMapAsksToStopAndCancelKeepsEverything) {
  ControlUnderTest& control = StartRunning(Start(Standard()));
  prompts().ExpectMessageBox(LoadString(kIdStopRunningMap), plat::ID_CANCEL);
  // True again means cancelled: the map stays open, the run goes on and no Abort event is raised.
  EXPECT_TRUE(control.map->CloseMap());
  EXPECT_EQ(prompts().Shown().at(0).style, plat::MB_OKCANCEL | plat::MB_ICONERROR);
  EXPECT_TRUE(control.map->HasMap());
  EXPECT_TRUE(control.map->Running());
  EXPECT_EQ(control.events.Count("Abort"), 0);
  control.map->Abort();
}

TEST_F(MapDocumentTest, RunningMapStoppedWithOkEndsTheRunThenCloses) {
  ControlUnderTest& control = StartRunning(Start(Standard()));
  prompts().ExpectMessageBox(LoadString(kIdStopRunningMap), plat::ID_OK);
  EXPECT_FALSE(control.map->CloseMap());
  EXPECT_FALSE(control.map->Running());
  // The run is ended through the normal abort, so the host gets its one Abort event before the map
  // goes away.
  EXPECT_EQ(control.events.Count("Abort"), 1);
  EXPECT_FALSE(control.map->HasMap());
}

TEST_F(MapDocumentTest, ClosingFormStopsARunWithOkOnly) {
  ControlUnderTest& control = StartRunning(Start(Standard()));
  prompts().ExpectMessageBox(LoadString(kIdStopRunningMap), plat::ID_OK);
  control.map->Hide();
  // The box has an OK button only, since a form that is closing leaves no choice about stopping
  // the run.
  EXPECT_EQ(prompts().Shown().at(0).style, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_EQ(control.events.Count("Abort"), 1);
  EXPECT_FALSE(control.map->HasMap());
}

TEST_F(MapDocumentTest, ReadOnlyDirtyMapIsNeverOfferedForSaving) {
  prompts().ExpectFileDialog("", "");
  ControlOptions options;
  options.flags = kFlagReadOnly;
  VKNMap& map = StartMap(options);
  // On an ordinary map this edit would bring up the save question; here the close goes straight
  // through.
  map.Units().Add(0, 0, 1, 1, 2);
  EXPECT_FALSE(map.CloseMap());
  EXPECT_EQ(prompts().Shown().size(), 1u);  // the open dialog only
}

// --- Setting up ----------------------------------------------------------------------------------

TEST_F(MapDocumentTest, SetupMapTakesSizesModulo256AndTheIdentity) {
  VKNMap& map = StartMap();
  MapIdentity identity{"Battle", "A hill", "/maps/battle.vkm"};
  // Sizes wrap at 256: a width of 266 becomes 10 and a cell height of 520 becomes 8.
  ASSERT_TRUE(map.SetupMap(256 + 10, 20, 16, 8 + 512, 0, kGenerateNone, &identity));
  EXPECT_EQ(map.MapWidth(), 10);
  EXPECT_EQ(map.MapHeight(), 20);
  EXPECT_EQ(map.CellWidth(), 16);
  EXPECT_EQ(map.CellHeight(), 8);
  EXPECT_EQ(map.Title(), "Battle");
  EXPECT_EQ(map.Description(), "A hill");
  EXPECT_EQ(map.MapFilePath(), "/maps/battle.vkm");
  // A name given by an identity is taken as it stands, folder included, whereas SetMapFile keeps
  // only the last part of the path.
  EXPECT_EQ(map.MapFileName(), "/maps/battle.vkm");
  EXPECT_EQ(map.Textures()->ImageWidth(), 16);
  EXPECT_EQ(map.Textures()->ImageHeight(), 8);
  // Tile (9, 19) is the last one of a 10 by 20 map, and column 10 is the first outside it.
  EXPECT_EQ(map.TileAt(9, 19).Texture, 0);
  EXPECT_EQ(ErrorNumberOf([&] { map.TileAt(10, 0); }), 9);
}

TEST_F(MapDocumentTest, SetupMapWithRunModeAbove7Raises380AfterClosing) {
  VKNMap& map = StartMap();
  // The old map is closed before the run mode is checked, so after this error the control has no
  // map at all.
  EXPECT_EQ(ErrorNumberOf([&] { map.SetupMap(10, 10, 32, 32, 8); }), 380);
  EXPECT_FALSE(map.HasMap());
}

TEST_F(MapDocumentTest, SetupMapRefusesASizeThatWrapsToZero) {
  VKNMap& map = StartMap();
  // 256 wraps to 0, and an empty map is refused with 380, also after the old map has been closed.
  EXPECT_EQ(ErrorNumberOf([&] { map.SetupMap(256, 10, 32, 32, 0); }), 380);
  EXPECT_FALSE(map.HasMap());
  // The failed attempt leaves the control usable: a further set-up with valid sizes works.
  ASSERT_TRUE(map.SetupMap(5, 5, 32, 32, 0));
}

TEST_F(MapDocumentTest, CancelledCloseLeavesTheMapAndSetupReturnsFalse) {
  VKNMap& map = StartMap();
  map.Units().Add(1, 1, 1, 1, 2);
  prompts().ExpectMessageBox("", plat::ID_CANCEL);
  // SetupMap closes the current map first. When that is cancelled it returns false, and the old 32
  // wide map and its unit stay untouched.
  EXPECT_FALSE(map.SetupMap(10, 10, 32, 32, 0));
  EXPECT_EQ(map.MapWidth(), 32);
  EXPECT_EQ(map.Units().Count(), 1);
}

TEST_F(MapDocumentTest, SetupMapStepsReachTheEditor) {
  ControlUnderTest& control = Start();
  // The run mode is set when the configuration is applied and again for the new map.
  const std::vector<std::string> expected = {
      "BuildEditor - -", "MapOpened",   "SelectTextureFrames 0,0,1,1",
      "RunMode 0",       "ShowMapView", "RunMode 0"};
  // The whole list is compared, so a step that is added, lost or moved fails the test, not only a
  // missing one.
  EXPECT_EQ(control.view.calls, expected);
  EXPECT_EQ(control.events.log, std::vector<std::string>{"ConfigChanged"});
}

TEST_F(MapDocumentTest, GenerationByTheHostRaisesNewMap) {
  ControlUnderTest& control = Start();
  control.events.log.clear();
  bool filled = false;
  // The handler runs while SetupMap is still at work, so the new map must already take units when
  // NewMap is raised.
  control.events.onEvent = [&](const std::string& event) {
    if (event == "NewMap") filled = control.map->Units().Add(0, 0, 1, 1, 2) != nullptr;
  };
  ASSERT_TRUE(control.map->SetupMap(8, 8, 32, 32, 0, kGenerateByHost));
  EXPECT_TRUE(filled);
  // ConfigChanged comes first, so the host fills the map after the configuration has been applied.
  EXPECT_EQ(control.events.log, (std::vector<std::string>{"ConfigChanged", "NewMap"}));
  EXPECT_EQ(control.view.Panel(kPanelMain), LoadString(kIdNewMapFromHost));
  EXPECT_EQ(control.map->Units().Count(), 1);
}

TEST_F(MapDocumentTest, ClosedMapReleasesItsObjects) {
  VKNMap& map = StartMap();
  // The pointer returned by Add is gone at the end of this statement, so from here on the test
  // does not keep the unit alive itself.
  std::weak_ptr<Unit> unit = map.Units().Add(1, 1, 1, 1, 2);
  std::weak_ptr<Sprite> sprite = map.Sprites().Item(1);
  // Adding the unit made the map dirty; without this line the close would stop to ask about
  // saving.
  map.SetDirty(false);
  EXPECT_FALSE(map.CloseMap());
  EXPECT_TRUE(unit.expired());
  EXPECT_TRUE(sprite.expired());
}

TEST_F(MapDocumentTest, SelectedUnitsFollowsTheSelectionList) {
  VKNMap& map = StartMap();
  UnitPtr unit = map.Units().Add(1, 1, 1, 1, 2);
  map.SelectionList().Add(unit, unit->Name());
  EXPECT_EQ(map.SelectedUnits()->Count(), 1);
  EXPECT_EQ(map.ActiveUnitsTeam()->Count(), 1);
  // The test still holds the unit, so the two lists become empty because it was removed from the
  // map and not because it was destroyed.
  map.Units().Remove(1);
  EXPECT_EQ(map.SelectedUnits()->Count(), 0);
  EXPECT_EQ(map.ActiveUnitsTeam()->Count(), 0);
}

}  // namespace
}  // namespace vkn::test
