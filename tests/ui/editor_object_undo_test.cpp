// Undo and Redo of the edits of weapons, teams, templates, sprites and the map's own row: changes
// typed or picked in the property grid, deletes and renames in the object tree. Each is made on
// the real widgets, taken back with Ctrl+Z and made again with Ctrl+Y or Ctrl+Shift+Z, the map
// file's bytes standing witness to the map before and after.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "base/strings.h"
#include "document/map_file_writer.h"
#include "editing/undo/undo_names.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "tests/ui/grid_fixture.h"
#include "tests/ui/saved_maps.h"
#include "ui/commands/command_ids.h"
#include "ui/grid/row_field.h"
#include "ui/menus/command_menu.h"

namespace vkn::test {
namespace {

class ObjectUndoTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    if (IsSkipped()) return;
    saved_.emplace("vkn-object-undo-");
  }
  void TearDown() override {
    GridTest::TearDown();
    saved_.reset();
  }

 public:
  using EditorTest::prompts;
  using GridTest::ClickRow;
  using GridTest::grid;
  using GridTest::TypeInto;
  using TreeTest::ClickNode;
  using TreeTest::tree;

  // Two teams, two weapons, a sprite of the map's own, two templates and four units, one of
  // them disabled; each object used by some units and not by others.
  void Furnish() {
    const TeamPtr red = map().Teams().Add("Red", 0x0000FF);
    const TeamPtr blue = map().Teams().Add("Blue", 0xFF0000);
    const SpritePtr boat = map().Sprites().Add("Boat");
    boat->SetImageWidth(16);
    const WeaponPtr gun = AddWeapon("Gun", 4);
    const WeaponPtr rifle = AddWeapon("Rifle", 2);
    rifle->SetSprite(boat);
    AddUnit("Alpha", 2, 2, red, gun);
    AddUnit("Bravo", 6, 2, blue, rifle)->SetSprite(boat);
    AddUnit("Charlie", 9, 6, red, gun);
    AddUnit("Delta", 12, 6, red)->SetEnabled(false);
    map().Templates().Add(1, 1, 2, "Tank")->SetWeapon(gun);
    map().Templates().Add(1, 1, 4, "Jeep")->SetSprite(boat);
    map().Refresh(true, true);
    map().History().Clear();
    map().SetDirty(false);
    Settle();
  }

  // The map saved (Save As) to a new file of the folder, and that file's bytes.
  std::string SavedBytes() { return saved_->Save(prompts(), window()); }
  // What saving would write now, without moving the saved position.
  std::string Text() { return MapFileText(map()); }

  // The keys go where the focus is, as the user's would.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : viewport(), key, modifiers);
    Settle();
  }
  void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
  void RedoKey() { Key(Qt::Key_Y, Qt::ControlModifier); }
  std::string MenuText(int id) {
    const QList<QAction*> actions = window().MainMenu()->ActionsOf(id);
    return actions.isEmpty() ? std::string() : actions.front()->text().toStdString();
  }

  // The object's node under its folder (a team under the units folder), clicked: the grid
  // shows it.
  TreeNode* ClickObject(std::string_view folder, const std::string& name) {
    TreeNode* parent = Folder(folder);
    if (!parent->isExpanded()) ExpandNode(parent);
    TreeNode* node = Child(parent, name);
    if (!node) {
      ADD_FAILURE() << "no node " << name;
      return nullptr;
    }
    ClickNode(node);
    Settle();
    return node;
  }
  // The user agrees to delete the clicked object.
  void DeleteObject(std::string_view folder, const std::string& name) {
    ClickObject(folder, name);
    prompts().ExpectMessageBox(name + ": " + LoadString(kIdDeleteObject), plat::ID_YES);
    QTest::keyClick(view(), Qt::Key_Delete);
    Settle();
  }
  // F2 on the object's node, the new name typed, Enter.
  void RenameObject(std::string_view folder, const std::string& name, const std::string& to) {
    RenameNode(ClickObject(folder, name), to);
  }
  // A map unit's node in the all-units folder.
  TreeNode* UnitNode(const std::string& name) {
    TreeNode* units = Folder(kKeyUnitFolder);
    if (!units->isExpanded()) ExpandNode(units);
    TreeNode* all = UnitsChild(kKeyAllUnits);
    if (!all->isExpanded()) ExpandNode(all);
    TreeNode* node = Child(all, name);
    if (node) ClickNode(node);
    return node;
  }
  void RenameNode(TreeNode* node, const std::string& to) {
    ASSERT_NE(node, nullptr);
    QTest::keyClick(view(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << node->Text();
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromStdString(to));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }
  // The list editor of the row, one entry down.
  void ChooseNext(const std::string& key) {
    ClickRow(key);
    QComboBox* choices = grid().ListEditor();
    ASSERT_TRUE(choices->isVisible()) << key;
    choices->setFocus();
    QTest::keyClick(choices, Qt::Key_Down);
    Settle();
  }

 protected:
  std::optional<SavedMaps> saved_;
};

struct ObjectEdit {
  const char* name;
  int step;
  std::function<void(ObjectUndoTest&)> edit;
};

class ObjectUndoEachEdit : public ObjectUndoTest,
                           public ::testing::WithParamInterface<ObjectEdit> {};

TEST_P(ObjectUndoEachEdit, CtrlZGivesBackTheSavedMapAndCtrlYTheEditedOne) {
  const ObjectEdit& c = GetParam();
  OpenGrid();
  Furnish();
  const std::string before = SavedBytes();
  ASSERT_FALSE(map().IsDirty());
  c.edit(*this);
  const std::string after = Text();
  ASSERT_TRUE(after != before) << "the edit changed nothing";
  EXPECT_TRUE(map().IsDirty());
  ASSERT_EQ(map().History().Count(), 1u) << "one step";
  EXPECT_EQ(MenuText(cmd::kUndo), LoadString(kIdUndoWord) + " " + LoadString(c.step) + "\tCtrl+Z");

  UndoKey();
  EXPECT_TRUE(Text() == before) << "undo";
  EXPECT_FALSE(map().IsDirty()) << "back at the saved map";
  EXPECT_EQ(MenuText(cmd::kRedo), LoadString(kIdRedoWord) + " " + LoadString(c.step) + "\tCtrl+Y");
  RedoKey();
  EXPECT_TRUE(Text() == after) << "Ctrl+Y";
  EXPECT_TRUE(map().IsDirty());
  // Twice over: each way works on what the other left.
  UndoKey();
  EXPECT_TRUE(Text() == before) << "second undo";
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Text() == after) << "Ctrl+Shift+Z";
  UndoKey();
  EXPECT_TRUE(SavedBytes() == before) << "the file saved after the last undo";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ObjectUndoEachEdit,
    ::testing::Values(
        ObjectEdit{"GridWeaponRange", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyWeaponFolder, "Gun");
                     t.TypeInto("MaxRange", "9");
                   }},
        ObjectEdit{"GridWeaponAttribute", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyWeaponFolder, "Rifle");
                     t.TypeInto(AttributeKey(0), "12");
                   }},
        ObjectEdit{"GridWeaponSprite", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyWeaponFolder, "Gun");
                     t.ChooseNext("Sprite");
                   }},
        ObjectEdit{"GridWeaponName", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyWeaponFolder, "Gun");
                     t.TypeInto("Name", "Laser");
                   }},
        ObjectEdit{"GridTeamColour", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyUnitFolder, "Red");
                     t.ClickRow("Color");
                     t.prompts().ExpectColor(0x00FF00);
                     QTest::mouseClick(t.grid().ColourButton(), Qt::LeftButton);
                     Settle();
                   }},
        ObjectEdit{"GridSpriteWidth", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeySpriteFolder, "Boat");
                     t.TypeInto("BMPW", "24");
                   }},
        ObjectEdit{"GridSpriteMask", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeySpriteFolder, "Boat");
                     t.ChooseNext("UseMask");
                   }},
        ObjectEdit{"GridTemplateSpeed", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyTemplateFolder, "Tank");
                     t.TypeInto("Speed", "25");
                   }},
        ObjectEdit{"GridTemplateWeapon", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickObject(kKeyTemplateFolder, "Tank");
                     t.ChooseNext("Weapon");
                   }},
        ObjectEdit{"GridMapAttribute", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     t.ClickNode(t.tree().Root());
                     Settle();
                     t.TypeInto(AttributeKey(0), "3");
                   }},
        // A map unit's change: the step is pushed once the map is marked changed, so that its
        // undo reaches the saved map.
        ObjectEdit{"GridUnitTag", kIdUndoChangeProperty,
                   [](ObjectUndoTest& t) {
                     ASSERT_NE(t.UnitNode("Charlie"), nullptr);
                     Settle();
                     t.TypeInto("Tag", "scout");
                   }},
        ObjectEdit{"DeleteWeapon", kIdUndoDeleteObject,
                   [](ObjectUndoTest& t) { t.DeleteObject(kKeyWeaponFolder, "Gun"); }},
        ObjectEdit{"DeleteTeam", kIdUndoDeleteObject,
                   [](ObjectUndoTest& t) { t.DeleteObject(kKeyUnitFolder, "Red"); }},
        ObjectEdit{"DeleteTemplate", kIdUndoDeleteObject,
                   [](ObjectUndoTest& t) { t.DeleteObject(kKeyTemplateFolder, "Tank"); }},
        ObjectEdit{"DeleteSprite", kIdUndoDeleteObject,
                   [](ObjectUndoTest& t) { t.DeleteObject(kKeySpriteFolder, "Boat"); }},
        ObjectEdit{"RenameWeapon", kIdUndoRenameObject,
                   [](ObjectUndoTest& t) { t.RenameObject(kKeyWeaponFolder, "Rifle", "Musket"); }},
        ObjectEdit{"RenameTeam", kIdUndoRenameObject,
                   [](ObjectUndoTest& t) { t.RenameObject(kKeyUnitFolder, "Blue", "Navy"); }},
        ObjectEdit{"RenameSprite", kIdUndoRenameObject,
                   [](ObjectUndoTest& t) { t.RenameObject(kKeySpriteFolder, "Boat", "Ship"); }},
        ObjectEdit{"RenameTemplate", kIdUndoRenameObject,
                   [](ObjectUndoTest& t) { t.RenameObject(kKeyTemplateFolder, "Tank", "Heavy"); }},
        ObjectEdit{"RenameUnit", kIdUndoRenameObject,
                   [](ObjectUndoTest& t) { t.RenameNode(t.UnitNode("Alpha"), "Able"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A deleted object comes back as itself: the units and templates that held it hold it again, and
// its folder shows it at its place.
TEST_F(ObjectUndoTest, AnUndoneDeleteGivesBackTheSameObjectToThoseThatHeldIt) {
  OpenGrid();
  Furnish();
  const WeaponPtr gun = map().Weapons().Item("Gun");
  DeleteObject(kKeyWeaponFolder, "Gun");
  ASSERT_EQ(map().Units().Item("Alpha")->GetWeapon(), nullptr);
  UndoKey();
  EXPECT_EQ(map().Weapons().Item(1), gun);
  EXPECT_EQ(gun->Index(), 1);
  EXPECT_EQ(map().Units().Item("Alpha")->GetWeapon(), gun);
  EXPECT_EQ(map().Units().Item("Charlie")->GetWeapon(), gun);
  EXPECT_EQ(map().Units().Item("Bravo")->GetWeapon()->Name(), "Rifle");
  EXPECT_EQ(map().Templates().Item("Tank")->GetWeapon(), gun);
  EXPECT_EQ(map().Templates().Item("Jeep")->GetWeapon(), nullptr);
  EXPECT_EQ(Texts(Folder(kKeyWeaponFolder)), (std::vector<std::string>{"Gun", "Rifle"}));

  // A team's members come back to its list in their order; the disabled one to the team only.
  const TeamPtr red = map().Teams().Item("Red");
  DeleteObject(kKeyUnitFolder, "Red");
  ASSERT_EQ(map().Teams().Neutrals()->Count(), 2);
  UndoKey();
  EXPECT_EQ(map().Teams().Item(1), red);
  ASSERT_EQ(red->Count(), 2);
  EXPECT_EQ(red->Item(1)->Name(), "Alpha");
  EXPECT_EQ(red->Item(2)->Name(), "Charlie");
  EXPECT_EQ(map().Units().Item("Delta")->GetTeam(), red);
  EXPECT_EQ(map().Teams().Neutrals()->Count(), 0);
}

// After a step that put another object in the place of the one the grid showed, the grid edits
// the object of the map, not the one that left it.
TEST_F(ObjectUndoTest, AfterAnUndoTheGridEditsTheObjectOfTheMap) {
  OpenGrid();
  Furnish();
  ClickObject(kKeyTemplateFolder, "Tank");
  TypeInto("Speed", "25");
  UndoKey();
  EXPECT_EQ(Value("Speed"), std::to_string(map().Templates().Item("Tank")->Speed()));
  TypeInto("Speed", "30");
  EXPECT_EQ(map().Templates().Item("Tank")->Speed(), 30);
  EXPECT_EQ(map().Templates().Item(1)->Name(), "Tank");
}

// Steps on one object that follow each other (added, changed, renamed, deleted) each find it
// under the name it has at that moment, all the way back and forth.
TEST_F(ObjectUndoTest, AChainOfStepsOnOneObjectGoesBackAndForthWhole) {
  OpenGrid();
  Furnish();
  std::vector<std::string> texts{Text()};
  ExpandNode(Folder(kKeyWeaponFolder));
  window().DoCommand(cmd::kAddWeapon);
  Settle();
  texts.push_back(Text());
  const std::string added = map().Weapons().Item(3)->Name();
  ClickObject(kKeyWeaponFolder, added);
  TypeInto("MaxRange", "7");
  texts.push_back(Text());
  RenameObject(kKeyWeaponFolder, added, "Cannon");
  texts.push_back(Text());
  // The Jeep had no weapon: three steps down the list to the third weapon, each one step.
  ClickObject(kKeyTemplateFolder, "Jeep");
  for (int i = 0; i < 3; ++i) ChooseNext("Weapon");
  ASSERT_EQ(map().Templates().Item("Jeep")->GetWeapon()->Name(), "Cannon");
  const std::size_t steps = map().History().Count();
  texts.push_back(Text());
  DeleteObject(kKeyWeaponFolder, "Cannon");
  texts.push_back(Text());
  ASSERT_EQ(map().History().Count(), steps + 1);

  UndoKey();
  EXPECT_TRUE(Text() == texts[4]) << "delete undone";
  for (std::size_t i = 0; i < steps - 3; ++i) UndoKey();
  EXPECT_TRUE(Text() == texts[3]) << "weapon choices undone";
  for (int i = 3; i > 0; --i) {
    UndoKey();
    EXPECT_TRUE(Text() == texts[static_cast<std::size_t>(i - 1)]) << "undo to " << i - 1;
  }
  EXPECT_FALSE(map().IsDirty());
  for (std::size_t i = 0; i < steps; ++i) RedoKey();
  EXPECT_TRUE(Text() == texts[4]) << "redone up to the delete";
  RedoKey();
  EXPECT_TRUE(Text() == texts[5]) << "delete redone";
  UndoKey();
  EXPECT_EQ(map().Templates().Item("Jeep")->GetWeapon(), map().Weapons().Item("Cannon"));
}

}  // namespace
}  // namespace vkn::test
