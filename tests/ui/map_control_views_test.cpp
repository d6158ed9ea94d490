// The status bar's panels and progress, and the output list bound to the battle log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "base/strings.h"
#include "document/map_view_host.h"
#include "platform/memory_clipboard.h"
#include "simulation/battle_log.h"
#include "ui/views/battle_log_view.h"
#include "ui/views/status_bar.h"

namespace vkn {
namespace {

// Checks the status bar and the battle log's list without a map control around them. The status
// bar tests write panels by key and progress by value, then read both back. The log tests bind
// view_ to log_ and change one side to see the other follow, since lines and selection are shared
// between them. Copies go to an in-memory clipboard, which leaves the desktop's alone. Once old
// lines are dropped, a notice takes row 0, so list rows lie one below the log's indexes.
TEST(MapStatusBarTest, PanelsAreAddressedByKey) {
  MapStatusBar bar;
  bar.SetPanelText(kPanelMain, "Ready");
  bar.SetPanelText(kPanelPos, "4, 2");
  bar.SetPanelText(kPanelTitle, "New Map1* Stopped");
  bar.SetPanelText("Elsewhere", "lost");
  EXPECT_EQ(bar.PanelText(kPanelMain), "Ready");
  EXPECT_EQ(bar.PanelText(kPanelPos), "4, 2");
  EXPECT_EQ(bar.PanelText(kPanelTitle), "New Map1* Stopped");
  EXPECT_EQ(bar.PanelText("Elsewhere"), "");
  bar.SetPanelText(kPanelMain, "Gehe zu: 3, 4 \xC3\xBC");  // UTF-8 survives the round trip
  EXPECT_EQ(bar.PanelText(kPanelMain), "Gehe zu: 3, 4 \xC3\xBC");
}

// One value passed to SetProgress, then the visibility and the value expected afterwards.
struct ProgressCase {
  int set;
  bool shown;
  int value;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << "progress " << c.set;
}

class MapStatusBarProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(MapStatusBarProgressTest, ZeroHidesTheBarAndLargeValuesAreCut) {
  MapStatusBar bar;
  // The bar is shown at 40 first, so the hidden cases prove a change and not just the initial
  // state.
  bar.SetProgress(40);
  bar.SetProgress(GetParam().set);
  EXPECT_EQ(bar.ProgressShown(), GetParam().shown);
  EXPECT_EQ(bar.Progress(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, MapStatusBarProgressTest,
                         ::testing::Values(ProgressCase{0, false, 0}, ProgressCase{-3, false, 0},
                                           ProgressCase{2, true, 2}, ProgressCase{88, true, 88},
                                           ProgressCase{500, true, MapStatusBar::kProgressMax}),
                         [](const auto& info) {
                           const int set = info.param.set;
                           // A minus sign is not allowed in a test name, so -3 becomes Minus3; 0
                           // counts as Plus0.
                           return (set < 0 ? "Minus" : "Plus") + std::to_string(std::abs(set));
                         });

class BattleLogViewTest : public ::testing::Test {
 protected:
  // The view is bound but not shown, and tests that depend on visibility call show() themselves.
  void SetUp() override {
    view_.SetLog(&log_);
    view_.resize(300, 200);
  }
  std::vector<int> ViewRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : view_.selectionModel()->selectedRows()) {
      rows.push_back(index.row());
    }
    // selectedRows() promises no order, so the rows are sorted before they are compared.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  void SelectRow(int row, QItemSelectionModel::SelectionFlags how) {
    view_.selectionModel()->select(view_.model()->index(row, 0), how);
  }

  // The log and clipboard are declared before the view so that they are destroyed after it; the
  // view holds pointers to both.
  BattleLog log_;
  plat::MemoryClipboard clipboard_;
  BattleLogView view_{nullptr, &clipboard_};
};

TEST_F(BattleLogViewTest, ShowsEveryLineAndFollowsAClear) {
  log_.WriteLn("[*] Run started");
  log_.WriteLn("Tank: HP = 5/10");
  ASSERT_EQ(view_.model()->rowCount(), 2);
  EXPECT_EQ(view_.model()->index(1, 0).data().toString(), "Tank: HP = 5/10");
  log_.Clear();
  EXPECT_EQ(view_.model()->rowCount(), 0);
  // Clearing must leave the view bound, so a later line still appears.
  log_.WriteLn("again");
  EXPECT_EQ(view_.model()->rowCount(), 1);
}

TEST_F(BattleLogViewTest, ANewLineIsSelectedOnlyWhileShownWithoutFocus) {
  log_.WriteLn("hidden");
  EXPECT_TRUE(ViewRows().empty());
  view_.show();
  log_.WriteLn("shown");
  log_.WriteLn("shown again");
  // Three lines were written, so the newest is row 2. It replaced the selection of "shown", and
  // "hidden" was never selected.
  EXPECT_EQ(ViewRows(), std::vector<int>{2});
  EXPECT_EQ(log_.SelectedIndexes(), std::vector<int>{2});
}

TEST_F(BattleLogViewTest, SelectionInTheListIsTheLogsAndCopyTakesIt) {
  for (const char* line : {"a", "b", "c", "d"}) log_.WriteLn(line);
  SelectRow(0, QItemSelectionModel::ClearAndSelect);
  SelectRow(2, QItemSelectionModel::Select);
  EXPECT_EQ(log_.SelectedIndexes(), (std::vector<int>{0, 2}));

  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::sendEvent(&view_, &copy);
  // Each copied line ends in CR LF, the last one too, and the unselected "b" is left out.
  EXPECT_EQ(clipboard_.GetText(), "a\r\nc\r\n");

  // Now the other direction: a selection changed in the log has to reach the list.
  log_.SetSelected(0, false);
  EXPECT_EQ(ViewRows(), std::vector<int>{2});
  log_.SelectAll();
  EXPECT_EQ(ViewRows(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(BattleLogViewTest, AFirstRowSaysHowManyLinesWereDropped) {
  // Five lines are written with room for three, so "a" and "b" go. The list then holds the notice
  // with the count 2, followed by "c", "d" and "e".
  log_.SetKeptLines(3);
  view_.show();
  for (const char* line : {"a", "b", "c"}) log_.WriteLn(line);
  EXPECT_EQ(view_.model()->rowCount(), 3);
  for (const char* line : {"d", "e"}) log_.WriteLn(line);
  ASSERT_EQ(view_.model()->rowCount(), 4);
  const std::string dropped = LoadString(kIdLogLinesDropped);
  EXPECT_EQ(view_.model()->index(0, 0).data().toString().toStdString(), dropped + " 2");
  EXPECT_EQ(view_.model()->index(1, 0).data().toString(), "c");
  EXPECT_EQ(view_.model()->index(3, 0).data().toString(), "e");
  // The new line is the selection, in the log and one row further down in the list.
  EXPECT_EQ(log_.SelectedIndexes(), std::vector<int>{2});
  EXPECT_EQ(ViewRows(), std::vector<int>{3});
  SelectRow(1, QItemSelectionModel::ClearAndSelect);
  // List row 1 is log index 0, so the copied text must be "c" and not "d".
  EXPECT_EQ(log_.SelectedText(), "c\r\n");
  log_.Clear();
  // The notice row goes with the lines; otherwise one row would remain.
  EXPECT_EQ(view_.model()->rowCount(), 0);
}

TEST_F(BattleLogViewTest, CopyWithoutSelectionKeepsTheClipboard) {
  log_.WriteLn("a");
  clipboard_.SetText("before");
  // With nothing selected the copy must not overwrite the clipboard with an empty text.
  view_.CopySelection();
  EXPECT_EQ(clipboard_.GetText(), "before");
}

TEST_F(BattleLogViewTest, TheLogOutlivingAnUnboundViewIsLeftAlone) {
  // Created on the heap so that it can be destroyed while the log lives on. A listener left
  // registered would be called after its destruction by the next WriteLn.
  auto view = std::make_unique<BattleLogView>();
  view->SetLog(&log_);
  view.reset();
  log_.WriteLn("after the view");  // no listener left behind
  EXPECT_EQ(log_.Count(), 1);
}

}  // namespace
}  // namespace vkn
