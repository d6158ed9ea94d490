// The edit history: every kind of edit made with the mouse or a command on the map is undone and
// redone, the map file text standing witness to the map before and after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "control/vknmap.h"
#include "document/map_file_writer.h"
#include "editing/map_resize.h"
#include "editing/undo/object_added.h"
#include "editing/undo/tile_edit.h"
#include "editing/undo/undo_names.h"
#include "model/teams.h"
#include "model/units.h"
#include "model/weapons.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

class UndoTest : public EditingTest {
 public:
  using EditingTest::ctl;
  using EditingTest::Select;

 protected:
  void SetUp() override {
    EditingTest::SetUp();
    if (IsSkipped()) return;
    // A map with something in it: units of two teams, one armed and aiming at another, and
    // painted cells, none of it in the history.
    TeamPtr red = map().Teams().Add("Red");
    TeamPtr blue = map().Teams().Add("Blue");
    WeaponPtr gun = AddWeapon("Gun", 5);
    UnitPtr a = AddUnit("Alpha", 2, 2, red, gun);
    AddUnit("Bravo", 6, 2, blue);
    AddUnit("Charlie", 10, 5, red, nullptr, 4, 2, 2);
    a->SetTarget(map().Units().Item("Bravo"));
    for (int x = 0; x < 8; ++x) map().SetTileTexture(x, 8, 0x102);
    map().SetTileWall(4, 9, 1);
    map().History().Clear();
    map().SetDirty(false);
  }

 public:
  std::string Text() { return MapFileText(map()); }
  UndoStack& history() { return map().History(); }
  UnitPtr Named(const char* name) { return map().Units().Item(name); }

  // Press on from, drag to to with a tool of the toolbox.
  void PaintWith(const char* tool, CellPoint from, CellPoint to) {
    UseTool(tool);
    Drag(from, to);
  }
  // The first and the last unit, with one between them that stays.
  void DeleteTwo() {
    Select({Named("Alpha"), Named("Charlie")});
    ctl().Editor().Delete();
  }
  void CutTwo() {
    Select({Named("Alpha"), Named("Charlie")});
    ctl().Editor().Cut();
  }
  // Copied, then pasted two cells to the right of where they stand.
  void PasteTwo() {
    Select({Named("Alpha"), Named("Bravo")});
    ctl().Editor().Copy();
    ctl().SetViewPos(2 * map().CellWidth(), 0);
    ctl().Editor().Paste();
  }
  // Both dragged two cells down by the first one.
  void MoveTwo() {
    Select({Named("Alpha"), Named("Bravo")});
    Drag({2, 2}, {2, 4});
  }
};

struct EditCase {
  const char* name;
  int step;  // the step's name
  std::function<void(UndoTest&)> edit;
};

class UndoEachEdit : public UndoTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UndoEachEdit, UndoGivesTheMapBeforeAndRedoTheMapAfter) {
  const EditCase& c = GetParam();
  const std::string before = Text();
  c.edit(*this);
  const std::string after = Text();
  ASSERT_NE(after, before) << "the edit changed nothing";
  ASSERT_EQ(history().Count(), 1u);
  EXPECT_EQ(history().UndoNameId(), c.step);

  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(map().IsDirty());
  EXPECT_EQ(history().RedoNameId(), c.step);
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(Text(), after);
  EXPECT_TRUE(map().IsDirty());
  // Twice over: the steps work on what they left, not only on the edit's own state.
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(Text(), before);
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(Text(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoEachEdit,
    ::testing::Values(EditCase{"PaintTextures", kIdUndoPaintTextures,
                               [](UndoTest& t) {
                                 t.PaintWith("TGround", {1, 7}, {5, 10});
                               }},
                      EditCase{"PaintWallsAndTextures", kIdUndoPaintTextures,
                               [](UndoTest& t) {
                                 t.PaintWith("TWall", {12, 12}, {14, 13});
                               }},
                      EditCase{"Walls", kIdUndoPaintWalls,
                               [](UndoTest& t) {
                                 t.PaintWith("Wall", {0, 20}, {3, 21});
                               }},
                      EditCase{"NoWalls", kIdUndoPaintWalls,
                               [](UndoTest& t) {
                                 t.PaintWith("NoWall", {3, 9}, {5, 9});
                               }},
                      EditCase{"EraseTextures", kIdUndoErase,
                               [](UndoTest& t) {
                                 t.PaintWith("TErase", {2, 8}, {4, 9});
                               }},
                      EditCase{"Eraser", kIdUndoErase,
                               [](UndoTest& t) {
                                 t.PaintWith("Eraser", {3, 8}, {6, 9});
                               }},
                      EditCase{"CreateUnit", kIdUndoCreateUnit,
                               [](UndoTest& t) {
                                 t.PaintWith("GroundUnit", {3, 4}, {4, 5});
                               }},
                      EditCase{"DeleteUnits", kIdUndoDeleteUnits,
                               [](UndoTest& t) { t.DeleteTwo(); }},
                      EditCase{"DeleteAUnitAimedAt", kIdUndoDeleteUnits,
                               [](UndoTest& t) {
                                 t.Select({t.Named("Bravo")});
                                 t.ctl().Editor().Delete();
                               }},
                      EditCase{"CutUnits", kIdUndoCutUnits, [](UndoTest& t) { t.CutTwo(); }},
                      EditCase{"PasteUnits", kIdUndoPasteUnits, [](UndoTest& t) { t.PasteTwo(); }},
                      EditCase{"MakeTemplates", kIdUndoMakeTemplates,
                               [](UndoTest& t) {
                                 t.Select({t.Named("Alpha"), t.Named("Charlie")});
                                 t.ctl().Editor().MakeTemplates();
                               }},
                      EditCase{"MoveUnits", kIdUndoMoveUnits, [](UndoTest& t) { t.MoveTwo(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, AStrokeIsOneStepKeepingOnlyTheCellsItChanged) {
  // 10 x 10 cells, the mouse passing over many on the way.
  UseTool("TGround");
  Press({10, 10});
  for (int i = 11; i < 20; ++i) MoveTo({i, i});
  Release({19, 19});
  ASSERT_EQ(history().Count(), 1u);
  ASSERT_TRUE(history().Undo());
  ASSERT_TRUE(history().Redo());

  // The same stroke again changes nothing: no step.
  Drag({10, 10}, {19, 19});
  EXPECT_EQ(history().Count(), 1u);
  // A stroke over 3 x 1 cells of which one already holds the frame keeps two.
  map().SetTileTexture(1, 0, 0x101);
  Drag({0, 0}, {2, 0});
  ASSERT_EQ(history().Count(), 2u);
  EXPECT_EQ(history().Bytes(), 102 * sizeof(TileChange));
}

TEST_F(UndoTest, TheModifiedMarkFollowsTheSavedPosition) {
  UseTool("TGround");
  Drag({0, 0}, {1, 1});
  Drag({3, 3}, {4, 4});
  map().SetDirty(false);  // saved after two strokes
  EXPECT_TRUE(history().IsClean());
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(map().IsDirty());
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(map().IsDirty());
  ASSERT_TRUE(history().Redo());
  ASSERT_TRUE(history().Redo());
  EXPECT_FALSE(map().IsDirty());
  EXPECT_FALSE(history().Redo());

  // A new step after undoing past the saved position: that position cannot come back.
  ASSERT_TRUE(history().Undo());
  Drag({6, 6}, {7, 7});
  EXPECT_EQ(history().Count(), 2u);
  EXPECT_FALSE(history().CanRedo());
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(map().IsDirty());
}

TEST_F(UndoTest, AChangeWithoutAStepKeepsTheMapModified) {
  UseTool("TGround");
  Drag({0, 0}, {1, 1});
  map().SetDirty(false);
  Drag({3, 3}, {4, 4});
  // Changed by the host, which has no step for it.
  map().SetTileTexture(30, 30, 0x203);
  map().SetDirty(true);
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(map().IsDirty());
  EXPECT_EQ(map().TileAt(30, 30).Texture, 0x203);
}

TEST_F(UndoTest, ARunNeitherMovesNorEmptiesTheHistory) {
  UseTool("TGround");
  Drag({0, 0}, {1, 1});
  const std::string after = Text();
  map().Run(false);
  ASSERT_TRUE(map().Running());
  EXPECT_FALSE(history().CanUndo());
  EXPECT_FALSE(history().Undo());
  EXPECT_EQ(map().TileAt(0, 0).Texture, 0x101);
  // A unit made during the run is no edit of the map.
  UseTool("AirUnit");
  Click({20, 20});
  map().Abort();
  map().ResetAll();
  EXPECT_EQ(history().Count(), 1u);
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(map().TileAt(0, 0).Texture, 0);
}

TEST_F(UndoTest, ResizingMovesTheUnitsWithTheirCellsAndUndoesAsOneStep) {
  const std::string before = Text();
  // 8 more columns and rows, the bottom-right corner staying: everything moves by (8, 8).
  ASSERT_TRUE(ctl().Editor().ResizeMap(40, 40, ResizeAnchor::kBottomRight));
  EXPECT_EQ(map().MapWidth(), 40);
  EXPECT_EQ(Named("Alpha")->X(), 10);
  EXPECT_EQ(Named("Charlie")->Y(), 13);
  EXPECT_EQ(map().TileAt(8, 16).Texture, 0x102);
  EXPECT_EQ(map().TileAt(12, 17).Wall, 1);
  EXPECT_EQ(Named("Alpha")->Target(), Named("Bravo"));
  const std::string after = Text();
  ASSERT_EQ(history().Count(), 1u);
  EXPECT_EQ(history().UndoNameId(), kIdUndoResizeMap);
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(Text() == before);
  ASSERT_TRUE(history().Redo());
  EXPECT_TRUE(Text() == after);
}

TEST_F(UndoTest, UnitsLeftOutByAResizeGoOnlyWhenTheUserAgrees) {
  const std::string before = Text();
  // 9 x 9 from the top-left: Charlie (10, 5) and the wall at (4, 9) and row 8's tail are left out.
  prompts().ExpectMessageBox("Charlie", plat::ID_NO);
  EXPECT_FALSE(ctl().Editor().ResizeMap(9, 9, ResizeAnchor::kTopLeft));
  EXPECT_EQ(map().MapWidth(), 32);
  EXPECT_EQ(history().Count(), 0u);

  prompts().ExpectMessageBox("Charlie", plat::ID_YES);
  ASSERT_TRUE(ctl().Editor().ResizeMap(9, 9, ResizeAnchor::kTopLeft));
  EXPECT_EQ(map().Units().Count(), 2);
  EXPECT_EQ(map().MapHeight(), 9);
  EXPECT_EQ(map().TileAt(7, 8).Texture, 0x102);
  const std::string after = Text();
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(Text() == before);
  EXPECT_EQ(map().Units().Item(3)->Name(), "Charlie");
  ASSERT_TRUE(history().Redo());
  EXPECT_TRUE(Text() == after);
}

// The object tree's additions, made as the tree makes them.
TEST_F(UndoTest, AnObjectAddedLeavesOnUndoAndComesBackUnderItsNameOnRedo) {
  const std::string before = Text();
  const WeaponPtr weapon = map().Weapons().Add({}, 1);
  const TeamPtr team = map().Teams().Add();
  history().Push(std::make_unique<ObjectAdded>(AddedObject::kWeapon, weapon->Name()));
  history().Push(std::make_unique<ObjectAdded>(AddedObject::kTeam, team->Name(), team->Color()));
  const std::string after = Text();
  ASSERT_TRUE(history().Undo());
  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(Text() == before);
  ASSERT_TRUE(history().Redo());
  ASSERT_TRUE(history().Redo());
  EXPECT_TRUE(Text() == after);
}

TEST(ResizeOffsets, EachAnchorKeepsItsCornerOrTheCentre) {
  struct Case {
    ResizeAnchor anchor;
    CellPoint grow;    // 10 x 10 -> 15 x 12
    CellPoint shrink;  // 10 x 10 -> 5 x 7
  };
  const Case cases[] = {{ResizeAnchor::kTopLeft, {0, 0}, {0, 0}},
                        {ResizeAnchor::kTopRight, {5, 0}, {-5, 0}},
                        {ResizeAnchor::kBottomLeft, {0, 2}, {0, -3}},
                        {ResizeAnchor::kBottomRight, {5, 2}, {-5, -3}},
                        {ResizeAnchor::kCenter, {2, 1}, {-2, -1}}};
  for (const Case& c : cases) {
    const CellPoint grow = ResizeOffset(10, 10, 15, 12, c.anchor);
    const CellPoint shrink = ResizeOffset(10, 10, 5, 7, c.anchor);
    EXPECT_EQ(grow.x, c.grow.x) << int(c.anchor);
    EXPECT_EQ(grow.y, c.grow.y) << int(c.anchor);
    EXPECT_EQ(shrink.x, c.shrink.x) << int(c.anchor);
    EXPECT_EQ(shrink.y, c.shrink.y) << int(c.anchor);
  }
}

TEST_F(UndoTest, ANewMapEmptiesTheHistory) {
  UseTool("TGround");
  Drag({0, 0}, {1, 1});
  map().SetDirty(false);
  ASSERT_TRUE(map().SetupMap(16, 16, 32, 32, 0));
  EXPECT_EQ(history().Count(), 0u);
  EXPECT_FALSE(history().Undo());
}

}  // namespace
}  // namespace vkn::test
