// The configuration editor from the editor's EditConfig command: its front page and pages, the
// lists with their insert, delete and move buttons, OK and Cancel, saving to a file and opening
// it again, a file that is no configuration, and the map taking the accepted rule set with its
// units' values kept by position.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/strings.h"
#include "document/configuration_file.h"
#include "model/gauge.h"
#include "on_modal.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/color_button.h"
#include "ui/dialogs/config_editor.h"
#include "ui/dialogs/config_lists_page.h"

namespace fs = std::filesystem;

namespace vkn::test {
namespace {

class ConfigEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be tested
    // here. dir_ then stays empty, which TearDown relies on.
    if (IsSkipped()) return;
    // The process id and the test name keep test processes running side by side, and tests within
    // one process, out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("vkn_cfged_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left, so a test cannot read a stale
    // file.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // A changed configuration is offered for review when the control ends.
    if (widget_ && map().Configuration().ConfigModified()) {
      // Queued before the base TearDown, which ends the control and so brings up the question. The
      // answer is No because Yes would open the editor with no handler there to close it. A test
      // that has already reset widget_ gets no expectation.
      prompts().ExpectMessageBox(LoadString(kIdReviewConfiguration), plat::ID_NO);
    }
    EditorTest::TearDown();
    // The path is empty when SetUp stopped early, and then there is nothing to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The command, with act run on the editor once it shows; false when none showed.
  bool RunEditor(std::function<void(frmConfig*)> act) {
    bool shown = false;
    // Registered before the command, since DoCommand does not return while the modal dialog is
    // open. Capturing locals by reference works because the handler runs inside that call.
    OnModal<frmConfig>([&](frmConfig* dialog) {
      shown = true;
      // The dialog is made active and pending events are handled first, so that focus changes and
      // key presses in act reach its widgets.
      dialog->activateWindow();
      Settle();
      act(dialog);
      // Ends the dialog when act left it open; otherwise DoCommand would never return. Close is
      // shown on the front page only, so act must first leave the editing pages through OK or
      // Cancel.
      if (dialog->isVisible()) QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    });
    window().DoCommand(cmd::kEditConfig);
    Settle();
    return shown;
  }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Sends real key events instead of calling setText, which would not emit textEdited. The old
  // text is selected and deleted first, so an empty argument leaves the box empty.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  // Reads the first column of the top-level rows in display order, so one comparison checks
  // content and order together.
  static std::vector<std::string> Names(QTreeWidget* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      names.push_back(list->topLevelItem(i)->text(0).toStdString());
    }
    return names;
  }
  // Opened in binary mode so that line ends arrive unchanged; the comparison with the saved text
  // depends on the exact "\r\n".
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path dir_;
};

TEST_F(ConfigEditorTest, TheFrontPageLeadsToThePagesFilledFromTheConfiguration) {
  OpenEditor(StandardConfigurationText());
  ASSERT_TRUE(window().CommandEnabled(cmd::kEditConfig));
  ASSERT_TRUE(RunEditor([](frmConfig* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), LoadString(kIdConfigEditorCaption));
    EXPECT_EQ(d->OpenButton()->text().toStdString(), LoadString(1231));
    EXPECT_TRUE(d->CloseButton()->isVisible());
    // The front page offers Close, the editing pages offer OK and Cancel; the two sets are never
    // shown together.
    EXPECT_FALSE(d->OkButton()->isVisible());
    Click(d->EditButton());
    EXPECT_TRUE(d->Editing());
    EXPECT_FALSE(d->CloseButton()->isVisible());
    EXPECT_TRUE(d->OkButton()->isVisible());
    EXPECT_TRUE(d->CancelButton()->isVisible());
    EXPECT_EQ(d->Page(), kGeneralPage);
    EXPECT_EQ(d->PageList()->item(2)->text().toStdString(), LoadString(1293));
    EXPECT_EQ(d->NameBox()->text().toStdString(), "Default Configuration");
    // Real time and unit sequences are allowed, scripted turns are not.
    ASSERT_EQ(d->ModeList()->count(), 3);
    EXPECT_EQ(d->ModeList()->item(0)->text().toStdString(), LoadString(1051));
    EXPECT_EQ(d->ModeList()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(d->ModeList()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(d->ModeList()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(d->FirstTargetOption()->isChecked());
    ConfigListsPage* lists = d->Lists();
    EXPECT_EQ(lists->CurrentList(), kGaugeList);
    EXPECT_EQ(Names(lists->List(kGaugeList)), (std::vector<std::string>{"HP", "MP"}));
    // The list shows the colour as a hexadecimal COLORREF, with red in the lowest byte. Pure green
    // is 255 * 256 = 65280, hence 0000FF00, the same value the chooser holds below.
    EXPECT_EQ(lists->List(kGaugeList)->topLevelItem(0)->text(2).toStdString(), "&H0000FF00");
    EXPECT_EQ(lists->NameBox()->text().toStdString(), "HP");
    // The general page is in front here, so isVisible would be false whatever tab is chosen.
    // isVisibleTo asks only whether the chooser itself is hidden within its page.
    EXPECT_TRUE(lists->ColorChooser()->isVisibleTo(lists));
    EXPECT_EQ(lists->ColorChooser()->Color(), gdi::COLORREF{65280});
    lists->Tabs()->setCurrentIndex(kWeaponAttributeList);
    EXPECT_EQ(lists->NameBox()->text().toStdString(), "Damage");
    // The chooser goes with the kind of list: gauges have a colour, weapon attributes do not.
    EXPECT_FALSE(lists->ColorChooser()->isVisibleTo(lists));
    // Cancel leads back to the front page and does not close the dialog; RunEditor then does that
    // with Close.
    Click(d->CancelButton());
    EXPECT_FALSE(d->Editing());
  }));
  EXPECT_FALSE(map().Configuration().ConfigModified());
}

TEST_F(ConfigEditorTest, TheListButtonsInsertDeleteAndMoveItems) {
  OpenEditor(StandardConfigurationText());
  ASSERT_TRUE(RunEditor([](frmConfig* d) {
    Click(d->EditButton());
    d->SelectPage(kListsPage);
    ConfigListsPage* lists = d->Lists();
    lists->Tabs()->setCurrentIndex(kUnitAttributeList);
    QTreeWidget* list = lists->List(kUnitAttributeList);
    Click(lists->InsertButton());
    // The new item goes to the end and its default name carries its number: with two attributes
    // already there, it is the third and gets "3".
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Armor", "Skill1", LoadString(1212) + "3"}));
    EXPECT_EQ(list->topLevelItem(2)->text(1).toStdString(), LoadString(1213));
    EXPECT_EQ(lists->CurrentRow(), 2);
    // Typing names the selected item.
    Type(lists->NameBox(), "Speed");
    EXPECT_EQ(list->topLevelItem(2)->text(0).toStdString(), "Speed");
    Click(lists->UpButton());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Armor", "Speed", "Skill1"}));
    // The selection moves with the item, so pressing Up again would move the same item on.
    EXPECT_EQ(lists->CurrentRow(), 1);
    lists->SelectRow(0);
    Click(lists->UpButton());  // at the top nothing moves
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Armor", "Speed", "Skill1"}));
    Click(lists->DownButton());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Speed", "Armor", "Skill1"}));
    // Deleting the last selects the new last; deleting the only item empties the boxes.
    lists->SelectRow(2);
    Click(lists->DeleteButton());
    EXPECT_EQ(lists->CurrentRow(), 1);
    // No row is selected between the deletions: after row 2 is gone row 1 is current, then row 0,
    // and the third click empties the list. Each deletion has to leave a valid selection for the
    // next.
    Click(lists->DeleteButton());
    Click(lists->DeleteButton());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(lists->NameBox()->isEnabled());
    EXPECT_FALSE(lists->TipBox()->isEnabled());
    EXPECT_TRUE(lists->NameBox()->text().isEmpty());
    Click(d->CancelButton());
  }));
  // The dialog's list was emptied, yet the map still has both attributes: the buttons work on the
  // dialog's own data, which reaches the map only through OK.
  EXPECT_EQ(map().Configuration().UnitAttributes(), 2);
}

// The whole way: a gauge and an attribute added and reordered, saved, the map given the new
// rule set with its unit's values where they were, and the file opened again.
TEST_F(ConfigEditorTest, AnEditedRuleSetIsSavedAppliedToTheMapAndOpenedAgain) {
  OpenEditor(StandardConfigurationText());
  UnitPtr unit = AddUnit("Tank", 2, 2);
  // The values 45, 8, 3 and 4 all differ, so a value that ends up at the wrong position shows in
  // the checks below.
  unit->Gauges(0)->SetMax(60);
  unit->Gauges(0)->SetValue(45);
  unit->Gauges(1)->SetMax(9);
  unit->Gauges(1)->SetValue(8);
  unit->SetData(0, 3);
  unit->SetData(1, 4);
  const std::string file = (dir_ / "rules.vkf").string();

  ASSERT_TRUE(RunEditor([&](frmConfig* d) {
    Click(d->EditButton());
    Type(d->NameBox(), "Armoured");
    d->SelectPage(kListsPage);
    ConfigListsPage* lists = d->Lists();
    Click(lists->InsertButton());
    Type(lists->NameBox(), "Fuel");
    // Queued before the click, because the click asks for the colour at once and needs the answer
    // waiting.
    prompts().ExpectColor(gdi::RGB(0, 0, 200));
    Click(lists->ColorChooser());
    // Blue is the highest of the three colour bytes: 200 is C8, so RGB(0, 0, 200) reads 00C80000.
    EXPECT_EQ(lists->List(kGaugeList)->topLevelItem(2)->text(2).toStdString(), "&H00C80000");
    lists->Tabs()->setCurrentIndex(kUnitAttributeList);
    Click(lists->InsertButton());
    Type(lists->NameBox(), "Speed");
    // The inserted attribute is at row 2, so it takes two moves to become the first.
    Click(lists->UpButton());
    Click(lists->UpButton());
    // OK ends the editing but leaves the dialog open on its front page, where Save can then write
    // the accepted rule set.
    Click(d->OkButton());
    EXPECT_FALSE(d->Editing());
    prompts().ExpectFileDialog(LoadString(kIdConfigSaveTitle), file);
    Click(d->SaveButton());
  }));
  const Configuration& config = map().Configuration();
  EXPECT_EQ(config.Name(), "Armoured");
  // Saving to a file does not clear the modified mark; the path is remembered beside it.
  EXPECT_TRUE(config.ConfigModified());
  EXPECT_EQ(config.ConfigPath(), file);
  ASSERT_EQ(config.UnitGauges(), 3);
  EXPECT_EQ(config.UnitGaugeName(2), "Fuel");
  EXPECT_EQ(config.UnitGaugeColor(2), gdi::RGB(0, 0, 200));
  ASSERT_EQ(config.UnitAttributes(), 3);
  EXPECT_EQ(config.UnitAttributeName(0), "Speed");
  // The file holds the configuration's own text followed by one line end.
  EXPECT_EQ(ReadFile(file), config.ConfigToText() + "\r\n");
  // The unit's values stay by position: the moved attribute takes the first value.
  ASSERT_EQ(unit->GaugeCount(), 3);
  EXPECT_EQ(unit->Gauges(0)->Value(), 45);
  EXPECT_EQ(unit->Gauges(1)->Value(), 8);
  ASSERT_EQ(unit->DataCount(), 3);
  // Before the edit, 3 belonged to Armor and 4 to Skill1. With Speed moved to the front, Speed now
  // reads 3 and Armor reads 4, and Skill1 has the added third place.
  EXPECT_EQ(unit->Data(0), 3);
  EXPECT_EQ(unit->Data(1), 4);
  // The gauge count kept in the map's state has to follow the configuration too.
  EXPECT_EQ(map().State().GaugeCount, 3);
  EXPECT_EQ(container_.changes.back(), kPropConfiguration);

  // Back to the standard rule set, then the saved file opened again.
  map().ReplaceConfiguration(StandardConfiguration());
  // Proves that the third gauge is gone, so that finding three again below can only come from the
  // file.
  ASSERT_EQ(map().Configuration().UnitGauges(), 2);
  ASSERT_TRUE(RunEditor([&](frmConfig* d) {
    // Three prompts in order: whether to save first (No), which file to open, and the notice that
    // it will be loaded (OK).
    prompts().ExpectMessageBox(LoadString(kIdSaveBeforeOpening), plat::ID_NO);
    prompts().ExpectFileDialog(LoadString(kIdConfigOpenTitle), file);
    prompts().ExpectMessageBox(LoadString(kIdConfigWillLoad), plat::ID_OK);
    Click(d->OpenButton());
    EXPECT_TRUE(d->Result());
  }));
  EXPECT_EQ(map().Configuration().Name(), "Armoured");
  EXPECT_EQ(map().Configuration().UnitGauges(), 3);
  // The unit gets its third gauge back as part of loading; nothing in the test touches the unit in
  // between.
  EXPECT_EQ(unit->GaugeCount(), 3);
  // Also fails when a queued prompt never came up, which the checks on the map would not notice.
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(ConfigEditorTest, AFileThatIsNoConfigurationIsReportedAndChangesNothing) {
  OpenEditor(StandardConfigurationText());
  UnitPtr unit = AddUnit("Tank", 2, 2);
  const fs::path notConfig = dir_ / "picture.vkf";
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the dialog reads it. The content is well-formed XML with the wrong root element.
  std::ofstream(notConfig) << "<VornakMap Title=\"x\" Description=\"y\"></VornakMap>";
  const std::string before = map().Configuration().ConfigToText();
  // Setting up the map and the unit may have reported changes; after this, only those caused by
  // the dialog count.
  container_.changes.clear();
  ASSERT_TRUE(RunEditor([&](frmConfig* d) {
    prompts().ExpectMessageBox(LoadString(kIdSaveBeforeOpening), plat::ID_NO);
    prompts().ExpectFileDialog(LoadString(kIdConfigOpenTitle), notConfig.string());
    prompts().ExpectMessageBox(LoadString(kIdConfigWillLoad), plat::ID_OK);
    // The prompts run as for a good file up to the notice; the failure is reported only
    // afterwards, when the file has been read.
    prompts().ExpectMessageBox(LoadString(kIdConfigNotRead), plat::ID_OK);
    Click(d->OpenButton());
    EXPECT_FALSE(d->Result());
  }));
  EXPECT_EQ(map().Configuration().ConfigToText(), before);
  EXPECT_EQ(unit->GaugeCount(), 2);
  EXPECT_TRUE(container_.changes.empty());
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(ConfigEditorTest, CancelLeavesTheConfigurationAsItWas) {
  OpenEditor(StandardConfigurationText());
  const std::string before = map().Configuration().ConfigToText();
  ASSERT_TRUE(RunEditor([](frmConfig* d) {
    // Changes a text, a check box and an option on different pages, so that a page writing
    // directly to the configuration would be caught.
    Click(d->EditButton());
    Type(d->NameBox(), "Other");
    d->ModeList()->item(2)->setCheckState(Qt::Checked);
    d->SelectPage(kTargetPage);
    Click(d->ScriptTargetOption());
    Click(d->CancelButton());
    EXPECT_FALSE(d->Result());
  }));
  EXPECT_EQ(map().Configuration().ConfigToText(), before);
  EXPECT_FALSE(map().Configuration().ConfigModified());
}

// OK without removing anything, but after looking: nothing was changed, nothing is to review.
TEST_F(ConfigEditorTest, OkWithoutChangesLeavesTheConfigurationUnmodified) {
  OpenEditor(StandardConfigurationText());
  ASSERT_TRUE(RunEditor([](frmConfig* d) {
    Click(d->EditButton());
    Click(d->OkButton());
    EXPECT_TRUE(d->Result());
  }));
  EXPECT_FALSE(map().Configuration().ConfigModified());
  // Filling the pages and writing them back on OK must give the same text, character for
  // character.
  EXPECT_EQ(map().Configuration().ConfigToText(), StandardConfigurationText());
}

TEST_F(ConfigEditorTest, RemovingEveryMapAttributeDropsTheMapsValues) {
  OpenEditor(StandardConfigurationText());
  // Gives the second map attribute a value, so there is data to drop when both attributes are
  // removed.
  map().SetData(1, 77);
  ASSERT_TRUE(RunEditor([](frmConfig* d) {
    Click(d->EditButton());
    d->SelectPage(kListsPage);
    d->Lists()->Tabs()->setCurrentIndex(kMapAttributeList);
    Click(d->Lists()->DeleteButton());
    // The first deletion leaves the other attribute selected, so a second click removes it without
    // choosing a row.
    Click(d->Lists()->DeleteButton());
    Click(d->OkButton());
  }));
  EXPECT_EQ(map().Configuration().MapAttributes(), 0);
  EXPECT_TRUE(map().MapData().empty());
  // Run modes and the target choice come from the other pages.
}

TEST_F(ConfigEditorTest, TheRunModesAndTargetChoiceAreWrittenOnOk) {
  OpenEditor(StandardConfigurationText());
  // Mode 2 is the one the dialog is about to forbid; the last check depends on the map starting in
  // it.
  map().SetRunMode(2);
  ASSERT_TRUE(RunEditor([](frmConfig* d) {
    Click(d->EditButton());
    d->ModeList()->item(1)->setCheckState(Qt::Unchecked);
    d->ModeList()->item(2)->setCheckState(Qt::Checked);
    d->SelectPage(kTargetPage);
    Click(d->ScriptTargetOption());
    Click(d->OkButton());
  }));
  // The rows stand for the bits 1, 2 and 4. Rows 0 and 1 were checked at the start (3); unchecking
  // row 1 and checking row 2 leaves 1 + 4 = 5.
  EXPECT_EQ(map().Configuration().AllowedModes(), 5);
  EXPECT_FALSE(map().Configuration().AutoChooseTarget());
  EXPECT_TRUE(map().Configuration().ConfigModified());
  // The map's run mode is no longer allowed.
  EXPECT_EQ(map().RunMode(), 0);
}

TEST_F(ConfigEditorTest, TheCommandNeedsAChangeableConfigurationAndNoRun) {
  // Opened with no flags set, so the configuration may not be changed and the command is off even
  // though no run is in progress.
  Open(1100, 760, StandardConfigurationText(), 0);
  EXPECT_FALSE(widget_->Window()->CommandEnabled(cmd::kEditConfig));
  // The first control is ended before the second one is opened through the fixture.
  widget_.reset();
  OpenEditor(StandardConfigurationText());
  EXPECT_TRUE(window().CommandEnabled(cmd::kEditConfig));
  map().SetRunMode(1);
  map().Run(false);
  EXPECT_FALSE(window().CommandEnabled(cmd::kEditConfig));
  // Ends the run so that the fixture does not tear down a running map.
  map().Abort();
}

// The control ends with a changed configuration: Yes to the review opens the editor.
TEST_F(ConfigEditorTest, TheYesOfTheClosingReviewOpensTheEditor) {
  OpenEditor(StandardConfigurationText());
  // Marks the configuration by hand; the closing review depends on this mark alone and not on an
  // actual difference.
  map().Configuration().SetConfigModified(true);
  prompts().ExpectMessageBox(LoadString(kIdReviewConfiguration), plat::ID_YES);
  bool shown = false;
  // Must be in place before widget_ is reset, because the editor opens and closes inside that
  // reset.
  OnModal<frmConfig>([&](frmConfig* d) {
    shown = true;
    Click(d->CloseButton());
  });
  // Ends the control, which asks for the review and, on Yes, shows the editor. widget_ is then
  // null, so TearDown does not queue a second review prompt.
  widget_.reset();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace vkn::test
