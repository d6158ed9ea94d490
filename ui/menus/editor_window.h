// The map control's Window: its menus and context menus from the language library, the three
// toolbars built from the menu resource's toolbar definitions, the menu bar and the main toolbar
// in a rebar at the top of the control, the accelerators, and the enabled and checked state of
// every command wherever it shows. Commands from all of these end in DoCommand.
//
// The host widget (the map control on screen) makes one per control, calls Build once the
// editor's views are there, Show whenever the control is shown, Hide when it goes for good, and
// forwards the run's moments (RunStateChanged, RunModeChanged, ResetAllEnabled). The Window
// previews the keys of every widget inside the control for accelerators and the menu bar's
// mnemonics.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/window.h"
#include "ui/commands/command_dispatcher.h"
#include "ui/commands/command_states.h"
#include "ui/commands/editor_command_target.h"
#include "ui/commands/editor_views.h"
#include "ui/menus/accelerator_table.h"
#include "ui/menus/command_toolbar.h"
#include "ui/menus/main_menu_states.h"
#include "ui/menus/menu_bar_tracker.h"
#include "ui/menus/recent_maps.h"
#include "ui/menus/toolbar_arrangement.h"

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace plat {
class QtWindowSystem;
}

namespace vkn {

class CommandMenu;
class VKNMap;

inline constexpr int kMenuBandId = 25000;
inline constexpr int kToolbarBandId = 25001;
inline constexpr int kPopupCount = 9;
inline constexpr int kMaxMenuBarButtons = 9;

// The toolbar a command's button stands on.
enum class CommandBar { kMain, kSequence, kActions };
CommandBar ToolbarOfCommand(int id);

class EditorWindow : public QObject, public CommandStateSink {
  Q_OBJECT

 public:
  // decorated is the map control's widget: the rebar goes to its top (first in its box layout,
  // when it has one), the toolbars and the action palette are its children, and command
  // messages to it reach DoCommand. The map must outlive the Window.
  EditorWindow(VKNMap& map, QWidget* decorated, EditorViews views = {});
  ~EditorWindow() override;
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // --- Lifecycle ---------------------------------------------------------------------------
  // Init with the map's UI profile, then the command states of the start.
  void Build();
  // Menus, toolbars, menu bar, rebar and accelerators of profile (9001-9004).
  void Init(std::int32_t profile);
  // Init with no map: the menus go, the toolbars, the status bar and the map are let go.
  void Release();
  bool Initialized() const { return initialized_; }
  std::int32_t Profile() const { return profile_; }
  // The control was shown: toolbar, menu bar and status bar as the settings keep them, the main
  // toolbar's arrangement, layout.
  void Show();
  // The control is hidden for good: the bars' visibility goes to the settings, then Release.
  void Hide();
  const EditorViews& Views() const { return target_.Views(); }
  void SetViews(EditorViews views);

  // --- Commands ----------------------------------------------------------------------------
  void DoCommand(int id);
  CommandStates& States() { return states_; }
  // Everywhere the command shows; a command the editor cannot carry out stays disabled.
  void EnableCommand(int id, bool enabled) override;
  void CheckCommand(int id, bool checked) override;
  // As the main menu holds them (false for commands it lacks).
  bool CommandEnabled(int id) const { return mainStates_.Enabled(id); }
  bool CommandChecked(int id) const;

  // The run's moments, as the view host hears of them.
  void RunStateChanged(bool running, bool paused);
  // Undo and Redo as the map's edit history stands: enabled with a step to take, named after it
  // in the menus and tips (editor_window_history.cpp).
  void HistoryChanged();
  void RunModeChanged(int runMode);
  void ResetAllEnabled(bool enabled);

  // --- Menus and keys ----------------------------------------------------------------------
  // Popup position of the popup set at the mouse cursor; x or y of 0 or more (the control's
  // client coordinates) replaces that coordinate.
  void PopupMenu(int position, int x = -1, int y = -1);
  // The whole main menu as one popup at the control's top-left corner.
  void PopupMainMenu();
  // Opens main menu position from the menu bar; returns when it has closed.
  void ShowMenu(int position);
  // The highlighted item of an open menu changed.
  void MenuSelect(QMenu* menu, QAction* item);
  // Runs the accelerator bound to the key; true when it did.
  bool TranslateAccelerator(int keyCode, int shiftState);
  // A key went up: with Alt, the menu bar's mnemonic opens its menu; F10 alone shows the main
  // menu as a popup. True when the key did either.
  bool MenuKeyUp(int keyCode, int shiftState);
  // Popup position below the button of command id on the main toolbar.
  void DropDownButton(int id, int position);

  // --- Bars --------------------------------------------------------------------------------
  bool ShowToolbar() const { return showToolbar_; }
  void SetShowToolbar(bool show);
  bool ShowMenubar() const { return showMenubar_; }
  void SetShowMenubar(bool show);
  bool ShowStatusBar() const { return showStatusBar_; }
  void SetShowStatusBar(bool show);
  plat::HWND Rebar() const { return rebar_; }
  plat::HWND MenuBar() const { return menuBar_; }
  plat::HWND Owner() const { return owner_; }
  QWidget* RebarWidget() const;
  QToolBar* MenuBarWidget() const;
  // The menu bar's titles, in button order.
  std::vector<std::string> MenuBarTitles() const;

  CommandToolbar* MainToolbar() const { return tb1_; }
  CommandToolbar* SequenceToolbar() const { return tbSeq_; }
  CommandToolbar* ActionsToolbar() const { return tbActions_; }
  QWidget* ActionPalette() const { return palette_; }
  CommandMenu* MainMenu() const { return mainMenu_.get(); }
  CommandMenu* PopupSet() const { return popupSet_.get(); }
  const AcceleratorTable& Accelerators() const { return accelerators_; }
  // The recently used maps and their items in the File menu.
  RecentMaps& Recent() { return recent_; }
  void ShowRecentMaps();
  // A map was read from or saved to path: it leads the recently used maps.
  void MapFileNamed(const std::string& path);
  const MenuBarTracker& Tracker() const { return tracker_; }

  // The main toolbar's customise dialog; an accepted change is applied and saved.
  void CustomizeToolbar();
  // A new arrangement of the main toolbar; saved under "Toolbar" while customisation is on.
  void ApplyToolbarArrangement(const ToolbarArrangement& arrangement);
  void RestoreToolbarArrangement();

 signals:
  // The rebar or the status bar changed height: the control lays itself out again.
  void LayoutChanged();
  // Main menu position is about to open from the menu bar.
  void MenuShown(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class MenuLoopHook;
  friend class MenuLoopHook;

  plat::QtWindowSystem& Windows() const;
  void BuildMenus(const std::vector<MenuItem>& resource);
  void BuildToolbars(const std::vector<MenuItem>& resource);
  void BuildActionPalette();
  void BuildBars();
  void PlaceRebar();
  void ShowActionPalette(bool show);
  void OnCommandMessage(int id);
  void RestoreCheck(int id);
  CommandToolbar* ToolbarFor(int id) const;
  int MenuBarButtonCount() const;
  // The tracker's verdict on a mouse position (screen pixels) while a menu is open.
  std::optional<int> MenuMouse(QPoint global);
  std::optional<int> MenuKey(int keyCode);
  void CancelMenus();
  void ReselectActiveMenu();
  void TrackPopup(plat::HMENU menu, QPoint global);
  bool InsideControl(QObject* watched) const;
  bool InsideSequenceEditor(QObject* watched) const;
  bool IsOnMainToolbar(QObject* watched) const;
  void ApplyInitialChecks(const std::vector<MenuItem>& items);
  std::vector<int> AllCommands() const;

  VKNMap& map_;
  QPointer<QWidget> decorated_;
  EditorCommandTarget target_;
  CommandStates states_;
  CommandDispatcher dispatcher_;

  bool initialized_ = false;
  std::int32_t profile_ = 0;
  plat::HWND owner_ = 0;
  plat::HWND rebar_ = 0;
  plat::HWND menuBar_ = 0;

  std::unique_ptr<CommandMenu> mainMenu_;
  std::unique_ptr<CommandMenu> popupSet_;
  QPointer<QWidget> tb1Host_;
  QPointer<CommandToolbar> tb1_;
  QPointer<CommandToolbar> tbSeq_;
  QPointer<CommandToolbar> tbActions_;
  QPointer<QWidget> palette_;

  AcceleratorTable accelerators_;
  RecentMaps recent_;
  MainMenuStates mainStates_;
  std::map<int, bool> checks_;
  MenuBarTracker tracker_;
  std::unique_ptr<MenuLoopHook> hook_;
  int queuedMenuCommand_ = 0;
  // The key last pressed with Alt held, until another key goes down.
  int altKeyDown_ = 0;

  bool showToolbar_ = true;
  bool showMenubar_ = true;
  bool showStatusBar_ = true;
  bool customizing_ = true;
  bool lastRunning_ = false;
  bool lastPaused_ = false;
};

}  // namespace vkn
