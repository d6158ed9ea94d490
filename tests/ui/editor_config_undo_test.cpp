// Undo and Redo of a configuration accepted in the configuration editor, on the editor of a real
// map control: the map's saved bytes before and after, the values a shorter gauge list dropped,
// the modified mark following the history, and a run that leaves the history alone. Also the
// marks that are no edit (the tree's commands, a save that failed, a generated or imported map)
// and what they do to the saved position.
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "base/strings.h"
#include "control/vknmap.h"
#include "document/map_file_reader.h"
#include "editing/undo/undo_names.h"
#include "model/gauge.h"
#include "tests/ui/editor_fixture.h"
#include "tests/ui/on_modal.h"
#include "tests/ui/saved_maps.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/config_editor.h"
#include "ui/dialogs/config_lists_page.h"
#include "ui/menus/command_menu.h"

namespace vkn::test {
namespace {

class EditorConfigUndoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped()) return;
    saved_.emplace("vkn-config-undo-");
  }
  void TearDown() override {
    // A changed configuration is offered for review when the control ends.
    if (widget_ && map().Configuration().ConfigModified()) {
      prompts().ExpectMessageBox(LoadString(kIdReviewConfiguration), plat::ID_NO);
    }
    EditorTest::TearDown();
    saved_.reset();
  }

 public:
  // A map of the standard rule set with a unit whose gauges and attributes are all set.
  void Furnish() {
    OpenEditor(StandardConfigurationText());
    UnitPtr tank = AddUnit("Tank", 2, 2);
    tank->Gauges(0)->Define(60, 45, true, 0, 0);
    tank->Gauges(1)->Define(9, 8, false, 500, 1);
    tank->SetData(0, 3);
    tank->SetData(1, 4);
    map().SetData(1, 77);
    map().Refresh(true, true);
    map().History().Clear();
    map().SetDirty(false);
    Settle();
  }
  std::string SavedBytes() { return saved_->Save(prompts(), window()); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(viewport(), key, modifiers);
  }
  std::string MenuText(int id) {
    const QList<QAction*> actions = window().MainMenu()->ActionsOf(id);
    return actions.isEmpty() ? std::string() : actions.front()->text().toStdString();
  }
  bool MenuEnabled(int id) {
    const QList<QAction*> actions = window().MainMenu()->ActionsOf(id);
    return !actions.isEmpty() && actions.front()->isEnabled();
  }
  // The editor opened with the command, act done on its list page, then OK.
  void AcceptEdit(const std::function<void(ConfigListsPage*)>& act) {
    bool shown = false;
    OnModal<frmConfig>([&](frmConfig* d) {
      shown = true;
      d->activateWindow();
      Settle();
      QTest::mouseClick(d->EditButton(), Qt::LeftButton);
      d->SelectPage(kListsPage);
      act(d->Lists());
      QTest::mouseClick(d->OkButton(), Qt::LeftButton);
      if (d->isVisible()) QTest::mouseClick(d->CloseButton(), Qt::LeftButton);
    });
    window().DoCommand(cmd::kEditConfig);
    Settle();
    ASSERT_TRUE(shown);
  }
  static void ClickButton(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

 protected:
  std::optional<SavedMaps> saved_;
};

struct ListEdit {
  const char* name;
  int gaugesAfter;
  std::function<void(ConfigListsPage*)> act;
};

class EditorConfigUndoEach : public EditorConfigUndoTest,
                             public ::testing::WithParamInterface<ListEdit> {};

TEST_P(EditorConfigUndoEach, CtrlZGivesBackTheSavedBytesAndCtrlYTheNewOnes) {
  const ListEdit& c = GetParam();
  Furnish();
  const std::string before = SavedBytes();
  const std::string rulesBefore = map().Configuration().ConfigToText();
  AcceptEdit(c.act);
  ASSERT_EQ(map().Configuration().UnitGauges(), c.gaugesAfter);
  const std::string after = SavedBytes();
  ASSERT_TRUE(after != before) << "the configuration changed nothing in the map";
  EXPECT_EQ(MenuText(cmd::kUndo),
            LoadString(kIdUndoWord) + " " + LoadString(kIdUndoConfiguration) + "\tCtrl+Z");

  Key(Qt::Key_Z);
  EXPECT_TRUE(SavedBytes() == before) << "undo";
  EXPECT_EQ(map().Configuration().ConfigToText(), rulesBefore);
  const Gauge& mp = *map().Units().Item("Tank")->Gauges(1);
  EXPECT_EQ(mp.Value(), 8);
  EXPECT_EQ(mp.Max(), 9);
  EXPECT_EQ(mp.Interval(), 500);
  EXPECT_EQ(map().MapData()[1], 77);
  EXPECT_EQ(MenuText(cmd::kRedo),
            LoadString(kIdRedoWord) + " " + LoadString(kIdUndoConfiguration) + "\tCtrl+Y");
  Key(Qt::Key_Y);
  EXPECT_TRUE(SavedBytes() == after) << "Ctrl+Y";
  EXPECT_EQ(map().Configuration().UnitGauges(), c.gaugesAfter);
  Key(Qt::Key_Z);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(SavedBytes() == after) << "Ctrl+Shift+Z";
}

INSTANTIATE_TEST_SUITE_P(Edits, EditorConfigUndoEach,
                         ::testing::Values(
                             // The second gauge and the map's second attribute deleted.
                             ListEdit{"FewerGauges", 1,
                                      [](ConfigListsPage* lists) {
                                        lists->SelectRow(1);
                                        EditorConfigUndoTest::ClickButton(lists->DeleteButton());
                                        lists->Tabs()->setCurrentIndex(kMapAttributeList);
                                        lists->SelectRow(1);
                                        EditorConfigUndoTest::ClickButton(lists->DeleteButton());
                                      }},
                             ListEdit{"MoreGauges", 4,
                                      [](ConfigListsPage* lists) {
                                        EditorConfigUndoTest::ClickButton(lists->InsertButton());
                                        EditorConfigUndoTest::ClickButton(lists->InsertButton());
                                      }},
                             // Every gauge gone: the unit keeps none.
                             ListEdit{"NoGauges", 0,
                                      [](ConfigListsPage* lists) {
                                        EditorConfigUndoTest::ClickButton(lists->DeleteButton());
                                        EditorConfigUndoTest::ClickButton(lists->DeleteButton());
                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorConfigUndoTest, UndoingBackToTheSavedMapClearsTheModifiedMark) {
  Furnish();
  SavedBytes();
  ASSERT_FALSE(map().IsDirty());
  AcceptEdit([](ConfigListsPage* lists) { ClickButton(lists->DeleteButton()); });
  EXPECT_TRUE(map().IsDirty());
  Key(Qt::Key_Z);
  EXPECT_FALSE(map().IsDirty());
  Key(Qt::Key_Y);
  EXPECT_TRUE(map().IsDirty());
  Key(Qt::Key_Z);
  EXPECT_FALSE(map().IsDirty());
}

// OK without a change applies the same rule set again: nothing to undo, and the saved map is
// still reached by undoing the edits before it.
TEST_F(EditorConfigUndoTest, TheSameRuleSetAgainIsNoStep) {
  Furnish();
  SavedBytes();
  ClickTool("TGround");
  Drag({5, 5}, {6, 6});
  AcceptEdit([](ConfigListsPage*) {});
  EXPECT_EQ(map().History().Count(), 1u);
  EXPECT_EQ(MenuText(cmd::kUndo),
            LoadString(kIdUndoWord) + " " + LoadString(kIdUndoPaintTextures) + "\tCtrl+Z");
  Key(Qt::Key_Z);
  EXPECT_FALSE(map().IsDirty());
}

TEST_F(EditorConfigUndoTest, ARunInProgressLeavesTheHistoryAlone) {
  Furnish();
  AcceptEdit([](ConfigListsPage* lists) { ClickButton(lists->InsertButton()); });
  ASSERT_EQ(map().History().Count(), 1u);
  map().SetRunMode(kRunModeRealTime);
  window().DoCommand(cmd::kRun);
  ASSERT_TRUE(map().Running());
  EXPECT_FALSE(window().CommandEnabled(cmd::kEditConfig));
  EXPECT_FALSE(MenuEnabled(cmd::kUndo));
  Key(Qt::Key_Z);
  EXPECT_EQ(map().Configuration().UnitGauges(), 3);
  window().DoCommand(cmd::kAbort);
  ASSERT_FALSE(map().Running());
  EXPECT_EQ(map().History().Count(), 1u);
  ASSERT_TRUE(MenuEnabled(cmd::kUndo));
  Key(Qt::Key_Z);
  EXPECT_EQ(map().Configuration().UnitGauges(), 2);
  EXPECT_EQ(map().Units().Item("Tank")->GaugeCount(), 2);
}

// The review offered when the control ends: a change accepted there is applied on the way out,
// its step pushed while the editor goes.
TEST_F(EditorConfigUndoTest, AnEditAcceptedInTheClosingReviewIsAppliedOnTheWayOut) {
  Furnish();
  map().Configuration().SetConfigModified(true);
  container_.changes.clear();
  prompts().ExpectMessageBox(LoadString(kIdReviewConfiguration), plat::ID_YES);
  bool accepted = false;
  OnModal<frmConfig>([&](frmConfig* d) {
    ClickButton(d->EditButton());
    d->SelectPage(kListsPage);
    ClickButton(d->Lists()->DeleteButton());
    ClickButton(d->OkButton());
    accepted = d->Result();
    ClickButton(d->CloseButton());
  });
  widget_.reset();
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(prompts().AllSatisfied());
  ASSERT_FALSE(container_.changes.empty());
  EXPECT_EQ(container_.changes.back(), kPropConfiguration);
}

// The tree's commands mark the map changed without an edit of their own: undoing the stroke
// after one of them still reaches the saved map.
TEST_F(EditorConfigUndoTest, TheTreesMarkKeepsTheSavedPositionReachable) {
  Furnish();
  int row = 4;
  for (int command : {cmd::kTreeRefresh, cmd::kAddWeapon}) {
    SavedBytes();
    ClickTool("TGround");
    ++row;  // a stroke over cells already painted would be no step
    Drag({5, row}, {6, row});
    window().DoCommand(command);
    Settle();
    EXPECT_TRUE(map().IsDirty()) << command;
    Key(Qt::Key_Z);
    if (command == cmd::kAddWeapon) Key(Qt::Key_Z);
    EXPECT_FALSE(map().IsDirty()) << command;
    Key(Qt::Key_Y);
    EXPECT_TRUE(map().IsDirty()) << command;
  }
}

TEST_F(EditorConfigUndoTest, ASaveThatFailedKeepsTheSavedPosition) {
  Furnish();
  SavedBytes();
  ClickTool("TGround");
  Drag({5, 5}, {6, 6});
  // A folder that does not exist: nothing can be written there.
  prompts().ExpectFileDialog("", (saved_->Folder() / "missing" / "map.vkm").string());
  prompts().ExpectMessageBox("", plat::ID_OK);
  window().DoCommand(cmd::kSaveMapAs);
  EXPECT_TRUE(prompts().AllSatisfied());
  EXPECT_TRUE(map().IsDirty());
  Key(Qt::Key_Z);
  EXPECT_FALSE(map().IsDirty());
}

// A map that was never saved as it stands stays marked changed when its edits are undone.
TEST_F(EditorConfigUndoTest, AGeneratedMapStaysChangedWhenItsEditsAreUndone) {
  OpenEditor();
  prompts().ExpectInputBox(LoadString(1122), std::string("2"));
  prompts().ExpectInputBox(LoadString(1121), std::string("10"));
  ASSERT_TRUE(map().SetupMap(20, 20, 32, 32, 1, kGenerateRandom));
  Settle();
  ASSERT_TRUE(map().IsDirty());
  ClickTool("TGround");
  Drag({1, 1}, {2, 2});
  Key(Qt::Key_Z);
  EXPECT_TRUE(map().IsDirty());
  // Saved, it is a saved map like any other.
  SavedBytes();
  Key(Qt::Key_Y);
  Key(Qt::Key_Z);
  EXPECT_FALSE(map().IsDirty());
}

TEST_F(EditorConfigUndoTest, AMapImportedUnderAnotherRuleSetStaysChanged) {
  Furnish();
  SavedBytes();
  // The same map read under a rule set with one more gauge is an import.
  Configuration wider = map().Configuration();
  wider.SetUnitGauges(3);
  map().ReplaceConfiguration(wider);
  prompts().ExpectMessageBox(LoadString(kIdImportOtherConfiguration), plat::ID_YES);
  prompts().ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_NO);
  ASSERT_TRUE(map().ReadMapFile((saved_->Folder() / "map1.vkm").string()));
  ASSERT_TRUE(map().IsDirty());
  ClickTool("TGround");
  Drag({1, 1}, {2, 2});
  Key(Qt::Key_Z);
  EXPECT_TRUE(map().IsDirty());
}

}  // namespace
}  // namespace vkn::test
