/*
 * Builds a map control's menus, toolbars and rebar from one menu resource and keeps a command's
 * enabled and checked state the same wherever it shows. Init makes the menus first, then the
 * toolbars, then the bars that hold both; Release undoes this, and initialized_ guards the pair.
 * Clicks pass through OnCommandMessage, which puts the check mark back, to DoCommand and the
 * dispatcher; accelerators go to DoCommand directly. State changes return through EnableCommand
 * and CheckCommand. While a menu from the bar is open, MenuLoopHook and tracker_ may queue the
 * next one in queuedMenuCommand_, which ShowMenu sends on once its own menu has closed.
 */
#include "ui/menus/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "base/settings.h"
#include "base/strings.h"
#include "control/vknmap.h"
#include "simulation/alerts.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/ui_profile.h"
#include "ui/icons/command_icons.h"
#include "ui/map_control/object_views.h"
#include "ui/menus/command_menu.h"
#include "ui/menus/command_toolbar.h"
#include "ui/menus/keyboard_commands.h"
#include "ui/menus/text_entry_keys.h"
#include "ui/menus/toolbar_customize_dialog.h"
#include "ui/menus/virtual_keys.h"
#include "ui/platform/qt_window_system.h"
#include "ui/sequence/unit_seq.h"

namespace vkn {
namespace {

// Positions of the menu resource's three sub-menus, and of the toolbar definitions.
constexpr std::size_t kMainMenuPosition = 0;
constexpr std::size_t kPopupSetPosition = 1;
constexpr std::size_t kToolbarsPosition = 2;

constexpr int kPaletteColumns = 3;
constexpr int kToolbarPopup = 2;       // of the popup set: a right click on the main toolbar
constexpr int kRunModeTipBase = 1050;  // + run mode: the Run button's tooltip names the mode

// Callers keep a reference to the result, so the empty list has to be static: a local or temporary
// would dangle.
const std::vector<MenuItem>& NoItems() {
  static const std::vector<MenuItem> none;
  return none;
}

// The items of popup position of a list, or none.
const std::vector<MenuItem>& PopupItems(const std::vector<MenuItem>& items, std::size_t position) {
  // A position past the end and an item that is no popup both give the empty list, so a resource
  // lacking a section yields an empty menu or toolbar, not an error.
  if (position >= items.size() || !items[position].popup) return NoItems();
  return items[position].items;
}

}  // namespace

// Both ranges include their ends and rest on the numeric order of the command ids, so a new id has
// to be placed inside the range of its toolbar. An id outside both counts as the main toolbar's,
// whether or not it has a button there.
CommandBar ToolbarOfCommand(int id) {
  if (id >= cmd::kSeqEditView && id <= cmd::kViewModeDetails) return CommandBar::kSequence;
  if (id >= cmd::kGo && id <= cmd::kMoveStepLast) return CommandBar::kActions;
  return CommandBar::kMain;
}

// The message-filter hook of a menu opened from the menu bar: it sees the menu loop's keys and
// mouse moves before the menus do.
class EditorWindow::MenuLoopHook : public QObject {
 public:
  explicit MenuLoopHook(EditorWindow& window) : window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Objects other than menus also pass through the hook; their events go on untouched.
    if (!qobject_cast<QMenu*>(watched)) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (std::optional<int> command = window_.MenuKey(VirtualKeyOf(*key))) {
          // Stored before the menus close, because ShowMenu reads it as soon as the menu loop
          // returns. The key is then swallowed, so the closing menu does not act on it as well.
          window_.queuedMenuCommand_ = *command;
          window_.CancelMenus();
          return true;
        }
        // The menus handle the key; what is highlighted afterwards decides the next one.
        QTimer::singleShot(0, &window_, [w = &window_] { w->ReselectActiveMenu(); });
        return false;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (std::optional<int> command = window_.MenuMouse(mouse->globalPosition().toPoint())) {
          window_.queuedMenuCommand_ = *command;
          window_.CancelMenus();
        }
        // Unlike a key, a mouse move is passed on even when it switches menus.
        return false;
      }
      default:
        return false;
    }
  }

 private:
  EditorWindow& window_;
};

// Nothing is built here; that is left to Build or Init. Members are initialised in the order the
// class declares them, and target_, states_ and dispatcher_ are each handed to later ones, so
// their declarations should keep that order.
EditorWindow::EditorWindow(VKNMap& map, QWidget* decorated, EditorViews views)
    : map_(map),
      decorated_(decorated),
      target_(map, *this, std::move(views)),
      states_(*this, target_,
              {[this](int id) { DoCommand(id); }, [this](bool show) { ShowActionPalette(show); }}),
      dispatcher_(target_, states_),
      recent_(map.Platform().settings),
      hook_(std::make_unique<MenuLoopHook>(*this)) {}

EditorWindow::~EditorWindow() {
  // Release comes first: it takes the main toolbar out of the rebar and removes the handlers that
  // capture this, before the widgets go.
  Release();
  for (QWidget* widget : {static_cast<QWidget*>(palette_), static_cast<QWidget*>(tbActions_),
                          static_cast<QWidget*>(tbSeq_), static_cast<QWidget*>(tb1Host_)}) {
    // The pointers were copied out of their QPointers before the first delete, which works because
    // none of these four widgets is a child of another. A widget that already went with the
    // control is null here, and deleting null does nothing. tb1_ goes with tb1Host_, its parent.
    delete widget;
  }
}

plat::QtWindowSystem& EditorWindow::Windows() const {
  return plat::InstalledQtWindowSystem();
}

void EditorWindow::SetViews(EditorViews views) {
  target_.SetViews(std::move(views));
}

// --- Building ------------------------------------------------------------------------------------

void EditorWindow::Build() {
  Init(UiProfile(map_));
  // Start comes after Init so that the first command states find menus and toolbars to land on.
  states_.Start();
}

void EditorWindow::Init(std::int32_t profile) {
  // Makes Init repeatable: a second call, say with another profile, first drops the handlers,
  // menus and bars of the one before.
  Release();
  if (!decorated_) return;
  profile_ = profile;
  // BuildBars passes owner_ to the engine, so the handle has to be known before the bars are
  // built.
  owner_ = Windows().HandleOf(decorated_);
  Windows().SetCommandHandler(owner_, [this](int id) { OnCommandMessage(id); });

  const LanguageLibrary* library = UiLanguage::Instance().Library();
  // Without a language library the menus and toolbars are still made, only empty, so the code
  // below needs no case of its own for it.
  const std::vector<MenuItem>& resource = library ? library->Menu(profile) : NoItems();
  BuildMenus(resource);
  BuildToolbars(resource);
  // Has to follow the other two: the menu bar is made from mainMenu_'s handle and the rebar takes
  // in tb1Host_.
  BuildBars();
  if (library) accelerators_.Load(library->Accelerators(profile));

  initialized_ = true;
  // The control previews the keys of its children and sees its views gain the focus.
  qApp->installEventFilter(this);
  // AllCommands gathers its ids from the finished menus and toolbars, so this cannot move above
  // the building.
  states_.DisableUnavailable(AllCommands());
  // BuildMenus has cleared checks_, while the show flags outlive a Release; from here on the marks
  // agree with the flags again.
  CheckCommand(cmd::kToggleToolbar, showToolbar_);
  CheckCommand(cmd::kToggleMenuBar, showMenubar_);
  CheckCommand(cmd::kToggleStatusBar, showStatusBar_);
  CheckCommand(cmd::kShowGrid, target_.ShowGrid());
  map_.History().SetChangedHandler([this] { HistoryChanged(); });
  // The handler reports later changes; this call brings Undo and Redo to where the history stands
  // now.
  HistoryChanged();
}

void EditorWindow::BuildMenus(const std::vector<MenuItem>& resource) {
  const std::vector<MenuItem>& main = PopupItems(resource, kMainMenuPosition);
  mainMenu_ = std::make_unique<CommandMenu>("Main", main);
  popupSet_ = std::make_unique<CommandMenu>("Popups", PopupItems(resource, kPopupSetPosition));
  mainMenu_->SetBitmaps(icons::ImlMenuKeys());
  popupSet_->SetBitmaps(icons::ImlMenuKeys());
  // Loaded from the same items as the menu, so accelerators and CommandEnabled start from the
  // states the resource gives.
  mainStates_.Load(main);
  ShowRecentMaps();
  // Marks left from an earlier profile must not carry over; RestoreCheck would put them on the new
  // menus.
  checks_.clear();
  ApplyInitialChecks(main);
  for (QMenu* menu : mainMenu_->AllMenus()) {
    // hovered does not say which menu it came from, so the lambda carries the menu along. The
    // connections end when mainMenu_ is reset and its menus are destroyed.
    connect(menu, &QMenu::hovered, this, [this, menu](QAction* item) { MenuSelect(menu, item); });
  }
}

// Walks the popups depth first and records just the checked commands; an id missing from checks_
// reads as unchecked elsewhere. An id that stands twice is entered once.
void EditorWindow::ApplyInitialChecks(const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.popup) {
      ApplyInitialChecks(item.items);
    } else if (item.command != 0 && item.checked) {
      checks_.try_emplace(item.command, true);
    }
  }
}

void EditorWindow::BuildToolbars(const std::vector<MenuItem>& resource) {
  const std::vector<MenuItem>& definitions = PopupItems(resource, kToolbarsPosition);
  // The toolbars are made once and survive Release; a later Init only refills them. Connecting
  // inside this block keeps a second Init from running a command twice per click.
  if (!tb1Host_) {
    tb1Host_ = new QWidget(decorated_);
    tb1Host_->setObjectName("tb1Host");
    auto* layout = new QHBoxLayout(tb1Host_);
    layout->setContentsMargins(0, 0, 0, 0);
    tb1_ = new CommandToolbar("tb1", icons::ImlTbKeys(), tb1Host_);
    layout->addWidget(tb1_);
    tbSeq_ = new CommandToolbar("tbSeq", icons::ImlTbKeys(), decorated_);
    tbSeq_->hide();
    tbActions_ = new CommandToolbar("tbActions", icons::ImlActionsKeys(), decorated_);
    tbActions_->hide();
    for (CommandToolbar* toolbar : {tb1_.data(), tbSeq_.data(), tbActions_.data()}) {
      connect(toolbar, &CommandToolbar::CommandTriggered, this,
              [this](int id) { OnCommandMessage(id); });
    }
  }
  tb1_->Build(PopupItems(definitions, 0));
  tbSeq_->Build(PopupItems(definitions, 1));
  tbActions_->Build(PopupItems(definitions, 2));
  // Comes after tbActions_ is filled, since the palette borrows that toolbar's actions.
  BuildActionPalette();
}

// The floating action palette: the action toolbar's buttons in a block of three columns.
void EditorWindow::BuildActionPalette() {
  // The old palette's buttons belong to the actions of the previous build, so it is made afresh
  // instead of being refilled.
  delete palette_;
  palette_ = new QWidget(decorated_, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
  palette_->setObjectName("picActions");
  // Shown when a run starts, it must leave the keys where they were (F8 steps, F5 goes on).
  palette_->setAttribute(Qt::WA_ShowWithoutActivating);
  auto* grid = new QGridLayout(palette_);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(1);
  int cell = 0;
  for (QAction* action : tbActions_->actions()) {
    if (action->isSeparator()) continue;
    auto* button = new QToolButton(palette_);
    // The button shares the toolbar's own action, so its enabled state, check mark and tooltip
    // follow without any code here.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(16, 16));
    // cell counts buttons and not separators, so the block has no gaps. The fifth button has cell
    // 4 and lands in row 4 / 3 = 1, column 4 % 3 = 1.
    grid->addWidget(button, cell / kPaletteColumns, cell % kPaletteColumns);
    ++cell;
  }
  palette_->hide();
}

void EditorWindow::BuildBars() {
  const EngineApi& engine = map_.Engine();
  // The engine's entry points may be null. Then both handles stay 0 and PlaceRebar puts the main
  // toolbar at the top by itself.
  if (engine.UICreateMenuToolBar && engine.UICreateRebar) {
    menuBar_ = engine.UICreateMenuToolBar(owner_, mainMenu_->Handle(), nullptr);
    const plat::HWND host = Windows().HandleOf(tb1Host_);
    rebar_ = engine.UICreateRebar(owner_, menuBar_, host, nullptr);
  }
  if (plat::QtRebar* rebar = Windows().RebarOf(rebar_)) {
    // A signal joined to a signal: when bands wrap or are hidden and the rebar's height changes,
    // the control hears of it as LayoutChanged.
    connect(rebar, &plat::QtRebar::HeightChanged, this, &EditorWindow::LayoutChanged);
  }
  PlaceRebar();
}

// The rebar (or, without the engine's menu bar, the main toolbar alone) heads the control.
void EditorWindow::PlaceRebar() {
  QWidget* top = RebarWidget();
  if (!top) top = tb1Host_;
  if (!top || !decorated_) return;
  // In a box layout the bar becomes the first item and the layout sizes it. Otherwise it is placed
  // by hand; when the control has no layout at all, the Resize case of eventFilter keeps the rebar
  // as wide as the control.
  if (auto* box = qobject_cast<QBoxLayout*>(decorated_->layout())) {
    box->insertWidget(0, top);
  } else {
    top->setGeometry(0, 0, decorated_->width(), top->sizeHint().height());
  }
  top->show();
  emit LayoutChanged();
}

void EditorWindow::Release() {
  // Lets Release be called freely: after Hide, the destructor's call finds nothing left to do.
  if (!initialized_) return;
  initialized_ = false;
  map_.History().SetChangedHandler({});
  qApp->removeEventFilter(this);
  // The hook is one slot of the window system, so it is cleared only while it is this window's
  // own.
  if (Windows().MenuHook() == hook_.get()) Windows().SetMenuHook(nullptr);
  // The handler captures this; it must not stay behind once the menus and bars are gone.
  Windows().SetCommandHandler(owner_, {});
  // The main toolbar lives on in the control; only the bars made around it go.
  if (tb1Host_ && decorated_) {
    // Has to happen before the rebar is destroyed: Qt deletes children with their parent, and a
    // toolbar still inside the rebar would go too.
    tb1Host_->hide();
    tb1Host_->setParent(decorated_);
  }
  if (menuBar_) Windows().DestroyWindow(menuBar_);
  if (rebar_) Windows().DestroyWindow(rebar_);
  menuBar_ = rebar_ = 0;
  ShowActionPalette(false);
  // The menus go after the bars, because the menu bar was made from mainMenu_'s handle.
  mainMenu_.reset();
  popupSet_.reset();
  accelerators_.Clear();
  mainStates_.Clear();
}

// --- Show and hide -------------------------------------------------------------------------------

void EditorWindow::Show() {
  if (!initialized_) return;
  // Without a settings store the bars stay as the show flags already have them.
  if (const plat::SettingsStore* store = map_.Platform().settings) {
    SetShowToolbar(
        settings::ReadBool(*store, settings::InProfile(settings::kShowToolbar, profile_)));
    SetShowMenubar(
        settings::ReadBool(*store, settings::InProfile(settings::kShowMenubar, profile_)));
    SetShowStatusBar(
        settings::ReadBool(*store, settings::InProfile(settings::kShowStatusbar, profile_)));
  }
  RestoreToolbarArrangement();
  emit LayoutChanged();
}

void EditorWindow::Hide() {
  // A second Hide writes nothing, as the first one ended in Release. The keys are per profile, so
  // profile_ has to be the one that was shown.
  if (!initialized_) return;
  if (plat::SettingsStore* store = map_.Platform().settings) {
    settings::WriteBool(*store, settings::InProfile(settings::kShowToolbar, profile_),
                        showToolbar_);
    settings::WriteBool(*store, settings::InProfile(settings::kShowMenubar, profile_),
                        showMenubar_);
    settings::WriteBool(*store, settings::InProfile(settings::kShowStatusbar, profile_),
                        showStatusBar_);
  }
  Release();
}

// --- Commands ------------------------------------------------------------------------------------

void EditorWindow::DoCommand(int id) {
  // Commands run from Qt event handlers, and exceptions must not travel through Qt's event loop.
  // Only std::exception and what derives from it is caught.
  try {
    dispatcher_.DoCommand(id);
  } catch (const std::exception& error) {
    // A command that fails says why; nothing else of the control is disturbed.
    map_.MessageBox(error.what(), plat::MB_OK | plat::MB_ICONERROR);
  }
}

// Menu items and check buttons toggle themselves when chosen; the check mark is the command's to
// set, so it goes back to what the command last said before the command runs.
void EditorWindow::OnCommandMessage(int id) {
  // Say the grid is on and its item is clicked: Qt clears the mark, this sets it again, and the
  // command then decides. A command that fails or changes nothing thus leaves the mark as it was.
  RestoreCheck(id);
  DoCommand(id);
}

void EditorWindow::RestoreCheck(int id) {
  auto it = checks_.find(id);
  const bool checked = it != checks_.end() && it->second;
  if (mainMenu_) {
    // Set on the actions directly, not through CheckCommand, since checks_ already holds the value
    // and is the source here. One id may have several actions in a menu.
    for (QAction* action : mainMenu_->ActionsOf(id)) action->setChecked(checked);
  }
  if (popupSet_) {
    for (QAction* action : popupSet_->ActionsOf(id)) action->setChecked(checked);
  }
  if (CommandToolbar* toolbar = ToolbarFor(id)) {
    if (QAction* button = toolbar->Button(id)) button->setChecked(checked);
  }
}

// The result may be null, before the first Init or once the control has deleted its toolbars, so
// callers test it.
CommandToolbar* EditorWindow::ToolbarFor(int id) const {
  switch (ToolbarOfCommand(id)) {
    case CommandBar::kSequence:
      return tbSeq_;
    case CommandBar::kActions:
      return tbActions_;
    case CommandBar::kMain:
      return tb1_;
  }
  return nullptr;
}

void EditorWindow::ShowRecentMaps() {
  // The vkn:: is needed: inside the class the plain name finds this member function, not the free
  // one.
  if (mainMenu_) vkn::ShowRecentMaps(*mainMenu_, recent_);
}

void EditorWindow::MapFileNamed(const std::string& path) {
  recent_.Add(path);
  ShowRecentMaps();
}

void EditorWindow::EnableCommand(int id, bool enabled) {
  // The recently used maps open as Open Map does, and when it may.
  if (id == cmd::kOpenMap) {
    for (int recent = cmd::kRecentMapFirst; recent <= cmd::kRecentMapLast; ++recent) {
      // The flag is passed on as it came in, before Available has narrowed it for Open Map, so
      // each recent item is judged by its own availability.
      EnableCommand(recent, enabled);
    }
  }
  // Available can only take away: a request to enable a command that is not available ends as
  // disabled in the menus, the toolbar and mainStates_.
  enabled = enabled && target_.Available(id);
  if (mainMenu_) mainMenu_->SetEnabled(id, enabled);
  if (popupSet_) popupSet_->SetEnabled(id, enabled);
  // TranslateAccelerator passes mainStates_ to the accelerator lookup, so leaving this out would
  // let keys and menus disagree.
  mainStates_.SetEnabled(id, enabled);
  if (CommandToolbar* toolbar = ToolbarFor(id)) toolbar->SetButtonEnabled(id, enabled);
}

void EditorWindow::CheckCommand(int id, bool checked) {
  // RestoreCheck and CommandChecked answer from this record, so it is kept even for an id that no
  // menu or toolbar shows.
  checks_[id] = checked;
  if (mainMenu_) mainMenu_->SetChecked(id, checked);
  if (popupSet_) popupSet_->SetChecked(id, checked);
  mainStates_.SetChecked(id, checked);
  if (CommandToolbar* toolbar = ToolbarFor(id)) toolbar->SetButtonChecked(id, checked);
}

bool EditorWindow::CommandChecked(int id) const {
  auto it = checks_.find(id);
  return it != checks_.end() && it->second;
}

std::vector<int> EditorWindow::AllCommands() const {
  std::vector<int> ids;
  if (mainMenu_) ids = CommandsOf(mainMenu_->Items());
  // Skips an id already listed, so a command found in a menu and on a toolbar comes out once. The
  // search is linear, which suits lists the size of a menu.
  auto add = [&ids](int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  if (popupSet_) {
    for (int id : CommandsOf(popupSet_->Items())) add(id);
  }
  for (const CommandToolbar* toolbar : {tb1_.data(), tbSeq_.data(), tbActions_.data()}) {
    if (!toolbar) continue;
    for (int id : toolbar->ButtonIds()) add(id);
  }
  return ids;
}

// --- The run's moments ---------------------------------------------------------------------------

// The view host hears one kind of news for both switches; which one it was shows in what
// changed since the last.
void EditorWindow::RunStateChanged(bool running, bool paused) {
  const bool runningChanged = running != lastRunning_;
  const bool pausedChanged = paused != lastPaused_;
  // Stored before the states are told, so that a call coming back in from there is compared with
  // the new values.
  lastRunning_ = running;
  lastPaused_ = paused;
  // A change of running outranks one of paused. Going from running and paused to neither reports
  // just the end of the run; the pause is recorded without a call of its own.
  if (runningChanged) {
    states_.RunStateSwitched(running);
    // Follows the switch, so that Undo and Redo end up as the edit history has them.
    HistoryChanged();
  } else if (pausedChanged) {
    states_.PauseStateSwitched(paused);
  }
}

void EditorWindow::RunModeChanged(int runMode) {
  states_.RunModeSet(runMode);
  if (!map_.SimulationToolsOn() || !tb1_) return;
  QAction* run = tb1_->Button(cmd::kRun);
  if (!run) return;
  // Starts from the plain command name each time, so the modes do not pile up in the tooltip. Run
  // mode 2 looks up string 1050 + 2 = 1052; an empty string leaves the name alone.
  QString tip = QString::fromStdString(LoadString(cmd::kRun));
  const std::string mode = LoadString(kRunModeTipBase + runMode);
  if (!mode.empty()) tip += " (" + QString::fromStdString(mode) + ")";
  run->setToolTip(tip);
}

// One flag carries two events: true means a run has finished, false that the simulation was reset.
void EditorWindow::ResetAllEnabled(bool enabled) {
  if (enabled) {
    states_.RunFinished(true);
  } else {
    states_.SimulationReset();
  }
}

void EditorWindow::ShowActionPalette(bool show) {
  if (!palette_) return;
  if (!show) {
    palette_->hide();
    return;
  }
  if (decorated_) {
    // Comes first because the position below depends on the palette's final width.
    palette_->adjustSize();
    const QPoint corner = decorated_->mapToGlobal(QPoint(decorated_->width(), 0));
    const int top = RebarWidget() ? RebarWidget()->height() : 0;
    // Sits 16 pixels in from the control's right edge and 16 below the rebar. With the control's
    // top right corner at screen (1000, 200), a palette 80 wide and a rebar 50 high, it goes to
    // (904, 266). The place is worked out again at every show.
    palette_->move(corner.x() - palette_->width() - 16, corner.y() + top + 16);
  }
  palette_->show();
}

// --- Menus ---------------------------------------------------------------------------------------

void EditorWindow::TrackPopup(plat::HMENU menu, QPoint global) {
  // A zero handle is ignored, so callers can pass on what SubMenu gives without testing it.
  if (menu) Windows().TrackPopupMenu(menu, {global.x(), global.y()}, owner_);
}

void EditorWindow::PopupMenu(int position, int x, int y) {
  if (!popupSet_ || !decorated_) return;
  // Each coordinate falls back to the cursor on its own: x = 10 with y = -1 opens at the control's
  // column 10, level with the mouse.
  QPoint at = QCursor::pos();
  if (x >= 0) at.setX(decorated_->mapToGlobal(QPoint(x, 0)).x());
  if (y >= 0) at.setY(decorated_->mapToGlobal(QPoint(0, y)).y());
  TrackPopup(popupSet_->SubMenu(position), at);
}

void EditorWindow::PopupMainMenu() {
  if (!mainMenu_ || !decorated_) return;
  TrackPopup(mainMenu_->Handle(), decorated_->mapToGlobal(QPoint(0, 0)));
}

void EditorWindow::ShowMenu(int position) {
  const EngineApi& engine = map_.Engine();
  if (!mainMenu_ || !menuBar_ || !engine.UIShowMenu) return;
  const CommandMenu* menu = mainMenu_->Child(position);
  // The position has to name both a menu and a button on the bar, as the button's rectangle is
  // asked for below.
  if (!menu || position >= MenuBarButtonCount()) return;
  // Told first, because MenuSelect ignores highlights while the tracker has no open position, and
  // the mouse moves below are judged against it.
  tracker_.Opened(position);
  // The menu opens with its first item highlighted.
  QCoreApplication::postEvent(menu->Popup(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
  QCoreApplication::postEvent(menu->Popup(),
                              new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
  // The mouse stands where the menu was opened from, so that only a real move switches menus.
  if (!tracker_.SwitchedByKeyboard()) {
    gdi::RECT button{0, 0, 0, 0};
    Windows().GetButtonRect(menuBar_, cmd::kOpenMenuFirst + position, &button);
    if (QToolBar* bar = MenuBarWidget()) {
      // The results of these two calls are dropped on purpose: they only give the tracker a
      // position to compare the first real move with.
      MenuMouse(bar->mapToGlobal(QPoint(button.left + 2, button.top + 2)));
    }
    if (decorated_) MenuMouse(decorated_->mapToGlobal(QPoint(0, 0)));
  }
  // Cleared after those calls and before the hook goes in, so what is found after the loop was
  // queued by this menu.
  queuedMenuCommand_ = 0;
  Windows().SetMenuHook(hook_.get());
  emit MenuShown(position);
  // Does not return until the menu has closed. The hook is in place for just this call, and the
  // lines below count on the menu being gone.
  engine.UIShowMenu(mainMenu_->Handle(), position, owner_, menuBar_);
  // The slot is tested again because Release may have emptied it, or another menu taken it, while
  // the loop ran.
  if (Windows().MenuHook() == hook_.get()) Windows().SetMenuHook(nullptr);
  tracker_.Closed();
  // The next menu opens once this one's loop has ended.
  if (const int next = queuedMenuCommand_) {
    queuedMenuCommand_ = 0;
    // Sent through the owner from a timer, not called here, so this ShowMenu returns first. Moving
    // across three menus makes three calls one after another instead of three nested ones.
    QTimer::singleShot(0, this, [this, next] { Windows().SendCommand(owner_, next); });
  }
}

void EditorWindow::MenuSelect(QMenu* menu, QAction* item) {
  // The same menus can also open through PopupMainMenu; no position is open then, and the tracker
  // is not to hear of it.
  if (tracker_.OpenPosition() < 0 || !mainMenu_) return;
  const CommandMenu* open = mainMenu_->Child(tracker_.OpenPosition());
  // A null item, when nothing is highlighted, counts as opening no submenu; so does a disabled
  // item.
  const bool opensSubmenu = item && item->menu() && item->isEnabled();
  tracker_.MenuSelect(open && menu == open->Popup(), opensSubmenu);
}

void EditorWindow::ReselectActiveMenu() {
  auto* active = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (active) MenuSelect(active, active->activeAction());
}

std::optional<int> EditorWindow::MenuKey(int keyCode) {
  return tracker_.KeyDown(keyCode, MenuBarButtonCount());
}

std::optional<int> EditorWindow::MenuMouse(QPoint global) {
  QToolBar* bar = MenuBarWidget();
  if (!bar || !decorated_) return std::nullopt;
  const QPoint client = decorated_->mapFromGlobal(global);
  const QPoint local = bar->mapFromGlobal(global);
  // A pointer above the bar counts as on its top row: a local y of -5 becomes 0. The hit test and
  // the tracker both get this clamped value.
  const int offsetY = std::max(0, local.y());
  const int hit = plat::QtWindowSystem::ButtonAt(bar, QPoint(local.x(), offsetY));
  return tracker_.MouseMoved({client.x(), client.y()}, hit, offsetY, MenuBarButtonCount());
}

// The loop has a bound because a popup may refuse to close; without one it would then never end.
void EditorWindow::CancelMenus() {
  // Closing the innermost popup leaves its parent open: close until none is left.
  for (int i = 0; i < 16; ++i) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) break;
    popup->close();
  }
}

int EditorWindow::MenuBarButtonCount() const {
  return static_cast<int>(plat::QtWindowSystem::Buttons(MenuBarWidget()).size());
}

// The order matters: MenuKeyUp adds an index into this list to kOpenMenuFirst to get the command
// that opens the menu.
std::vector<std::string> EditorWindow::MenuBarTitles() const {
  std::vector<std::string> titles;
  for (QAction* action : plat::QtWindowSystem::Buttons(MenuBarWidget())) {
    titles.push_back(action->text().toStdString());
  }
  return titles;
}

bool EditorWindow::TranslateAccelerator(int keyCode, int shiftState) {
  // Runs DoCommand and not OnCommandMessage, since a key toggles no check mark that would need
  // putting back.
  return vkn::TranslateAccelerator(accelerators_, mainStates_, keyCode, shiftState,
                                   [this](int id) { DoCommand(id); });
}

bool EditorWindow::MenuKeyUp(int keyCode, int shiftState) {
  // With Alt held the answer is settled inside this block, so Alt+F10 does not reach the F10 case
  // below.
  if (shiftState & kAltKey) {
    const int position = MenuBarButtonForKey(MenuBarTitles(), keyCode);
    // A hidden menu bar still lends its mnemonics.
    if (position < 0 || !MenuBarWidget()) return false;
    // A match on the second title gives position 1 and so the command kOpenMenuFirst + 1.
    DoCommand(cmd::kOpenMenuFirst + position);
    return true;
  }
  if (keyCode == kKeyF10) {
    PopupMainMenu();
    return true;
  }
  return false;
}

void EditorWindow::DropDownButton(int id, int position) {
  if (!tb1_ || !popupSet_ || !decorated_) return;
  const plat::HWND toolbar = Windows().HandleOf(tb1_);
  // The button stays down while its menu is open, and the pressed state is also how the loop below
  // finds it.
  Windows().SetButtonPressed(toolbar, id, true);
  // Starts at the toolbar's left edge, just below it; x stays there if the loop finds no pressed
  // button.
  QPoint at = tb1_->mapTo(decorated_.data(), QPoint(0, tb1_->height()));
  for (QAction* button : plat::QtWindowSystem::Buttons(tb1_)) {
    if (button->isCheckable()) continue;
    const int command = plat::CommandOfAction(button);
    if (!Windows().IsButtonPressed(toolbar, command)) continue;
    if (QWidget* widget = tb1_->widgetForAction(button)) {
      at.setX(widget->mapTo(decorated_.data(), QPoint(0, 0)).x());
    }
    break;
  }
  TrackPopup(popupSet_->SubMenu(position), decorated_->mapToGlobal(at));
  Windows().SetButtonPressed(toolbar, id, false);
}

// --- Bars ----------------------------------------------------------------------------------------

QWidget* EditorWindow::RebarWidget() const {
  return Windows().RebarOf(rebar_);
}

QToolBar* EditorWindow::MenuBarWidget() const {
  return Windows().ToolbarOf(menuBar_);
}

void EditorWindow::SetShowToolbar(bool show) {
  plat::QtRebar* rebar = Windows().RebarOf(rebar_);
  // Without the band neither the flag nor the check mark changes, so both keep to what is on
  // screen. LayoutChanged is not emitted here, as the rebar's HeightChanged brings it about.
  if (!rebar || !rebar->HasBand(kToolbarBandId)) return;
  CheckCommand(cmd::kToggleToolbar, show);
  showToolbar_ = show;
  rebar->SetBandVisible(kToolbarBandId, show);
}

void EditorWindow::SetShowMenubar(bool show) {
  plat::QtRebar* rebar = Windows().RebarOf(rebar_);
  if (!rebar || !rebar->HasBand(kMenuBandId)) return;
  CheckCommand(cmd::kToggleMenuBar, show);
  showMenubar_ = show;
  rebar->SetBandVisible(kMenuBandId, show);
}

void EditorWindow::SetShowStatusBar(bool show) {
  // The status bar is no band of the rebar, so its flag and mark change even when there is no such
  // view, and the layout signal has to be sent from here.
  CheckCommand(cmd::kToggleStatusBar, show);
  showStatusBar_ = show;
  if (QWidget* bar = Views().statusBar) bar->setVisible(show);
  emit LayoutChanged();
}

void EditorWindow::CustomizeToolbar() {
  if (!tb1_) return;
  ToolbarCustomizeDialog dialog(*tb1_, decorated_);
  if (dialog.exec() == QDialog::Accepted) ApplyToolbarArrangement(dialog.Result());
}

void EditorWindow::ApplyToolbarArrangement(const ToolbarArrangement& arrangement) {
  if (!tb1_) return;
  tb1_->Arrange(arrangement);
  if (!customizing_) return;
  if (plat::SettingsStore* store = map_.Platform().settings) {
    // What is saved is read back from the toolbar, not taken from the argument, so the settings
    // hold what the toolbar really made of it.
    settings::WriteText(*store, settings::InProfile(settings::kToolbar, profile_),
                        ArrangementToText(tb1_->Arrangement()));
  }
}

void EditorWindow::RestoreToolbarArrangement() {
  const plat::SettingsStore* store = map_.Platform().settings;
  if (!tb1_ || !store) return;
  const std::string text =
      settings::ReadText(*store, settings::InProfile(settings::kToolbar, profile_));
  // Restoring is no change of the user's: customisation is off meanwhile.
  customizing_ = false;
  // The toolbar's own definition goes in along with the saved text, so Build has to have run
  // before.
  ApplyToolbarArrangement(RestoreArrangement(text, tb1_->Definition()));
  customizing_ = true;
}

// --- Events of the control -----------------------------------------------------------------------

bool EditorWindow::InsideControl(QObject* watched) const {
  // The filter sits on the whole application and also sees objects that are no widgets, such as
  // the QWindow a key reaches before its widget. Turning those away keeps a key from being handled
  // twice.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !decorated_) return false;
  // The action palette floats in a window of its own, but inside the control.
  if (palette_ && (widget == palette_ || palette_->isAncestorOf(widget))) return true;
  // Dialogs and other windows have keys of their own.
  if (widget->window() != decorated_->window()) return false;
  return widget == decorated_ || decorated_->isAncestorOf(widget);
}

namespace {

bool FocusComesBack(const QFocusEvent& event) {
  // Qt gives these reasons when a popup opens or closes and when the active window changes.
  // Others, such as Tab or a click, count as really leaving.
  return event.reason() == Qt::PopupFocusReason || event.reason() == Qt::ActiveWindowFocusReason;
}

}  // namespace

bool EditorWindow::InsideSequenceEditor(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* editor = Views().sequenceEditor;
  return widget && editor && (widget == editor || editor->isAncestorOf(widget));
}

bool EditorWindow::IsOnMainToolbar(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The buttons are widgets of their own below the toolbar, so a click usually arrives at a
  // descendant and not at the host.
  return widget && tb1Host_ && (widget == tb1Host_ || tb1Host_->isAncestorOf(widget));
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!initialized_) return false;
  const EditorViews& views = Views();
  switch (event->type()) {
    case QEvent::KeyPress:
      if (InsideControl(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys meant for text, as when typing into an edit field, go to the widget before any
        // accelerator is tried.
        if (TextEntryTakesKey(watched, *key)) break;
        const int keyCode = VirtualKeyOf(*key);
        const int shiftState = ShiftStateOf(key->modifiers());
        // A key that ran a command goes no further, as if it had never been pressed.
        if (TranslateAccelerator(keyCode, shiftState)) {
          event->accept();
          return true;
        }
        // Remembers a key pressed with Alt and forgets it when another goes down without. Repeats
        // are left out, as they could arrive after Alt was let go and wipe the note.
        if (!key->isAutoRepeat()) altKeyDown_ = (shiftState & kAltKey) ? keyCode : 0;
      }
      break;
    case QEvent::KeyRelease:
      if (InsideControl(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int keyCode = VirtualKeyOf(*key);
        int shiftState = ShiftStateOf(key->modifiers());
        // Alt often goes up first; a key pressed with Alt still goes up as an Alt key.
        if (keyCode != 0 && keyCode == altKeyDown_) shiftState |= kAltKey;
        // A held key sends releases of its own while repeating; only the real one may open a menu.
        if (!key->isAutoRepeat() && MenuKeyUp(keyCode, shiftState)) {
          event->accept();
          return true;
        }
      }
      break;
    case QEvent::FocusIn:
      // The tests are independent, not a chain. A view that was not supplied is null and cannot
      // match, as watched is a real object.
      if (watched == views.mapView) states_.MapFocused();
      if (watched == views.outputList) states_.OutputFocused();
      if (watched == views.objectTree) {
        states_.ObjectTreeFocused();
        if (views.objects) views.objects->TreeFocused();
      }
      // The grid's in-place editors are its children, so descendants count too; isWidgetType is
      // what permits the static_cast.
      if (views.propertyGrid && watched->isWidgetType() &&
          (watched == views.propertyGrid ||
           views.propertyGrid->isAncestorOf(static_cast<QWidget*>(watched)))) {
        states_.PropertyGridFocused();
      }
      if (InsideSequenceEditor(watched)) states_.SequenceEditorFocused();
      break;
    case QEvent::FocusOut:
      // A context menu takes the focus only while it is open, and another window only while
      // it is active: the editor keeps its commands for when the focus comes back.
      if (InsideSequenceEditor(watched) && !FocusComesBack(*static_cast<QFocusEvent*>(event)) &&
          !InsideSequenceEditor(QApplication::focusWidget())) {
        // Qt has already moved focusWidget to the new widget when FocusOut arrives, so a step from
        // one child of the editor to another does not get here.
        states_.SequenceEditorBlurred();
      }
      break;
    case QEvent::MouseButtonRelease:
      if (IsOnMainToolbar(watched) &&
          static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopupMenu(kToolbarPopup);
        // Swallowed, so the button under the mouse does not see the right click's release as well.
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == views.statusBar) {
        if (Alerts* alerts = map_.GetAlerts(); alerts && alerts->Blinker().Running()) {
          // A click on the status bar puts an end to a running alert blink; the click itself still
          // goes on to the bar.
          alerts->Blinker().StopAndRestore();
        }
      }
      break;
    case QEvent::Resize:
      if (watched == decorated_ && RebarWidget() && !decorated_->layout()) {
        // Without a layout nothing else would widen the rebar with the control.
        RebarWidget()->setGeometry(0, 0, decorated_->width(), RebarWidget()->sizeHint().height());
      }
      break;
    default:
      break;
  }
  // Whatever was not handled above goes on to its own widget; returning true here would stop
  // events for the whole application.
  return false;
}

}  // namespace vkn
