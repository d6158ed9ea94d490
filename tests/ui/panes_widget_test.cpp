// The pane manager on screen (offscreen platform): the arrangement its widgets take, the title
// bar's gestures, the hide button, splitter dragging, focus, floating panes inside a shrinking
// control, and a picture of the whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "base/strings.h"
#include "control/process_state.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/pane_menu.h"
#include "ui/panes/pane_widget.h"
#include "ui/panes/split_handle.h"

namespace vkn {
namespace {

// Turns a layout rectangle into Qt's type, so that a widget's geometry can be compared with it
// directly.
QRect Q(const PaneRect& r) {
  return QRect(r.x, r.y, r.w, r.h);
}

// Handling one event may post others, such as focus or layout events, so several rounds are run.
void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// sendEvent delivers at once and to the given widget, with no hit test and no mouse grab. A drag
// must therefore send its moves and its release to the widget that was pressed, in that widget's
// coordinates, even when the point lies far outside it.
void Mouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void Press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonPress, at, b, b);
}
// Qt reports a move with no button of its own; the held one appears only in the set of buttons.
void MoveHeld(QWidget* w, QPoint at) {
  Mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
// The set of held buttons no longer contains the button being released, as in a real release
// event.
void Release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
// A point of `from`'s coordinates that lies over `to`'s local point.
QPoint Over(QWidget* from, QWidget* to, QPoint local) {
  return from->mapFromGlobal(to->mapToGlobal(local));
}

// Every test starts with a shown manager of 1000 x 700 in the first-start arrangement, restored
// from an empty store. The expected rectangles are thus the same as for a bare PaneLayout of that
// size.
class PaneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Instance().Reset();
    plat::PosixLibraryLoader loader;
    std::string error;
    // A failed ASSERT ends SetUp and GoogleTest skips the test body, but TearDown still runs; it
    // copes with a manager_ that is null.
    ASSERT_TRUE(UiLanguage::Instance().LoadLibrary(loader, loader.ProgramFolder(), 1033, &error))
        << error;
    manager_ = std::make_unique<PaneManager>();
    map_ = new QLabel("map");
    // A QLabel has no focus policy by default, while the focus tests expect the map to take the
    // focus.
    map_->setFocusPolicy(Qt::StrongFocus);
    manager_->SetCentralWidget(map_);
    // Only these three panes get content. The focus test relies on the toolbox having none.
    for (int pane : {kPaneMiniMap, kPaneOutput, kPaneObjects}) {
      auto* list = new QListWidget;
      list->setObjectName(QStringLiteral("content%1").arg(pane));
      manager_->SetPaneWidget(pane, list);
    }
    manager_->resize(1000, 700);
    manager_->show();
    // The same order is needed for any manager in these tests: size, editor state, Start, then the
    // restore.
    manager_->SetEditorState(true, false);
    manager_->Start();
    manager_->RestoreLayout(store_, 9001);
    Settle();
  }
  void TearDown() override {
    manager_.reset();
    ProcessState::Instance().Reset();
  }

  PaneWidget* pane(int n) { return manager_->Pane(n); }
  // A point on the title bar in the pane's own coordinates. It is computed on each call, so it
  // follows the pane's current width.
  QPoint TitlePoint(int n) { return pane(n)->TitleRect().center() - QPoint(20, 0); }

  plat::MemorySettingsStore store_;
  std::unique_ptr<PaneManager> manager_;
  QLabel* map_ = nullptr;
};

TEST_F(PaneManagerTest, TheFirstStartArrangementIsTheWidgetsGeometry) {
  const PaneLayout& layout = manager_->Layout();
  EXPECT_EQ(pane(kPaneObjects)->geometry(), QRect(800, 0, 200, 276));
  EXPECT_EQ(pane(kPaneProperties)->geometry(), QRect(800, 280, 200, 420));
  EXPECT_EQ(pane(kPaneToolbox)->geometry(), QRect(0, 0, 120, 556));
  EXPECT_EQ(pane(kPaneMiniMap)->geometry(), QRect(0, 560, 120, 140));
  EXPECT_EQ(pane(kPaneTextures)->geometry(), QRect(124, 600, 332, 100));
  EXPECT_EQ(pane(kPaneOutput)->geometry(), QRect(460, 600, 336, 100));
  EXPECT_EQ(map_->geometry(), QRect(124, 0, 672, 596));
  EXPECT_FALSE(pane(kPaneSequence)->isVisible());
  // A separator is visible exactly when the layout has it enabled; the rectangle of a disabled one
  // is not compared.
  for (int n = 0; n < kPaneCount; ++n) {
    EXPECT_EQ(manager_->Separator(n)->isVisible(), layout.Separator(n).enabled) << n;
    if (layout.Separator(n).enabled) {
      EXPECT_EQ(manager_->Separator(n)->geometry(), Q(layout.Separator(n).rect)) << n;
    }
  }
  EXPECT_EQ(manager_->Splitter(kSideLeft)->geometry(), QRect(120, 0, 4, 700));
  // The only pane of the top side, the sequence pane, is hidden, so that side has no splitter.
  EXPECT_FALSE(manager_->Splitter(kSideTop)->isVisible());
  EXPECT_EQ(pane(kPaneObjects)->Title(), "Objects");
}

TEST_F(PaneManagerTest, ContentFillsThePaneUnderItsTitleAndABorderedOneIsInset) {
  PaneWidget* mini = pane(kPaneMiniMap);  // not bordered
  const int c = mini->CaptionHeight();
  EXPECT_EQ(mini->Content()->geometry(), QRect(0, c, 120, 140 - c));
  PaneWidget* tree = pane(kPaneObjects);  // bordered
  // The border takes one pixel on each edge: 200 - 2 = 198 in width, and 2 less than the room
  // under the caption in height.
  EXPECT_EQ(tree->Content()->geometry(), QRect(1, c + 1, 198, 276 - c - 2));
  // The button ends 2 pixels before the pane's right edge: (200 - c + 1) + (c - 3) = 198.
  EXPECT_EQ(tree->HideButtonRect(), QRect(200 - c + 1, 2, c - 3, c - 5));
  // A list widget accepts the Tab key's focus by default; as pane content it no longer does.
  EXPECT_FALSE(tree->Content()->focusPolicy() & Qt::TabFocus);
}

TEST_F(PaneManagerTest, ReleasingOutsideThePressedHideButtonKeepsThePane) {
  PaneWidget* tree = pane(kPaneObjects);
  const QPoint button = tree->HideButtonRect().center();
  Press(tree, button);
  EXPECT_TRUE(tree->HidePushed());
  MoveHeld(tree, button - QPoint(60, 0));
  EXPECT_FALSE(tree->HidePushed());  // drawn normal while the cursor is outside
  MoveHeld(tree, button);
  EXPECT_TRUE(tree->HidePushed());
  MoveHeld(tree, button - QPoint(60, 0));
  // The pane is hidden on release and only if the cursor is then on the button, so moving away
  // cancels the click.
  Release(tree, button - QPoint(60, 0));
  EXPECT_TRUE(manager_->PaneShown(kPaneObjects));
  EXPECT_FALSE(tree->HidePushed());

  Press(tree, button);
  Release(tree, button);
  EXPECT_FALSE(manager_->PaneShown(kPaneObjects));
  EXPECT_FALSE(tree->isVisible());
  // The grid takes the whole right site.
  EXPECT_EQ(pane(kPaneProperties)->geometry(), QRect(800, 0, 200, 700));
}

TEST_F(PaneManagerTest, DraggingATitleOntoAnotherPanesTitleDocksItThere) {
  PaneWidget* tree = pane(kPaneObjects);
  PaneWidget* toolbox = pane(kPaneToolbox);
  const QPoint start = TitlePoint(kPaneObjects);
  Press(tree, start);
  MoveHeld(tree, start + QPoint(-5, 30));  // over the tree's own body: no target
  EXPECT_FALSE(toolbox->DropTarget());
  // The events all go to the tree, so the toolbox's title has to be expressed in the tree's
  // coordinates.
  const QPoint target = Over(tree, toolbox, TitlePoint(kPaneToolbox));
  MoveHeld(tree, target);
  EXPECT_TRUE(toolbox->DropTarget());  // shown as the drop target while over it
  MoveHeld(tree, start + QPoint(-5, 30));
  EXPECT_FALSE(toolbox->DropTarget());
  MoveHeld(tree, target);
  Release(tree, target);
  EXPECT_FALSE(toolbox->DropTarget());
  // The tree takes the second half of the toolbox's room on the left.
  EXPECT_EQ(manager_->Layout().Record(kPaneObjects).Align, kSideLeft);
  // The toolbox had the range from 0 to 0.8 of the side. Its middle, 0.4 * 700 = 280, is where the
  // tree starts; the toolbox ends 4 pixels above, and the tree ends at 556, before the mini-map's
  // separator.
  EXPECT_EQ(tree->geometry(), QRect(0, 280, 120, 276));
  EXPECT_EQ(toolbox->geometry(), QRect(0, 0, 120, 276));
  EXPECT_EQ(pane(kPaneProperties)->geometry(), QRect(800, 0, 200, 700));
}

TEST_F(PaneManagerTest, DroppingOutsideAnyTitleChangesNothing) {
  PaneWidget* tree = pane(kPaneObjects);
  const QPoint start = TitlePoint(kPaneObjects);
  Press(tree, start);
  // The map is not a title, so the release finds no target and the tree stays docked where it was.
  const QPoint overMap = Over(tree, map_, QPoint(100, 100));
  MoveHeld(tree, overMap);
  Release(tree, overMap);
  EXPECT_EQ(tree->geometry(), QRect(800, 0, 200, 276));
}

TEST_F(PaneManagerTest, DoubleClickingATitleFloatsThePaneAndItStaysInsideTheShrinkingControl) {
  PaneWidget* mini = pane(kPaneMiniMap);
  Mouse(mini, QEvent::MouseButtonDblClick, TitlePoint(kPaneMiniMap), Qt::LeftButton,
        Qt::LeftButton);
  ASSERT_TRUE(mini->Floating());
  EXPECT_EQ(mini->geometry(), QRect(0, 0, 200, 200));  // the default floating rectangle
  // The floating pane gives up its room on the left, so the toolbox grows from 556 to 700.
  EXPECT_EQ(pane(kPaneToolbox)->geometry(), QRect(0, 0, 120, 700));

  // Dragged by its title, it moves with the mouse and stays inside.
  const QPoint grip = TitlePoint(kPaneMiniMap);
  Press(mini, grip);
  MoveHeld(mini, grip + QPoint(650, 400));
  Release(mini, grip + QPoint(650, 400));
  EXPECT_EQ(mini->geometry(), QRect(650, 400, 200, 200));
  Press(mini, TitlePoint(kPaneMiniMap));
  MoveHeld(mini, TitlePoint(kPaneMiniMap) + QPoint(500, 500));
  // This release is back at the unshifted point, yet the pane stays where the move put it: the
  // moves set the position, not the release.
  Release(mini, TitlePoint(kPaneMiniMap));
  // 650 + 500 is held at 1000 - 200 = 800, and 400 + 500 at 700 - 200 = 500.
  EXPECT_EQ(mini->geometry(), QRect(800, 500, 200, 200));

  manager_->resize(600, 400);
  Settle();
  // The pane is pushed back to 600 - 200 and 400 - 200 with its size unchanged.
  EXPECT_EQ(mini->geometry(), QRect(400, 200, 200, 200));
  manager_->resize(150, 120);
  Settle();
  EXPECT_TRUE(manager_->rect().contains(mini->geometry()));
  // A control smaller than the pane leaves no room to move it, so the pane shrinks to the
  // control's size.
  EXPECT_EQ(mini->geometry(), QRect(0, 0, 150, 120));
}

TEST_F(PaneManagerTest, DraggingASplitterIsHeldWithinItsBounds) {
  SplitHandle* left = manager_->Splitter(kSideLeft);
  // The splitter itself stays in place during the drag and only the bar moves, so all the points
  // below count from the place of the press.
  Press(left, QPoint(2, 300));
  EXPECT_TRUE(SplitHandle::Dragging());
  EXPECT_TRUE(manager_->DragBar()->isVisible());
  MoveHeld(left, QPoint(2 + 2000, 300));
  // The right splitter stands at 796, and 796 - 8 = 788 is the furthest the bar goes; to the left
  // it stops at 4.
  EXPECT_EQ(manager_->DragBar()->x(), 788);  // the right splitter's left less 8
  MoveHeld(left, QPoint(2 - 500, 300));
  EXPECT_EQ(manager_->DragBar()->x(), 4);
  MoveHeld(left, QPoint(2 + 100, 300));
  Release(left, QPoint(2 + 100, 300));
  EXPECT_FALSE(SplitHandle::Dragging());
  EXPECT_FALSE(manager_->DragBar()->isVisible());
  EXPECT_EQ(pane(kPaneMiniMap)->width(), 220);
  // The left site is now 120 + 100 = 220 wide. The map starts after the splitter at 224 and runs
  // to 796, which is 572 pixels.
  EXPECT_EQ(map_->geometry(), QRect(224, 0, 572, 596));

  SplitHandle* separator = manager_->Separator(kPaneMiniMap);
  ASSERT_TRUE(separator->isVisible());
  Press(separator, QPoint(50, 1));
  // The separator lies at 556, and 556 - 210 = 346. The pane begins 4 pixels below, at 350, which
  // is exactly half of 700.
  MoveHeld(separator, QPoint(50, 1 - 210));  // the bar at 346
  Release(separator, QPoint(50, 1 - 210));
  EXPECT_EQ(manager_->Layout().Record(kPaneMiniMap).Percent, 0.5f);
  EXPECT_EQ(pane(kPaneMiniMap)->geometry(), QRect(0, 350, 220, 350));
}

TEST_F(PaneManagerTest, ThePaneWithTheFocusIsTheActivePane) {
  PaneWidget* tree = pane(kPaneObjects);
  // A widget can hold the application's focus only in the active window.
  manager_->activateWindow();
  Press(tree, TitlePoint(kPaneObjects));
  Release(tree, TitlePoint(kPaneObjects));
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), tree->Content());
  EXPECT_EQ(manager_->ActivePane(), kPaneObjects);
  EXPECT_TRUE(tree->Active());
  map_->setFocus();
  Settle();
  // No pane holds the focus now, and -1 stands for that.
  EXPECT_EQ(manager_->ActivePane(), -1);
  EXPECT_FALSE(tree->Active());
  // A pane without content keeps the focus itself.
  Press(pane(kPaneToolbox), TitlePoint(kPaneToolbox));
  Settle();
  EXPECT_EQ(manager_->ActivePane(), kPaneToolbox);
}

TEST_F(PaneManagerTest, HidingAPaneGivesTheMapTheFocusAndShowingOneGivesItsContentTheFocus) {
  manager_->activateWindow();
  manager_->ShowPane(kPaneOutput, false);
  Settle();
  // The focus of a hidden pane goes to the central widget rather than getting lost.
  EXPECT_EQ(QApplication::focusWidget(), map_);
  manager_->ShowPane(kPaneOutput, true);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), pane(kPaneOutput)->Content());
}

TEST_F(PaneManagerTest, ThePaneMenuChecksThePanesStateAndDocksOrHidesIt) {
  // The menu takes the docked state and the side. Entry 0 stands for floating, and a floating pane
  // has that entry checked instead of its side, even though the side is passed in.
  PaneMenu docked(true, kSideLeft);
  EXPECT_TRUE(docked.Entry(kSideLeft)->isChecked());
  EXPECT_FALSE(docked.Entry(0)->isChecked());
  PaneMenu floating(false, kSideLeft);
  EXPECT_TRUE(floating.Entry(0)->isChecked());
  EXPECT_FALSE(floating.Entry(kSideLeft)->isChecked());
  EXPECT_EQ(docked.Entry(kPaneMenuHide)->objectName(), "mnuHidePane");

  manager_->ApplyPaneMenuChoice(kPaneMiniMap, kSideBottom);
  EXPECT_EQ(manager_->Layout().Record(kPaneMiniMap).Align, kSideBottom);
  // The mini-map has left for the bottom side, so the toolbox has the left one to itself.
  EXPECT_EQ(pane(kPaneToolbox)->geometry(), QRect(0, 0, 120, 700));
  manager_->ApplyPaneMenuChoice(kPaneMiniMap, 0);
  EXPECT_TRUE(pane(kPaneMiniMap)->Floating());
  manager_->ApplyPaneMenuChoice(kPaneMiniMap, kPaneMenuHide);
  EXPECT_FALSE(pane(kPaneMiniMap)->isVisible());
}

TEST_F(PaneManagerTest, ALayoutSavedFromTheWidgetsComesBackInANewManager) {
  manager_->DropPane(kPaneOutput, kPaneObjects);
  manager_->SetDocked(kPaneMiniMap, false);
  manager_->ShowPane(kPaneTextures, false);
  manager_->SaveLayout(store_, 9001);

  // This manager has no central widget and no pane content, so matching rectangles come from the
  // stored layout alone.
  PaneManager again;
  again.resize(1000, 700);
  again.show();
  again.SetEditorState(true, false);
  again.Start();
  again.RestoreLayout(store_, 9001);
  Settle();
  for (int n = 0; n < kPaneCount; ++n) {
    EXPECT_EQ(again.PaneShown(n), manager_->PaneShown(n)) << n;
    if (manager_->PaneShown(n)) {
      EXPECT_EQ(again.Pane(n)->geometry(), pane(n)->geometry()) << n;
    }
  }
  plat::MemorySettingsStore second;
  again.SaveLayout(second, 9001);
  // Saving what was restored gives the same entries, so the round trip through the widgets loses
  // nothing.
  EXPECT_EQ(second.Entries(), store_.Entries());
}

// A picture of the editor's arrangement, for looking at: /tmp/vkn-panes.png.
TEST_F(PaneManagerTest, APictureOfTheArrangement) {
  // The picture shows states that the first-start arrangement lacks: a pane docked at the top, a
  // floating pane and an active title.
  manager_->ShowPane(kPaneSequence, true);
  manager_->SetDocked(kPaneToolbox, false);
  Press(pane(kPaneObjects), TitlePoint(kPaneObjects));
  Release(pane(kPaneObjects), TitlePoint(kPaneObjects));
  Settle();
  const QPixmap picture = manager_->grab();
  // As pixmaps are sized in device pixels, this expects a device pixel ratio of 1.
  EXPECT_EQ(picture.size(), QSize(1000, 700));
  picture.save("/tmp/vkn-panes-manager.png");
}

}  // namespace
}  // namespace vkn
