// Renaming objects in the tree's label editor, the keys typed into it, and the attack statements
// the tree's team and unit nodes offer to drag.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <memory>

#include "base/strings.h"
#include "simulation/sequence_text.h"
#include "tests/ui/tree_fixture.h"
#include "ui/commands/command_ids.h"

namespace vkn::test {
namespace {

using TreeLabelsTest = TreeTest;

class TreeLabelEditTest : public TreeTest {
 protected:
  // F2 on node opens its label editor; none when the node's label cannot be edited.
  QLineEdit* EditLabel(TreeNode* node) {
    ClickNode(node);
    QTest::keyClick(view(), Qt::Key_F2);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }
  void Type(QLineEdit* editor, const std::string& text) {
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromStdString(text));
  }
  // Enter, and the label is handed over once the editor has seen the key.
  void Commit(QLineEdit* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }
};

TEST_F(TreeLabelEditTest, AnEditedLabelRenamesTheObject) {
  OpenEditor();
  const WeaponPtr gun = AddWeapon("Gun", 3);
  ExpandNode(Folder(kKeyWeaponFolder));
  map().SetDirty(false);
  QLineEdit* editor = EditLabel(Child(Folder(kKeyWeaponFolder), "Gun"));
  ASSERT_NE(editor, nullptr);
  Type(editor, "Laser");
  Commit(editor);
  EXPECT_EQ(gun->Name(), "Laser");
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), std::vector<std::string>{"Laser"});
  EXPECT_TRUE(map().IsDirty());
}

TEST_F(TreeLabelEditTest, ARenamedUnitIsRenamedInEveryUnitsFolder) {
  OpenEditor();
  AddUnit("Tank", 2, 2);
  ExpandNode(Folder(kKeyUnitFolder));
  ExpandNode(UnitsChild(kKeyNeutral));
  ExpandNode(UnitsChild(kKeyAllUnits));
  QLineEdit* editor = EditLabel(Child(UnitsChild(kKeyAllUnits), "Tank"));
  ASSERT_NE(editor, nullptr);
  Type(editor, "Panzer");
  Commit(editor);
  EXPECT_EQ(map().Units().Item(1)->Name(), "Panzer");
  EXPECT_EQ(Texts(UnitsChild(kKeyNeutral)), std::vector<std::string>{"Panzer"});
}

TEST_F(TreeLabelEditTest, ANameInUseIsRefusedAndTheLabelStays) {
  OpenEditor();
  AddWeapon("Gun", 3);
  AddWeapon("Laser", 3);
  ExpandNode(Folder(kKeyWeaponFolder));
  QLineEdit* editor = EditLabel(Child(Folder(kKeyWeaponFolder), "Gun"));
  ASSERT_NE(editor, nullptr);
  Type(editor, "laser");
  prompts().ExpectMessageBox("", plat::ID_OK);
  Commit(editor);
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONERROR);
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), (std::vector<std::string>{"Gun", "Laser"}));
  EXPECT_EQ(map().Weapons().Item(1)->Name(), "Gun");
}

TEST_F(TreeLabelEditTest, FoldersTheUnitListsAndDefaultSpritesKeepTheirLabels) {
  OpenEditor();
  ExpandNode(Folder(kKeyUnitFolder));
  ExpandNode(Folder(kKeySpriteFolder));
  for (TreeNode* node : {tree().Root(), Folder(kKeyWeaponFolder), UnitsChild(kKeyAllUnits),
                         UnitsChild(kKeySelFolder), UnitsChild(kKeyNeutral),
                         Child(Folder(kKeySpriteFolder), "UnitDefault")}) {
    SCOPED_TRACE(node->Text());
    EXPECT_EQ(EditLabel(node), nullptr);
  }
}

// Delete, Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X in the label editor belong to its text: not one of
// them reaches the team or the map's units.
TEST_F(TreeLabelEditTest, KeysTypedIntoTheLabelEditorActOnTheText) {
  OpenEditor();
  map().Teams().Add("Red");
  AddUnit("Tank", 2, 2);
  AddUnit("Jeep", 4, 2);
  // A unit is selected: Copy, Cut and Delete on the map would have something to work on.
  Click({2, 2});
  ClickNode(UnitsChild("Red"));
  ASSERT_TRUE(window().CommandEnabled(cmd::kDelete));
  QLineEdit* editor = EditLabel(UnitsChild("Red"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(editor->selectedText(), "Red");
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Red");
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClick(editor, Qt::Key_Left);
  QTest::keyClick(editor, Qt::Key_Delete);
  EXPECT_EQ(editor->text(), "Re");
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "ReRed");
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "");
  EXPECT_EQ(map().Teams().Count(), 1);
  EXPECT_EQ(map().Units().Count(), 2);
  EXPECT_EQ(Selected(), std::vector<std::string>{"Tank"});
  EXPECT_EQ(services_.clipboard.GetText(), "");
  EXPECT_TRUE(prompts().Shown().empty());
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(map().Teams().Item(1)->Name(), "Red");
}

TEST_F(TreeLabelsTest, TeamAndUnitNodesAreDraggedAsAttackStatements) {
  OpenEditor();
  const TeamPtr red = map().Teams().Add("Red");
  map().Teams().Add("Big \"Blue\"");
  AddUnit("Tank", 2, 2, red);
  AddWeapon("Gun", 3);
  ExpandNode(Folder(kKeyUnitFolder));
  ExpandNode(UnitsChild("Red"));
  ExpandNode(UnitsChild(kKeyAllUnits));
  ExpandNode(Folder(kKeyWeaponFolder));
  // What a drag of the node carries, as the view hands it to the drag.
  auto dragged = [this](TreeNode* node) -> std::string {
    ClickNode(node);
    const QModelIndexList selected = view()->selectionModel()->selectedIndexes();
    std::unique_ptr<QMimeData> data(view()->model()->mimeData(selected));
    return data ? data->text().toStdString() : std::string();
  };
  EXPECT_EQ(dragged(UnitsChild("Red")), "VKNMap1.TeamAttack \"Red\"");
  EXPECT_EQ(dragged(Child(UnitsChild("Red"), "Tank")), "VKNMap1.UnitAttack \"Tank\"");
  EXPECT_EQ(dragged(Child(UnitsChild(kKeyAllUnits), "Tank")), "VKNMap1.UnitAttack \"Tank\"");
  for (TreeNode* node :
       {UnitsChild(kKeySelFolder), UnitsChild(kKeyAllUnits), UnitsChild(kKeyNeutral),
        Folder(kKeyUnitFolder), tree().Root(), Child(Folder(kKeyWeaponFolder), "Gun")}) {
    EXPECT_EQ(dragged(node), "") << node->Text();
  }
  const std::vector<ActionParts> parsed = ParseStatements(tree().DragText(UnitsChild("Red")));
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].type, "TeamAttack");
  EXPECT_EQ(parsed[0].key, "Red");

  // A quote in a name is doubled, so the statement reads back to the whole name.
  EXPECT_EQ(dragged(UnitsChild("Big \"Blue\"")), "VKNMap1.TeamAttack \"Big \"\"Blue\"\"\"");
  const std::vector<ActionParts> quoted =
      ParseStatements(tree().DragText(UnitsChild("Big \"Blue\"")));
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0].key, "Big \"Blue\"");
}

}  // namespace
}  // namespace vkn::test
