// Actions travel as statement text: dragged within the list (moved, or copied with Ctrl), out to
// a text editor and back, from the object tree, and through the clipboard to a text editor.
#include <QPlainTextEdit>

#include "tests/ui/sequence_fixture.h"
#include "ui/map_control/object_views.h"
#include "ui/platform/qt_clipboard.h"
#include "ui/tree/object_tree_view.h"
#include "ui/tree/tree_manager.h"
#include "ui/tree/tree_node.h"

namespace vkn::test {
namespace {

class SequenceDragTest : public SequenceEditorTest {
 protected:
  void SetUp() override {
    SequenceEditorTest::SetUp();
    if (IsSkipped()) return;
    OpenTurns();
    TwoTeams();
    for (const char* name : {"S1", "S2", "T1", "T2"}) {
      sequences().AddToDefaultSeq(name, kActionUnitAttack);
    }
    Settle();
  }
  void SelectFirstTwo() {
    ClickItem(0, 1);
    ClickItem(0, 2, Qt::ShiftModifier);
    ASSERT_EQ(SelectedRows(0), (std::vector<int>{1, 2}));
  }
  // Drag events as another program sends them to a widget.
  static void DropInto(QWidget* target, QPoint pos, const QMimeData& data) {
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
  }
};

TEST_F(SequenceDragTest, TwoActionsDraggedToTheEndMoveThere) {
  SelectFirstTwo();
  DragSelectedTo(0);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: T1", "UnitAttack: T2",
                                                "UnitAttack: S1", "UnitAttack: S2"}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{3, 4}));
  // The list took the move itself; the source must delete nothing.
  EXPECT_TRUE(dropAccepted_);
  EXPECT_EQ(dropAction_, Qt::CopyAction);
  EXPECT_EQ(sequences().DropHighlight(), 0);
}

TEST_F(SequenceDragTest, WithCtrlTheyAreCopiedAndTheOriginalsStayUnselected) {
  SelectFirstTwo();
  DragSelectedTo(4, Qt::ControlModifier);
  EXPECT_EQ(dropHighlightSeen_, 4);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S2", "UnitAttack: T1",
                                      "UnitAttack: S1", "UnitAttack: S2", "UnitAttack: T2"}));
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{4, 5}));
}

TEST_F(SequenceDragTest, ABreakpointTravelsNotWithTheTextButStaysBehindWithACopy) {
  ClickItem(0, 1);
  Key(Qt::Key_F9);
  DragSelectedTo(0, Qt::ControlModifier);
  EXPECT_EQ(Marks(0), (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST_F(SequenceDragTest, ActionsDraggedOutToATextEditorArriveAsStatementsAndComeBack) {
  QPlainTextEdit editor;
  editor.resize(300, 200);
  editor.show();
  Settle();
  SelectFirstTwo();
  std::unique_ptr<QMimeData> data(shown()->BeginDrag());
  ASSERT_NE(data, nullptr);
  DropInto(editor.viewport(), QPoint(10, 10), *data);
  shown()->EndDrag();
  EXPECT_EQ(editor.toPlainText().toStdString(),
            "VKNMap1.UnitAttack \"S1\"\nVKNMap1.UnitAttack \"S2\"\n");
  // Dragged out, the actions stay where they were.
  EXPECT_EQ(Texts(0).size(), 4u);

  // Edited there and dropped back on the second action, with some prose round them.
  editor.setPlainText(
      "Next the red side:\nVKNMap1.UnitAttack \"T2\"\nvknmap1.TeamAttack \"Red\"\n");
  QMimeData back;
  back.setText(editor.toPlainText());
  DropOn(2, back, Qt::NoModifier, Qt::CopyAction);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: T2", "TeamAttack: Red",
                                      "UnitAttack: S2", "UnitAttack: T1", "UnitAttack: T2"}));
  // The dropped actions are selected beside those selected before.
  EXPECT_EQ(SelectedRows(0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(dropAction_, Qt::CopyAction);
}

// What the object tree offers when a team node or a unit node is dragged from it.
TEST_F(SequenceDragTest, ATeamAndAUnitDraggedFromTheObjectTreeBecomeAttacks) {
  ObjectTreeView* view = widget_->Objects()->TreeView();
  cTreeMgr& tree = widget_->Objects()->Tree();
  ASSERT_TRUE(view->isVisible());
  auto click = [view](TreeNode* node) {
    ASSERT_NE(node, nullptr);
    view->scrollToItem(node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualItemRect(node).center());
  };
  auto open = [&](TreeNode* node) {
    click(node);
    QTest::keyClick(view, Qt::Key_Right);
  };
  auto dragged = [view]() {
    return std::unique_ptr<QMimeData>(
        view->model()->mimeData(view->selectionModel()->selectedIndexes()));
  };
  TreeNode* units = tree.NodeByKey(kKeyUnitFolder);
  open(units);
  TreeNode* blue = tree.NodeByKey("Blue", units);
  click(blue);
  std::unique_ptr<QMimeData> team = dragged();
  ASSERT_NE(team, nullptr);
  DropOn(1, *team, Qt::NoModifier, Qt::CopyAction);
  EXPECT_EQ(dropAction_, Qt::CopyAction);

  open(blue);
  TreeNode* s2 = nullptr;
  for (int i = 0; i < blue->childCount(); ++i) {
    if (blue->Child(i)->Text() == "S2") s2 = blue->Child(i);
  }
  click(s2);
  std::unique_ptr<QMimeData> unit = dragged();
  ASSERT_NE(unit, nullptr);
  DropOn(0, *unit, Qt::NoModifier, Qt::CopyAction);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"TeamAttack: Blue", "UnitAttack: S1", "UnitAttack: S2",
                                      "UnitAttack: T1", "UnitAttack: T2", "UnitAttack: S2"}));
}

TEST_F(SequenceDragTest, ADropWithoutTextChangesNothing) {
  QMimeData picture;
  picture.setData("image/png", QByteArray("\x89PNG", 4));
  DropOn(1, picture);
  EXPECT_FALSE(dropAccepted_);
  EXPECT_EQ(Texts(0).size(), 4u);
  // Text that holds no statement inserts nothing.
  QMimeData prose;
  prose.setText("Attack at dawn");
  DropOn(1, prose);
  EXPECT_EQ(Texts(0).size(), 4u);
}

// The system clipboard: copied actions pasted into a text editor, edited, copied from it and
// pasted back into the list.
class SequenceClipboardTest : public SequenceEditorTest {
 protected:
  void SetUp() override {
    services_.services.clipboard = &clipboard_;
    SequenceEditorTest::SetUp();
  }
  plat::QtClipboard clipboard_;
};

TEST_F(SequenceClipboardTest, ActionsGoToATextEditorAndBackThroughTheClipboard) {
  OpenTurns();
  TwoTeams();
  for (const char* name : {"S1", "S2"}) sequences().AddToDefaultSeq(name, kActionUnitAttack);
  Settle();
  ClickItem(0, 1);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);

  QPlainTextEdit editor;
  editor.show();
  editor.activateWindow();
  editor.setFocus();
  Settle();
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor.toPlainText().toStdString(),
            "VKNMap1.UnitAttack \"S1\"\nVKNMap1.UnitAttack \"S2\"\n");
  editor.setPlainText(editor.toPlainText().replace("S2", "T1"));
  QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
  editor.hide();

  widget_->activateWindow();
  Settle();
  ClickItem(0, 2);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"UnitAttack: S1", "UnitAttack: S1",
                                                "UnitAttack: T1", "UnitAttack: S2"}));
}

}  // namespace
}  // namespace vkn::test
