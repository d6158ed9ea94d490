/*
 * Lets callers handle Qt widgets through window handles and sends the commands of buttons and
 * menus to the handler set for the owning handle. HandleOf wraps and registers a widget, WidgetOf
 * finds it again, and the methods that take a handle mostly begin with that lookup and do nothing,
 * or return an empty result, when it fails. Parents and band children therefore need a handle
 * before a rebar or toolbar is created from them. Toolbar and menu actions carry command ids, and
 * both kinds end in SendCommand.
 */
#include "ui/platform/qt_window_system.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <algorithm>

namespace plat {
namespace {

// The window a toolbar made here reports its buttons to.
constexpr char kOwnerProperty[] = "vknOwner";

// QRect's right() and bottom() name the last pixel inside, RECT's lie one past it: a 10 by 5
// rectangle at the origin has right() 9 and becomes {0, 0, 10, 5}.
gdi::RECT ToRect(const QRect& r) {
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

QToolButton* ButtonWidget(const QToolBar* toolbar, int id) {
  QAction* action = QtWindowSystem::ActionOf(toolbar, id);
  return action ? qobject_cast<QToolButton*>(toolbar->widgetForAction(action)) : nullptr;
}

}  // namespace

int CommandOfAction(const QAction* action) {
  if (!action) return 0;
  bool ok = false;
  const int id = action->data().toInt(&ok);
  // Data that is missing, as on a separator, or not a number gives 0, so 0 can't be used as a real
  // command id.
  return ok ? id : 0;
}

// --- Handles of widgets --------------------------------------------------------------------

// What the handle registry holds for a widget: its client area with scroll bars kept as numbers
// (the widgets named by these handles scroll their own way, if at all).
class QtWindowSystem::WidgetWindow : public Window {
 public:
  explicit WidgetWindow(QWidget* widget) : widget_(widget) {}
  QWidget* Widget() const { return widget_; }

  ScrollInfo GetScrollInfo(ScrollBar bar) const override { return bars_[Index(bar)]; }
  void SetScrollRange(ScrollBar bar, int min, int max, int page, bool /*redraw*/) override {
    ScrollInfo& info = bars_[Index(bar)];
    info.min = min;
    // Bad input is repaired: max never falls below min, and page never below 0. The position is
    // clamped last because Clamp reads the new range and page.
    info.max = std::max(min, max);
    info.page = std::max(0, page);
    info.pos = Clamp(info, info.pos);
  }
  int SetScrollPos(ScrollBar bar, int pos, bool /*redraw*/) override {
    ScrollInfo& info = bars_[Index(bar)];
    info.pos = Clamp(info, pos);
    info.trackPos = info.pos;
    return info.pos;
  }
  void ScrollClient(int dx, int dy) override {
    if (widget_) widget_->scroll(dx, dy);
  }
  void Invalidate(const gdi::RECT* rect, bool /*erase*/) override {
    if (!widget_) return;
    if (rect) {
      // The reverse of ToRect: the corner passed to QRect is the last pixel inside, hence the
      // minus one.
      widget_->update(
          QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    } else {
      widget_->update();
    }
  }
  void GetClientSize(int* width, int* height) const override {
    if (width) *width = widget_ ? widget_->width() : 0;
    if (height) *height = widget_ ? widget_->height() : 0;
  }
  gdi::RECT GetScreenRect() const override {
    if (!widget_) return {0, 0, 0, 0};
    return ToRect(QRect(widget_->mapToGlobal(QPoint(0, 0)), widget_->size()));
  }

 private:
  static int Index(ScrollBar bar) { return bar == ScrollBar::Horizontal ? 0 : 1; }
  // The last position still shows a full page: min 0, max 99 and page 10 give 90, so a request for
  // 95 ends at 90. A page longer than the range would put last below min; the inner max keeps the
  // bounds in order, as std::clamp requires, and the bar then stays at min.
  static int Clamp(const ScrollInfo& info, int pos) {
    const int last = info.page > 0 ? info.max - info.page + 1 : info.max;
    return std::clamp(pos, info.min, std::max(info.min, last));
  }

  // Becomes null by itself when the widget is destroyed, so methods that use the widget test it
  // first.
  QPointer<QWidget> widget_;
  ScrollInfo bars_[2];
};

QtWindowSystem::QtWindowSystem() : context_(std::make_unique<QObject>()) {}

QtWindowSystem::~QtWindowSystem() {
  SetMenuHook(nullptr);
  // Ends the connections to the widgets' destroyed signals before the tables go.
  context_.reset();
  // The registry was given plain pointers to these objects, so the handles are withdrawn before
  // windows_ frees them.
  for (auto& [handle, window] : windows_) UnregisterWindow(handle);
}

HWND QtWindowSystem::HandleOf(QWidget* widget) {
  if (!widget) return 0;
  // The table is searched first, so that asking again for the same widget gives the same handle.
  for (const auto& [handle, window] : windows_) {
    if (window->Widget() == widget) return handle;
  }
  auto window = std::make_unique<WidgetWindow>(widget);
  const HWND handle = RegisterWindow(window.get());
  if (handle == 0) return 0;
  windows_[handle] = std::move(window);
  // Captures the handle and not the widget, which is already being torn down when destroyed is
  // emitted. With context_ as the receiver, resetting context_ cuts the connection.
  QObject::connect(widget, &QObject::destroyed, context_.get(), [this, handle] { Forget(handle); });
  return handle;
}

QWidget* QtWindowSystem::WidgetOf(HWND window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second->Widget();
}

void QtWindowSystem::Forget(HWND window) {
  // Comes before the erase, which frees the window object the registry was given.
  UnregisterWindow(window);
  windows_.erase(window);
  handlers_.erase(window);
}

void QtWindowSystem::SetCommandHandler(HWND window, CommandHandler handler) {
  if (handler) {
    handlers_[window] = std::move(handler);
  } else {
    handlers_.erase(window);
  }
}

void QtWindowSystem::SendCommand(HWND window, int id) {
  auto it = handlers_.find(window);
  if (it == handlers_.end()) return;
  // The handler may replace itself while it runs.
  CommandHandler handler = it->second;
  handler(id);
}

void QtWindowSystem::SetMenuHook(QObject* filter) {
  // hook_ turns null by itself when the filter is destroyed, and qApp is null without an
  // application object, so both are tested before either call.
  if (hook_ && qApp) qApp->removeEventFilter(hook_);
  hook_ = filter;
  if (hook_ && qApp) qApp->installEventFilter(hook_);
}

// --- Rebar ---------------------------------------------------------------------------------

QtRebar::QtRebar(QWidget* parent) : QWidget(parent) {
  setObjectName("Rebar");
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void QtRebar::AddBand(const RebarBand& band, QWidget* child) {
  // The first band opens a row whatever its style; later bands join the current row unless
  // RBBS_BREAK is set.
  if (!currentRow_ || (band.style & RBBS_BREAK)) {
    currentRow_ = new QHBoxLayout;
    currentRow_->setContentsMargins(0, 0, 0, 0);
    currentRow_->setSpacing(0);
    rows_->addLayout(currentRow_);
  }
  auto* frame = new QWidget(this);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  if (child) {
    // Qt hides a widget when its parent changes, which is why show() follows.
    child->setParent(frame);
    layout->addWidget(child);
    child->show();
  }
  layout->addStretch(1);
  frame->setMinimumHeight(band.minChildHeight);
  currentRow_->addWidget(frame, 1);
  bands_[band.id] = {frame, child};
}

bool QtRebar::SetBandVisible(int id, bool visible) {
  auto it = bands_.find(id);
  if (it == bands_.end()) return false;
  // isVisibleTo asks whether the frame would show if the rebar did, so the test also works while
  // the rebar itself is hidden. HeightChanged goes out only on a real change.
  if (it->second.frame->isVisibleTo(this) != visible) {
    it->second.frame->setVisible(visible);
    emit HeightChanged();
  }
  return true;
}

bool QtRebar::BandVisible(int id) const {
  auto it = bands_.find(id);
  return it != bands_.end() && it->second.frame->isVisibleTo(this);
}

QWidget* QtRebar::BandChild(int id) const {
  auto it = bands_.find(id);
  return it == bands_.end() ? nullptr : it->second.child;
}

HWND QtWindowSystem::CreateRebar(const RebarDesc& desc) {
  QWidget* parent = WidgetOf(desc.parent);
  if (!parent) return 0;
  auto* rebar = new QtRebar(parent);
  // A child handle unknown here yields a null child, and the band becomes an empty frame of its
  // minimum height.
  for (const RebarBand& band : desc.bands) rebar->AddBand(band, WidgetOf(band.child));
  if (desc.style & RBS_VISIBLE) rebar->show();
  return HandleOf(rebar);
}

// --- Toolbars ------------------------------------------------------------------------------

HWND QtWindowSystem::CreateToolbar(const ToolbarDesc& desc) {
  QWidget* parent = WidgetOf(desc.parent);
  if (!parent) return 0;
  auto* toolbar = new QToolBar(parent);
  toolbar->setObjectName("MenuBar");
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setToolButtonStyle((desc.style & TBS_LIST) ? Qt::ToolButtonTextOnly
                                                      : Qt::ToolButtonIconOnly);
  toolbar->setProperty(kOwnerProperty, desc.parent);
  const HWND owner = desc.parent;
  for (const ToolbarButton& b : desc.buttons) {
    QAction* action = toolbar->addAction(QString::fromStdString(b.text));
    action->setData(b.id);
    action->setEnabled(b.enabled);
    const int id = b.id;
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
      button->setAutoRaise(true);
      // A drop-down button reports as it goes down, as a menu title does.
      if (b.style & BTNS_DROPDOWN) {
        QObject::connect(button, &QToolButton::pressed, toolbar,
                         [this, owner, id] { SendCommand(owner, id); });
        // Skips the triggered connection below; otherwise one click would report twice, on press
        // and again on release.
        continue;
      }
    }
    // The connection ends with the toolbar. The lambda holds a plain pointer to this window
    // system, which must outlive it.
    QObject::connect(action, &QAction::triggered, toolbar,
                     [this, owner, id] { SendCommand(owner, id); });
  }
  if (desc.style & TBS_VISIBLE) toolbar->show();
  return HandleOf(toolbar);
}

void QtWindowSystem::DestroyWindow(HWND window) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  // The handle stops working at once, but the widget is only hidden here and deleted later by the
  // event loop. A command handler can thus destroy the toolbar whose button is still delivering
  // the click.
  Forget(window);
  widget->hide();
  widget->deleteLater();
}

QList<QAction*> QtWindowSystem::Buttons(const QToolBar* toolbar) {
  QList<QAction*> buttons;
  if (!toolbar) return buttons;
  for (QAction* action : toolbar->actions()) {
    // Separators and other actions without an id are left out, so the positions ButtonAt returns
    // don't count them.
    if (CommandOfAction(action) != 0) buttons.push_back(action);
  }
  return buttons;
}

QAction* QtWindowSystem::ActionOf(const QToolBar* toolbar, int id) {
  // 0 is what CommandOfAction gives for an action without an id; searching for it would match a
  // separator.
  if (!toolbar || id == 0) return nullptr;
  for (QAction* action : toolbar->actions()) {
    if (CommandOfAction(action) == id) return action;
  }
  return nullptr;
}

int QtWindowSystem::ButtonAt(const QToolBar* toolbar, QPoint local) {
  if (!toolbar) return -1;
  const QList<QAction*> buttons = Buttons(toolbar);
  for (int i = 0; i < buttons.size(); ++i) {
    QWidget* w = toolbar->widgetForAction(buttons[i]);
    // geometry() is relative to the toolbar, as local must be. Hidden buttons, such as those that
    // don't fit a narrow toolbar, are passed over.
    if (w && w->isVisible() && w->geometry().contains(local)) return i;
  }
  return -1;
}

int QtWindowSystem::ToolbarButtonHeight(HWND toolbar) const {
  const QToolBar* tb = ToolbarOf(toolbar);
  if (!tb) return 0;
  int height = 0;
  for (QAction* action : tb->actions()) {
    if (QWidget* w = tb->widgetForAction(action)) height = std::max(height, w->sizeHint().height());
  }
  // With no buttons to measure, the height comes from the icon size: 16-pixel icons give 22.
  return height > 0 ? height : tb->iconSize().height() + 6;
}

HWND QtWindowSystem::FindChildToolbar(HWND host) const {
  QWidget* widget = WidgetOf(host);
  if (!widget) return 0;
  QToolBar* toolbar = qobject_cast<QToolBar*>(widget);
  // The search covers all levels below the host, not just its direct children.
  if (!toolbar) toolbar = widget->findChild<QToolBar*>();
  // HandleOf may have to register the toolbar, which changes the tables; hence the cast in a const
  // method.
  return toolbar ? const_cast<QtWindowSystem*>(this)->HandleOf(toolbar) : 0;
}

bool QtWindowSystem::GetButtonRect(HWND toolbar, int id, gdi::RECT* rect) const {
  const QToolBar* tb = ToolbarOf(toolbar);
  QAction* action = ActionOf(tb, id);
  QWidget* button = action ? tb->widgetForAction(action) : nullptr;
  if (!button) return false;
  // The rectangle is in the toolbar's own coordinates, not the screen's. A null rect just asks
  // whether the button exists.
  if (rect) *rect = ToRect(button->geometry());
  return true;
}

void QtWindowSystem::SetButtonPressed(HWND toolbar, int id, bool pressed) {
  // setDown changes the button's state without emitting pressed, so a drop-down button sends no
  // command from here.
  if (QToolButton* button = ButtonWidget(ToolbarOf(toolbar), id)) button->setDown(pressed);
}

bool QtWindowSystem::IsButtonPressed(HWND toolbar, int id) const {
  const QToolButton* button = ButtonWidget(ToolbarOf(toolbar), id);
  return button && button->isDown();
}

gdi::RECT QtWindowSystem::WindowScreenRect(HWND window) const {
  const QWidget* widget = WidgetOf(window);
  if (!widget) return {0, 0, 0, 0};
  return ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

// --- Popup menus ---------------------------------------------------------------------------

void QtWindowSystem::TrackPopupMenu(HMENU menu, gdi::POINT screen, HWND owner) {
  auto* source = dynamic_cast<QtMenu*>(MenuFromHandle(menu));
  QMenu* popup = source ? source->Popup() : nullptr;
  if (!popup) return;
  // Blocks until the menu closes. A menu dismissed without a choice gives null, which becomes id
  // 0, and no command is sent.
  QPointer<QAction> chosen = popup->exec(QPoint(screen.x, screen.y));
  const int id = CommandOfAction(chosen);
  if (id != 0) SendCommand(owner, id);
}

QtWindowSystem& InstalledQtWindowSystem() {
  if (auto* installed = dynamic_cast<QtWindowSystem*>(GetWindowSystem())) return *installed;
  // Created once and never deleted; a later call that finds another kind of window system
  // installed puts this same object back.
  static QtWindowSystem* const process = new QtWindowSystem;
  SetWindowSystem(process);
  return *process;
}

}  // namespace plat
