// Undo and Redo on the editor of a real map control: each kind of edit made with the mouse and the
// keys, taken back with Ctrl+Z and made again with Ctrl+Y or Ctrl+Shift+Z, the saved map file's
// bytes standing witness; the menu items named after the step; the modified mark; the fill tool
// and the texture picker.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <optional>

#include "base/strings.h"
#include "editing/texture_palette.h"
#include "editing/undo/undo_names.h"
#include "tests/ui/editor_fixture.h"
#include "tests/ui/on_modal.h"
#include "tests/ui/saved_maps.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/map_options_dialog.h"
#include "ui/grid/property_list.h"
#include "ui/grid/unit_edit.h"
#include "ui/map_control/object_views.h"
#include "ui/menus/command_menu.h"
#include "ui/menus/command_toolbar.h"
#include "ui/tree/tree_manager.h"
#include "ui/tree/tree_node.h"

namespace vkn::test {
namespace {

constexpr int Code(int column, int row) {
  return (row + 1) * 256 + column + 1;
}

class EditorUndoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped()) return;
    saved_.emplace("vkn-undo-");
  }
  void TearDown() override {
    EditorTest::TearDown();
    saved_.reset();
  }

 public:
  // The map saved (Save As) to a new file of the folder, and that file's bytes.
  std::string SavedBytes() { return saved_->Save(prompts(), window()); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(viewport(), key, modifiers);
  }
  void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
  void RedoKey() { Key(Qt::Key_Y, Qt::ControlModifier); }
  QAction* MenuItem(int id) {
    const QList<QAction*> actions = window().MainMenu()->ActionsOf(id);
    return actions.isEmpty() ? nullptr : actions.front();
  }
  std::string MenuText(int id) {
    QAction* action = MenuItem(id);
    return action ? action->text().toStdString() : std::string();
  }
  bool MenuEnabled(int id) {
    QAction* action = MenuItem(id);
    return action && action->isEnabled();
  }
  void SelectByClick(CellPoint cell) {
    ClickTool("Pointer");
    Click(cell);
  }
  // A small map with units of two teams and a painted row.
  void Furnish() {
    TeamPtr red = map().Teams().Add("Red");
    WeaponPtr gun = AddWeapon("Gun", 4);
    AddUnit("Alpha", 2, 2, red, gun);
    AddUnit("Bravo", 6, 2);
    AddUnit("Charlie", 9, 6, red);
    for (int x = 0; x < 6; ++x) map().SetTileTexture(x, 9, Code(1, 0));
    map().Refresh(true, true);
    map().History().Clear();
    map().SetDirty(false);
    Settle();
  }

  using EditorTest::Click;
  using EditorTest::ClickTool;
  using EditorTest::Drag;
  using MapControlWidgetTest::map;

  UnitEdit& grid() { return *widget_->Objects()->Grid(); }
  // Types text into the grid's row key and commits it with Enter.
  void TypeInto(const std::string& key, const std::string& text) {
    PropertyList* list = grid().List();
    const int row = grid().RowOf(key);
    ASSERT_GE(row, 0) << key;
    list->scrollToItem(list->item(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(list, Qt::Key_Return);
    QLineEdit* editor = grid().TextEditor();
    ASSERT_TRUE(editor->hasFocus()) << key;
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
  }

 protected:
  std::optional<SavedMaps> saved_;
};

struct WidgetEdit {
  const char* name;
  int step;
  std::function<void(EditorUndoTest&)> edit;
};

class EditorUndoEachEdit : public EditorUndoTest,
                           public ::testing::WithParamInterface<WidgetEdit> {};

TEST_P(EditorUndoEachEdit, CtrlZGivesBackTheSavedBytesAndCtrlYTheEditedOnes) {
  const WidgetEdit& c = GetParam();
  OpenEditor();
  Furnish();
  const std::string before = SavedBytes();
  c.edit(*this);
  Settle();
  const std::string after = SavedBytes();
  ASSERT_TRUE(after != before) << "the edit changed nothing";
  EXPECT_EQ(MenuText(cmd::kUndo), LoadString(kIdUndoWord) + " " + LoadString(c.step) + "\tCtrl+Z");
  ASSERT_TRUE(MenuEnabled(cmd::kUndo));

  UndoKey();
  EXPECT_TRUE(SavedBytes() == before) << "undo";
  EXPECT_EQ(MenuText(cmd::kRedo), LoadString(kIdRedoWord) + " " + LoadString(c.step) + "\tCtrl+Y");
  RedoKey();
  EXPECT_TRUE(SavedBytes() == after) << "Ctrl+Y";
  UndoKey();
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(SavedBytes() == after) << "Ctrl+Shift+Z";
}

INSTANTIATE_TEST_SUITE_P(Edits, EditorUndoEachEdit,
                         ::testing::Values(WidgetEdit{"PaintTextures", kIdUndoPaintTextures,
                                                      [](EditorUndoTest& t) {
                                                        t.ClickTool("TGround");
                                                        t.Drag({1, 1}, {4, 3});
                                                      }},
                                           WidgetEdit{"Walls", kIdUndoPaintWalls,
                                                      [](EditorUndoTest& t) {
                                                        t.ClickTool("Wall");
                                                        t.Drag({12, 1}, {14, 3});
                                                      }},
                                           WidgetEdit{"Erase", kIdUndoErase,
                                                      [](EditorUndoTest& t) {
                                                        t.ClickTool("Eraser");
                                                        t.Drag({1, 9}, {3, 9});
                                                      }},
                                           WidgetEdit{"Fill", kIdUndoFill,
                                                      [](EditorUndoTest& t) {
                                                        t.ClickTool("TFill");
                                                        t.Click({2, 9});
                                                      }},
                                           WidgetEdit{"CreateUnit", kIdUndoCreateUnit,
                                                      [](EditorUndoTest& t) {
                                                        t.ClickTool("AirUnit");
                                                        t.Drag({12, 12}, {13, 13});
                                                      }},
                                           WidgetEdit{"Delete", kIdUndoDeleteUnits,
                                                      [](EditorUndoTest& t) {
                                                        t.SelectByClick({2, 2});
                                                        t.Key(Qt::Key_Delete);
                                                      }},
                                           WidgetEdit{"Cut", kIdUndoCutUnits,
                                                      [](EditorUndoTest& t) {
                                                        t.SelectByClick({6, 2});
                                                        t.Key(Qt::Key_X, Qt::ControlModifier);
                                                      }},
                                           WidgetEdit{"Paste", kIdUndoPasteUnits,
                                                      [](EditorUndoTest& t) {
                                                        t.SelectByClick({9, 6});
                                                        t.Key(Qt::Key_C, Qt::ControlModifier);
                                                        t.map().SetViewPos(3 * t.map().CellWidth(),
                                                                           0);
                                                        t.Key(Qt::Key_V, Qt::ControlModifier);
                                                      }},
                                           WidgetEdit{"GridName", kIdUndoChangeProperty,
                                                      [](EditorUndoTest& t) {
                                                        t.SelectByClick({6, 2});
                                                        Settle();
                                                        t.TypeInto("Name", "Renamed");
                                                      }},
                                           WidgetEdit{"GridTag", kIdUndoChangeProperty,
                                                      [](EditorUndoTest& t) {
                                                        t.SelectByClick({2, 2});
                                                        Settle();
                                                        t.TypeInto("Tag", "scout");
                                                      }},
                                           WidgetEdit{"Move", kIdUndoMoveUnits,
                                                      [](EditorUndoTest& t) {
                                                        t.SelectByClick({6, 2});
                                                        t.Drag({6, 2}, {7, 4});
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorUndoTest, UndoingBackToTheSavedMapClearsTheModifiedMark) {
  OpenEditor();
  Furnish();
  ClickTool("TGround");
  EXPECT_FALSE(MenuEnabled(cmd::kUndo));
  EXPECT_EQ(MenuText(cmd::kUndo), LoadString(kIdUndoWord) + "\tCtrl+Z");
  Drag({1, 1}, {2, 2});
  // The toolbar's buttons follow the menu items, their tips naming the step.
  QAction* undoButton = window().MainToolbar()->Button(cmd::kUndo);
  ASSERT_NE(undoButton, nullptr);
  EXPECT_TRUE(undoButton->isEnabled());
  EXPECT_EQ(undoButton->toolTip().toStdString(), "Undo " + LoadString(kIdUndoPaintTextures));
  ASSERT_NE(window().MainToolbar()->Button(cmd::kRedo), nullptr);
  EXPECT_FALSE(window().MainToolbar()->Button(cmd::kRedo)->isEnabled());
  SavedBytes();
  EXPECT_FALSE(map().IsDirty());
  Drag({5, 5}, {6, 6});
  EXPECT_TRUE(map().IsDirty());
  UndoKey();
  EXPECT_FALSE(map().IsDirty());
  UndoKey();
  EXPECT_TRUE(map().IsDirty());
  RedoKey();
  EXPECT_FALSE(map().IsDirty());
  EXPECT_EQ(map().TileAt(1, 1).Texture, Code(0, 0));
  EXPECT_EQ(map().TileAt(5, 5).Texture, 0);
}

TEST_F(EditorUndoTest, AStrokeOverManyCellsIsOneStep) {
  OpenEditor();
  Furnish();
  ClickTool("TGround");
  QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, At({1, 1}));
  for (int i = 2; i <= 8; ++i) QTest::mouseMove(viewport(), At({i, i / 2 + 1}));
  QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, At({8, 5}));
  EXPECT_EQ(map().History().Count(), 1u);
  UndoKey();
  for (int x = 1; x <= 8; ++x) EXPECT_EQ(map().TileAt(x, 3).Texture, 0) << x;
  EXPECT_FALSE(MenuEnabled(cmd::kUndo));
  EXPECT_TRUE(MenuEnabled(cmd::kRedo));
}

TEST_F(EditorUndoTest, TheFillStopsAtAnotherTextureAndTheCornersOfItsRing) {
  OpenEditor();
  // A ring of frame (1, 0) around cells (3..5, 3..5); its corners only touch the outside.
  for (int i = 2; i <= 6; ++i) {
    for (CellPoint c : {CellPoint{i, 2}, CellPoint{i, 6}, CellPoint{2, i}, CellPoint{6, i}}) {
      map().SetTileTexture(c.x, c.y, Code(1, 0));
    }
  }
  map().SetTileTexture(4, 4, Code(2, 0));  // an island inside, of yet another texture
  map().Refresh(false, false);
  ctl().Palette().SetSelection({0, 1, 1, 2});
  ClickTool("TFill");
  Click({3, 3});
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      const bool inside = x >= 3 && x <= 5 && y >= 3 && y <= 5 && !(x == 4 && y == 4);
      const bool ring =
          (x >= 2 && x <= 6 && (y == 2 || y == 6)) || (y >= 2 && y <= 6 && (x == 2 || x == 6));
      const int expected = inside             ? Code(0, 1)
                           : ring             ? Code(1, 0)
                           : x == 4 && y == 4 ? Code(2, 0)
                                              : 0;
      EXPECT_EQ(map().TileAt(x, y).Texture, expected) << x << "," << y;
    }
  }
  EXPECT_EQ(map().History().Count(), 1u);
  UndoKey();
  EXPECT_EQ(map().TileAt(3, 3).Texture, 0);
  EXPECT_EQ(map().TileAt(2, 2).Texture, Code(1, 0));
}

TEST_F(EditorUndoTest, AltClickTakesTheCellsTextureIntoThePaletteAndKeepsTheTool) {
  OpenEditor();
  map().SetTileTexture(5, 5, Code(2, 1));
  ClickTool("TGround");
  Click({5, 5}, Qt::LeftButton, Qt::AltModifier);
  const FrameRect& picked = ctl().Palette().Selection();
  EXPECT_EQ(picked.left, 2);
  EXPECT_EQ(picked.top, 1);
  EXPECT_EQ(picked.right, 3);
  EXPECT_EQ(picked.bottom, 2);
  EXPECT_EQ(ctl().Tools().CurrentItem().key, "TGround");
  EXPECT_EQ(map().History().Count(), 0u);
  // A cell without texture leaves the palette as it was.
  Click({8, 8}, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(ctl().Palette().Selection().left, 2);
  // The picked frame is what the tool lays next.
  Drag({1, 1}, {1, 1});
  EXPECT_EQ(map().TileAt(1, 1).Texture, Code(2, 1));
}

// The map options dialog resizes the map: a new size typed in, the top-right corner kept, the
// unit left out listed and agreed to; Ctrl+Z gives the old map back, unit and all.
TEST_F(EditorUndoTest, TheMapOptionsResizeTheMapAsOneStepKeepingTheUnitsThatFit) {
  OpenEditor();
  Furnish();
  const std::string before = SavedBytes();
  OnModal<frmMapOptions>([](frmMapOptions* dialog) {
    dialog->WidthBox()->setValue(40);
    dialog->HeightBox()->setValue(6);
    dialog->AnchorBox()->setCurrentIndex(static_cast<int>(ResizeAnchor::kTopRight));
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  });
  // Everything moves 8 columns right; Charlie's row 6 is gone.
  prompts().ExpectMessageBox("Charlie", plat::ID_YES);
  window().DoCommand(cmd::kMapOptions);
  Settle();
  ASSERT_EQ(map().MapWidth(), 40);
  EXPECT_EQ(map().MapHeight(), 6);
  EXPECT_FALSE(map().Units().List().KeyExists("Charlie"));
  EXPECT_EQ(map().Units().Item("Alpha")->X(), 10);
  EXPECT_EQ(map().Units().Item("Bravo")->X(), 14);
  EXPECT_EQ(map().Units().Item("Bravo")->Y(), 2);
  EXPECT_EQ(MenuText(cmd::kUndo),
            LoadString(kIdUndoWord) + " " + LoadString(kIdUndoResizeMap) + "\tCtrl+Z");
  const std::string after = SavedBytes();
  UndoKey();
  EXPECT_EQ(map().MapWidth(), 32);
  EXPECT_TRUE(SavedBytes() == before);
  RedoKey();
  EXPECT_TRUE(SavedBytes() == after);
}

TEST_F(EditorUndoTest, DuringARunNothingIsUndoneAndTheHistoryIsKept) {
  OpenEditor();
  Furnish();
  ClickTool("TGround");
  Drag({1, 1}, {2, 2});
  window().DoCommand(cmd::kRun);
  ASSERT_TRUE(map().Running());
  EXPECT_FALSE(MenuEnabled(cmd::kUndo));
  UndoKey();
  EXPECT_EQ(map().TileAt(1, 1).Texture, Code(0, 0));
  window().DoCommand(cmd::kAbort);
  ASSERT_FALSE(map().Running());
  EXPECT_TRUE(MenuEnabled(cmd::kUndo));
  UndoKey();
  EXPECT_EQ(map().TileAt(1, 1).Texture, 0);
}

TEST_F(EditorUndoTest, UndoingCellsLeavesTheTreeOnItsNodeAndUndoingADeleteShowsTheSelection) {
  OpenEditor();
  Furnish();
  cTreeMgr& tree = widget_->Objects()->Tree();
  TreeNode* templates = tree.NodeByKey(kKeyTemplateFolder);
  ASSERT_NE(templates, nullptr);
  tree.SelectNode(templates);
  ClickTool("TGround");
  Drag({1, 1}, {2, 2});
  UndoKey();
  RedoKey();
  EXPECT_EQ(tree.SelectedNode(), templates) << "a step on cells moved the tree";

  SelectByClick({2, 2});
  Key(Qt::Key_Delete);
  tree.SelectNode(templates);
  UndoKey();
  // The unit came back selected: the tree shows the selection again.
  TreeNode* selection = tree.NodeByKey(kKeySelFolder, tree.NodeByKey(kKeyUnitFolder));
  EXPECT_EQ(tree.SelectedNode(), selection);
}

}  // namespace
}  // namespace vkn::test
