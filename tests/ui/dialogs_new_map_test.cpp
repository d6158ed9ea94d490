// The new-map dialog: the run-mode list, what the dialog shows at load, the checks of OK, the
// square toggles, and NewMapDialog setting up a real map (or leaving it alone).
#include <gtest/gtest.h>

#include "on_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "control/process_state.h"
#include "base/strings.h"
#include "model/teams.h"
#include "model/units.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "tests/control/fakes/map_fixture.h"
#include "ui/dialogs/new_map_dialog.h"
#include "ui/dialogs/run_mode_list.h"
#include "ui/localize_controls.h"

namespace vkn::test {
namespace {



// Drives the new-map dialog at three levels: the run-mode list filler alone, the form on its own,
// and the command that opens the form over a live map. Expected texts come from the loaded string
// library, so the language must be loaded before any text is looked up. Form tests set widgets
// directly, press a button and then read the result flag and the values. Command tests must queue
// the modal answer and any prompt replies first, because the command call returns only after the
// dialog has been closed.
QString Text(int id) {
  return QString::fromStdString(LoadString(id));
}

// Types text into the focused edit of an editable combo box key by key, as a user would.
void TypeInto(QComboBox* box, const QString& text) {
  // With the old text selected, the first typed character replaces it instead of being added to
  // it. For "40" over "24", the edit passes through "4" and ends at "40".
  box->lineEdit()->selectAll();
  for (QChar c : text) {
    // The key code is 0 because the line edit inserts the text that the event carries. Going
    // through key events makes the box react as it does to typing, which setting the text in one
    // step might not.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box->lineEdit(), &press);
  }
}

// Entry data is read as integers in list order. An entry without data would read as 0, the same as
// run mode 0.
std::vector<int> ItemData(const QComboBox& box) {
  std::vector<int> data;
  for (int i = 0; i < box.count(); ++i) data.push_back(box.itemData(i).toInt());
  return data;
}

// Texts by number from the English library, without a map control.
class LanguageTest : public ::testing::Test {
 protected:
  // The reset drops process-wide state that an earlier test may have left, and must come before
  // the load, which fills that state again. A fatal failure here makes the test framework skip the
  // test body.
  void SetUp() override {
    ProcessState::Instance().Reset();
    plat::PosixLibraryLoader loader;
    std::string error;
    ASSERT_TRUE(UiLanguage::Instance().LoadLibrary(loader, loader.ProgramFolder(), 1033, &error))
        << error;
  }
  void TearDown() override { ProcessState::Instance().Reset(); }

  // A message that the prompt service passes to this callback becomes a non-fatal failure, so the
  // test runs on and can report its other checks too.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
};

// --- FillRunModes ------------------------------------------------------------------------------

struct RunModeCase {
  // Bits 1, 2 and 4 each allow the mode of that value. Mode 0 is listed whatever the mask says, so
  // 5 gives the entries 0, 1 and 4.
  int allowed;
  int current;
  // Mode values in list order. The text of an entry is string 1050 plus its mode, so mode 4 shows
  // string 1054.
  std::vector<int> items;
  // An index into items, not a mode: with items 0 and 2, index 1 means mode 2.
  int selected;
  // False in the cases where mode 0 is the sole entry, since there is nothing to choose.
  bool enabled;
};
// The test framework finds this overload through the namespace of its argument, so it has to stay
// in the same namespace as the case type. It makes a failing case readable by its input.
void PrintTo(const RunModeCase& c, std::ostream* os) {
  *os << "allowed " << c.allowed << ", current " << c.current;
}

class FillRunModesTest : public LanguageTest, public ::testing::WithParamInterface<RunModeCase> {};

TEST_P(FillRunModesTest, ListsTheAllowedModesAndSelectsTheCurrentOne) {
  const RunModeCase& c = GetParam();
  QComboBox list;
  // This entry must be gone after the fill. If the list were only added to, the data would start
  // with 99 and the comparison with the expected items would fail.
  list.addItem("left over from before", 99);
  FillRunModes(&list, c.allowed, c.current);
  EXPECT_EQ(ItemData(list), c.items);
  EXPECT_EQ(list.currentIndex(), c.selected);
  EXPECT_EQ(list.isEnabled(), c.enabled);
  for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.itemText(i), Text(1050 + c.items[i]));
  // Index and mode are checked against each other: a selected index of 2 in the list 0, 1, 2, 4
  // has to read back as mode 2.
  EXPECT_EQ(SelectedRunMode(&list), c.items[static_cast<std::size_t>(c.selected)]);
}

// The case with current 6 holds two modes, 2 and 4. Mode 0 does not count as contained, 1 is not
// in it, and 2 comes first, so index 2 is selected. With allowed 5 and current 2 no listed mode
// matches, and the selection falls back to index 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, FillRunModesTest,
    ::testing::Values(RunModeCase{2, 2, {0, 2}, 1, true},        // only mode 2, current 2
                      RunModeCase{0, 0, {0}, 0, false},          // nothing allowed
                      RunModeCase{0, 4, {0}, 0, false},          // current mode not allowed
                      RunModeCase{7, 6, {0, 1, 2, 4}, 2, true},  // first mode current contains
                      RunModeCase{5, 2, {0, 1, 4}, 0, true},     // current mode not in the list
                      RunModeCase{7, 0, {0, 1, 2, 4}, 0, true}));

// --- frmNewMap -----------------------------------------------------------------------------------

class NewMapFormTest : public LanguageTest {
 protected:
  // Width 24 and cell height 10 are not in the preset lists, while 64 and 16 are, so both free
  // text and list entries are covered. Mask 5 leaves mode 2 out, which later tests rely on.
  NewMapValues In() const {
    NewMapValues in;
    in.MapW = 24;
    in.MapH = 64;
    in.CellW = 16;
    in.CellH = 10;
    in.RunMode = 4;
    in.AllowedModes = 5;
    return in;
  }
  // Sets the four size texts and presses OK.
  bool PressOk(frmNewMap& form, const std::vector<QString>& sizes) {
    // The order is map width, map height, cell width, cell height. The caller must pass four texts
    // in that order, as the index is not checked.
    QComboBox* boxes[] = {form.MapBox(0), form.MapBox(1), form.CellBox(0), form.CellBox(1)};
    for (int i = 0; i < 4; ++i) boxes[i]->setEditText(sizes[static_cast<std::size_t>(i)]);
    // The click runs the dialog's handler before it returns, so the result can be read on the next
    // line. A message expected from the checks has to be scripted before this call.
    form.OkButton()->click();
    return form.Result();
  }
};

TEST_F(NewMapFormTest, LoadShowsTheIncomingValuesAndTheLocalisedControls) {
  frmNewMap form(In(), &prompts_);
  EXPECT_EQ(form.windowTitle(), Text(1100));
  EXPECT_EQ(form.MapBox(0)->currentText(), "24");
  EXPECT_EQ(form.MapBox(1)->currentText(), "64");
  // The presets are 16 times the position plus one, so 64 sits at index 3.
  EXPECT_EQ(form.MapBox(1)->currentIndex(), 3);  // the list entry of the same text
  EXPECT_EQ(form.CellBox(0)->currentText(), "16");
  EXPECT_EQ(form.CellBox(1)->currentText(), "10");
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(form.MapBox(i)->count(), 8);
    ASSERT_EQ(form.CellBox(i)->count(), 8);
    for (int k = 0; k < 8; ++k) {
      // Map presets run from 16 to 128 in steps of 16, cell presets from 4 to 32 in steps of 4.
      EXPECT_EQ(form.MapBox(i)->itemText(k), QString::number(16 * (k + 1)));
      EXPECT_EQ(form.CellBox(i)->itemText(k), QString::number(4 * (k + 1)));
    }
  }
  EXPECT_EQ(ItemData(*form.RunModeBox()), (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(SelectedRunMode(form.RunModeBox()), 4);
  ASSERT_EQ(form.GenOptionsBox()->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form.GenOptionsBox()->itemText(i), Text(1060 + i));
  // The incoming values set no generation option, so index 1 is the default selection.
  EXPECT_EQ(form.GenOptionsBox()->currentIndex(), 1);
  EXPECT_EQ(form.SquareMapCheck()->text(), Text(1107));
  EXPECT_FALSE(form.SquareMapCheck()->isChecked());
  EXPECT_EQ(form.OkButton()->text(), Text(1));
  EXPECT_EQ(form.CancelButton()->text(), Text(2));
  // Every frame and label shows a text of the library, none a bare number.
  std::vector<QString> captions;
  for (QGroupBox* frame : form.findChildren<QGroupBox*>()) captions.push_back(frame->title());
  for (QLabel* label : form.findChildren<QLabel*>()) captions.push_back(label->text());
  // The captions are searched by text rather than by widget, so the order in which frames and
  // labels are created does not matter.
  for (int id = 1101; id <= 1106; ++id) {
    EXPECT_NE(std::find(captions.begin(), captions.end(), Text(id)), captions.end()) << id;
  }
  // A caption whose string was not loaded would still begin with its number, for example 1103, and
  // give a value other than 0.
  for (const QString& caption : captions) EXPECT_EQ(LeadingNumber(caption.toStdString()), 0);
}

struct SizeCase {
  // The four texts in the order that PressOk expects.
  std::vector<QString> texts;
  bool accepted;
  // The numbers expected after OK. Refused cases leave them at 0, and the test returns before it
  // reads them.
  int mapW = 0, mapH = 0, cellW = 0, cellH = 0;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
  for (const QString& text : c.texts) *os << '"' << text.toStdString() << "\" ";
}

class NewMapSizeTest : public NewMapFormTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(NewMapSizeTest, OkTakesWholeNumbersFrom1To255Only) {
  const SizeCase& c = GetParam();
  frmNewMap form(In(), &prompts_);
  form.show();
  // The reply has to be queued before OK is pressed, as the message comes up during the click.
  // Accepted cases queue nothing.
  if (!c.accepted) prompts_.ExpectMessageBox(LoadString(kIdInvalidMapSize), plat::ID_OK);
  EXPECT_EQ(PressOk(form, c.texts), c.accepted);
  EXPECT_TRUE(prompts_.AllSatisfied());
  if (!c.accepted) {
    // The error comes with its icon and the dialog stays open with the incoming values.
    EXPECT_EQ(prompts_.Shown().at(0).style & plat::MB_ICONERROR, plat::MB_ICONERROR);
    EXPECT_TRUE(form.isVisible());
    // None of the refused cases uses 24 as its width, so this value shows that no entered size
    // reached the values.
    EXPECT_EQ(form.Values().MapW, 24);
    return;
  }
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Values().MapW, c.mapW);
  EXPECT_EQ(form.Values().MapH, c.mapH);
  EXPECT_EQ(form.Values().CellW, c.cellW);
  EXPECT_EQ(form.Values().CellH, c.cellH);
}

// 255 and 1 are the two accepted limits, blanks around a number are ignored, and &HFF is read as
// hexadecimal 255. Each refused case has one unusable text among three usable ones, placed in
// different boxes. The last text is 2^32 + 8, which a 32-bit conversion that wraps would take for
// a valid 8.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NewMapSizeTest,
    ::testing::Values(
        SizeCase{{"40", "20", "8", "12"}, true, 40, 20, 8, 12},
        SizeCase{{"255", "1", " 7 ", "&HFF"}, true, 255, 1, 7, 255},
        SizeCase{{"0", "20", "8", "12"}, false}, SizeCase{{"40", "256", "8", "12"}, false},
        SizeCase{{"40", "20", "-8", "12"}, false}, SizeCase{{"40", "20", "8", "abc"}, false},
        SizeCase{{"40", "", "8", "12"}, false}, SizeCase{{"4.5", "20", "8", "12"}, false},
        SizeCase{{"40", "20", "8", "4294967304"}, false}));  // 8 modulo 2^32

TEST_F(NewMapFormTest, SquareMapCopiesTheWidthIntoTheDisabledHeight) {
  frmNewMap form(In(), &prompts_);
  form.show();
  form.SquareMapCheck()->click();
  EXPECT_FALSE(form.MapBox(1)->isEnabled());
  EXPECT_EQ(form.MapBox(1)->currentText(), "24");
  // The typed keys stand for a user working in the width box, so it gets the focus first.
  form.MapBox(0)->setFocus();
  TypeInto(form.MapBox(0), "40");
  EXPECT_EQ(form.MapBox(0)->currentText(), "40");
  EXPECT_EQ(form.MapBox(1)->currentText(), "40");
  // Index 7 is 16 * 8 = 128. A pick in the list changes the text by another route than typing, and
  // the height has to follow both.
  form.MapBox(0)->setCurrentIndex(7);  // a pick in the list
  EXPECT_EQ(form.MapBox(1)->currentText(), "128");
  TypeInto(form.MapBox(0), "40");
  // OK must take the height from the disabled box as well, so the copied 40 counts although the
  // user never edited it.
  form.OkButton()->click();
  ASSERT_TRUE(form.Result());
  EXPECT_EQ(form.Values().MapW, 40);
  EXPECT_EQ(form.Values().MapH, 40);
  EXPECT_EQ(form.Values().CellH, 10);  // the cell boxes are not tied to the map boxes
}

TEST_F(NewMapFormTest, ClearingSquareFreesTheHeightAgain) {
  frmNewMap form(In(), &prompts_);
  form.SquareCellCheck()->click();
  EXPECT_EQ(form.CellBox(1)->currentText(), "16");
  form.SquareCellCheck()->click();
  EXPECT_TRUE(form.CellBox(1)->isEnabled());
  // Index 2 is 4 * 3 = 12. The height keeps the 16 copied while the box was checked; it neither
  // follows the new width nor returns to the incoming 10.
  form.CellBox(0)->setCurrentIndex(2);
  EXPECT_EQ(form.CellBox(0)->currentText(), "12");
  EXPECT_EQ(form.CellBox(1)->currentText(), "16");
}

TEST_F(NewMapFormTest, OkGivesTheRunModeWithinAllowedModesAndTheOptionIndex) {
  NewMapValues in = In();
  frmNewMap form(in, &prompts_);
  form.RunModeBox()->setCurrentIndex(1);  // mode 1
  form.GenOptionsBox()->setCurrentIndex(2);
  form.OkButton()->click();
  ASSERT_TRUE(form.Result());
  EXPECT_EQ(form.Values().RunMode, 1);
  EXPECT_EQ(form.Values().GenerateOptions, 2);
  EXPECT_EQ(form.Values().AllowedModes, 5);

  // A list filled by someone else may carry a mode the configuration does not allow.
  frmNewMap other(in, &prompts_);
  other.RunModeBox()->addItem("Turns by unit sequence", 2);
  // The added entry is the last one, index 3 after modes 0, 1 and 4.
  other.RunModeBox()->setCurrentIndex(other.RunModeBox()->count() - 1);
  other.GenOptionsBox()->setCurrentIndex(0);
  other.OkButton()->click();
  ASSERT_TRUE(other.Result());
  // Mode 2 shares no bit with the allowed mask 5, so OK still succeeds but reports mode 0.
  EXPECT_EQ(other.Values().RunMode, 0);
  EXPECT_EQ(other.Values().GenerateOptions, 0);
}

TEST_F(NewMapFormTest, CancelAndEscapeGiveNoResult) {
  frmNewMap form(In(), &prompts_);
  form.show();
  // The edit gives Cancel something to discard; the values must still hold 24 afterwards.
  form.MapBox(0)->setEditText("99");
  form.CancelButton()->click();
  EXPECT_FALSE(form.Result());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Values().MapW, 24);

  frmNewMap other(In(), &prompts_);
  other.show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes to the form itself, so the outcome does not depend on which child has the focus.
  QCoreApplication::sendEvent(&other, &escape);
  EXPECT_FALSE(other.Result());
  EXPECT_FALSE(other.isVisible());
}

// --- NewMapDialog over a map control -------------------------------------------------------------

class NewMapCommandTest : public MapControlTest {
 protected:
  VKNMap& Map() {
    VKNMap& map = StartMap();
    map.Configuration().SetName("Skirmish");
    // Mask 3 allows modes 1 and 2, so the run-mode list holds 0, 1, 2 and each entry index equals
    // its mode.
    map.Configuration().SetAllowedModes(3);
    return map;
  }
  // Answers the modal dialog with the given sizes, run-mode entry and option, then OK.
  void AnswerOk(std::vector<QString> sizes, int runModeEntry, int option) {
    // The answer runs later, while the dialog is open, so the arguments are captured by value;
    // references would outlive the parameters of this helper.
    OnModal<frmNewMap>([this, sizes, runModeEntry, option](frmNewMap* form) {
      caption_ = form->windowTitle();
      QComboBox* boxes[] = {form->MapBox(0), form->MapBox(1), form->CellBox(0), form->CellBox(1)};
      for (int i = 0; i < 4; ++i) boxes[i]->setEditText(sizes[static_cast<std::size_t>(i)]);
      form->RunModeBox()->setCurrentIndex(runModeEntry);
      form->GenOptionsBox()->setCurrentIndex(option);
      form->OkButton()->click();
    });
  }

  // Taken while the form is open, for checks made after the command has returned.
  QString caption_;
};

TEST_F(NewMapCommandTest, OkSetsUpTheChosenMapUnderTheNextDefaultTitle) {
  VKNMap& map = Map();
  // The counter decides the number in the next default title: it stands at 1 here, so the new map
  // is titled with a 2.
  ASSERT_EQ(ProcessState::Instance().MapCounter(), 1);  // the default map
  AnswerOk({"40", "20", "16", "8"}, 2, kGenerateNone);
  EXPECT_TRUE(NewMapDialog(nullptr, map));
  EXPECT_EQ(caption_.toStdString(), LoadString(kIdDefaultMapTitle) + " - Skirmish");
  EXPECT_EQ(map.MapWidth(), 40);
  EXPECT_EQ(map.MapHeight(), 20);
  EXPECT_EQ(map.CellWidth(), 16);
  EXPECT_EQ(map.CellHeight(), 8);
  EXPECT_EQ(map.RunMode(), 2);
  EXPECT_EQ(map.Title(), LoadString(kIdDefaultMapTitle) + "2");
  // A map set up this way has no file yet, so its path is the bare title.
  EXPECT_EQ(map.MapFilePath(), map.Title());
  EXPECT_EQ(map.Description(), LoadString(kIdDefaultMapDescription));
  EXPECT_EQ(map.Units().Count(), 0);
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(NewMapCommandTest, TheDialogStartsFromTheCurrentMap) {
  VKNMap& map = Map();
  // The four sizes all differ, so a swap of width and height or of map and cell would show. Mode 2
  // has to be one that mask 3 allows.
  ASSERT_TRUE(map.SetupMap(20, 30, 12, 8, 2));
  OnModal<frmNewMap>([](frmNewMap* form) {
    EXPECT_EQ(form->MapBox(0)->currentText(), "20");
    EXPECT_EQ(form->MapBox(1)->currentText(), "30");
    EXPECT_EQ(form->CellBox(0)->currentText(), "12");
    EXPECT_EQ(form->CellBox(1)->currentText(), "8");
    EXPECT_EQ(SelectedRunMode(form->RunModeBox()), 2);
    EXPECT_EQ(ItemData(*form->RunModeBox()), (std::vector<int>{0, 1, 2}));
    form->CancelButton()->click();
  });
  EXPECT_FALSE(NewMapDialog(nullptr, map));
}

TEST_F(NewMapCommandTest, CancelChangesNothing) {
  VKNMap& map = Map();
  const std::string title = map.Title();
  OnModal<frmNewMap>([](frmNewMap* form) {
    form->MapBox(0)->setEditText("77");
    form->CancelButton()->click();
  });
  EXPECT_FALSE(NewMapDialog(nullptr, map));
  EXPECT_EQ(map.MapWidth(), kDefaultMapCells);
  EXPECT_EQ(map.Title(), title);
  // An unchanged counter means that the cancelled dialog used up no title number.
  EXPECT_EQ(ProcessState::Instance().MapCounter(), 1);
  EXPECT_TRUE(prompts().Shown().empty());
}

TEST_F(NewMapCommandTest, RandomOptionBuildsARandomMap) {
  VKNMap& map = Map();
  // The replies are queued in the order in which the questions come: first the number of teams,
  // then the number of units. The different answers 2 and 3 would reveal a swap in the counts
  // below.
  prompts().ExpectInputBox(LoadString(1122), std::string("2"));
  prompts().ExpectInputBox(LoadString(1121), std::string("3"));
  AnswerOk({"16", "16", "32", "32"}, 1, kGenerateRandom);
  EXPECT_TRUE(NewMapDialog(nullptr, map));
  EXPECT_EQ(map.MapWidth(), 16);
  EXPECT_EQ(map.RunMode(), 1);
  EXPECT_EQ(map.Teams().Count(), 2);
  EXPECT_EQ(map.Units().Count(), 3);
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(NewMapCommandTest, HostOptionRaisesNewMap) {
  ControlUnderTest& control = Start();
  // This option leaves the content to the host: the event is raised once and the map has no units.
  // Entry 0 can be chosen under any mask, as mode 0 is always listed.
  AnswerOk({"16", "16", "32", "32"}, 0, kGenerateByHost);
  EXPECT_TRUE(NewMapDialog(nullptr, *control.map));
  EXPECT_EQ(control.events.Count("NewMap"), 1);
  EXPECT_EQ(control.map->Units().Count(), 0);
}

TEST_F(NewMapCommandTest, CancelledCloseKeepsTheCurrentMap) {
  VKNMap& map = Map();
  const std::string title = map.Title();
  // A changed map makes the setup ask about saving before it replaces anything. Answering that
  // question with Cancel is what stops the setup here.
  map.SetDirty(true);
  AnswerOk({"40", "40", "32", "32"}, 0, kGenerateNone);
  prompts().ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_CANCEL);
  // The return value tells that the dialog was left with OK, not that the map was replaced. A
  // caller that needs to know the latter has to look at the map.
  EXPECT_TRUE(NewMapDialog(nullptr, map));
  EXPECT_EQ(map.MapWidth(), kDefaultMapCells);
  EXPECT_EQ(map.Title(), title);
  EXPECT_EQ(map.Description(), LoadString(kIdDefaultMapDescription));
  EXPECT_TRUE(map.IsDirty());
  EXPECT_TRUE(prompts().AllSatisfied());
}

}  // namespace
}  // namespace vkn::test
