// The window system over Qt widgets: handles for widgets, the rebar and the flat text toolbars
// the engine's window utilities build the menu bar from, toolbar button state, and popup menus.
// Command messages (a chosen menu item, a toolbar button) go to the handler set for the window
// that owns the menu or toolbar.
//
// Toolbar buttons are QActions of a QToolBar whose data() is the command id; menus are QMenus
// whose actions carry the command id the same way, reached through a QtMenu handle.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/window.h"

class QAction;
class QBoxLayout;

namespace plat {

// A menu handle that can show itself as a Qt popup menu.
class QtMenu : public Menu {
 public:
  virtual QMenu* Popup() const = 0;
};

// The command id a menu item or toolbar button carries; 0 for none.
int CommandOfAction(const QAction* action);

// The rebar: bands stacked in rows, each holding one child window.
class QtRebar : public QWidget {
  Q_OBJECT

 public:
  explicit QtRebar(QWidget* parent = nullptr);

  void AddBand(const RebarBand& band, QWidget* child);
  bool HasBand(int id) const { return bands_.count(id) != 0; }
  // False when there is no such band.
  bool SetBandVisible(int id, bool visible);
  bool BandVisible(int id) const;
  QWidget* BandChild(int id) const;

 signals:
  // Bands were shown or hidden: the rebar's height may have changed.
  void HeightChanged();

 private:
  struct Band {
    QWidget* frame = nullptr;
    QWidget* child = nullptr;
  };
  QBoxLayout* rows_;
  QBoxLayout* currentRow_ = nullptr;
  std::map<int, Band> bands_;
};

class QtWindowSystem : public WindowSystem {
 public:
  using CommandHandler = std::function<void(int)>;

  QtWindowSystem();
  ~QtWindowSystem() override;

  // The widget's handle, registered on first use and forgotten when the widget is destroyed.
  HWND HandleOf(QWidget* widget);
  // The widget of a handle given out here; nullptr for any other.
  QWidget* WidgetOf(HWND window) const;
  QToolBar* ToolbarOf(HWND window) const { return qobject_cast<QToolBar*>(WidgetOf(window)); }
  QtRebar* RebarOf(HWND window) const { return qobject_cast<QtRebar*>(WidgetOf(window)); }

  // Where the command messages for window go; an empty handler removes it.
  void SetCommandHandler(HWND window, CommandHandler handler);
  // A command message to window; nothing when it has no handler.
  void SendCommand(HWND window, int id);

  // The message-filter hook that sees the events of a menu loop: an application-wide event
  // filter, at most one at a time (a new one replaces the old). nullptr removes it.
  void SetMenuHook(QObject* filter);
  QObject* MenuHook() const { return hook_; }

  // The toolbar button (its position among the buttons) under a point of the toolbar; -1 when
  // none.
  static int ButtonAt(const QToolBar* toolbar, QPoint local);
  static QAction* ActionOf(const QToolBar* toolbar, int id);
  // The buttons of a toolbar: actions with a command id, in order.
  static QList<QAction*> Buttons(const QToolBar* toolbar);

  // --- WindowSystem ---
  HWND CreateRebar(const RebarDesc& desc) override;
  HWND CreateToolbar(const ToolbarDesc& desc) override;
  void DestroyWindow(HWND window) override;
  int ToolbarButtonHeight(HWND toolbar) const override;
  HWND FindChildToolbar(HWND host) const override;
  bool GetButtonRect(HWND toolbar, int id, gdi::RECT* rect) const override;
  void SetButtonPressed(HWND toolbar, int id, bool pressed) override;
  bool IsButtonPressed(HWND toolbar, int id) const override;
  gdi::RECT WindowScreenRect(HWND window) const override;
  void TrackPopupMenu(HMENU menu, gdi::POINT screen, HWND owner) override;

 private:
  class WidgetWindow;
  void Forget(HWND window);

  std::unique_ptr<QObject> context_;  // of the connections to the widgets
  std::map<HWND, std::unique_ptr<WidgetWindow>> windows_;
  std::map<HWND, CommandHandler> handlers_;
  QPointer<QObject> hook_;
};

// The process's Qt window system: the installed one when it is a QtWindowSystem, else one made
// and installed now (it lives as long as the process).
QtWindowSystem& InstalledQtWindowSystem();

}  // namespace plat
