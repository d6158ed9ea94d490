// The fixture of the editor's tests: a map control widget in user mode with its whole editor
// (panes, toolbox, texture palette, alert bubble), driven with QTest's mouse and key events on
// the real widgets. Cells are given as map cells and land on the middle of the cell as the view
// shows it now.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "editing/map_view_controller.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "tests/ui/map_control_fixture.h"
#include "ui/map_control/map_editing_views.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/map_view_input.h"
#include "ui/menus/editor_window.h"
#include "ui/views/toolbox_view.h"

namespace vkn::test {

// Real time allowed, targets chosen by the units themselves, one vital gauge.
inline constexpr char kEditorRunConfig[] =
    "<VornakConfig Name=\"Editor\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" />"
    "</VornakConfig>";

class EditorTest : public MapControlWidgetTest {
 protected:
  void TearDown() override {
    if (widget_ && map().Running()) map().Abort();
    MapControlWidgetTest::TearDown();
  }

  MapControlWidget& OpenEditor(const std::string& configuration = kEditorRunConfig,
                               int width = 1100, int height = 760) {
    MapControlWidget& widget = Open(width, height, configuration, kFlagChangeableConfig);
    widget.activateWindow();
    Settle();
    return widget;
  }

  plat::ScriptedPromptService& prompts() { return services_.prompts; }
  MapViewController& ctl() { return widget_->MapView()->Input().Controller(); }
  EditorWindow& window() { return *widget_->Window(); }
  QWidget* viewport() { return widget_->MapView()->viewport(); }
  ToolboxView* toolbox() { return widget_->EditingViews()->Toolbox(); }

  QPoint At(CellPoint cell) {
    const MapState& s = map().State();
    return {cell.x * s.CellWidth + s.CellWidth / 2 - s.ViewX,
            cell.y * s.CellHeight + s.CellHeight / 2 - s.ViewY};
  }

  void Press(CellPoint cell, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(viewport(), button, modifiers, At(cell));
  }
  void Release(CellPoint cell, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseRelease(viewport(), button, modifiers, At(cell));
  }
  void Click(CellPoint cell, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(viewport(), button, modifiers, At(cell));
  }
  // A left-button drag from one cell to another, through the cells between.
  void Drag(CellPoint from, CellPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(viewport(), Qt::LeftButton, modifiers, At(from));
    QTest::mouseMove(viewport(), (At(from) + At(to)) / 2);
    QTest::mouseMove(viewport(), At(to));
    QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, At(to));
  }
  // A move without buttons (QTest's own would only place the cursor).
  void Hover(CellPoint cell) {
    const QPoint at = At(cell);
    QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &move);
  }

  int ToolRow(const std::string& key) {
    for (int row = 0; row < toolbox()->count(); ++row) {
      if (toolbox()->item(row)->data(Qt::UserRole).toString().toStdString() == key) return row;
    }
    ADD_FAILURE() << "no tool " << key;
    return 0;
  }
  QPoint ToolPoint(const std::string& key) {
    return toolbox()->visualItemRect(toolbox()->item(ToolRow(key))).center();
  }
  void ClickTool(const std::string& key) {
    QTest::mouseClick(toolbox()->viewport(), Qt::LeftButton, Qt::NoModifier, ToolPoint(key));
  }
  void DoubleClickTool(const std::string& key) {
    QWidget* list = toolbox()->viewport();
    const QPoint at = ToolPoint(key);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, at);
  }

  // What the next context menu offers (command ids, in order); it is closed unchosen, or with the
  // item of command `choose`. A desktop leaves the control's window active while a popup is open,
  // so the command finds the focus where the click put it; the offscreen platform moves the
  // activation to the popup, so `focused` gets it back before the command runs.
  struct MenuSeen {
    bool opened = false;
    std::vector<int> commands;
    bool chosen = false;  // the item asked for was there and enabled
  };
  void WatchNextMenu(MenuSeen* seen, int choose = 0, QWidget* focused = nullptr) {
    QTimer::singleShot(0, [seen, choose, focused] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      seen->opened = true;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        const int id = action->data().toInt();
        if (id != 0) seen->commands.push_back(id);
        if (id == choose && choose != 0 && action->isEnabled()) chosen = action;
      }
      seen->chosen = chosen != nullptr;
      if (chosen) {
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
      }
      // Whatever the keys did, the test goes on.
      if (menu->isVisible()) menu->close();
      if (focused) {
        QCoreApplication::processEvents();  // the popup's own deactivation first
        QApplication::setActiveWindow(focused->window());
        focused->setFocus(Qt::PopupFocusReason);
      }
    });
  }

  // The offscreen platform leaves no window active once a popup has closed; a desktop gives the
  // activation back to the control's window.
  void ReactivateAfterMenu() {
    widget_->activateWindow();
    Settle();
  }

  WeaponPtr AddWeapon(const std::string& name, int range, int targets = 7) {
    WeaponPtr weapon = map().Weapons().Add(name, range);
    weapon->SetSprite(nullptr);
    weapon->SetTargets(targets);
    weapon->SetInterval(0);
    return weapon;
  }
  UnitPtr AddUnit(const std::string& name, int x, int y, const TeamPtr& team = nullptr,
                  const WeaponPtr& weapon = nullptr, int kind = 2) {
    UnitPtr unit = map().Units().Add(x, y, 1, 1, kind, name);
    if (team) unit->SetTeam(team);
    if (weapon) unit->SetWeapon(weapon);
    return unit;
  }
  std::vector<std::string> Selected() {
    std::vector<std::string> names;
    for (const UnitPtr& unit : map().SelectionList().Items()) names.push_back(unit->Name());
    return names;
  }
};

}  // namespace vkn::test
