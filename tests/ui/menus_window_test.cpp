// The editor's Window on a real map control: menus and toolbars from the language library, the
// menu bar in its rebar, command states everywhere they show, keys, and the bars' settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "base/settings.h"
#include "base/strings.h"
#include "simulation/alerts.h"
#include "tests/ui/menus_window_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/menus/command_menu.h"
#include "ui/platform/qt_window_system.h"

namespace vkn::test {
namespace {

// Drives a whole editor window on a real map control and checks it from outside, through its
// menus, popups, toolbars, rebar and stored settings. A test fills ControlOptions and extraViews
// first and then calls Make, because they are handed over when the map and window are built; a
// further Make or MakeWindow destroys the window before it. Commands go in as direct calls, key
// events to a child widget or mouse clicks, and results are read from the Qt actions. Tests that
// open a popup queue a zero timer, which acts on the popup from the event loop and closes it.
bool AllEnabled(const QList<QAction*>& actions, bool enabled) {
  for (const QAction* action : actions) {
    if (action->isEnabled() != enabled) return false;
  }
  // An empty list fails for either value of enabled, so a command that is missing from a menu
  // cannot pass unnoticed.
  return !actions.isEmpty();
}

TEST_F(EditorWindowTest, BuildsMenusPopupsToolbarsAndTheRebarOfTheProfile) {
  ControlOptions options;
  // The configuration allows a run mode and no flag makes the map read-only, which together select
  // profile 9001.
  options.configuration = kRealTimeConfig;
  EditorWindow& w = Make(options);
  EXPECT_EQ(w.Profile(), 9001);
  EXPECT_EQ(w.MenuBarTitles(), (std::vector<std::string>{"&File", "&Edit", "&View", "&Objects",
                                                         "&Simulation", "Se&quence", "&Help"}));
  ASSERT_NE(w.PopupSet(), nullptr);
  EXPECT_EQ(w.PopupSet()->ItemCount(), kPopupCount);
  // Each position has to hold a submenu, because other tests reach the popups by index, such as
  // Child(2) and Child(4).
  for (int i = 0; i < kPopupCount; ++i) EXPECT_NE(w.PopupSet()->SubMenu(i), 0) << i;
  ASSERT_NE(w.MainToolbar(), nullptr);
  EXPECT_EQ(w.MainToolbar()->ButtonIds().front(), cmd::kNewMap);
  EXPECT_EQ(w.ActionsToolbar()->ButtonIds().size(), 11u);
  EXPECT_EQ(w.SequenceToolbar()->ButtonIds().size(), 6u);
  // The window hands out a handle; the window system turns it into the rebar object whose bands
  // can be asked.
  auto* rebar = plat::InstalledQtWindowSystem().RebarOf(w.Rebar());
  ASSERT_NE(rebar, nullptr);
  EXPECT_TRUE(rebar->HasBand(kMenuBandId));
  EXPECT_TRUE(rebar->HasBand(kToolbarBandId));
  EXPECT_EQ(rebar->BandChild(kMenuBandId), w.MenuBarWidget());
  // The menu bar is its band's child itself, but the main toolbar sits deeper inside its band's
  // child, so ancestry is tested here instead of equality.
  EXPECT_TRUE(rebar->BandChild(kToolbarBandId)->isAncestorOf(w.MainToolbar()));
  EXPECT_EQ(w.Accelerators().Find('S', kCtrlKey), cmd::kSaveMap);
  // The menu items carry the pictures of the menu image list.
  EXPECT_FALSE(w.MainMenu()->ActionsOf(cmd::kOpenMap).front()->icon().isNull());
}

struct ProfileOfControlCase {
  const char* configuration;
  int flags;
  int profile;
};

class ProfileOfControlTest : public EditorWindowTest,
                             public ::testing::WithParamInterface<ProfileOfControlCase> {};

TEST_P(ProfileOfControlTest, ControlChoosesItsProfile) {
  ControlOptions options;
  options.configuration = GetParam().configuration;
  options.flags = GetParam().flags;
  // The flags are bits, so 2 is tested with a mask. The expected dialog has to be registered
  // before Make, which loads the map and raises it.
  if (GetParam().flags & 2) prompts().ExpectFileDialog("", "");  // a read-only map asks at once
  EXPECT_EQ(Make(options).Profile(), GetParam().profile);
}

// An allowed run mode gives 9001, or 9002 when read-only; without one the profiles are 9003 and
// 9004. The last row shows flag 4 selecting 9001 although the configuration allows no mode.
INSTANTIATE_TEST_SUITE_P(
    FourCombinations, ProfileOfControlTest,
    ::testing::Values(ProfileOfControlCase{kRealTimeConfig, 0, 9001},
                      ProfileOfControlCase{kRealTimeConfig, 2, 9002},
                      ProfileOfControlCase{"<VornakConfig></VornakConfig>", 0, 9003},
                      ProfileOfControlCase{"<VornakConfig></VornakConfig>", 2, 9004},
                      ProfileOfControlCase{"<VornakConfig></VornakConfig>", 4, 9001}));

TEST_F(EditorWindowTest, RunIsEnabledOnlyWithAnAllowedMode) {
  ControlOptions options;
  options.flags = 4;  // simulation tools through a changeable configuration, but no mode
  EditorWindow& w = Make(options);
  // The command is present in the menu, so the checks below see a disabled item and not a missing
  // one.
  EXPECT_TRUE(w.MainMenu()->ActionsOf(cmd::kRun).size() > 0);
  EXPECT_FALSE(w.CommandEnabled(cmd::kRun));
  EXPECT_FALSE(w.MainToolbar()->Button(cmd::kRun)->isEnabled());

  options.flags = 0;
  options.configuration = kRealTimeConfig;
  // This Make destroys the first window, so w must not be used from here on.
  EditorWindow& allowed = Make(options);
  EXPECT_TRUE(allowed.CommandEnabled(cmd::kRun));
  EXPECT_FALSE(allowed.CommandEnabled(cmd::kPause));
  EXPECT_FALSE(allowed.CommandEnabled(cmd::kAbort));
}

// The window is told of each run moment directly, with no simulation started. The first argument
// of RunStateChanged says that a run is on, the second that it is paused.
TEST_F(EditorWindowTest, RunMomentsSwitchRunPauseAndThePalette) {
  ControlOptions options;
  options.configuration = kRealTimeConfig;
  EditorWindow& w = Make(options);
  w.RunStateChanged(true, false);
  EXPECT_FALSE(w.CommandEnabled(cmd::kRun));
  EXPECT_TRUE(w.CommandEnabled(cmd::kPause));
  // Saving is off during a run and comes back once the run has ended.
  EXPECT_FALSE(w.CommandEnabled(cmd::kSaveMap));
  EXPECT_TRUE(w.ActionPalette()->isVisible());
  EXPECT_TRUE(w.ActionsToolbar()->Button(cmd::kStopUnits)->isEnabled());
  w.RunStateChanged(true, true);  // paused
  // While paused, Run is enabled again and Pause is not, so the two commands swap on each change
  // between running and paused.
  EXPECT_TRUE(w.CommandEnabled(cmd::kRun));
  EXPECT_FALSE(w.CommandEnabled(cmd::kPause));
  EXPECT_FALSE(w.ActionsToolbar()->Button(cmd::kStopUnits)->isEnabled());
  w.RunStateChanged(false, false);
  EXPECT_TRUE(w.CommandEnabled(cmd::kRun));
  EXPECT_FALSE(w.CommandEnabled(cmd::kAbort));
  EXPECT_TRUE(w.CommandEnabled(cmd::kSaveMap));
  EXPECT_FALSE(w.ActionPalette()->isVisible());
  // Reset All has its own notification; the test turns it on separately after the run has ended.
  w.ResetAllEnabled(true);
  EXPECT_TRUE(w.CommandEnabled(cmd::kResetAll));
  // Mode 0 disables Run even though no run is on and the configuration allows a mode.
  w.RunModeChanged(0);
  EXPECT_FALSE(w.CommandEnabled(cmd::kRun));
}

TEST_F(EditorWindowTest, EnableAndCheckReachMenusPopupsAndToolbars) {
  EditorWindow& w = Make();
  w.EnableCommand(cmd::kCopy, false);
  // A command may stand in several menus, so all its actions are checked and not just the first.
  EXPECT_TRUE(AllEnabled(w.MainMenu()->ActionsOf(cmd::kCopy), false));
  EXPECT_TRUE(AllEnabled(w.PopupSet()->ActionsOf(cmd::kCopy), false));
  EXPECT_FALSE(w.MainToolbar()->Button(cmd::kCopy)->isEnabled());
  w.EnableCommand(cmd::kCopy, true);
  EXPECT_TRUE(AllEnabled(w.PopupSet()->ActionsOf(cmd::kCopy), true));
  EXPECT_TRUE(w.MainToolbar()->Button(cmd::kCopy)->isEnabled());

  w.CheckCommand(cmd::kShowGrid, true);
  EXPECT_TRUE(w.MainMenu()->ActionsOf(cmd::kShowGrid).front()->isChecked());
  EXPECT_TRUE(w.PopupSet()->ActionsOf(cmd::kShowGrid).front()->isChecked());
  EXPECT_TRUE(w.MainToolbar()->Button(cmd::kShowGrid)->isChecked());
  // A command missing from a place is skipped there.
  w.EnableCommand(cmd::kRun, false);
  // No item has this id. There is no result to compare; the call just has to return normally.
  w.CheckCommand(99999, true);
}

// Make gets no extra views here, so the window has no dialog or pane to serve these commands.
// Enabling them explicitly must not override that.
TEST_F(EditorWindowTest, CommandsWithoutTheirViewStayDisabled) {
  EditorWindow& w = Make();
  for (int id : {cmd::kAddWeapon, cmd::kFind, cmd::kOptions, cmd::kMapOptions, cmd::kNewMap,
                 cmd::kShowTreePane}) {
    w.EnableCommand(id, true);
    EXPECT_FALSE(w.CommandEnabled(id)) << id;
  }
  // DoCommand is called directly, so a disabled button is not what stops it; the unchanged count
  // shows that the command itself adds no template.
  const int before = map().Templates().Count();
  w.DoCommand(cmd::kAddTemplate);
  EXPECT_EQ(map().Templates().Count(), before);
}

TEST_F(EditorWindowTest, ADialogTheEditorHasEnablesItsCommand) {
  int shown = 0;
  // Must be set before Make: MakeWindow copies extraViews and passes the copy to the window's
  // constructor.
  extraViews.optionsDialog = [&shown] { ++shown; };
  EditorWindow& w = Make();
  EXPECT_TRUE(w.CommandEnabled(cmd::kOptions));
  w.DoCommand(cmd::kOptions);
  EXPECT_EQ(shown, 1);
}

// --- Keys ----------------------------------------------------------------------------------------

bool SendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  // A new Qt event starts out accepted. Clearing the flag first means that it is set afterwards
  // only if some receiver accepted the key.
  event.ignore();
  const bool consumed = QApplication::sendEvent(to, &event);
  return consumed && event.isAccepted();
}

TEST_F(EditorWindowTest, AcceleratorRunsAnEnabledCommandAndSwallowsTheKey) {
  EditorWindow& w = Make();
  // The command toggles the grid, so a known start is needed for the later checks to mean
  // anything.
  ASSERT_FALSE(map().State().ShowGrid);
  EXPECT_TRUE(SendKey(child_, QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier));
  EXPECT_TRUE(map().State().ShowGrid);
  EXPECT_TRUE(w.CommandChecked(cmd::kShowGrid));
  // Wrong modifiers match nothing.
  EXPECT_FALSE(SendKey(child_, QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier));
  // Had the second key matched too, the toggle would have turned the grid off again.
  EXPECT_TRUE(map().State().ShowGrid);
}

TEST_F(EditorWindowTest, AcceleratorOfADisabledMainMenuItemDoesNothing) {
  EditorWindow& w = Make();
  w.EnableCommand(cmd::kShowGrid, false);
  EXPECT_FALSE(SendKey(child_, QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier));
  EXPECT_FALSE(map().State().ShowGrid);
  // Asks the translation directly as well, so the refusal does not depend on how the key event
  // travels.
  EXPECT_FALSE(w.TranslateAccelerator('G', kCtrlKey));
  // Keys of widgets outside the control are not the control's.
  w.EnableCommand(cmd::kShowGrid, true);
  // This widget has no parent and so lies outside the control. The command was enabled again
  // first, which leaves the receiver as the one reason for the key to do nothing.
  QWidget outside;
  EXPECT_FALSE(SendKey(&outside, QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier));
  EXPECT_FALSE(map().State().ShowGrid);
}

TEST_F(EditorWindowTest, ShowGridOnAReadOnlyMapKeepsGridAndCheckMark) {
  ControlOptions options;
  options.flags = 2;
  prompts().ExpectFileDialog("", "");
  EditorWindow& w = Make(options);
  // The direct call skips the accelerator. Both the map's state and the check mark must stay off,
  // or the menu would show a grid that the map does not have.
  w.DoCommand(cmd::kShowGrid);
  EXPECT_FALSE(map().State().ShowGrid);
  EXPECT_FALSE(w.CommandChecked(cmd::kShowGrid));
}

// --- The menu bar --------------------------------------------------------------------------------

MenuItem TitledPopup(const std::string& title) {
  MenuItem popup;
  popup.text = title;
  popup.popup = true;
  MenuItem item;
  item.text = "Item";
  item.command = 20001;
  popup.items.push_back(item);
  return popup;
}

TEST_F(EditorWindowTest, MenuBarShowsAtMostNineTitlesOfFifteenCharacters) {
  // Only the map's engine and the owner handle are used from this window; the bar under test is
  // created separately below.
  Make();
  std::vector<MenuItem> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(TitledPopup("Menu " + std::to_string(i)));
  // The ampersand counts towards the limit: fifteen characters of this title are "&Twenty
  // Charact".
  twelve[1].text = "&Twenty Characters!!";  // 20 characters
  twelve[2].text =
      "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
      "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 16 x é
  CommandMenu menu("Main", twelve);
  plat::QtWindowSystem& ws = plat::InstalledQtWindowSystem();
  const plat::HWND bar =
      map().Engine().UICreateMenuToolBar(window().Owner(), menu.Handle(), nullptr);
  QToolBar* toolbar = ws.ToolbarOf(bar);
  ASSERT_NE(toolbar, nullptr);
  const QList<QAction*> buttons = plat::QtWindowSystem::Buttons(toolbar);
  // Of the twelve titles, positions 0 to 8 get a button and the last three get none.
  ASSERT_EQ(buttons.size(), 9);
  EXPECT_EQ(buttons[0]->text().toStdString(), "Menu 0");
  EXPECT_EQ(buttons[1]->text().toStdString(), "&Twenty Charact");
  // Each é takes two bytes in UTF-8, so a cut after 15 bytes would split one. Fifteen whole
  // characters show that the text is counted in characters.
  EXPECT_EQ(buttons[2]->text().size(), 15);
  EXPECT_EQ(plat::CommandOfAction(buttons[8]), 25008);
  // The test created this bar itself, so it also destroys it, while the menu it was built from
  // still exists. The toolbar and button pointers are not to be used after this.
  ws.DestroyWindow(bar);
}

TEST_F(EditorWindowTest, MenuBarButtonOpensItsMenuAndLeftWrapsToTheLast) {
  EditorWindow& w = Make();
  // Taken from the window's own titles, so the expected wrap from 0 does not rest on a fixed
  // number of menus.
  const int last = static_cast<int>(w.MenuBarTitles().size()) - 1;
  ASSERT_GT(last, 0);
  std::vector<int> shown;
  QObject::connect(&w, &EditorWindow::MenuShown, [&shown](int position) {
    shown.push_back(position);
    // Worked out now and captured by value, because shown may have grown by the time the timer
    // runs. The first menu gets Left, the next one Escape.
    const bool first = shown.size() == 1;
    QTimer::singleShot(0, [first] {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup) return;
      QKeyEvent key(QEvent::KeyPress, first ? Qt::Key_Left : Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(popup, &key);
    });
  });
  // The menu bar's drop-down button reports to the control, which opens the menu.
  plat::InstalledQtWindowSystem().SendCommand(w.Owner(), cmd::kOpenMenuFirst);
  // The second menu may open in a later pass of the event loop. The limit of 20 passes makes a
  // missing menu fail the test instead of hanging it.
  for (int i = 0; i < 20 && shown.size() < 2; ++i) QApplication::processEvents();
  EXPECT_EQ(shown, (std::vector<int>{0, last}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // Escape closed the last menu without a switch, so the tracker is back at -1, its value for no
  // open menu.
  EXPECT_EQ(w.Tracker().OpenPosition(), -1);
}

TEST_F(EditorWindowTest, AltMnemonicOpensTheMenuOnKeyUp) {
  EditorWindow& w = Make();
  widget_->show();
  std::vector<int> shown;
  QObject::connect(&w, &EditorWindow::MenuShown, [&shown](int position) {
    shown.push_back(position);
    // Closes the menu from the event loop once it is up; otherwise it would stay open.
    QTimer::singleShot(0, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
  });
  // E is the mnemonic of "&Edit" at position 1. No title has Z, so that key is left unconsumed.
  EXPECT_TRUE(SendKey(child_, QEvent::KeyRelease, Qt::Key_E, Qt::AltModifier));
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_FALSE(SendKey(child_, QEvent::KeyRelease, Qt::Key_Z, Qt::AltModifier));
}

// As a keyboard sends them: Alt goes down, then the letter; either may go up first, and a key
// going up after Alt carries no Alt in its modifiers.
struct AltOrderCase {
  bool altUpFirst;
  bool menuBarShown;
};

class AltMnemonicOrderTest : public EditorWindowTest,
                             public ::testing::WithParamInterface<AltOrderCase> {};

TEST_P(AltMnemonicOrderTest, OpensTheMenuWhicheverKeyGoesUpFirst) {
  EditorWindow& w = Make();
  widget_->show();
  // The mnemonics have to work with the bar hidden as well, so each release order runs once with
  // the bar and once without.
  w.SetShowMenubar(GetParam().menuBarShown);
  std::vector<int> shown;
  QObject::connect(&w, &EditorWindow::MenuShown, [&shown](int position) {
    shown.push_back(position);
    QTimer::singleShot(0, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
  });
  SendKey(child_, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  SendKey(child_, QEvent::KeyPress, Qt::Key_V, Qt::AltModifier);
  if (GetParam().altUpFirst) {
    // The release of V carries no Alt here, so the window has to remember that V went down with
    // Alt held.
    SendKey(child_, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    SendKey(child_, QEvent::KeyRelease, Qt::Key_V, Qt::NoModifier);
  } else {
    SendKey(child_, QEvent::KeyRelease, Qt::Key_V, Qt::AltModifier);
    SendKey(child_, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  }
  // "&View" is at position 2. A single entry also shows that the two releases together open the
  // menu just once.
  EXPECT_EQ(shown, std::vector<int>{2});
  // The same letter alone afterwards is only a letter.
  SendKey(child_, QEvent::KeyPress, Qt::Key_V, Qt::NoModifier);
  SendKey(child_, QEvent::KeyRelease, Qt::Key_V, Qt::NoModifier);
  // The remembered Alt press is used up by one release, so nothing is added to the list.
  EXPECT_EQ(shown, std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Orders, AltMnemonicOrderTest,
                         ::testing::Values(AltOrderCase{false, true}, AltOrderCase{true, true},
                                           AltOrderCase{false, false}, AltOrderCase{true, false}));

TEST_F(EditorWindowTest, F10ShowsTheWholeMainMenuAtTheControlsCorner) {
  EditorWindow& w = Make();
  widget_->show();
  QWidget* seen = nullptr;
  QPoint at;
  // Queued before the key is sent: seen is compared right after SendKey with no event processing
  // in between, so the timer has to fire while SendKey is still running.
  QTimer::singleShot(0, [&seen, &at] {
    seen = QApplication::activePopupWidget();
    if (seen) {
      at = seen->pos();
      seen->close();
    }
  });
  EXPECT_TRUE(SendKey(child_, QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier));
  EXPECT_EQ(seen, w.MainMenu()->Popup());
  EXPECT_EQ(at, widget_->mapToGlobal(QPoint(0, 0)));
}

TEST_F(EditorWindowTest, DropDownShowsPopupFourBelowItsButton) {
  EditorWindow& w = Make();
  widget_->show();
  QWidget* seen = nullptr;
  QPoint at;
  bool pressed = false;
  QAction* button = w.MainToolbar()->Button(cmd::kToolbarDropDown);
  ASSERT_NE(button, nullptr);
  QWidget* buttonWidget = w.MainToolbar()->widgetForAction(button);
  QTimer::singleShot(0, [&] {
    seen = QApplication::activePopupWidget();
    // Read while the popup is open. The button must look pressed for just that time, and the last
    // check of the test sees it released.
    pressed = plat::InstalledQtWindowSystem().IsButtonPressed(
        plat::InstalledQtWindowSystem().HandleOf(w.MainToolbar()), cmd::kToolbarDropDown);
    if (seen) {
      at = seen->pos();
      seen->close();
    }
  });
  w.DoCommand(cmd::kToolbarDropDown);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen, w.PopupSet()->Child(4)->Popup());
  EXPECT_TRUE(pressed);
  // The popup lines up with the left edge of the button but with the bottom edge of the whole
  // toolbar, so a button shorter than the bar does not pull it up.
  EXPECT_EQ(at.x(), buttonWidget->mapToGlobal(QPoint(0, 0)).x());
  EXPECT_EQ(at.y(), w.MainToolbar()->mapToGlobal(QPoint(0, w.MainToolbar()->height())).y());
  EXPECT_FALSE(plat::InstalledQtWindowSystem().IsButtonPressed(
      plat::InstalledQtWindowSystem().HandleOf(w.MainToolbar()), cmd::kToolbarDropDown));
}

// A right click anywhere on the main toolbar, on a button or beside them, opens popup 2; the
// other toolbars keep theirs.
TEST_F(EditorWindowTest, RightClickOnTheMainToolbarOpensItsPopup) {
  EditorWindow& w = Make();
  widget_->show();
  QWidget* button = w.MainToolbar()->widgetForAction(w.MainToolbar()->Button(cmd::kOpenMap));
  ASSERT_NE(button, nullptr);
  // Two pixels in from the right edge at half height, meant to hit the toolbar itself and not a
  // button.
  const QPoint beside(w.MainToolbar()->width() - 2, w.MainToolbar()->height() / 2);
  for (auto [where, at] : {std::pair<QWidget*, QPoint>{button, QPoint(4, 4)},
                           std::pair<QWidget*, QPoint>{w.MainToolbar(), beside}}) {
    QWidget* seen = nullptr;
    QTimer::singleShot(0, [&seen] {
      seen = QApplication::activePopupWidget();
      if (seen) seen->close();
    });
    QTest::mouseClick(where, Qt::RightButton, Qt::NoModifier, at);
    // The class name tells in a failure which of the two click targets went wrong.
    EXPECT_EQ(seen, w.PopupSet()->Child(2)->Popup()) << where->metaObject()->className();
  }
  QWidget* seen = nullptr;
  QTimer::singleShot(0, [&seen] {
    seen = QApplication::activePopupWidget();
    if (seen) seen->close();
  });
  QTest::mouseClick(w.SequenceToolbar(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  // With no popup to run events, the timer fires here. It has to run before the test ends, because
  // it writes to the local variable seen.
  QApplication::processEvents();
  EXPECT_EQ(seen, nullptr);
}

TEST_F(EditorWindowTest, RunModeNamesItselfInTheRunButtonsTooltip) {
  ControlOptions options;
  options.configuration = kRealTimeConfig;
  EditorWindow& w = Make(options);
  w.RunModeChanged(1);
  const QString tip = w.MainToolbar()->Button(cmd::kRun)->toolTip();
  // The expected tooltip is the command's own text followed by the name of mode 1 in brackets,
  // both from the language library.
  EXPECT_EQ(tip.toStdString(), LoadString(cmd::kRun) + " (" + LoadString(1051) + ")");
  // Without this check, an empty mode name would let the comparison above pass with empty
  // brackets.
  EXPECT_FALSE(LoadString(1051).empty());
}

TEST_F(EditorWindowTest, StatusBarClickStopsTheBlinker) {
  QWidget statusBar;
  extraViews.statusBar = &statusBar;
  Make();
  Alerts* alerts = map().GetAlerts();
  ASSERT_NE(alerts, nullptr);
  alerts->Blinker().Start();
  // The blinker has to be running first, or the final check would pass without the click doing
  // anything.
  ASSERT_TRUE(alerts->Blinker().Running());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&statusBar, &press);
  EXPECT_FALSE(alerts->Blinker().Running());
  // The window holds a pointer to the local status bar, which dies when this body ends, before
  // TearDown runs. The window therefore has to go first.
  window_.reset();
}

// --- Bars and their settings ---------------------------------------------------------------------

TEST_F(EditorWindowTest, ToggleCommandsHideTheBandsAndHideSavesTheirState) {
  EditorWindow& w = Make();
  w.Show();
  auto* rebar = plat::InstalledQtWindowSystem().RebarOf(w.Rebar());
  ASSERT_NE(rebar, nullptr);
  EXPECT_TRUE(rebar->BandVisible(kToolbarBandId));
  w.DoCommand(cmd::kToggleToolbar);
  EXPECT_FALSE(w.ShowToolbar());
  EXPECT_FALSE(rebar->BandVisible(kToolbarBandId));
  EXPECT_FALSE(w.CommandChecked(cmd::kToggleToolbar));
  w.DoCommand(cmd::kToggleMenuBar);
  EXPECT_FALSE(rebar->BandVisible(kMenuBandId));
  w.DoCommand(cmd::kToggleStatusBar);
  EXPECT_FALSE(w.ShowStatusBar());
  // Hide writes the state of the bars to the settings under the profile's number. Make had no run
  // mode and no flags, so that is 9003.
  w.Hide();
  EXPECT_EQ(settings().Read("Vornak", "9003", "ShowToolbar"), "0");
  EXPECT_EQ(settings().Read("Vornak", "9003", "ShowMenubar"), "0");
  EXPECT_EQ(settings().Read("Vornak", "9003", "ShowStatusbar"), "0");

  // A new window on the same map; w and rebar belong to the destroyed one and are no longer valid.
  // The hidden bars can reach it through the stored settings.
  EditorWindow& again = MakeWindow();
  again.Show();
  EXPECT_FALSE(again.ShowToolbar());
  EXPECT_FALSE(again.ShowMenubar());
  // The check mark has to follow the state that was read back, not just a toggle made by the user.
  EXPECT_TRUE(again.ShowToolbar() == again.CommandChecked(cmd::kToggleToolbar));
}

TEST_F(EditorWindowTest, ToolbarArrangementIsSavedAndRestoredUnderToolbar) {
  EditorWindow& w = Make();
  w.Show();
  ToolbarArrangement arrangement = w.MainToolbar()->Arrangement();
  // Reversing the order and hiding the first entry makes the arrangement differ from the
  // definition in both respects, so restoring only one of them would be noticed.
  std::reverse(arrangement.begin(), arrangement.end());
  arrangement.front().hidden = true;
  w.ApplyToolbarArrangement(arrangement);
  // Already stored at this point, without a call to Hide.
  const auto saved = settings().Read("Vornak", "9003", "Toolbar");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, ArrangementToText(arrangement));

  EditorWindow& again = MakeWindow();
  // Building alone leaves the toolbar as defined; the stored arrangement is applied by Show.
  EXPECT_EQ(again.MainToolbar()->Arrangement(), again.MainToolbar()->Definition());
  again.Show();
  EXPECT_EQ(again.MainToolbar()->Arrangement(), arrangement);
}

TEST_F(EditorWindowTest, RestoringTheArrangementWritesNothing) {
  // This text is no valid arrangement. Show has to fall back to the definition and leave the
  // stored value as it is, since restoring must not count as a change to be saved.
  settings().Write("Vornak", "9003", "Toolbar", "junk");
  EditorWindow& w = Make();
  w.Show();
  EXPECT_EQ(settings().Read("Vornak", "9003", "Toolbar"), "junk");
  EXPECT_EQ(w.MainToolbar()->Arrangement(), w.MainToolbar()->Definition());
}

}  // namespace
}  // namespace vkn::test
