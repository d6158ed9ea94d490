// The docking panes around the map picture on screen: the seven panes, the four dock sites with
// their splitters, the separators between panes, floating panes inside the control, the pane
// menu, focus tracking, and the layout saved per UI profile. The geometry is PaneLayout's; this
// widget feeds it the control's size and the user's gestures and applies what it computes.
//
// The map control installs its views (SetCentralWidget, SetPaneWidget), calls Start and
// RestoreLayout when its editor is built, and SaveLayout when the control is hidden for good.
// The manager fills the area it is given; the rebar and the status bar stand outside it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/services.h"
#include "ui/panes/layout_persistence.h"
#include "ui/panes/pane_layout.h"

namespace vkn {

class PaneWidget;
class SplitDragBar;
class SplitHandle;

class PaneManager : public QWidget {
  Q_OBJECT

 public:
  explicit PaneManager(QWidget* parent = nullptr);
  ~PaneManager() override;

  // --- Views ---------------------------------------------------------------------------------
  // The map picture in the middle; taken over.
  void SetCentralWidget(QWidget* widget);
  QWidget* CentralWidget() const { return central_; }
  // Pane n's content (0 leaves an empty body) and its toolbar; taken over.
  void SetPaneWidget(int pane, QWidget* content);
  void SetPaneToolbar(int pane, QWidget* toolbar);
  PaneWidget* Pane(int pane) const;
  // The floating action palette, kept inside the control and saved as "ActionKeys"; not owned.
  void SetActionPalette(QWidget* palette);

  // --- Start and persistence -----------------------------------------------------------------
  // Which panes may show (simulation tools on, map read-only); takes effect on the next
  // ShowPane.
  void SetEditorState(bool simulationTools, bool readOnly);
  // Records to their defaults, titles from the language library, every pane hidden until
  // RestoreLayout, which follows.
  void Start();
  void SaveLayout(plat::SettingsStore& store, std::int32_t profile);
  void RestoreLayout(const plat::SettingsStore& store, std::int32_t profile,
                     const LayoutRestoreHooks& hooks = {});

  // --- Operations ----------------------------------------------------------------------------
  // A pane the editor's state does not allow is hidden instead. Shown, its content gets the
  // focus; hidden, the map picture does.
  void ShowPane(int pane, bool visible);
  bool PaneShown(int pane) const { return IsPane(pane) && layout_.Shown(pane); }
  void SetDocked(int pane, bool docked);
  void DockPaneAt(int pane, std::int32_t side);
  // Pane s dropped on pane t's title.
  void DropPane(int s, int t);
  // A choice of the pane menu opened on pane (0 ... 4 dock entries, or hiding).
  void ApplyPaneMenuChoice(int pane, int choice);
  // The whole layout again, at the widget's size.
  void LayoutControl();

  const PaneLayout& Layout() const { return layout_; }
  // The pane whose content has the focus, or -1.
  int ActivePane() const { return activePane_; }
  SplitHandle* Splitter(std::int32_t side) const;
  SplitHandle* Separator(int pane) const;
  SplitDragBar* DragBar() const { return dragBar_; }

 signals:
  // A pane was shown or hidden (command states follow it).
  void PaneVisibilityChanged(int pane, bool shown);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The widget's size once it has been shown; before, none, so that floating panes restored
  // early are not squeezed into a size the widget never really had.
  ControlMetrics Metrics() const;
  void ConnectPane(PaneWidget* pane);
  void Apply();
  void SyncPaletteIn();
  void SyncPaletteOut();
  void OnFocusChanged(QWidget* now);
  void OnDockDragMoved(int pane, QPoint global);
  void OnDockDragEnded(int pane, QPoint global);
  void OpenPaneMenu(int pane, QPoint global);
  // The shown pane, other than except, whose title is under global; -1 when none.
  int TitleAt(QPoint global, int except) const;

  PaneLayout layout_;
  QPointer<QWidget> central_;
  std::array<PaneWidget*, kPaneCount> panes_{};
  std::array<SplitHandle*, kPaneCount> separators_{};
  std::array<SplitHandle*, 5> splitters_{};
  SplitDragBar* dragBar_ = nullptr;
  QPointer<QWidget> palette_;
  int activePane_ = -1;
  int dropTarget_ = -1;
  bool applying_ = false;
  bool shownOnce_ = false;
  QMetaObject::Connection focusWatch_;
};

}  // namespace vkn
