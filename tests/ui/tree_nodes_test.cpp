// The object tree's nodes: the fixed folders, filling a folder when it is expanded, emptying it
// when it is collapsed, and keeping unit nodes in step with the map's selection, renamed and
// removed units.
#include "base/strings.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "tests/ui/tree_fixture.h"
#include "ui/commands/command_ids.h"

namespace vkn::test {
namespace {

using TreeNodesTest = TreeTest;

// Checks how the tree's nodes come and go: folders are filled when opened, reduced to a
// placeholder when closed, and unit nodes follow the map's selection and deletions. A folder under
// the root is found by its key, while the selection, all units, neutral and team nodes are found
// below the units folder, so that folder must have been opened first, by the test or by a
// selection on the map. Changes reach the nodes in two ways: through actions on the map, or
// through direct calls that tell the tree a unit was renamed or removed. Nodes are mostly looked
// up again after a change instead of being kept.
TEST_F(TreeNodesTest, TheRootShowsTheMapAndItsFourFoldersEachWaitingToBeFilled) {
  OpenEditor();
  ASSERT_TRUE(view()->isVisible());
  TreeNode* root = tree().Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Key(), kKeyMapRoot);
  EXPECT_EQ(root->Text(), map().Title());
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(Texts(root),
            (std::vector<std::string>{LoadString(kIdUnitFolder), LoadString(kIdTemplateFolder),
                                      LoadString(kIdWeaponFolder), LoadString(kIdSpriteFolder)}));
  for (int i = 0; i < root->childCount(); ++i) EXPECT_TRUE(OnlyPlaceholder(root->Child(i)));
}

TEST_F(TreeNodesTest, AMapWithoutATitleShowsTheClassName) {
  OpenEditor();
  map().SetTitle("");
  map().Refresh(true, false);
  Settle();
  EXPECT_EQ(tree().Root()->Text(), "VKNMap");
}

TEST_F(TreeNodesTest, TheUnitsFolderOfAMapWithoutTeamsHoldsTheSelectionAllUnitsAndNeutral) {
  OpenEditor();
  ExpandNode(Folder(kKeyUnitFolder));
  TreeNode* units = Folder(kKeyUnitFolder);
  // The selection node's text ends with the number of selected units, which is 0 here.
  EXPECT_EQ(Texts(units),
            (std::vector<std::string>{LoadString(kIdSelectionNode) + "0",
                                      LoadString(kIdAllUnitsNode), LoadString(kIdNeutralNode)}));
  for (std::string_view key : {kKeySelFolder, kKeyAllUnits, kKeyNeutral}) {
    // The null check has to stop the test first, because OnlyPlaceholder uses the node without
    // checking it.
    ASSERT_NE(UnitsChild(key), nullptr) << key;
    EXPECT_TRUE(OnlyPlaceholder(UnitsChild(key))) << key;
  }
}

TEST_F(TreeNodesTest, TeamsFollowTheNeutralNodeInTheirOrderAndShowTheirEnabledUnits) {
  OpenEditor();
  const TeamPtr red = map().Teams().Add("Red");
  map().Teams().Add("Blue");
  AddUnit("Tank", 1, 1, red);
  AddUnit("Jeep", 2, 1, red);
  AddUnit("Loner", 3, 1);
  ExpandNode(Folder(kKeyUnitFolder));
  // Three fixed nodes, the selection, all units and neutral, plus the two teams make five.
  EXPECT_EQ(Texts(Folder(kKeyUnitFolder)).size(), 5u);
  TreeNode* redNode = UnitsChild("Red");
  ASSERT_NE(redNode, nullptr);
  // Index 4 is the last child, so Blue comes after Red, as the teams were added.
  EXPECT_EQ(Texts(Folder(kKeyUnitFolder))[4], "Blue");
  ExpandNode(redNode);
  EXPECT_EQ(Texts(redNode), (std::vector<std::string>{"Tank", "Jeep"}));
  ExpandNode(UnitsChild(kKeyNeutral));
  // Loner was added without a team, so it appears under neutral and not under Red.
  EXPECT_EQ(Texts(UnitsChild(kKeyNeutral)), std::vector<std::string>{"Loner"});
  // An empty team keeps its placeholder when opened.
  ExpandNode(UnitsChild("Blue"));
  EXPECT_TRUE(OnlyPlaceholder(UnitsChild("Blue")));
}

// Every folder of objects is filled from its collection, in collection order, when it is opened.
TEST_F(TreeNodesTest, FoldersAreFilledFromTheirCollectionsWhenOpened) {
  OpenEditor();
  AddUnit("Tank", 1, 1);
  AddUnit("Jeep", 2, 1);
  map().Templates().Add(1, 1, 2, "Walker");
  AddWeapon("Gun", 3);
  AddWeapon("Cannon", 5);
  struct Case {
    std::string_view key;
    // True when the key has to be looked up below the units folder instead of in the whole tree.
    bool underUnits;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {kKeyAllUnits, true, {"Tank", "Jeep"}},
      {kKeyTemplateFolder, false, {"Walker"}},
      {kKeyWeaponFolder, false, {"Gun", "Cannon"}},
      {kKeySpriteFolder, false, {"UnitDefault", "WeaponDefault"}},
  };
  // The all units node is a child of the units folder and exists only once that has been opened.
  ExpandNode(Folder(kKeyUnitFolder));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    TreeNode* folder = c.underUnits ? UnitsChild(c.key) : Folder(c.key);
    ExpandNode(folder);
    EXPECT_EQ(Texts(folder), c.texts);
  }
}

TEST_F(TreeNodesTest, CollapsingEmptiesAFolderAndOpeningItAgainShowsTheObjectsAsTheyAreNow) {
  OpenEditor();
  const WeaponPtr gun = AddWeapon("Gun", 3);
  ExpandNode(Folder(kKeyWeaponFolder));
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), std::vector<std::string>{"Gun"});
  // The name is set on the weapon itself, not through the label editor, and the open folder takes
  // no notice of it.
  gun->SetName("Laser");
  AddWeapon("Rocket", 4);
  // The open folder keeps what it showed until it is closed.
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), std::vector<std::string>{"Gun"});
  CollapseNode(Folder(kKeyWeaponFolder));
  EXPECT_TRUE(OnlyPlaceholder(Folder(kKeyWeaponFolder)));
  ExpandNode(Folder(kKeyWeaponFolder));
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), (std::vector<std::string>{"Laser", "Rocket"}));
}

TEST_F(TreeNodesTest, AnOpenFolderShowsTheOpenPicture) {
  OpenEditor();
  TreeNode* weapons = Folder(kKeyWeaponFolder);
  // The icons are rendered to images because QIcon has no comparison of its own, while QImage
  // compares pixel by pixel.
  const QImage closed = weapons->icon(0).pixmap(16).toImage();
  ExpandNode(weapons);
  const QImage open = weapons->icon(0).pixmap(16).toImage();
  EXPECT_NE(closed, open);
  CollapseNode(weapons);
  // Closing must bring back the very picture from before, not just a different one.
  EXPECT_EQ(weapons->icon(0).pixmap(16).toImage(), closed);
}

TEST_F(TreeNodesTest, TheSelectionFolderFollowsTheMapsSelection) {
  OpenEditor();
  AddUnit("Tank", 2, 2);
  AddUnit("Jeep", 4, 2);
  // No folder has been opened so far. The click on the map has to open the units folder and the
  // selection folder inside it.
  Click({2, 2});
  TreeNode* selection = UnitsChild(kKeySelFolder);
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->Text(), LoadString(kIdSelectionNode) + "1");
  EXPECT_TRUE(selection->isExpanded());
  EXPECT_EQ(Texts(selection), std::vector<std::string>{"Tank"});
  // The folder itself becomes the selected node, not the unit listed in it.
  EXPECT_EQ(tree().SelectedNode(), selection);
  // Shift adds Jeep to the selection and keeps Tank, so the count goes from 1 to 2.
  Click({4, 2}, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(UnitsChild(kKeySelFolder)->Text(), LoadString(kIdSelectionNode) + "2");
  EXPECT_EQ(Texts(UnitsChild(kKeySelFolder)), (std::vector<std::string>{"Tank", "Jeep"}));
  window().DoCommand(cmd::kSelectNone);
  EXPECT_EQ(UnitsChild(kKeySelFolder)->Text(), LoadString(kIdSelectionNode) + "0");
  EXPECT_TRUE(OnlyPlaceholder(UnitsChild(kKeySelFolder)));
}

TEST_F(TreeNodesTest, UnitsDeletedOnTheMapLeaveEveryFolderThatShowedThem) {
  OpenEditor();
  const TeamPtr red = map().Teams().Add("Red");
  AddUnit("Tank", 2, 2, red);
  AddUnit("Jeep", 3, 2, red);
  AddUnit("Car", 6, 2, red);
  ExpandNode(Folder(kKeyUnitFolder));
  ExpandNode(UnitsChild(kKeyAllUnits));
  ExpandNode(UnitsChild("Red"));
  // The drag covers cells 1,1 to 4,3 and so takes Tank at 2,2 and Jeep at 3,2, but leaves Car at
  // 6,2.
  Drag({1, 1}, {4, 3});
  ASSERT_EQ(Texts(UnitsChild(kKeySelFolder)), (std::vector<std::string>{"Tank", "Jeep"}));
  // The key goes to the map's viewport, not to the tree, so it deletes the selected units rather
  // than a clicked node.
  QTest::keyClick(viewport(), Qt::Key_Delete);
  ASSERT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(Texts(UnitsChild(kKeyAllUnits)), std::vector<std::string>{"Car"});
  EXPECT_EQ(Texts(UnitsChild("Red")), std::vector<std::string>{"Car"});
  EXPECT_TRUE(OnlyPlaceholder(UnitsChild(kKeySelFolder)));
  // The folders opened since show what is left too.
  CollapseNode(UnitsChild(kKeyNeutral));
  // ExpandNode requires a closed node, which is why each of these folders is collapsed first.
  ExpandNode(UnitsChild(kKeyNeutral));
  // Bike is added while all units is open, so that folder has to be closed and opened again before
  // it can show the new unit.
  AddUnit("Bike", 8, 2);
  CollapseNode(UnitsChild(kKeyAllUnits));
  ExpandNode(UnitsChild(kKeyAllUnits));
  // This tells only the tree. Car is still among the map's units, yet its node goes, leaving Bike.
  tree().UnitRemoved("Car");
  EXPECT_EQ(Texts(UnitsChild(kKeyAllUnits)), std::vector<std::string>{"Bike"});
}

TEST_F(TreeNodesTest, ARenamedOrRemovedUnitChangesUnderEveryUnitsFolder) {
  OpenEditor();
  const TeamPtr red = map().Teams().Add("Red");
  AddUnit("Tank", 2, 2, red);
  ExpandNode(Folder(kKeyUnitFolder));
  ExpandNode(UnitsChild(kKeyAllUnits));
  ExpandNode(UnitsChild("Red"));
  // Only the tree is told of the new name, and the unit on the map is still called Tank. The test
  // thus covers the node update alone, in both folders that show the unit.
  tree().UnitRenamed("Tank", "Panzer");
  EXPECT_EQ(Texts(UnitsChild(kKeyAllUnits)), std::vector<std::string>{"Panzer"});
  EXPECT_EQ(Texts(UnitsChild("Red")), std::vector<std::string>{"Panzer"});
  tree().UnitRemoved("Panzer");
  // Texts would list a placeholder too, so the open folder is left with no children at all, unlike
  // the selection folder, which gets its placeholder back.
  EXPECT_TRUE(Texts(UnitsChild(kKeyAllUnits)).empty());
}

TEST_F(TreeNodesTest, ANewMapBuildsTheTreeAnew) {
  OpenEditor();
  AddWeapon("Gun", 3);
  ExpandNode(Folder(kKeyWeaponFolder));
  ASSERT_EQ(Texts(Folder(kKeyWeaponFolder)), std::vector<std::string>{"Gun"});
  map().SetDirty(false);
  // Setting up a map replaces the old one together with its weapons, so Gun must be gone from both
  // the map and the tree.
  map().SetupMap(10, 10, 32, 32, 1);
  // The folder is looked up again by key, as nodes from before the rebuild cannot be relied on. It
  // must be closed and unfilled, although it was open before.
  EXPECT_TRUE(OnlyPlaceholder(Folder(kKeyWeaponFolder)));
  ExpandNode(Folder(kKeyWeaponFolder));
  // Opening it now finds no weapons in the new map, so the placeholder stays.
  EXPECT_TRUE(OnlyPlaceholder(Folder(kKeyWeaponFolder)));
}

}  // namespace
}  // namespace vkn::test
