// The Objects commands on the object tree: adding weapons, teams, templates and sprites,
// deleting the selected object with its prompts, taking a unit out of the selection, searching
// node texts, refreshing, the tree's context menu and its rules for Delete.
#include "base/strings.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "tests/ui/tree_fixture.h"
#include "ui/commands/command_ids.h"

namespace vkn::test {
namespace {

using TreeCommandsTest = TreeTest;

// Drives the Objects commands through the real editor, by window commands, clicks and key presses,
// then checks that the map's collections and the tree's nodes agree. A test opens the editor
// first, fills the map, and opens a folder before clicking a child, because a closed folder holds
// just a placeholder. Expected prompts are queued before the action that raises them, and their
// icon and button bits are read back from the list of shown prompts afterwards. The confirmation
// text for a delete is composed here from the object's name and a string resource, so the tests
// match the exact wording.
std::string DeletePrompt(const std::string& name) {
  return name + ": " + LoadString(kIdDeleteObject);
}

TEST_F(TreeCommandsTest, AddingATemplateMakesAnAirTemplateOfOneCellWithTheFirstFreeName) {
  OpenEditor();
  // Unit1 is taken beforehand, so the first free name the command can give is Unit2.
  map().Templates().Add(1, 1, 2, "Unit1");
  // Clearing the flag here means the later IsDirty check can only be met by the command itself,
  // not by the template added above.
  map().SetDirty(false);
  window().DoCommand(cmd::kAddTemplate);
  ASSERT_EQ(map().Templates().Count(), 2);
  // Items count from 1, so Item(2) is the second of the two templates, the one the command made.
  const UnitPtr added = map().Templates().Item(2);
  EXPECT_EQ(added->Name(), "Unit2");
  EXPECT_EQ(added->UnitType(), 4);
  EXPECT_EQ(added->Width(), 1);
  EXPECT_EQ(added->Height(), 1);
  EXPECT_TRUE(map().IsDirty());
  TreeNode* folder = Folder(kKeyTemplateFolder);
  EXPECT_TRUE(folder->isExpanded());
  EXPECT_EQ(Texts(folder), (std::vector<std::string>{"Unit1", "Unit2"}));
  EXPECT_EQ(tree().SelectedNode(), Child(folder, "Unit2"));
  EXPECT_EQ(QApplication::focusWidget(), view());
  // The new template is deletable at once: the epilogue clicked it.
  EXPECT_TRUE(tree().Deletable());
  EXPECT_TRUE(window().CommandEnabled(cmd::kDelete));
}

TEST_F(TreeCommandsTest, EachAddCommandMakesItsObjectUnderItsFolder) {
  struct Case {
    int command;
    std::string_view folder;
    std::string name;
  };
  const std::vector<Case> cases = {
      {cmd::kAddWeapon, kKeyWeaponFolder, "Weapon1"},
      {cmd::kAddTeam, kKeyUnitFolder, "Team1"},
      {cmd::kAddSprite, kKeySpriteFolder, "Sprite1"},
  };
  OpenEditor();
  // All cases run in the same editor, one after the other, so the counts after the loop include
  // what each case added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().DoCommand(c.command);
    // The test opens no folder itself. The lookup finds the node only because the add command has
    // already opened the folder and filled it.
    TreeNode* node = Child(Folder(c.folder), c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(tree().SelectedNode(), node);
  }
  EXPECT_EQ(map().Weapons().Item("Weapon1")->MaxRange(), 1);
  // A team node can be opened like the others.
  EXPECT_TRUE(OnlyPlaceholder(Child(Folder(kKeyUnitFolder), "Team1")));
  EXPECT_EQ(map().Teams().Count(), 1);
  // A fresh map already holds UnitDefault and WeaponDefault, so one added sprite makes three.
  EXPECT_EQ(map().Sprites().Count(), 3);
}

TEST_F(TreeCommandsTest, AddingToAnEmptyFolderReplacesItsPlaceholder) {
  OpenEditor();
  window().DoCommand(cmd::kAddWeapon);
  // Texts lists every child, a placeholder included, so a leftover one would show up as a second
  // entry and fail the comparison.
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), std::vector<std::string>{"Weapon1"});
}

TEST_F(TreeCommandsTest, TheObjectsMenuCommandsAreOnWithATree) {
  OpenEditor();
  for (int id : {cmd::kFind, cmd::kFindNext, cmd::kAddWeapon, cmd::kAddTeam, cmd::kAddTemplate,
                 cmd::kAddSprite, cmd::kTreeRefresh}) {
    EXPECT_TRUE(window().CommandEnabled(id)) << id;
  }
  // Nothing of the selection folder is clicked yet.
  EXPECT_FALSE(window().CommandEnabled(cmd::kTreeUnselect));
}

TEST_F(TreeCommandsTest, DeletingADefaultSpriteIsRefused) {
  OpenEditor();
  ExpandNode(Folder(kKeySpriteFolder));
  ClickNode(Child(Folder(kKeySpriteFolder), "UnitDefault"));
  // A default sprite counts as deletable in the tree. The refusal comes from the delete command,
  // so this must hold for the key press below to get as far as the message.
  ASSERT_TRUE(tree().Deletable());
  prompts().ExpectMessageBox(LoadString(kIdDefaultSpriteKept), plat::ID_OK);
  QTest::keyClick(view(), Qt::Key_Delete);
  // The mask 0xF0 keeps the icon bits of the message box style and drops the button bits, which
  // lie in 0xF.
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONWARNING);
  EXPECT_EQ(map().Sprites().Count(), 2);
  EXPECT_NE(Child(Folder(kKeySpriteFolder), "UnitDefault"), nullptr);
}

TEST_F(TreeCommandsTest, DeletingAWeaponLeavesEveryUnitThatCarriedItUnarmed) {
  OpenEditor();
  const WeaponPtr gun = AddWeapon("Gun", 3);
  const WeaponPtr spare = AddWeapon("Spare", 3);
  const UnitPtr a = AddUnit("A", 1, 1, nullptr, gun);
  const UnitPtr b = AddUnit("B", 2, 1, nullptr, gun);
  // C carries another weapon and is the control: it must still have Spare after Gun is gone.
  const UnitPtr c = AddUnit("C", 3, 1, nullptr, spare);
  // Templates are kept in a collection apart from the map's units, so the delete has to clear the
  // weapon there as well.
  const UnitPtr tmpl = map().Templates().Add(1, 1, 2, "Gunner");
  tmpl->SetWeapon(gun);
  ExpandNode(Folder(kKeyWeaponFolder));
  ClickNode(Child(Folder(kKeyWeaponFolder), "Gun"));
  prompts().ExpectMessageBox(DeletePrompt("Gun"), plat::ID_YES);
  QTest::keyClick(view(), Qt::Key_Delete);
  EXPECT_EQ(prompts().Shown().back().style & 0xF, plat::MB_YESNO);
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONWARNING);
  EXPECT_EQ(a->GetWeapon(), nullptr);
  EXPECT_EQ(b->GetWeapon(), nullptr);
  EXPECT_EQ(c->GetWeapon(), spare);
  EXPECT_EQ(tmpl->GetWeapon(), nullptr);
  EXPECT_FALSE(map().Weapons().List().KeyExists("Gun"));
  // The folder is selected and shows what is left.
  EXPECT_EQ(tree().SelectedNode(), Folder(kKeyWeaponFolder));
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), std::vector<std::string>{"Spare"});
}

TEST_F(TreeCommandsTest, AnsweringNoKeepsTheObject) {
  OpenEditor();
  const TeamPtr red = map().Teams().Add("Red");
  AddUnit("Tank", 1, 1, red);
  ExpandNode(Folder(kKeyUnitFolder));
  ClickNode(UnitsChild("Red"));
  // The first answer is No and the second Yes on the same team, which shows that a refused delete
  // leaves the object in a state where it can still be deleted.
  prompts().ExpectMessageBox(DeletePrompt("Red"), plat::ID_NO);
  QTest::keyClick(view(), Qt::Key_Delete);
  EXPECT_EQ(map().Teams().Count(), 1);
  prompts().ExpectMessageBox(DeletePrompt("Red"), plat::ID_YES);
  // Clicking again makes Red the selected node and gives the tree the focus, whatever the first
  // prompt left behind.
  ClickNode(UnitsChild("Red"));
  QTest::keyClick(view(), Qt::Key_Delete);
  EXPECT_EQ(map().Teams().Count(), 0);
  // Deleting a team does not delete its units. Tank stays on the map and passes to the neutral
  // team.
  EXPECT_EQ(map().Units().Item("Tank")->GetTeam(), map().Teams().Neutrals());
  EXPECT_EQ(UnitsChild("Red"), nullptr);
}

TEST_F(TreeCommandsTest, FoldersAndTheUnitListsAreNotDeletable) {
  OpenEditor();
  ExpandNode(Folder(kKeyUnitFolder));
  // The node pointers are collected once, before the first click, so a click on any of these nodes
  // must not rebuild the tree.
  for (TreeNode* node :
       {tree().Root(), Folder(kKeyUnitFolder), Folder(kKeyWeaponFolder), UnitsChild(kKeySelFolder),
        UnitsChild(kKeyAllUnits), UnitsChild(kKeyNeutral)}) {
    SCOPED_TRACE(node->Text());
    ClickNode(node);
    EXPECT_FALSE(tree().Deletable());
    EXPECT_FALSE(window().CommandEnabled(cmd::kDelete));
    // Delete in the tree never reaches the map's units either.
    QTest::keyClick(view(), Qt::Key_Delete);
  }
  // Checked once after the loop, this covers all the Delete presses: not one of them raised a
  // confirmation.
  EXPECT_TRUE(prompts().Shown().empty());
}

TEST_F(TreeCommandsTest, DeleteInTheTreeDoesNothingWhileARunIsOn) {
  OpenEditor();
  const WeaponPtr gun = AddWeapon("Gun", 3);
  AddUnit("A", 1, 1, map().Teams().Add("Red"), gun);
  AddUnit("B", 8, 8, map().Teams().Add("Blue"), gun);
  ExpandNode(Folder(kKeyWeaponFolder));
  ClickNode(Child(Folder(kKeyWeaponFolder), "Gun"));
  // Delete has to be on before the run starts, otherwise finding it off later would prove nothing
  // about the run.
  ASSERT_TRUE(window().CommandEnabled(cmd::kDelete));
  map().Run(false);
  ASSERT_TRUE(map().Running());
  view()->setFocus();
  // The rules are applied by hand with the focus back in the tree, so the command state checked
  // next is the one for a running map.
  tree().ApplyCommandRules();
  EXPECT_FALSE(window().CommandEnabled(cmd::kDelete));
  QTest::keyClick(view(), Qt::Key_Delete);
  EXPECT_TRUE(map().Weapons().List().KeyExists("Gun"));
}

TEST_F(TreeCommandsTest, RemoveFromSelectionTakesTheClickedUnitOutOfTheMapsSelection) {
  OpenEditor();
  AddUnit("Tank", 2, 2);
  AddUnit("Jeep", 4, 2);
  // The drag from cell 1,1 to 5,3 encloses both units, at 2,2 and 4,2.
  Drag({1, 1}, {5, 3});
  ASSERT_EQ(Selected(), (std::vector<std::string>{"Tank", "Jeep"}));
  // The units folder is not opened by the test. Selecting on the map has already opened it and
  // filled the selection folder.
  TreeNode* selection = UnitsChild(kKeySelFolder);
  ClickNode(Child(selection, "Tank"));
  EXPECT_TRUE(tree().Unselectable());
  EXPECT_TRUE(window().CommandEnabled(cmd::kTreeUnselect));
  window().DoCommand(cmd::kTreeUnselect);
  EXPECT_EQ(Selected(), std::vector<std::string>{"Jeep"});
  EXPECT_FALSE(map().Units().Item("Tank")->Selected());
  // The folder's text is its label followed by the number of selected units, here 1 after Tank has
  // left.
  EXPECT_EQ(UnitsChild(kKeySelFolder)->Text(), LoadString(kIdSelectionNode) + "1");
  EXPECT_EQ(Texts(UnitsChild(kKeySelFolder)), std::vector<std::string>{"Jeep"});
  // Jeep's node is looked up afresh, since the folder's content has changed and an older pointer
  // might no longer be valid.
  ClickNode(Child(UnitsChild(kKeySelFolder), "Jeep"));
  window().DoCommand(cmd::kTreeUnselect);
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(OnlyPlaceholder(UnitsChild(kKeySelFolder)));
}

TEST_F(TreeCommandsTest, AUnitOutsideTheSelectionFolderCannotBeUnselected) {
  OpenEditor();
  AddUnit("Tank", 2, 2);
  // Tank really is selected on the map. The command still stays off, because what counts is the
  // folder the clicked node is in, not the unit's state.
  Click({2, 2});
  ExpandNode(UnitsChild(kKeyAllUnits));
  ClickNode(Child(UnitsChild(kKeyAllUnits), "Tank"));
  EXPECT_FALSE(tree().Unselectable());
  EXPECT_FALSE(window().CommandEnabled(cmd::kTreeUnselect));
}

TEST_F(TreeCommandsTest, FindAsksForTheTextAndFindNextGoesOnAndWrapsAround) {
  OpenEditor();
  AddUnit("Big Orc", 1, 1);
  AddUnit("Elf", 2, 1);
  AddWeapon("Orcish Axe", 1);
  // The lower-case text matches both "Orcish Axe" and "Big Orc", so case is ignored and the match
  // may start anywhere in a node's text. Elf is there as a node that must be passed over.
  prompts().ExpectInputBox(LoadString(cmd::kIdFindPrompt), std::string("orc"));
  window().DoCommand(cmd::kFind);
  EXPECT_EQ(tree().FindWhat(), "orc");
  // The folders are opened on the way; the weapons folder comes before all units.
  ASSERT_NE(tree().SelectedNode(), nullptr);
  EXPECT_EQ(tree().SelectedNode()->Text(), "Orcish Axe");
  window().DoCommand(cmd::kFindNext);
  EXPECT_EQ(tree().SelectedNode()->Text(), "Big Orc");
  // Both Orc nodes have the same text, so only the parent tells which of them was found.
  EXPECT_EQ(tree().SelectedNode()->Parent(), UnitsChild(kKeyAllUnits));
  // The neutral team shows it too.
  window().DoCommand(cmd::kFindNext);
  EXPECT_EQ(tree().SelectedNode()->Text(), "Big Orc");
  EXPECT_EQ(tree().SelectedNode()->Parent(), UnitsChild(kKeyNeutral));
  // Past the last node the search starts again at the first.
  window().DoCommand(cmd::kFindNext);
  EXPECT_EQ(tree().SelectedNode()->Text(), "Orcish Axe");
}

TEST_F(TreeCommandsTest, FindNextWithoutATextAsksAndNothingFoundSaysSo) {
  OpenEditor();
  AddUnit("Elf", 2, 1);
  // With no text stored, Find Next asks for one first. The search for it then fails, which raises
  // the message queued on the next line.
  prompts().ExpectInputBox(LoadString(cmd::kIdFindPrompt), std::string("dragon"));
  prompts().ExpectMessageBox(LoadString(kIdNoFurtherMatch), plat::ID_OK);
  window().DoCommand(cmd::kFindNext);
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONINFORMATION);
  // An empty answer searches nothing.
  prompts().ExpectInputBox(LoadString(cmd::kIdFindPrompt), std::string(""));
  window().DoCommand(cmd::kFind);
  // The empty answer queued no message box, so the search must end silently after the input box.
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(TreeCommandsTest, FindNextSearchesInTheOrderNodesWereAdded) {
  OpenEditor();
  AddWeapon("Target A", 1);
  map().Teams().Add("Target B");
  // The team's node is added after the weapon's when the units folder opens later.
  ExpandNode(Folder(kKeyWeaponFolder));
  ExpandNode(Folder(kKeyUnitFolder));
  // Selecting the root puts the search back to the start, since opening the folders left the
  // selection on them.
  ClickNode(tree().Root());
  // Setting the text directly avoids the input box that Find would raise.
  tree().SetFindWhat("target");
  TreeNode* first = tree().FindNext();
  ASSERT_NE(first, nullptr);
  // On screen the units folder stands above the weapons folder, so a search from top to bottom
  // would meet Target B first. Finding Target A shows that the order of adding decides.
  EXPECT_EQ(first->Text(), "Target A");
  TreeNode* second = tree().FindNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Text(), "Target B");
}

TEST_F(TreeCommandsTest, RefreshBuildsTheSelectedFolderAnew) {
  OpenEditor();
  AddWeapon("Gun", 1);
  ExpandNode(Folder(kKeyWeaponFolder));
  // Laser is added while the folder is open, and an open folder does not pick it up by itself.
  // Only the refresh can bring it in.
  AddWeapon("Laser", 1);
  // The clicked node is a weapon, not the folder. Refresh must therefore go up to the folder that
  // holds it, rebuild that and select it.
  ClickNode(Child(Folder(kKeyWeaponFolder), "Gun"));
  window().DoCommand(cmd::kTreeRefresh);
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), (std::vector<std::string>{"Gun", "Laser"}));
  EXPECT_EQ(tree().SelectedNode(), Folder(kKeyWeaponFolder));
}

TEST_F(TreeCommandsTest, TheContextMenuOffersTheObjectsCommands) {
  OpenEditor();
  MenuSeen seen;
  // The watcher must be in place before the right click opens the menu. It records the commands
  // offered and picks Add Weapon.
  WatchNextMenu(&seen, cmd::kAddWeapon, view());
  ClickNode(Folder(kKeyWeaponFolder), Qt::RightButton);
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(seen.chosen);
  for (int id : {cmd::kAddWeapon, cmd::kAddTeam, cmd::kAddTemplate, cmd::kAddSprite, cmd::kDelete,
                 cmd::kTreeUnselect, cmd::kFind, cmd::kFindNext}) {
    EXPECT_NE(std::find(seen.commands.begin(), seen.commands.end(), id), seen.commands.end()) << id;
  }
  // One weapon on the map shows that the choice in the menu really ran the command.
  EXPECT_EQ(map().Weapons().Count(), 1);
  ReactivateAfterMenu();
  MenuSeen byKey;
  // No command is given this time: the second watch only checks that the Menu key opens a menu
  // too.
  WatchNextMenu(&byKey);
  view()->setFocus();
  QTest::keyClick(view(), Qt::Key_Menu);
  EXPECT_TRUE(byKey.opened);
}

TEST_F(TreeCommandsTest, ClickingATeamWhileTheTreeHasTheFocusLocatesItsUnits) {
  OpenEditor(kEditorRunConfig, 900, 600);
  map().SetDirty(false);
  // A map of 120 by 120 cells is far larger than the window, so the view has to scroll to show the
  // unit.
  map().SetupMap(120, 120, 32, 32, 1);
  const TeamPtr red = map().Teams().Add("Red");
  AddUnit("Far", 100, 90, red);
  ExpandNode(Folder(kKeyUnitFolder));
  ClickNode(UnitsChild("Red"));
  const MapState& s = map().State();
  const int columns = s.VisRight - s.VisLeft;
  // The unit's column is put in the middle of the visible ones, and ViewX is in pixels. With 20
  // visible columns of 32 pixels, the left edge is column 100 - 10 = 90, so ViewX is 2880.
  EXPECT_EQ(s.ViewX, (100 - columns / 2) * s.CellWidth);
  EXPECT_GT(s.ViewY, 0);
}

}  // namespace
}  // namespace vkn::test
