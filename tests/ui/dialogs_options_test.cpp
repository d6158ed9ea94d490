// The options dialog: what it shows when it opens, the checks of its number boxes, the sliders
// and the gauge list, the language list from the libraries in a folder, what OK writes to the
// settings store (and that Cancel writes nothing), and the Options command over a map control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/settings.h"
#include "base/strings.h"
#include "control/process_state.h"
#include "on_modal.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "simulation/run_control.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/gauge_preview.h"
#include "ui/dialogs/language_list.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/localize_controls.h"

namespace vkn::test {
namespace {

// Exercises the options dialog from opening to storing, first as a form over a recording settings
// store and then as a command over a running editor. A test opens the form with known values,
// works its widgets with simulated clicks and keys, and ends with OK or Cancel. It then compares
// the form's values, the process-wide state and the stored keys. The language library and the font
// live in process-wide state, so the form fixture resets that state around each test. Command
// tests register their modal answer before issuing the command, which returns once the dialog is
// closed.
QString Text(int id) {
  return QString::fromStdString(LoadString(id));
}

// A click on the box itself, where the user aims (a click beside its text does nothing).
void Toggle(QCheckBox* check) {
  QStyleOptionButton option;
  option.initFrom(check);
  // The style computes the indicator's place from the size and state in the option, so the option
  // has to be initialised from the check box first. The result is in the box's own coordinates, as
  // the simulated click needs.
  const QRect indicator =
      check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
  QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// A memory store that also keeps the order of the writes.
class RecordingSettings : public plat::MemorySettingsStore {
 public:
  void Write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
    // Each write adds an entry, so a key written twice would appear twice. The base store keeps
    // values by key and could show neither order nor repeats.
    written.push_back(key);
    MemorySettingsStore::Write(app, section, key, value);
  }
  std::string Value(const std::string& key) const {
    // The marker makes an unwritten key fail as an ordinary text comparison, distinct from a key
    // stored with an empty value.
    return Read("Vornak", "Settings", key).value_or("<missing>");
  }
  std::vector<std::string> written;
};

// Values chosen so that each widget has something recognisable to show: the two timers differ, and
// so do the two gauge intervals. The limit is in milliseconds while the dialog shows seconds, so
// 20000 appears as 20.
OptionsValues Incoming() {
  OptionsValues in;
  in.ShowWalls = true;
  in.ShowDisabledUnits = false;
  in.GaugeTimerEvents = true;
  in.SleepLimit = 20000;
  in.GaugeHeight = 5;
  in.GaugeTopSpacing = 9;
  in.GaugeBackColor = gdi::RGB(10, 20, 30);
  in.KeepUnits = false;
  in.TimerIntv = 250;
  in.UnitTimerIntv = 120;
  in.gauges = {{"HP", 300}, {"MP", 700}};
  return in;
}

class OptionsFormTest : public ::testing::Test {
 protected:
  // The library has to be loaded before a form is built, since its captions are looked up there.
  // If loading fails, the test body is skipped.
  void SetUp() override {
    ProcessState::Instance().Reset();
    plat::PosixLibraryLoader loader;
    std::string error;
    ASSERT_TRUE(UiLanguage::Instance().LoadLibrary(loader, loader.ProgramFolder(), 1033, &error))
        << error;
    // A fixed font makes the stored Font and FontSize values predictable.
    UiLanguage::Instance().SetFont("MS Shell Dlg 2", 8);
  }
  void TearDown() override { ProcessState::Instance().Reset(); }

  std::unique_ptr<frmOptions> Open(const OptionsValues& in = Incoming(),
                                   std::vector<std::string> folders = {}) {
    auto form = std::make_unique<frmOptions>(in, &settings_, &prompts_, std::move(folders));
    // Visibility and focus checks need a form that is shown, and a widget has the keyboard focus
    // only in the active window. Both steps therefore come before any key is sent.
    form->show();
    QApplication::setActiveWindow(form.get());
    // The form was given pointers to the fixture's store and prompt service, so it must not
    // outlive the fixture. Holding it in a local of the test body ensures that.
    return form;
  }
  // Types into a box as a user would, then leaves it with Tab.
  void TypeAndLeave(frmOptions& form, QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // The box is emptied explicitly because typing an empty text sends no keys. Without this the
    // case with an empty text would leave the old number in place.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    // Tab moves the focus away, and leaving the box is what starts the check of its number.
    QTest::keyClick(box, Qt::Key_Tab);
    (void)form;
  }

  RecordingSettings settings_;
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(OptionsFormTest, OpensWithTheIncomingValuesOnTheFirstPage) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), Text(1500));
  ASSERT_EQ(form->PageList()->count(), 4);
  // The four page names are strings 1592 to 1595, in page order.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(form->PageList()->item(n)->text(), Text(1592 + n));
  EXPECT_EQ(form->PageList()->currentRow(), 0);
  EXPECT_TRUE(form->Page(0)->isVisible());
  EXPECT_FALSE(form->Page(1)->isVisible());
  EXPECT_TRUE(form->ShowWallsCheck()->isChecked());
  EXPECT_FALSE(form->ShowDisabledCheck()->isChecked());
  EXPECT_TRUE(form->GaugeTimerEventsCheck()->isChecked());
  EXPECT_TRUE(form->AutoResetCheck()->isChecked());  // not KeepUnits
  EXPECT_TRUE(form->UseSleepLimitCheck()->isChecked());
  EXPECT_EQ(form->SleepLimitBox()->text(), "20");
  EXPECT_EQ(form->GaugeHeightBox()->text(), "5");
  EXPECT_EQ(form->GaugeTopSpacingBox()->text(), "9");
  // Alignment holds horizontal and vertical flags together, so only the right-align bit is
  // compared.
  EXPECT_EQ(form->GaugeHeightBox()->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(form->TimerSlider()->value(), 250);
  EXPECT_EQ(form->TimerLabel()->text(), "250 ms");
  EXPECT_EQ(form->UnitTimerSlider()->value(), 120);
  EXPECT_EQ(form->UnitTimerLabel()->text(), "120 ms");
  ASSERT_EQ(form->GaugeList()->count(), 2);
  EXPECT_EQ(form->GaugeList()->itemText(1), "MP");
  EXPECT_EQ(form->GaugeList()->currentIndex(), 0);
  EXPECT_TRUE(form->GaugeList()->isEnabled());
  // The gauge slider shows the interval of the selected gauge, here the first with 300.
  EXPECT_EQ(form->GaugeTimerSlider()->value(), 300);
  EXPECT_EQ(form->GaugeTimerLabel()->text(), "300 ms");
  EXPECT_EQ(form->OkButton()->text(), Text(1));
  EXPECT_TRUE(form->OkButton()->isDefault());
  EXPECT_EQ(form->CancelButton()->text(), Text(2));
  // Every label shows a text of the library, none a bare string id.
  for (QLabel* label : form->findChildren<QLabel*>()) {
    // Interval labels such as "250 ms" begin with a number by design and would fail the check for
    // bare string ids.
    if (label->text().endsWith(" ms")) continue;
    EXPECT_EQ(LeadingNumber(label->text().toStdString()), 0) << label->text().toStdString();
  }
  // The browser alert boxes say whether the control warns: checked for a flag that is off.
  EXPECT_TRUE(form->BrowserAlertCheck(1)->isChecked());   // IET_Caller false
  EXPECT_FALSE(form->BrowserAlertCheck(0)->isChecked());  // IET_Data true
}

TEST_F(OptionsFormTest, ChoosingAPageShowsItAlone) {
  auto form = Open();
  QListWidget* list = form->PageList();
  // List items are laid out in the coordinates of the viewport, and the viewport receives the
  // mouse events, so the click goes there and not to the list widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(2)).center());
  EXPECT_TRUE(form->Page(2)->isVisible());
  for (int n : {0, 1, 3}) EXPECT_FALSE(form->Page(n)->isVisible()) << n;
}

struct SleepCase {
  // The stored limit in milliseconds; 0 and negative values mean that no limit is in use.
  std::int32_t limit;
  bool checked;
  // The expected seconds. Without a limit the box keeps the 10 it was designed with instead of
  // showing 0 or -0.001.
  const char* text;
};
void PrintTo(const SleepCase& c, std::ostream* os) {
  *os << "SleepLimit " << c.limit;
}

class OptionsSleepOpenTest : public OptionsFormTest,
                             public ::testing::WithParamInterface<SleepCase> {};

TEST_P(OptionsSleepOpenTest, ShowsTheLimitInSecondsOrKeepsTheDesignText) {
  OptionsValues in = Incoming();
  // The limit is divided by 1000 for display: 2500 becomes 2.5, and 1 becomes 0.001, so small
  // limits are not rounded away.
  in.SleepLimit = GetParam().limit;
  auto form = Open(in);
  EXPECT_EQ(form->UseSleepLimitCheck()->isChecked(), GetParam().checked);
  EXPECT_EQ(form->SleepLimitBox()->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Limits, OptionsSleepOpenTest,
                         ::testing::Values(SleepCase{20000, true, "20"},
                                           SleepCase{2500, true, "2.5"},
                                           SleepCase{1, true, "0.001"}, SleepCase{0, false, "10"},
                                           SleepCase{-1, false, "10"}));

TEST_F(OptionsFormTest, OkWritesEveryPreferenceInOrder) {
  auto form = Open();
  // Change something on every page as a user would.
  Toggle(form->ShowWallsCheck());
  TypeAndLeave(*form, form->GaugeHeightBox(), "7");
  // Each page has to be brought up before its widgets are used, because a hidden widget cannot
  // take the focus. The keys for the slider below depend on that.
  form->PageList()->setCurrentRow(1);
  Toggle(form->AutoResetCheck());
  form->TimerSlider()->setFocus();
  QTest::keyClick(form->TimerSlider(), Qt::Key_PageUp);  // + 100
  QTest::keyClick(form->TimerSlider(), Qt::Key_Right);   // + 10
  EXPECT_EQ(form->TimerLabel()->text(), "360 ms");
  // Seconds are converted back on OK: 2.5 is stored as 2500 milliseconds.
  form->SleepLimitBox()->setText("2.5");
  form->GaugeList()->setCurrentIndex(1);
  EXPECT_EQ(form->GaugeTimerSlider()->value(), 700);
  // This changes the second gauge alone. The first keeps 300, which shows that one slider edits
  // separate intervals.
  form->GaugeTimerSlider()->setValue(450);
  form->PageList()->setCurrentRow(3);
  Toggle(form->BrowserAlertCheck(0));  // warn on data: IET_Data off
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);

  ASSERT_TRUE(form->Result());
  EXPECT_FALSE(form->isVisible());
  // The whole sequence is compared, so a missing, extra or repeated key fails as well as a changed
  // order. The gauge intervals are written from the highest index down, and the language comes
  // last.
  EXPECT_EQ(
      settings_.written,
      (std::vector<std::string>{"ShowDisabledUnits", "ShowWalls", "GaugeTimerEvents", "SleepLimit",
                                "KeepUnits", "GaugeHeight", "GaugeTopSpacing", "TimerInterval",
                                "UnitTimerInterval", "Font", "FontSize", "IET_Caller", "IET_Data",
                                "GaugeTimerInterval1", "GaugeTimerInterval0", "LangID"}));
  // Flags are stored as -1 for true and 0 for false. KeepUnits is the reverse of the auto-reset
  // box: the test unchecks that box, so -1 is stored.
  const std::vector<std::pair<std::string, std::string>> expected = {{"ShowDisabledUnits", "0"},
                                                                     {"ShowWalls", "0"},
                                                                     {"GaugeTimerEvents", "-1"},
                                                                     {"SleepLimit", "2500"},
                                                                     {"KeepUnits", "-1"},
                                                                     {"GaugeHeight", "7"},
                                                                     {"GaugeTopSpacing", "9"},
                                                                     {"TimerInterval", "360"},
                                                                     {"UnitTimerInterval", "120"},
                                                                     {"Font", "MS Shell Dlg 2"},
                                                                     {"FontSize", "8"},
                                                                     {"IET_Caller", "0"},
                                                                     {"IET_Data", "0"},
                                                                     {"GaugeTimerInterval1", "450"},
                                                                     {"GaugeTimerInterval0", "300"},
                                                                     {"LangID", "1033"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(settings_.Value(key), value) << key;

  // OK must also put the new settings into the values, because the caller takes them from there
  // and not from the store.
  const OptionsValues& out = form->Values();
  EXPECT_FALSE(out.ShowWalls);
  EXPECT_TRUE(out.KeepUnits);
  EXPECT_EQ(out.GaugeHeight, 7);
  EXPECT_EQ(out.SleepLimit, 2500);
  EXPECT_EQ(out.TimerIntv, 360);
  EXPECT_EQ(out.gauges[1].interval, 450);
  // The gauge background colour has no key among those written, but it has to pass through the
  // dialog unchanged.
  EXPECT_EQ(out.GaugeBackColor, gdi::RGB(10, 20, 30));
  // The alert box was checked, which turns its flag off. The process-wide flag has to follow on OK
  // together with the stored 0.
  EXPECT_FALSE(ProcessState::Instance().IetData());
  EXPECT_FALSE(ProcessState::Instance().IetCaller());
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(OptionsFormTest, CancelAfterMovingSlidersWritesNothing) {
  auto form = Open();
  form->PageList()->setCurrentRow(1);
  // Moving a slider changes only what the dialog shows. The values still hold 250 after Cancel, so
  // edits are not carried over before OK.
  form->TimerSlider()->setValue(900);
  form->GaugeTimerSlider()->setValue(10);
  Toggle(form->AutoResetCheck());
  form->PageList()->setCurrentRow(3);
  Toggle(form->BrowserAlertCheck(1));
  QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(form->Result());
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(settings_.written.empty());
  EXPECT_EQ(form->Values().TimerIntv, 250);
  EXPECT_FALSE(form->Values().KeepUnits);
  // The alert box was toggled before Cancel, yet the process-wide flags keep their old state, so
  // they too change on OK alone.
  EXPECT_FALSE(ProcessState::Instance().IetCaller());
  EXPECT_TRUE(ProcessState::Instance().IetData());
}

TEST_F(OptionsFormTest, UncheckingTheSleepLimitWritesMinusOne) {
  auto form = Open();
  form->PageList()->setCurrentRow(1);
  Toggle(form->UseSleepLimitCheck());
  form->SleepLimitBox()->setText("not a number");  // not looked at while unchecked
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->Result());
  // -1 is the stored form of "no limit". It replaces the incoming 20000 instead of leaving that
  // number beside a separate flag.
  EXPECT_EQ(settings_.Value("SleepLimit"), "-1");
  EXPECT_EQ(form->Values().SleepLimit, -1);
}

TEST_F(OptionsFormTest, ACheckedSleepLimitMustBeAPositiveNumber) {
  auto form = Open();
  form->PageList()->setCurrentRow(1);
  // The same form serves all four texts, which works because a refused OK leaves the dialog open
  // and ready for another try.
  for (const char* text : {"0", "-3", "abc", ""}) {
    form->SleepLimitBox()->setText(text);
    // One reply per attempt is queued, just before the click that raises the message.
    prompts_.ExpectMessageBox(kMsgQuantityNotPositive, plat::ID_OK);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form->Result()) << text;
    EXPECT_TRUE(form->isVisible()) << text;
    // Nothing may be stored when the limit is refused, so this check has to run before the first
    // write. Otherwise the store would hold some new settings beside old ones.
    EXPECT_TRUE(settings_.written.empty()) << text;
  }
  EXPECT_TRUE(prompts_.AllSatisfied());
}

struct GaugeBoxCase {
  // True selects the gauge height box, false the top spacing box. The two differ in the lowest
  // number they accept.
  bool heightBox;
  const char* text;
  bool accepted;
};
void PrintTo(const GaugeBoxCase& c, std::ostream* os) {
  *os << (c.heightBox ? "height " : "spacing ") << '"' << c.text << '"';
}

class OptionsGaugeBoxTest : public OptionsFormTest,
                            public ::testing::WithParamInterface<GaugeBoxCase> {};

TEST_P(OptionsGaugeBoxTest, LeavingTheBoxChecksItsNumber) {
  const GaugeBoxCase& c = GetParam();
  auto form = Open();
  QLineEdit* box = c.heightBox ? form->GaugeHeightBox() : form->GaugeTopSpacingBox();
  // Taken before typing, so that a spacing change can be shown to leave the first bar where it
  // was.
  const QRect before = form->Preview()->BackBar();
  // The message appears while Tab is being handled, so its reply has to be ready before the typing
  // starts.
  if (!c.accepted) prompts_.ExpectMessageBox(kMsgQuantityNotPositive, plat::ID_OK);
  TypeAndLeave(*form, box, c.text);
  EXPECT_TRUE(prompts_.AllSatisfied());
  if (!c.accepted) {
    EXPECT_EQ(prompts_.Shown().at(0).style & plat::MB_ICONERROR, plat::MB_ICONERROR);
    // After the message the focus is back in the refused box, so the user can correct the number
    // at once.
    EXPECT_TRUE(box->hasFocus());
    // A refused number does not reach the preview, which still draws with the incoming height 5
    // and spacing 9.
    EXPECT_EQ(form->Preview()->GaugeHeight(), 5);
    EXPECT_EQ(form->Preview()->GaugeTopSpacing(), 9);
    return;
  }
  EXPECT_FALSE(box->hasFocus());
  const int value = QString(c.text).trimmed().toInt();
  GaugePreview* preview = form->Preview();
  // The height applies to the bars of both gauges in the preview, so the second gauge's bar is
  // checked as well as the first.
  if (c.heightBox) {
    EXPECT_EQ(preview->GaugeHeight(), value);
    EXPECT_EQ(preview->BackBar().height(), value);
    EXPECT_EQ(preview->FrontBar().height(), value);
    EXPECT_EQ(preview->SecondBackBar().height(), value);
  } else {
    // The spacing is measured from the top of the first back bar to the top of the second, not
    // between their edges. With 15, the second bar starts 15 pixels below the start of the first,
    // whatever the height is.
    EXPECT_EQ(preview->SecondBackBar().top(), preview->BackBar().top() + value);
    EXPECT_EQ(preview->BackBar(), before);
  }
}

// The limits differ by box: 1 is the lowest height, while a spacing of 0 is allowed and puts both
// bars at the same top. Fractions, letters, negative numbers and an empty text are refused.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OptionsGaugeBoxTest,
    ::testing::Values(GaugeBoxCase{true, "12", true}, GaugeBoxCase{true, "1", true},
                      GaugeBoxCase{true, "0", false}, GaugeBoxCase{true, "-4", false},
                      GaugeBoxCase{true, "2.5", false}, GaugeBoxCase{true, "x", false},
                      GaugeBoxCase{false, "0", true}, GaugeBoxCase{false, "15", true},
                      GaugeBoxCase{false, "-1", false}, GaugeBoxCase{false, "", false}));

TEST_F(OptionsFormTest, EnterWithABadGaugeBoxKeepsTheDialogOpen) {
  auto form = Open();
  form->GaugeHeightBox()->setFocus();
  form->GaugeHeightBox()->setText("0");
  prompts_.ExpectMessageBox(kMsgQuantityNotPositive, plat::ID_OK);
  // Return presses the default button, OK, while the focus is still in the box. The number has not
  // been checked by leaving the box, so OK itself has to catch it. One message is scripted for the
  // whole attempt.
  QTest::keyClick(form->GaugeHeightBox(), Qt::Key_Return);
  EXPECT_FALSE(form->Result());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(settings_.written.empty());
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(OptionsFormTest, CancelStaysReachableFromABadGaugeBox) {
  auto form = Open();
  form->GaugeHeightBox()->setFocus();
  form->GaugeHeightBox()->setText("0");
  // Going from the box to Cancel could count as leaving it and start the number check. Cancel must
  // close the dialog without that message, or the user could not get out before entering a valid
  // number.
  QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(OptionsFormTest, WithoutGaugesTheGaugeTimersAreOffAndNoIntervalIsWritten) {
  OptionsValues in = Incoming();
  // Without gauges there is no interval for the slider to show or change, so both the list and the
  // slider are disabled.
  in.gauges.clear();
  auto form = Open(in);
  EXPECT_EQ(form->GaugeList()->count(), 0);
  EXPECT_FALSE(form->GaugeList()->isEnabled());
  EXPECT_FALSE(form->GaugeTimerSlider()->isEnabled());
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->Result());
  for (const std::string& key : settings_.written) {
    // Interval keys are this prefix followed by the gauge index, so searching for the prefix
    // covers every index.
    EXPECT_EQ(key.find("GaugeTimerInterval"), std::string::npos) << key;
  }
}

TEST_F(OptionsFormTest, TheGaugeSliderFollowsTheChosenGauge) {
  auto form = Open();
  form->PageList()->setCurrentRow(1);
  form->GaugeTimerSlider()->setFocus();
  // The slider needs the focus for the key to reach it, and so its page has to be the visible one.
  QTest::keyClick(form->GaugeTimerSlider(), Qt::Key_PageDown);  // gauge 0: 300 -> 200
  EXPECT_EQ(form->GaugeTimerLabel()->text(), "200 ms");
  // Switching gauges loads the other interval into the slider. The edited 200 must be kept for the
  // first gauge and must not be taken over by the second.
  form->GaugeList()->setCurrentIndex(1);
  EXPECT_EQ(form->GaugeTimerSlider()->value(), 700);
  EXPECT_EQ(form->GaugeTimerLabel()->text(), "700 ms");
  form->GaugeList()->setCurrentIndex(0);
  // Returning to the first gauge shows the edited 200 and not the incoming 300, so the edit was
  // kept inside the dialog.
  EXPECT_EQ(form->GaugeTimerSlider()->value(), 200);
}

TEST_F(OptionsFormTest, AnIntervalBeyondTheSliderRangeSurvivesOk) {
  OptionsValues in = Incoming();
  in.TimerIntv = 5000;
  auto form = Open(in);
  // A slider clamps its value to its maximum, so 5000 can appear only if the range was widened to
  // fit. Otherwise opening the dialog and pressing OK would store a smaller interval that the user
  // never chose.
  EXPECT_EQ(form->TimerSlider()->value(), 5000);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  EXPECT_EQ(settings_.Value("TimerInterval"), "5000");
}

TEST_F(OptionsFormTest, TheFontListChangesTheSampleAndOkTheUserInterfaceFont) {
  auto form = Open();
  QComboBox* fonts = form->FontList();
  EXPECT_EQ(fonts->currentText(), "MS Shell Dlg 2");  // held exactly
  EXPECT_NE(fonts->findText("MS Shell Dlg"), -1);
  // Each family is compared with the one before it, ignoring case. Equal neighbours are allowed.
  for (int i = 1; i < fonts->count(); ++i) {
    EXPECT_LE(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive), 0);
  }
  ASSERT_EQ(form->FontSizeBox()->count(), 7);
  EXPECT_EQ(form->FontSizeBox()->itemText(0), "6");
  EXPECT_EQ(form->FontSizeBox()->currentText(), "8");
  EXPECT_EQ(form->FontSample()->text(), "AaBbCcXxYyZz0123456789");

  // Picks the first family unless that is "MS Shell Dlg", in which case it takes the second. The
  // test therefore does not depend on which fonts the machine has.
  const int other = fonts->findText("MS Shell Dlg") == 0 ? 1 : 0;
  const QString family = fonts->itemText(other);
  fonts->setCurrentIndex(other);
  form->PageList()->setCurrentRow(2);
  form->FontSizeBox()->setFocus();
  form->FontSizeBox()->lineEdit()->selectAll();
  // 11.5 is typed rather than picked, so the size box has to accept sizes outside its list and
  // fractions too. The sample follows while typing, before OK.
  QTest::keyClicks(form->FontSizeBox()->lineEdit(), "11.5");
  EXPECT_DOUBLE_EQ(form->FontSample()->font().pointSizeF(), 11.5);
  EXPECT_FALSE(form->FontSample()->font().bold());
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->Result());
  // OK updates the font in use as well as the stored one, so both are compared with the chosen
  // family.
  EXPECT_EQ(UiLanguage::Instance().FontName(), family.toStdString());
  EXPECT_FLOAT_EQ(UiLanguage::Instance().FontSize(), 11.5f);
  EXPECT_EQ(settings_.Value("Font"), family.toStdString());
  EXPECT_EQ(settings_.Value("FontSize"), "11.5");
}

TEST_F(OptionsFormTest, AFontTheListLacksAndASizeThatIsNoNumberKeepTheCurrentFont) {
  // The font has to be set after the fixture's own setting and before the form is opened, because
  // the form reads the current font when it is built.
  UiLanguage::Instance().SetFont("No Such Font Family", 9);
  auto form = Open();
  // No entry is selected for an unknown family. OK must take this as "no change" and store the
  // current name, not an empty one.
  EXPECT_EQ(form->FontList()->currentIndex(), -1);
  form->FontSizeBox()->setEditText("big");
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->Result());
  EXPECT_EQ(settings_.Value("Font"), "No Such Font Family");
  // "big" cannot be read as a size, so the current 9 is stored again. Unlike a bad gauge height,
  // it does not hold up OK.
  EXPECT_EQ(settings_.Value("FontSize"), "9");
}

// --- The language list ---------------------------------------------------------------------------

class LanguageFolderTest : public OptionsFormTest {
 protected:
  void Touch(const QString& name) {
    QFile file(dir_.filePath(name));
    // An empty file is enough, as the listing goes by file names and does not load the libraries.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  std::string Folder() const { return dir_.path().toStdString(); }

  // The folder and its files are removed when the fixture is destroyed, and each test gets a new
  // one.
  QTemporaryDir dir_;
};

TEST_F(LanguageFolderTest, ListsTheLibrariesWithFourDigitsInNameOrder) {
  // Names that must be skipped: one with a letter among the digits, one with five digits, one with
  // three, one with something before the prefix and one with something after the extension. The
  // rest are created out of order, 1036 before 1033, so the sorted result is not just the order of
  // creation.
  for (const char* name : {"vknlg1036.so", "vknlg1033.so", "vknlg10a3.so", "vknlg12345.so",
                           "vknlg103.so", "xvknlg1031.so", "vknlg1040.so.bak", "vknlg3082.so"}) {
    Touch(name);
  }
  EXPECT_EQ(LanguageIdsInFolder(Folder()), (std::vector<std::int32_t>{1033, 1036, 3082}));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(LanguageIdsInFolder(Folder() + "/missing").empty());
}

TEST_F(LanguageFolderTest, TheDialogNamesEachLanguageAndChoosesTheCurrentOne) {
  Touch("vknlg1033.so");
  Touch("vknlg1036.so");
  // Only the temporary folder is searched, so the libraries installed beside the program do not
  // affect the count.
  auto form = Open(Incoming(), {Folder()});
  QComboBox* list = form->LanguageList();
  ASSERT_EQ(list->count(), 2);
  // The locale id is kept as entry data, so the choice does not depend on the displayed name.
  EXPECT_EQ(list->itemData(0).toInt(), 1033);
  EXPECT_EQ(list->itemData(1).toInt(), 1036);
  EXPECT_EQ(list->itemText(0), "American English (United States)");
  EXPECT_EQ(list->itemText(1), QString::fromUtf8("français (France)"));
  EXPECT_EQ(list->currentIndex(), 0);

  list->setCurrentIndex(1);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->Result());
  // The texts of this run stay English; the next start uses French.
  EXPECT_EQ(CurrentLanguageId(), 1033);
  // The language to save is held apart from the one in use, which lets the choice wait for the
  // next start.
  EXPECT_EQ(UiLanguage::Instance().LanguageIdToSave(), 1036);
  EXPECT_EQ(settings_.Value("LangID"), "1036");
}

// The low ten bits of a locale id give the language and the higher bits the region. 5132 is 5 *
// 1024 + 12 and 1036 is 1024 + 12, so both are French, but the region of 5132 has no name here and
// the language stands alone. 4567 matches no known language, so the number itself is shown.
TEST(LanguageName, NamesLocaleIdsInTheirOwnLanguage) {
  EXPECT_EQ(LanguageName(1031), "Deutsch (Deutschland)");
  EXPECT_EQ(LanguageName(3084), QString::fromUtf8("français canadien (Canada)"));
  EXPECT_EQ(LanguageName(5132), QString::fromUtf8("français"));  // another region: the language
  EXPECT_EQ(LanguageName(4567), "4567");
}

// --- The Options command over a map control ----------------------------------------------------

constexpr char kTwoGaugeConfig[] =
    "<VornakConfig Name=\"Options\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<UnitGauge Name=\"HP\" Tip=\"\" Color=\"65280\" />"
    "<UnitGauge Name=\"Ammo\" Tip=\"\" Color=\"255\" />"
    "</VornakConfig>";

class OptionsCommandTest : public EditorTest {};

TEST_F(OptionsCommandTest, OkGivesTheValuesToTheMapAndItsTimersAtOnce) {
  OpenEditor(kTwoGaugeConfig);
  ASSERT_TRUE(window().CommandEnabled(cmd::kOptions));
  RunControl& runner = map().Runner();
  // Set before the dialog opens, so that finding 400 in the slider shows that the dialog starts
  // from the running timers and not from fixed defaults.
  runner.SetGaugeTimerIntervalAt(1, 400);
  OnModal<frmOptions>([](frmOptions* form) {
    EXPECT_EQ(form->GaugeList()->count(), 2);
    EXPECT_EQ(form->GaugeList()->itemText(1), "Ammo");
    form->GaugeList()->setCurrentIndex(1);
    EXPECT_EQ(form->GaugeTimerSlider()->value(), 400);
    form->GaugeTimerSlider()->setValue(600);
    // The text is set without leaving the box, so no focus check runs and OK has to read the
    // height itself.
    form->GaugeHeightBox()->setText("9");
    Toggle(form->ShowWallsCheck());
    form->PageList()->setCurrentRow(1);
    Toggle(form->AutoResetCheck());
    form->TimerSlider()->setValue(50);
    form->UnitTimerSlider()->setValue(300);
    // The limit is on when the editor starts, so this click turns it off and the runner receives
    // -1.
    Toggle(form->UseSleepLimitCheck());
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  });
  // The command runs the dialog and returns after the answer above has closed it, so the map and
  // runner can be read straight away.
  window().DoCommand(cmd::kOptions);
  EXPECT_EQ(map().State().GaugeHeight, 9);
  // The map keeps this flag as a number, so the check asks for anything but zero.
  EXPECT_NE(map().State().ShowWalls, 0);
  EXPECT_TRUE(runner.KeepUnits());
  EXPECT_EQ(runner.SleepLimit(), -1);
  EXPECT_EQ(runner.TimerInterval(), 50);
  EXPECT_EQ(runner.UnitTimerInterval(), 300);
  EXPECT_EQ(runner.GaugeTimerIntervalAt(1), 600);
  // The gauge that was not touched keeps its interval of 100, which shows that the 600 went to the
  // chosen index alone.
  EXPECT_EQ(runner.GaugeTimerIntervalAt(0), 100);
  EXPECT_EQ(services_.settings.Read("Vornak", "Settings", "GaugeTimerInterval1"), "600");
  EXPECT_EQ(services_.settings.Read("Vornak", "Settings", "KeepUnits"), "-1");
}

TEST_F(OptionsCommandTest, CancelChangesNoTimerAndWritesNothing) {
  OpenEditor(kTwoGaugeConfig);
  // Opening the editor may already have stored something, so the count is compared with this one
  // and not with zero.
  const std::size_t storedBefore = services_.settings.Size();
  RunControl& runner = map().Runner();
  OnModal<frmOptions>([](frmOptions* form) {
    form->TimerSlider()->setValue(900);
    form->GaugeTimerSlider()->setValue(900);
    form->PageList()->setCurrentRow(1);
    Toggle(form->AutoResetCheck());
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  });
  window().DoCommand(cmd::kOptions);
  // The slider was at 900 when Cancel was pressed, but the runner still has its initial 100, so
  // moving a slider does not reach the running timer.
  EXPECT_EQ(runner.TimerInterval(), 100);
  EXPECT_EQ(runner.GaugeTimerIntervalAt(0), 100);
  EXPECT_FALSE(runner.KeepUnits());
  EXPECT_EQ(services_.settings.Size(), storedBefore);
}

TEST_F(OptionsCommandTest, FrenchChosenInOptionsGivesAFrenchEditorAtTheNextStart) {
  OpenEditor();
  ASSERT_EQ(window().MenuBarTitles().at(0), "&File");
  OnModal<frmOptions>([](frmOptions* form) {
    QComboBox* list = form->LanguageList();
    // The entry is looked up by locale id because its position depends on which libraries lie
    // beside the program.
    const int french = list->findData(1036);
    ASSERT_GE(french, 0) << "vknlg1036.so is not beside the program";
    EXPECT_GE(list->findData(1033), 0);
    list->setCurrentIndex(french);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  });
  window().DoCommand(cmd::kOptions);
  // This run keeps its texts.
  EXPECT_EQ(window().MenuBarTitles().at(0), "&File");

  // The program ends (the last control saves the language) and starts again.
  widget_.reset();
  EXPECT_EQ(services_.settings.Read("Vornak", "Settings", "LangID"), "1036");
  // The second editor reads the language from the same store, so it comes up in French without any
  // further choice.
  OpenEditor();
  EXPECT_EQ(CurrentLanguageId(), 1036);
  const std::vector<std::string> titles = window().MenuBarTitles();
  // The ampersands mark the menu access keys and are part of the library texts, so their positions
  // are compared too. In "A&ide" the key is the second letter, as "&Affichage" already uses A.
  EXPECT_EQ(titles, (std::vector<std::string>{"&Fichier", "É&dition", "&Affichage", "&Objets",
                                              "&Simulation", "Sé&quence", "A&ide"}));
  // OK reads the same in both languages, so string 2 is the one that proves the French texts are
  // loaded.
  EXPECT_EQ(LoadString(1), "OK");
  EXPECT_EQ(LoadString(2), "Annuler");
}

}  // namespace
}  // namespace vkn::test
