// A map made by hand in the standalone program, from the first unit to the first elimination:
// units drawn with the toolbox, a weapon and two teams added in the object tree, the units armed
// and teamed in the property grid, the map saved and opened again, then run.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "host/frm_ietest.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "simulation/battle_log.h"
#include "tests/ui/map_control_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/grid/property_list.h"
#include "ui/grid/unit_edit.h"
#include "ui/map_control/map_editing_views.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/object_views.h"
#include "ui/menus/editor_window.h"
#include "ui/tree/object_tree_view.h"
#include "ui/tree/tree_manager.h"
#include "ui/views/toolbox_view.h"

namespace vkn::test {
namespace {

class EditorArmingTest : public EngineWidgetTest {
 protected:
  void TearDown() override {
    if (form_ && map().Running()) map().Abort();
    form_.reset();
    EngineWidgetTest::TearDown();
  }

  void OpenProgram() {
    form_ = std::make_unique<FrmIETest>(services());
    form_->resize(1200, 800);
    form_->show();
    form_->activateWindow();
    Settle();
  }
  MapControlWidget& control() { return *form_->VKNMap1(); }
  VKNMap& map() { return control().Map(); }
  UnitEdit& grid() { return *control().Objects()->Grid(); }
  ObjectTreeView* tree() { return control().Objects()->TreeView(); }
  QWidget* viewport() { return control().MapView()->viewport(); }

  QPoint At(CellPoint cell) {
    const MapState& s = map().State();
    return {cell.x * s.CellWidth + s.CellWidth / 2 - s.ViewX,
            cell.y * s.CellHeight + s.CellHeight / 2 - s.ViewY};
  }
  void ClickTool(const std::string& key) {
    ToolboxView* tools = control().EditingViews()->Toolbox();
    for (int row = 0; row < tools->count(); ++row) {
      if (tools->item(row)->data(Qt::UserRole).toString().toStdString() != key) continue;
      QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier,
                        tools->visualItemRect(tools->item(row)).center());
      return;
    }
    ADD_FAILURE() << "no tool " << key;
  }
  // A ground unit of one cell, drawn with the toolbox.
  void DrawUnit(CellPoint cell) {
    ClickTool("GroundUnit");
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, At(cell));
    QTest::mouseMove(viewport(), At(cell));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, At(cell));
  }
  void ClickCell(CellPoint cell) {
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, At(cell));
  }
  // A right click on the tree, choosing the command from its menu.
  void ChooseFromTreeMenu(int command) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (action->data().toInt() != command || !action->isEnabled()) continue;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        chosen = true;
        break;
      }
      if (menu->isVisible()) menu->close();
      QCoreApplication::processEvents();
      QApplication::setActiveWindow(form_.get());
      tree()->setFocus(Qt::PopupFocusReason);
    });
    QTest::mouseClick(tree()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
    Settle();
    EXPECT_TRUE(chosen) << command;
  }

  QPoint RowPoint(const std::string& key) {
    PropertyList* list = grid().List();
    const int row = grid().RowOf(key);
    EXPECT_GE(row, 0) << key;
    list->scrollToItem(list->item(row, 0));
    return list->visualRect(list->model()->index(row, 0)).center();
  }
  void TypeInto(const std::string& key, const std::string& text) {
    QTest::mouseClick(grid().List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(key));
    QTest::keyClick(grid().List(), Qt::Key_Return);
    QLineEdit* editor = grid().TextEditor();
    ASSERT_TRUE(editor->hasFocus()) << key;
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // Opens the row's list and picks the entry with the text.
  void Choose(const std::string& key, const std::string& entry) {
    QTest::mouseClick(grid().List()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(key));
    QComboBox* choices = grid().ListEditor();
    ASSERT_TRUE(choices->isVisible()) << key;
    const int index = choices->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    choices->setFocus();
    // The keys step the list to the entry, as a user would with the arrows.
    while (choices->currentIndex() < index) QTest::keyClick(choices, Qt::Key_Down);
    while (choices->currentIndex() > index) QTest::keyClick(choices, Qt::Key_Up);
  }
  bool LogHas(const std::string& text) {
    const BattleLog& log = map().Log();
    for (int i = 0; i < log.Count(); ++i) {
      if (log.Line(i).find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<FrmIETest> form_;
};

TEST_F(EditorArmingTest, AMapMadeByHandIsArmedTeamedSavedOpenedAndRunToAnElimination) {
  OpenProgram();
  ASSERT_TRUE(control().Window() != nullptr);
  DrawUnit({3, 3});
  DrawUnit({7, 3});
  ASSERT_EQ(map().Units().Count(), 2);

  // A weapon from the tree's menu, shown in the grid at once: a long range and real damage.
  ChooseFromTreeMenu(cmd::kAddWeapon);
  ASSERT_EQ(map().Weapons().Count(), 1);
  ASSERT_EQ(grid().SelectedItem().kind, GridKind::kWeapon);
  TypeInto("MaxRange", "10");
  TypeInto("C0", "60");
  TypeInto("Interval", "200");
  const WeaponPtr weapon = map().Weapons().Item(1);
  EXPECT_EQ(weapon->MaxRange(), 10);
  EXPECT_EQ(weapon->Data(0), 60);
  ChooseFromTreeMenu(cmd::kAddTeam);
  ChooseFromTreeMenu(cmd::kAddTeam);
  ASSERT_EQ(map().Teams().Count(), 2);
  const std::string red = map().Teams().Item(1)->Name();
  const std::string blue = map().Teams().Item(2)->Name();

  // Each unit, clicked on the map, gets the weapon and a team of its own in the grid.
  const std::vector<std::pair<CellPoint, std::string>> armies = {{{3, 3}, red}, {{7, 3}, blue}};
  for (const auto& [cell, team] : armies) {
    ClickCell(cell);
    ASSERT_EQ(grid().SelectedItem().kind, GridKind::kUnits);
    Choose("Weapon", weapon->Name());
    Choose("Team", team);
  }
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(map().Units().Item(i)->GetWeapon(), weapon);
    EXPECT_EQ(map().Units().Item(i)->GetTeam()->Name(), armies[i - 1].second);
  }
  EXPECT_TRUE(map().IsDirty());

  QTemporaryDir dir;
  const std::string path = dir.filePath("duel.vkm").toStdString();
  services_.prompts.ExpectFileDialog("", path);
  control().Window()->DoCommand(cmd::kSaveMapAs);
  EXPECT_FALSE(map().IsDirty());
  services_.prompts.ExpectFileDialog("", path);
  control().Window()->DoCommand(cmd::kOpenMap);
  Settle();
  ASSERT_EQ(map().Units().Count(), 2);
  ASSERT_EQ(map().Weapons().Count(), 1);
  for (int i = 1; i <= 2; ++i) {
    const UnitPtr unit = map().Units().Item(i);
    ASSERT_NE(unit->GetWeapon(), nullptr);
    EXPECT_EQ(unit->GetWeapon()->Data(0), 60);
    EXPECT_EQ(unit->GetTeam()->Name(), armies[i - 1].second);
  }

  viewport()->setFocus();
  QTest::keyClick(viewport(), Qt::Key_F5);
  ASSERT_TRUE(map().Running());
  const bool eliminated = services_.timers.RunUntil(
      [this] {
        for (const auto& entry : map().Units()) {
          if (!entry.item->Enabled()) return true;
        }
        return false;
      },
      60000);
  EXPECT_TRUE(eliminated);
  // Shots both ways, the damage they did, and the unit that lost its last individual.
  EXPECT_TRUE(LogHas(log_line::RunStarted()));
  for (int i = 1; i <= 2; ++i) {
    const std::string name = map().Units().Item(i)->Name();
    EXPECT_TRUE(LogHas(log_line::ShotLanded(name))) << name;
    EXPECT_TRUE(LogHas(name + ": HP = 40/100")) << name;
  }
  EXPECT_TRUE(LogHas(log_line::UnitDisabled(map().Units().Item(1)->Name())) ||
              LogHas(log_line::UnitDisabled(map().Units().Item(2)->Name())));
  map().Abort();
}

}  // namespace
}  // namespace vkn::test
