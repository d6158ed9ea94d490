/*
 * Keeps the pane widgets, splitters and separators on screen in step with a PaneLayout, which
 * alone computes the geometry. A gesture or command changes layout_ first; Apply then copies
 * rectangles, visibility and stacking to the widgets, so no handler moves a pane by itself. The
 * action palette also flows the other way: SyncPaletteIn reads its place into the layout, and
 * SyncPaletteOut writes it back at the end of Apply. Focus and title drags keep their own state in
 * activePane_ and dropTarget_. Start resets the layout without applying it, so RestoreLayout has
 * to follow.
 */
#include "ui/panes/pane_manager.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>

#include "base/strings.h"
#include "ui/panes/pane_menu.h"
#include "ui/panes/pane_theme.h"
#include "ui/panes/pane_widget.h"
#include "ui/panes/split_handle.h"

namespace vkn {
namespace {

QRect ToQRect(const PaneRect& r) {
  return QRect(r.x, r.y, r.w, r.h);
}

const char* SplitterName(std::int32_t side) {
  switch (side) {
    case kSideTop:
      return "imgTopSplit";
    case kSideBottom:
      return "imgBottomSplit";
    case kSideLeft:
      return "imgLeftSplit";
    default:
      return "imgRightSplit";
  }
}

}  // namespace

// Panes and handles are created once and start hidden; Apply later shows what the layout enables.
// The handlers capture the pane or side number by value, because the loop variable is gone when
// they run.
PaneManager::PaneManager(QWidget* parent) : QWidget(parent) {
  setObjectName("PaneManager");
  dragBar_ = new SplitDragBar(this);
  for (int pane = 0; pane < kPaneCount; ++pane) {
    auto* widget = new PaneWidget(pane, this);
    widget->SetBordered(PaneFactsOf(pane).bordered);
    widget->hide();
    ConnectPane(widget);
    panes_[pane] = widget;

    auto* separator = new SplitHandle(dragBar_, this);
    separator->setObjectName(QStringLiteral("imgPaneSep%1").arg(pane));
    // A callback instead of a fixed pair of numbers, since the layout the bounds come from changes
    // with resizes, drops and earlier releases.
    separator->SetBounds([this, pane] { return layout_.SeparatorBounds(pane); });
    separator->SetReleased([this, pane](int at) {
      layout_.ReleaseSeparator(pane, at);
      Apply();
    });
    separator->hide();
    separators_[pane] = separator;
  }
  for (std::int32_t side = kSideTop; side <= kSideRight; ++side) {
    auto* splitter = new SplitHandle(dragBar_, this);
    splitter->setObjectName(SplitterName(side));
    splitter->SetVertical(IsVerticalSide(side));
    splitter->SetBounds([this, side] { return layout_.SplitterBounds(side); });
    splitter->SetReleased([this, side](int at) {
      layout_.ReleaseSplitter(side, at);
      Apply();
    });
    splitter->hide();
    splitters_[side] = splitter;
  }
  // Until Start no pane takes room: the map fills the whole area.
  for (int pane = 0; pane < kPaneCount; ++pane) layout_.MutableRecord(pane).Visible = false;
  // The layout keeps one caption height for all panes, so pane 0 stands for the others.
  layout_.SetPaneMetrics(panes_[0]->CaptionHeight(), PaneWidget::kFloatingFrame);
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// Children going away move the focus; by then this is no PaneManager any more.
PaneManager::~PaneManager() {
  // The automatic disconnect would come too late: QWidget's destructor deletes the children before
  // QObject's destructor drops the connections.
  disconnect(focusWatch_);
}

void PaneManager::ConnectPane(PaneWidget* pane) {
  connect(pane, &PaneWidget::TitlePressed, this,
          [this](int n) { panes_[n]->setFocus(Qt::MouseFocusReason); });
  connect(pane, &PaneWidget::DockDragMoved, this, &PaneManager::OnDockDragMoved);
  connect(pane, &PaneWidget::DockDragEnded, this, &PaneManager::OnDockDragEnded);
  connect(pane, &PaneWidget::FloatingMoveRequested, this, [this](int n, QPoint at) {
    // The rectangle the layout returns is not needed here: Apply reads the corrected one back from
    // the layout.
    layout_.MoveFloating(n, at.x(), at.y());
    Apply();
  });
  connect(pane, &PaneWidget::FloatingResizeRequested, this, [this](int n, QRect r) {
    // Cut to this widget's area before the layout sees it. In a manager 800 wide, a pane dragged
    // to x 700 with width 200 is passed on with width 100.
    r = r.intersected(rect());
    layout_.PaneResized(n, {r.x(), r.y(), r.width(), r.height()});
    Apply();
  });
  connect(pane, &PaneWidget::ToggleDockRequested, this,
          [this](int n) { SetDocked(n, !layout_.Record(n).Docked); });
  connect(pane, &PaneWidget::MenuRequested, this, &PaneManager::OpenPaneMenu);
  connect(pane, &PaneWidget::HideRequested, this, [this](int n) { ShowPane(n, false); });
}

// --- Views -------------------------------------------------------------------------------------

void PaneManager::SetCentralWidget(QWidget* widget) {
  if (central_ == widget) return;
  central_ = widget;
  // Null only clears the central widget; Apply and ShowPane check for that.
  if (!widget) return;
  widget->setParent(this);
  widget->setGeometry(ToQRect(layout_.MapArea()));
  // setParent hides a widget, so it has to be shown again afterwards.
  widget->show();
}

void PaneManager::SetPaneWidget(int pane, QWidget* content) {
  if (IsPane(pane)) panes_[pane]->SetContent(content);
}

void PaneManager::SetPaneToolbar(int pane, QWidget* toolbar) {
  if (IsPane(pane)) panes_[pane]->SetToolbar(toolbar);
}

PaneWidget* PaneManager::Pane(int pane) const {
  return IsPane(pane) ? panes_[pane] : nullptr;
}

SplitHandle* PaneManager::Splitter(std::int32_t side) const {
  return IsDockSide(side) ? splitters_[side] : nullptr;
}

SplitHandle* PaneManager::Separator(int pane) const {
  return IsPane(pane) ? separators_[pane] : nullptr;
}

void PaneManager::SetActionPalette(QWidget* palette) {
  palette_ = palette;
  SyncPaletteIn();
}

// --- Start and persistence ---------------------------------------------------------------------

void PaneManager::SetEditorState(bool simulationTools, bool readOnly) {
  layout_.SetEditorState(simulationTools, readOnly);
}

// The editor state is read before Reset and set again after it, so a restart of the layout does
// not lose it. Nothing is applied here: the widgets stay as they are until the next Apply.
void PaneManager::Start() {
  const bool simulationTools = layout_.SimulationTools();
  const bool readOnly = layout_.ReadOnly();
  layout_.Reset();
  layout_.SetEditorState(simulationTools, readOnly);
  layout_.SetPaneMetrics(panes_[0]->CaptionHeight(), PaneWidget::kFloatingFrame);
  for (int pane = 0; pane < kPaneCount; ++pane) {
    panes_[pane]->SetTitle(QString::fromStdString(LoadString(layout_.Record(pane).title)));
  }
}

void PaneManager::SaveLayout(plat::SettingsStore& store, std::int32_t profile) {
  // The layout knows the palette only from the last sync, so its present place is read before it
  // is stored.
  SyncPaletteIn();
  vkn::SaveLayout(layout_, store, profile);
}

void PaneManager::RestoreLayout(const plat::SettingsStore& store, std::int32_t profile,
                                const LayoutRestoreHooks& hooks) {
  SyncPaletteIn();
  // The layout gets the current size before the stored values are read into it. The signals go out
  // after Apply, one for each pane even if unchanged, so that receivers find the final state.
  layout_.LayoutControl(Metrics());
  vkn::RestoreLayout(layout_, store, profile, hooks);
  Apply();
  for (int pane = 0; pane < kPaneCount; ++pane) emit PaneVisibilityChanged(pane, PaneShown(pane));
}

// --- Operations --------------------------------------------------------------------------------

void PaneManager::ShowPane(int pane, bool visible) {
  if (!IsPane(pane)) return;
  // The answer may differ from the request: a pane the editor state forbids comes back as false.
  // Focus and signal follow the answer, not the argument.
  const bool shown = layout_.ShowPane(pane, visible);
  Apply();
  QWidget* content = panes_[pane]->Content();
  // isVisible is true only when the parents are visible too, so no focus moves while the manager
  // itself is off screen.
  if (shown && content && content->isVisible()) {
    content->setFocus(Qt::OtherFocusReason);
  } else if (!shown && central_ && central_->isVisible()) {
    central_->setFocus(Qt::OtherFocusReason);
  }
  emit PaneVisibilityChanged(pane, shown);
}

void PaneManager::SetDocked(int pane, bool docked) {
  layout_.SetDocked(pane, docked);
  Apply();
}

void PaneManager::DockPaneAt(int pane, std::int32_t side) {
  layout_.DockPaneAt(pane, side);
  Apply();
}

void PaneManager::DropPane(int s, int t) {
  layout_.DropPane(s, t);
  Apply();
}

void PaneManager::ApplyPaneMenuChoice(int pane, int choice) {
  if (!IsPane(pane)) return;
  // Choice 0 toggles: it floats a docked pane and docks a floating one again. Choices 1 to 4 are
  // the sides themselves, and a dismissed menu (-1) matches no branch.
  if (choice == 0) {
    SetDocked(pane, !layout_.Record(pane).Docked);
  } else if (IsDockSide(choice)) {
    DockPaneAt(pane, choice);
  } else if (choice == kPaneMenuHide) {
    ShowPane(pane, false);
  }
}

// The menu acts on the pane it was opened for, which need not be the one with the focus.
void PaneManager::OpenPaneMenu(int pane, QPoint global) {
  PaneMenu menu(layout_.Record(pane).Docked, layout_.Record(pane).Align, this);
  ApplyPaneMenuChoice(pane, menu.Choose(global));
}

void PaneManager::LayoutControl() {
  // Read first, because Apply ends by moving the palette to the place the layout holds; an old
  // place there would pull it back.
  SyncPaletteIn();
  layout_.LayoutControl(Metrics());
  Apply();
}

ControlMetrics PaneManager::Metrics() const {
  if (!shownOnce_) return {};
  return {width(), height(), 0, 0, false};
}

// --- Applying the geometry ---------------------------------------------------------------------

void PaneManager::Apply() {
  // Showing, hiding and resizing widgets can send events that lead back here. A nested call
  // returns at once and leaves the work to the running one.
  if (applying_) return;
  applying_ = true;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    PaneWidget* widget = panes_[pane];
    const PaneRecord& record = layout_.Record(pane);
    widget->SetFloating(!record.Docked);
    if (layout_.Shown(pane)) {
      widget->setGeometry(ToQRect(layout_.PaneRectOf(pane)));
      widget->show();
      if (record.Docked) widget->lower();
    } else {
      widget->hide();
    }
    const SplitBar& separator = layout_.Separator(pane);
    // A separator lies across its site: panes on the left or right stand one above the other, so
    // the bar between them is horizontal, while the splitter of that side is vertical. It is set
    // each time because a pane can change sides.
    separators_[pane]->SetVertical(!IsVerticalSide(record.Align));
    separators_[pane]->setGeometry(ToQRect(separator.rect));
    separators_[pane]->setVisible(separator.enabled);
  }
  for (std::int32_t side = kSideTop; side <= kSideRight; ++side) {
    const SplitBar& splitter = layout_.Splitter(side);
    splitters_[side]->setGeometry(ToQRect(splitter.rect));
    splitters_[side]->setVisible(splitter.enabled);
  }
  if (central_) central_->setGeometry(ToQRect(layout_.MapArea()));
  // Floating panes stand in front of everything docked; the active one in front of the others.
  for (int pane = 0; pane < kPaneCount; ++pane) {
    // The last widget raised ends in front, so the active pane is left out here and raised after
    // the loop. The palette is raised later still, in SyncPaletteOut.
    if (!layout_.Record(pane).Docked && layout_.Shown(pane) && pane != activePane_) {
      panes_[pane]->raise();
    }
  }
  if (IsPane(activePane_) && !layout_.Record(activePane_).Docked) panes_[activePane_]->raise();
  SyncPaletteOut();
  applying_ = false;
  update();
}

void PaneManager::SyncPaletteIn() {
  // palette_ is a QPointer, so a palette that was deleted elsewhere also ends here and leaves the
  // layout.
  if (!palette_) {
    layout_.SetActionPalette(std::nullopt);
    return;
  }
  // For a window, pos() is the screen position of its frame, so it is mapped into this widget and
  // paired with the frame's size. Mixing it with the inner size would let the title bar and
  // borders stick out.
  const QPoint topLeft = palette_->isWindow() ? mapFromGlobal(palette_->pos()) : palette_->pos();
  const QSize size = palette_->isWindow() ? palette_->frameGeometry().size() : palette_->size();
  layout_.SetActionPalette(PaneRect{topLeft.x(), topLeft.y(), size.width(), size.height()});
}

void PaneManager::SyncPaletteOut() {
  if (!palette_ || !layout_.ActionPalette()) return;
  const PaneRect& r = *layout_.ActionPalette();
  const QPoint at = palette_->isWindow() ? mapToGlobal(QPoint(r.x, r.y)) : QPoint(r.x, r.y);
  // Only the position is written back, never the size, and only when it differs.
  if (palette_->pos() != at) palette_->move(at);
  if (palette_->isVisible()) palette_->raise();
}

// --- Focus and the title gestures ---------------------------------------------------------------

void PaneManager::OnFocusChanged(QWidget* now) {
  int found = -1;
  // Walks up from the focused widget, itself included, so focus on the pane or deep in its content
  // both count. The parent check accepts only panes directly in this manager. Without a focused
  // widget, found stays -1 and the active pane is switched off.
  for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
    auto* pane = qobject_cast<PaneWidget*>(w);
    if (pane && pane->parentWidget() == this) {
      found = pane->Index();
      break;
    }
  }
  // Focus moving within one pane changes nothing, so its look and stacking are left alone.
  if (found == activePane_) return;
  if (IsPane(activePane_)) panes_[activePane_]->SetActive(false);
  activePane_ = found;
  if (!IsPane(found)) return;
  panes_[found]->SetActive(true);
  if (layout_.Record(found).Docked) {
    panes_[found]->lower();
  } else {
    panes_[found]->raise();
  }
}

int PaneManager::TitleAt(QPoint global, int except) const {
  // Floating panes lie over docked ones, so they answer first.
  for (const bool floating : {true, false}) {
    for (int pane = 0; pane < kPaneCount; ++pane) {
      if (pane == except || !layout_.Shown(pane)) continue;
      // The first pass skips docked panes, the second floating ones. Within a pass the lowest pane
      // number wins.
      if (layout_.Record(pane).Docked == floating) continue;
      const PaneWidget* widget = panes_[pane];
      if (widget->TitleRect().contains(widget->mapFromGlobal(global))) return pane;
    }
  }
  return -1;
}

void PaneManager::OnDockDragMoved(int pane, QPoint global) {
  const int target = TitleAt(global, pane);
  // Most moves stay over the same title; only a change switches the old mark off and the new one
  // on.
  if (target == dropTarget_) return;
  if (IsPane(dropTarget_)) panes_[dropTarget_]->SetDropTarget(false);
  dropTarget_ = target;
  if (IsPane(target)) panes_[target]->SetDropTarget(true);
}

void PaneManager::OnDockDragEnded(int pane, QPoint global) {
  if (IsPane(dropTarget_)) panes_[dropTarget_]->SetDropTarget(false);
  dropTarget_ = -1;
  // The target is looked up again at the release point, which may differ from the last reported
  // move. Released over no title, the drag changes nothing.
  const int target = TitleAt(global, pane);
  if (IsPane(target)) DropPane(pane, target);
}

// --- Events ------------------------------------------------------------------------------------

void PaneManager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControl();
}

void PaneManager::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  // Set before LayoutControl, because Metrics reports an empty size until this flag is set. Later
  // shows need no layout of their own, since resizeEvent handles changes of size.
  shownOnce_ = true;
  LayoutControl();
}

void PaneManager::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills the whole area; what the children leave uncovered appears as the gutters.
  painter.fillRect(rect(), PaneTheme::Gutter(palette()));
}

}  // namespace vkn
