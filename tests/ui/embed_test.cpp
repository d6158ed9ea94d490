// The map control as a widget of a form: its three stored properties before and after the
// control is there, design mode, and the property page "Session" over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "control/process_state.h"
#include "control/vknmap.h"
#include "document/configuration.h"
#include "model/gauge.h"
#include "model/unit.h"
#include "model/units.h"
#include "on_modal.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/config_editor.h"
#include "ui/embed/session_page.h"
#include "ui/embed/vknmap_widget.h"
#include "ui/map_control/map_control_widget.h"

namespace vkn::test {
namespace {

// The one gauge matters to the undo test: written over a configuration with the gauges HP and MP,
// this text drops MP and keeps HP.
constexpr char kDesignedConfig[] =
    "<VornakConfig Name=\"Designed\" AllowedRunModes=\"1\">"
    "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" /></VornakConfig>";

// ProcessState is one instance for the whole process, so the fixture resets it on both sides of a
// test and no test starts with what another left there.
class EmbedTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::Instance().Reset(); }
  void TearDown() override {
    // The widget goes before the reset, so the control is torn down while the state it ran with
    // still stands. Left to the destructor of the fixture, it would outlive the reset.
    widget_.reset();
    ProcessState::Instance().Reset();
  }

  // A control being designed, with its libraries beside the test program.
  VKNMapWidget& Designed(int flags = 6, const char* startup = "/maps/start.vkm") {
    // The first argument true asks for design mode: the control made from it answers false to
    // UserMode().
    widget_ = std::make_unique<VKNMapWidget>(true, plat::PosixLibraryLoader().ProgramFolder());
    // The handler writes to heard_, which is declared after widget_ and so destroyed before it;
    // TearDown drops the widget while heard_ still exists. Names may already be gathered when
    // Designed() returns, so tests that check heard_ clear it first.
    widget_->SetPropertyChangedHandler([this](const std::string& name) { heard_.push_back(name); });
    widget_->setProperty("Flags", flags);
    widget_->setProperty("StartupFile", startup);
    widget_->setProperty("Configuration", kDesignedConfig);
    widget_->resize(400, 300);
    // The control comes into being on show, so the three properties above are held by the widget
    // and handed over here.
    widget_->show();
    QCoreApplication::processEvents();
    return *widget_;
  }

  std::unique_ptr<VKNMapWidget> widget_;
  std::vector<std::string> heard_;
  // A complaint from the scripted prompts becomes a failure of the running test.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(EmbedTest, ThePropertiesGivenBeforeShowingReachTheControl) {
  widget_ = std::make_unique<VKNMapWidget>(true, plat::PosixLibraryLoader().ProgramFolder());
  for (const char* name : {"Flags", "StartupFile", "Configuration"}) {
    // setProperty on an undeclared name would quietly make a dynamic property that reads back just
    // as well; looking in the meta-object proves that the three are declared.
    EXPECT_GE(widget_->metaObject()->indexOfProperty(name), 0) << name;
  }
  widget_->setProperty("Flags", 6);
  widget_->setProperty("StartupFile", "/maps/start.vkm");
  widget_->setProperty("Configuration", kDesignedConfig);
  // No control exists yet, so the reads that follow are answered from what the widget keeps.
  EXPECT_FALSE(widget_->HasControl());
  EXPECT_EQ(widget_->property("Flags").toInt(), 6);
  EXPECT_EQ(widget_->property("Configuration").toString(), kDesignedConfig);

  widget_->show();
  ASSERT_TRUE(widget_->HasControl());
  VKNMap& map = widget_->Map();
  EXPECT_FALSE(map.UserMode());
  EXPECT_EQ(map.Flags(), 6);
  EXPECT_EQ(map.StartupFile(), "/maps/start.vkm");
  EXPECT_EQ(map.Configuration().Name(), "Designed");
  EXPECT_EQ(widget_->property("Flags").toInt(), 6);
  EXPECT_EQ(widget_->property("StartupFile").toString(), "/maps/start.vkm");
  // Before the control existed the text came back unchanged. Now it is read through the control,
  // so the test looks for the name and not for the same characters.
  EXPECT_TRUE(widget_->property("Configuration").toString().contains("Name=\"Designed\""));
}

TEST_F(EmbedTest, WritesAfterwardsGoToTheControlWhichTellsItsContainer) {
  VKNMapWidget& widget = Designed();
  heard_.clear();
  widget.setProperty("Flags", 4);
  EXPECT_EQ(widget.Map().Flags(), 4);
  widget.setProperty("Flags", 4);  // the same value: nothing to tell
  widget.setProperty("StartupFile", "/maps/other.vkm");
  EXPECT_EQ(widget.Map().StartupFile(), "/maps/other.vkm");
  widget.setProperty("Configuration", "<VornakConfig Name=\"Again\" />");
  EXPECT_EQ(widget.Map().Configuration().Name(), "Again");
  // Four writes were made but three names are heard: the second write of 4 to Flags is silent.
  EXPECT_EQ(heard_, (std::vector<std::string>{"Flags", "StartupFile", "Configuration"}));
  // A text that does not parse changes nothing.
  widget.setProperty("Configuration", "<VornakConfig");
  EXPECT_EQ(widget.Map().Configuration().Name(), "Again");
}

// In user mode, on a map being edited, a configuration written by the form is a step the user
// can undo, and the gauge it dropped comes back with its values.
TEST_F(EmbedTest, AConfigurationWrittenWhileEditingIsAStepToUndo) {
  // With false the control runs in user mode, where it has a map to edit and a history of steps.
  widget_ = std::make_unique<VKNMapWidget>(false, plat::PosixLibraryLoader().ProgramFolder());
  widget_->setProperty("Configuration",
                       "<VornakConfig AllowedRunModes=\"1\"><UnitGauge Name=\"HP\" />"
                       "<UnitGauge Name=\"MP\" /></VornakConfig>");
  widget_->resize(800, 600);
  widget_->show();
  QCoreApplication::processEvents();
  VKNMap& map = widget_->Map();
  ASSERT_TRUE(map.UserMode());
  ASSERT_TRUE(map.HasMap());
  UnitPtr unit = map.Units().Add(2, 2, 1, 1, 2, "Tank");
  // Define takes the maximum first and then the value: gauge 1, the MP of the first configuration,
  // gets maximum 9 and value 8.
  unit->Gauges(1)->Define(9, 8);
  // Emptying the history makes the count of 1 below stand for the configuration write alone.
  map.History().Clear();
  widget_->setProperty("Configuration", kDesignedConfig);
  // The units follow the configuration at once: two gauges become one, and MP goes with its 9 and
  // 8.
  EXPECT_EQ(unit->GaugeCount(), 1);
  ASSERT_EQ(map.History().Count(), 1u);
  ASSERT_TRUE(map.History().Undo());
  EXPECT_EQ(map.Configuration().UnitGauges(), 2);
  ASSERT_EQ(unit->GaugeCount(), 2);
  EXPECT_EQ(unit->Gauges(1)->Value(), 8);
  EXPECT_EQ(unit->Gauges(1)->Max(), 9);
  // Nothing to ask about when the form closes.
  map.SetDirty(false);
}

TEST_F(EmbedTest, TheSessionPageShowsTheFlagsAndApplyingUnchangedKeepsThem) {
  VKNMapWidget& widget = Designed(6);
  ppgConfig page(widget.Map(), &prompts_);
  EXPECT_EQ(page.windowTitle(), "Session");
  QListWidget* flags = page.FlagList();
  ASSERT_EQ(flags->count(), 4);
  const char* texts[] = {"Not used", "Read-Only Map (Disable Edit)", "Changeable Configuration",
                         "Not Used"};
  // Row n shows bit n of the flags. 6 is 4 + 2, binary 0110, so rows 1 and 2 are ticked and rows 0
  // and 3 are not.
  const Qt::CheckState ticks[] = {Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Unchecked};
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(flags->item(n)->text(), texts[n]);
    EXPECT_EQ(flags->item(n)->checkState(), ticks[n]) << n;
  }
  EXPECT_EQ(page.StartupFileBox()->text(), "/maps/start.vkm");
  EXPECT_FALSE(page.Changed());
  EXPECT_FALSE(page.ApplyButton()->isEnabled());
  // Apply is called directly, since its button is disabled while nothing has changed. Putting the
  // ticks together again must give the same 6.
  page.Apply();
  EXPECT_EQ(widget.Map().Flags(), 6);
}

TEST_F(EmbedTest, TickingAFlagAndTypingAFileMarkThePageAndApplyWritesThem) {
  VKNMapWidget& widget = Designed(6);
  ppgConfig page(widget.Map(), &prompts_);
  page.show();
  // Keyboard focus belongs to the active window, so the page is activated before its list and box
  // ask for it.
  QApplication::setActiveWindow(&page);
  QListWidget* flags = page.FlagList();
  flags->setFocus();
  flags->setCurrentRow(1);
  QTest::keyClick(flags->viewport(), Qt::Key_Space);  // untick "Read-Only Map"
  EXPECT_EQ(flags->item(1)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(page.Changed());
  EXPECT_TRUE(page.ApplyButton()->isEnabled());
  page.StartupFileBox()->setFocus();
  // The box still holds the old path; with all of it selected, the typed text replaces it instead
  // of being added to it.
  page.StartupFileBox()->selectAll();
  QTest::keyClicks(page.StartupFileBox(), "/maps/typed.vkm");
  // Cleared just before the click, so what is heard comes from Apply and not from ticking or
  // typing.
  heard_.clear();
  QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
  // Row 1 is worth 2, so unticking it turns 6 into 4.
  EXPECT_EQ(widget.Map().Flags(), 4);
  EXPECT_EQ(widget.Map().StartupFile(), "/maps/typed.vkm");
  // Apply writes all three properties in this order. The configuration is announced too, although
  // nothing on the page touched it.
  EXPECT_EQ(heard_, (std::vector<std::string>{"Flags", "StartupFile", "Configuration"}));
  EXPECT_FALSE(page.Changed());
}

TEST_F(EmbedTest, TheStartupFileButtonOpensTheMapDialogAndCancelKeepsTheBox) {
  VKNMapWidget& widget = Designed();
  ppgConfig page(widget.Map(), &prompts_);
  prompts_.ExpectFileDialog("StartupFile", "");
  QTest::mouseClick(page.StartupFileButton(), Qt::LeftButton);
  EXPECT_EQ(page.StartupFileBox()->text(), "/maps/start.vkm");
  EXPECT_FALSE(page.Changed());
  const plat::FileDialogRequest& request = prompts_.Shown().at(0).file;
  EXPECT_TRUE(request.open);
  // The length is passed because a plain C string would end at the first NUL: 21 characters of
  // label, a NUL, 5 of pattern and a NUL make 28.
  EXPECT_EQ(request.filter, std::string("Vornakon Maps (*.vkm)\0*.vkm\0", 28));
  EXPECT_EQ(request.defaultExtension, "vkm");
  // The dialog starts from the path in the box.
  EXPECT_EQ(request.proposedFile, "/maps/start.vkm");

  prompts_.ExpectFileDialog("StartupFile", "/maps/chosen.vkm");
  QTest::mouseClick(page.StartupFileButton(), Qt::LeftButton);
  EXPECT_EQ(page.StartupFileBox()->text(), "/maps/chosen.vkm");
  EXPECT_TRUE(page.Changed());
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(EmbedTest, AboutAndEditConfigurationReachTheControl) {
  VKNMapWidget& widget = Designed();
  ppgConfig page(widget.Map(), &prompts_);
  bool about = false;
  // The reply to the modal box has to be in place before the click, which comes back after the box
  // has closed; without it nothing would close the box.
  OnModal<frmAbout>([&about](frmAbout* box) {
    about = true;
    box->accept();
  });
  QTest::mouseClick(page.AboutButton(), Qt::LeftButton);
  EXPECT_TRUE(about);

  heard_.clear();
  bool editor = false;
  OnModal<frmConfig>([&editor](frmConfig* dialog) {
    editor = true;
    // The editor is closed with nothing edited, yet the page still counts as changed and the
    // control still announces its configuration.
    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
  });
  QTest::mouseClick(page.EditConfigButton(), Qt::LeftButton);
  EXPECT_TRUE(editor);
  EXPECT_TRUE(page.Changed());
  // back() on an empty vector is undefined, so the test stops here if nothing was heard.
  ASSERT_FALSE(heard_.empty());
  EXPECT_EQ(heard_.back(), "Configuration");
}

}  // namespace
}  // namespace vkn::test
