// The output list's context menu: Copy, Select All and Clear Output from the popup set, reached
// with the right button or the Applications key, each acting on the list.
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/views/battle_log_view.h"

namespace vkn::test {
namespace {

class EditorOutputTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped()) return;
    OpenEditor();
    map().WriteLn("first");
    map().WriteLn("second");
    map().WriteLn("third");
  }
  BattleLogView* list() { return widget_->LogView(); }
  // A right click on the second line, choosing command id from the menu.
  MenuSeen RightClickChoosing(int id) {
    MenuSeen seen;
    WatchNextMenu(&seen, id, list());
    const QPoint line = list()->visualRect(list()->model()->index(1, 0)).center();
    QTest::mouseClick(list()->viewport(), Qt::RightButton, Qt::NoModifier, line);
    return seen;
  }
};

TEST_F(EditorOutputTest, TheMenuOffersCopySelectAllAndClear) {
  ASSERT_TRUE(list()->isVisible());
  const MenuSeen seen = RightClickChoosing(0);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.commands, (std::vector<int>{cmd::kCopy, cmd::kSelectAll, cmd::kClearOutput}));
}

TEST_F(EditorOutputTest, SelectAllThenCopyPutEveryLineOnTheClipboard) {
  EXPECT_TRUE(RightClickChoosing(cmd::kSelectAll).chosen);
  EXPECT_EQ(map().Log().SelectedIndexes(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(QApplication::focusWidget(), list());
  EXPECT_TRUE(RightClickChoosing(cmd::kCopy).chosen);
  EXPECT_EQ(services_.clipboard.GetText(), "first\r\nsecond\r\nthird\r\n");
}

TEST_F(EditorOutputTest, CopyTakesTheSelectedLinesOnly) {
  list()->setFocus();
  map().Log().SelectAll();
  map().Log().SetSelected(0, false);
  EXPECT_TRUE(RightClickChoosing(cmd::kCopy).chosen);
  EXPECT_EQ(services_.clipboard.GetText(), "second\r\nthird\r\n");
}

TEST_F(EditorOutputTest, ClearEmptiesTheList) {
  EXPECT_TRUE(RightClickChoosing(cmd::kClearOutput).chosen);
  EXPECT_EQ(map().Log().Count(), 0);
  EXPECT_EQ(list()->model()->rowCount(), 0);
}

TEST_F(EditorOutputTest, TheApplicationsKeyOpensTheMenuToo) {
  list()->setFocus();
  MenuSeen seen;
  WatchNextMenu(&seen);
  QTest::keyClick(list(), Qt::Key_Menu);
  EXPECT_TRUE(seen.opened);
}

}  // namespace
}  // namespace vkn::test
