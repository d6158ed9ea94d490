// The fixture of the sequence editor's tests: the editor on a map whose configuration allows
// real time and turns by unit sequence, two teams of shooters within range of each other, and
// helpers that act on the two action lists as a user does (clicks, keys, the commands of the
// toolbar and menus) and read back what the lists show.
#pragma once

#include <QAbstractItemModel>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>

#include "base/strings.h"
#include "simulation/sequence_model.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/menus/command_toolbar.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/split_handle.h"
#include "ui/sequence/sequence_list_view.h"
#include "ui/sequence/unit_seq.h"

namespace vkn::test {

inline constexpr char kTurnsConfig[] =
    "<VornakConfig Name=\"Turns\" AllowedRunModes=\"3\" AutoChooseTarget=\"True\">"
    "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" />"
    "</VornakConfig>";

class SequenceEditorTest : public EditorTest {
 protected:
  // The editor with the sequence pane shown, in run mode runMode.
  void OpenTurns(int runMode = 2) {
    OpenEditor(kTurnsConfig);
    map().SetRunMode(runMode);
    widget_->Panes()->ShowPane(kPaneSequence, true);
    Settle();
    // The bottom dock site starts low; the user drags its splitter up to see more actions.
    SplitHandle* splitter = widget_->Panes()->Splitter(kSideBottom);
    const QPoint grip = splitter->rect().center();
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(splitter, grip - QPoint(0, 250));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, grip - QPoint(0, 250));
    Settle();
  }
  // Blue S1 and S2 against Red T1 and T2; each shooter has its target within range.
  void TwoTeams() {
    TeamPtr blue = map().Teams().Add("Blue");
    TeamPtr red = map().Teams().Add("Red");
    WeaponPtr gun = AddWeapon("Gun", 3);
    AddUnit("S1", 2, 2, blue, gun);
    AddUnit("S2", 10, 10, blue, gun);
    AddUnit("T1", 3, 2, red);
    AddUnit("T2", 11, 10, red);
  }

  UnitSeq& seq() { return *widget_->SequenceEditor(); }
  SequenceModel& sequences() { return map().Sequences(); }
  SequenceListView* list(int view) { return seq().List(view); }
  SequenceListView* shown() { return seq().ActiveList(); }

  QModelIndex Row(int view, int index) { return list(view)->model()->index(index - 1, 0); }
  QPoint ItemPoint(int view, int index) {
    return list(view)->visualRect(Row(view, index)).center();
  }
  // A click on the one selected action would start its label editing a moment later (by the
  // real clock): the tests click actions that are not selected alone, and edit with F2.
  void ClickItem(int view, int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(list(view)->viewport(), Qt::LeftButton, modifiers, ItemPoint(view, index));
  }
  void DoubleClickItem(int view, int index) {
    QWidget* viewport = list(view)->viewport();
    const QPoint at = ItemPoint(view, index);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }

  // What a list shows: the texts of its rows, the picture of each row as a mark number (-1 for
  // a picture that is none of the marks') and the selected rows.
  std::vector<std::string> Texts(int view) {
    std::vector<std::string> texts;
    QAbstractItemModel* model = list(view)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      texts.push_back(model->index(row, 0).data().toString().toStdString());
    }
    return texts;
  }
  std::vector<int> Marks(int view) {
    std::vector<int> marks;
    QAbstractItemModel* model = list(view)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QIcon icon = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
      int mark = -1;
      for (int m = 0; m <= 4 && !icon.isNull(); ++m) {
        if (icon.cacheKey() == seq().Pictures()[static_cast<std::size_t>(m)].cacheKey()) mark = m;
      }
      marks.push_back(mark);
    }
    return marks;
  }
  std::vector<int> SelectedRows(int view) {
    std::vector<int> rows;
    for (const QModelIndex& index : list(view)->selectionModel()->selectedIndexes()) {
      rows.push_back(index.row() + 1);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // A button of the sequence toolbar, clicked.
  void ClickSequenceButton(int id) {
    CommandToolbar* toolbar = window().SequenceToolbar();
    QAction* action = toolbar->Button(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
  }

  // The label editor of the list shown, when one is open.
  QLineEdit* LabelEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // The whole label replaced by text, then Enter.
  void TypeLabel(const std::string& text) {
    QLineEdit* editor = LabelEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }
  // Inserts an action of command id (20061-20063) through popup 8, reached with the Insert key
  // on the list shown, and names it when a label editor opens.
  void InsertThroughMenu(int id, const std::string& label = {}) {
    shown()->setFocus();
    MenuSeen seen;
    WatchNextMenu(&seen, id, shown());
    QTest::keyClick(shown(), Qt::Key_Insert);
    ASSERT_TRUE(seen.chosen) << id;
    Settle();
    if (!label.empty()) TypeLabel(label);
  }

  // A drag over the list shown and a drop on item `at` (0: below the last item).
  void DropOn(int at, const QMimeData& data, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QWidget* viewport = shown()->viewport();
    const QPoint pos =
        at > 0 ? ItemPoint(seq().ActiveView(), at) : QPoint(4, viewport->height() - 4);
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(viewport, &move);
    dropHighlightSeen_ = sequences().DropHighlight();
    QDropEvent drop(QPointF(pos), actions, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(viewport, &drop);
    dropAction_ = drop.dropAction();
    dropAccepted_ = drop.isAccepted();
    Settle();
  }
  // Dragging the selected actions of the list shown onto item `at`.
  void DragSelectedTo(int at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    std::unique_ptr<QMimeData> data(shown()->BeginDrag());
    ASSERT_NE(data, nullptr);
    DropOn(at, *data, modifiers);
    shown()->EndDrag();
  }

  // Unit-timer ticks of the virtual clock.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) services_.timers.AdvanceBy(100);
    Settle();
  }
  // The shots that landed ("[%] " lines of the log), by attacker.
  std::vector<std::string> Shots() {
    std::vector<std::string> shots;
    for (int i = 0; i < map().Log().Count(); ++i) {
      const std::string& line = map().Log().Line(i);
      if (line.rfind("[%] ", 0) == 0) shots.push_back(line.substr(4));
    }
    return shots;
  }

  int dropHighlightSeen_ = 0;
  Qt::DropAction dropAction_ = Qt::IgnoreAction;
  bool dropAccepted_ = false;
};

}  // namespace vkn::test
