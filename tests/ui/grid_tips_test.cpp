// The property grid's tips pane: the tip of every kind of row, the splitter that sizes it, and
// the context menu that shows and hides it.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "base/strings.h"
#include "tests/ui/grid_fixture.h"

namespace vkn::test {
namespace {

using GridTipsTest = GridTest;

TEST_F(GridTipsTest, EveryRowExplainsItselfInTheTips) {
  OpenGrid();
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  struct Case {
    std::string key;
    std::string title;
    std::string tip;
  };
  // GaugeMax0 has a row only while its gauge is open, so the gauge is opened before the loop
  // clicks through the keys.
  DoubleClickRow("G0");
  const std::vector<Case> cases = {
      {"Speed", LoadString(5009), LoadString(5010)},
      {"G0", "HP", "Health points"},
      {"G1", "MP", LoadString(kIdNoTipGiven)},
      {"GaugeMax0", LoadString(5051), LoadString(5052)},
      {"C0", "Armor", "Protection"},
      {"C1", "Skill", LoadString(kIdNoTipGiven)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ClickRow(c.key);
    EXPECT_EQ(grid().TipTitle()->text().toStdString(), c.title);
    EXPECT_EQ(grid().TipText()->text().toStdString(), c.tip);
  }
  // The same key again for other kinds: the tip has to come from the attributes of the object now
  // shown, not from the unit's Armor.
  Show(GridObject::Of(AddWeapon("Gun", 1)));
  ClickRow("C0");
  EXPECT_EQ(grid().TipText()->text().toStdString(), "Points taken");
  Show(GridObject::OfMap(&map()));
  ClickRow("C0");
  EXPECT_EQ(grid().TipText()->text().toStdString(), "Map weather");
}

TEST_F(GridTipsTest, TheTipsLieBelowTheListAndKeepTheirHeightWhenTheGridGrows) {
  OpenGrid();
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  QWidget* tips = grid().TipTitle()->parentWidget();
  ASSERT_TRUE(tips->isVisible());
  const int height = tips->height();
  EXPECT_EQ(grid().Splitter()->y(), grid().SplitterPosition());
  // The splitter's top is the splitter position and the pane starts 3 pixels below it. QRect's
  // bottom() is the last row inside the rectangle, hence height() - 1 in the next check.
  EXPECT_EQ(tips->y(), grid().SplitterPosition() + 3);
  EXPECT_EQ(tips->geometry().bottom(), grid().height() - 1);
  EXPECT_LE(list()->parentWidget()->geometry().bottom(), grid().SplitterPosition());
  widget_->resize(widget_->width(), widget_->height() + 120);
  // The new layout has to be in place before any geometry is read. The 120 pixels gained must go
  // to the list, not to the tips.
  Settle();
  EXPECT_EQ(tips->height(), height);
  EXPECT_EQ(tips->geometry().bottom(), grid().height() - 1);
  // The two columns share the list's width.
  EXPECT_EQ(list()->columnWidth(0), list()->columnWidth(1));
}

TEST_F(GridTipsTest, DraggingTheSplitterSizesTheTips) {
  OpenGrid();
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  QWidget* splitter = grid().Splitter();
  const int before = grid().SplitterPosition();
  QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
  // In a move event the button that caused it is NoButton; the held left button is passed in the
  // next argument, which is what makes this a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, -59), splitter->mapToGlobal(QPointF(10, -59)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(splitter, &move);
  QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, -59));
  // The y of the move, in the splitter's own coordinates, is added to the position as it is, and
  // the 1 where the press landed is not subtracted: from 300, a move to -59 gives 241.
  EXPECT_EQ(grid().SplitterPosition(), before - 59);
  // Not beyond the top margin.
  QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
  QMouseEvent far(QEvent::MouseMove, QPointF(10, -5000), splitter->mapToGlobal(QPointF(10, -5000)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(splitter, &far);
  QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(10, -5000));
  // However far the mouse goes, the position stops at 16.
  EXPECT_EQ(grid().SplitterPosition(), 16);
}

TEST_F(GridTipsTest, TheContextMenuShowsAndHidesTheTips) {
  OpenGrid();
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  QWidget* tips = grid().TipTitle()->parentWidget();
  ASSERT_TRUE(tips->isVisible());
  bool opened = false;
  // Queued before the click, because an open menu can hold the click in an event loop of its own;
  // the timer then fires inside that loop and closes the menu, which lets the click return.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without a menu, opened stays false and the check after the click fails, instead of the test
    // passing unnoticed.
    if (!menu) return;
    opened = true;
    // value(0) gives null for a menu without actions, where at(0) would not be allowed.
    QAction* item = menu->actions().value(0);
    EXPECT_TRUE(item && item->isChecked());
    if (item) item->trigger();
    menu->close();
  });
  QTest::mouseClick(list()->viewport(), Qt::RightButton, Qt::NoModifier, RowPoint("Speed"));
  Settle();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(grid().TipsShown());
  EXPECT_FALSE(tips->isVisible());
  // With the tips hidden, the list's parent takes the full height of the grid.
  EXPECT_EQ(list()->parentWidget()->height(), grid().height());
  grid().SetTipsShown(true);
  EXPECT_TRUE(tips->isVisible());
}

}  // namespace
}  // namespace vkn::test
