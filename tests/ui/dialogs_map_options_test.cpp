// The map options dialog from the editor: what it shows of the map, the settings it gives back
// on OK (and not on Cancel), the time-step checks, the run-mode list of a configuration without
// run modes, the texture page when the texture palette had the focus, and when the command is
// live.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/strings.h"
#include "on_modal.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/dialogs/color_button.h"
#include "ui/dialogs/map_options_dialog.h"
#include "ui/dialogs/run_mode_list.h"
#include "ui/dialogs/sprite_edit.h"
#include "ui/views/texture_palette_view.h"

namespace vkn::test {
namespace {

// The value 7 is 1 + 2 + 4, so all three run modes are allowed.
inline constexpr char kThreeModes[] =
    "<VornakConfig Name=\"Modes\" AllowedRunModes=\"7\"><UnitGauge Name=\"HP\" /></VornakConfig>";

class MapOptionsTest : public EditorTest {
 protected:
  // The command, with act run on the dialog once it shows; false when none showed.
  bool RunDialog(std::function<void(frmMapOptions*)> act) {
    bool shown = false;
    // The handler goes in before the command, which blocks until the dialog closes. Nothing closes
    // it afterwards, so every act has to end with OK, Cancel, accept or reject.
    OnModal<frmMapOptions>([&](frmMapOptions* dialog) {
      shown = true;
      // Makes the dialog active and lets events settle, since the tests check and move the
      // keyboard focus.
      dialog->activateWindow();
      Settle();
      act(dialog);
    });
    window().DoCommand(cmd::kMapOptions);
    Settle();
    return shown;
  }
  // Types through key events, as a user would, so that handlers of edited text run. An empty text
  // just clears the box.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  // Looks an entry up by the mode stored with it and not by its row or its text, so the tests do
  // not depend on the order of the list. Gives -1 when no entry carries the mode.
  static int ComboIndexOf(const QComboBox* box, int data) {
    for (int i = 0; i < box->count(); ++i) {
      if (box->itemData(i).toInt() == data) return i;
    }
    return -1;
  }
};

TEST_F(MapOptionsTest, TheDialogShowsTheMapsSettings) {
  OpenEditor(kThreeModes);
  map().SetTitle("Ridge");
  map().SetDescription("Hold the ridge");
  map().SetTimeStep(300);
  map().SetRunMode(2);
  ASSERT_TRUE(RunDialog([this](frmMapOptions* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), LoadString(kIdMapOptionsCaption));
    EXPECT_EQ(d->TitleBox()->text().toStdString(), "Ridge");
    EXPECT_EQ(d->DescriptionBox()->toPlainText().toStdString(), "Hold the ridge");
    EXPECT_EQ(d->TimeStepBox()->text().toStdString(), "300");
    EXPECT_EQ(d->BackColorButton()->Color(), map().MapColor());
    EXPECT_EQ(SelectedRunMode(d->RunModeBox()), 2);
    // The three allowed modes and the entry for none.
    EXPECT_EQ(d->RunModeBox()->count(), 4);
    EXPECT_EQ(d->MapLabel()->text().toStdString(),
              LoadString(1403) + ": 32 x 32 - " + LoadString(1404) + ": 32 x 32");
    EXPECT_EQ(d->FileLabel()->text().toStdString(), LoadString(1409) + " " + map().MapFilePath());
    EXPECT_EQ(d->PageList()->item(1)->text().toStdString(), LoadString(1492));
    EXPECT_EQ(d->Page(), 0);
    // The texture page starts out with the map's own texture set.
    EXPECT_EQ(d->SpriteEditor()->GetSprite(), map().Textures());
    d->reject();
  }));
}

TEST_F(MapOptionsTest, OkGivesTheRunModeTimeStepAndTextsBackToTheMap) {
  OpenEditor(kThreeModes);
  map().SetRunMode(1);
  // Setting the run mode may itself mark the map as changed; cleared here so that the mark checked
  // at the end comes from OK.
  map().SetDirty(false);
  ASSERT_TRUE(RunDialog([](frmMapOptions* d) {
    Type(d->TitleBox(), "Crossing");
    d->DescriptionBox()->setPlainText("Two banks\nOne bridge");
    // Chooses by the value 4, which is the mode expected back from the map below.
    d->RunModeBox()->setCurrentIndex(ComboIndexOf(d->RunModeBox(), 4));
    Type(d->TimeStepBox(), "750");
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(map().Title(), "Crossing");
  // The line break typed into the box comes back as a plain "\n".
  EXPECT_EQ(map().Description(), "Two banks\nOne bridge");
  EXPECT_EQ(map().RunMode(), 4);
  EXPECT_EQ(map().TimeStep(), 750);
  EXPECT_TRUE(map().IsDirty());
  // The Run button names the new mode.
  EXPECT_NE(
      window().MainToolbar()->Button(cmd::kRun)->toolTip().toStdString().find(LoadString(1054)),
      std::string::npos);
}

TEST_F(MapOptionsTest, CancelChangesNothing) {
  OpenEditor(kThreeModes);
  map().SetRunMode(1);
  map().SetTimeStep(100);
  map().SetDirty(false);
  // The title and colour were never set by this test, so their values are taken down before the
  // dialog can touch them.
  const std::string title = map().Title();
  const gdi::COLORREF color = map().MapColor();
  ASSERT_TRUE(RunDialog([this](frmMapOptions* d) {
    Type(d->TitleBox(), "Other");
    d->RunModeBox()->setCurrentIndex(ComboIndexOf(d->RunModeBox(), 2));
    Type(d->TimeStepBox(), "900");
    // Queued first, because clicking the colour button asks for the colour straight away.
    prompts().ExpectColor(gdi::RGB(9, 9, 9));
    QTest::mouseClick(d->BackColorButton(), Qt::LeftButton);
    // The button shows the new colour at once, though the map keeps its old one. This makes sure
    // that Cancel has something to discard.
    EXPECT_EQ(d->BackColorButton()->Color(), gdi::RGB(9, 9, 9));
    QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(map().Title(), title);
  EXPECT_EQ(map().RunMode(), 1);
  EXPECT_EQ(map().TimeStep(), 100);
  EXPECT_EQ(map().MapColor(), color);
  EXPECT_FALSE(map().IsDirty());
}

TEST_F(MapOptionsTest, OnlyANewColourMarksTheMapChangedAndRepaintsIt) {
  OpenEditor(kThreeModes);
  // Starts from an unchanged map. The colour is the only setting touched, so the mark below can
  // only come from it.
  map().SetDirty(false);
  ASSERT_TRUE(RunDialog([this](frmMapOptions* d) {
    prompts().ExpectColor(gdi::RGB(200, 10, 10));
    QTest::mouseClick(d->BackColorButton(), Qt::LeftButton);
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(map().MapColor(), gdi::RGB(200, 10, 10));
  EXPECT_TRUE(map().IsDirty());
  // An empty cell of the picture shows the new colour.
  const QImage picture = widget_->MapView()->viewport()->grab().toImage();
  EXPECT_EQ(picture.pixelColor(40, 40), QColor(200, 10, 10));
}

struct BadStep {
  const char* text;
};

class MapOptionsBadStepTest : public MapOptionsTest,
                              public ::testing::WithParamInterface<BadStep> {};

// OK with a time step that is no whole number above 0 shows the message and stays open.
TEST_P(MapOptionsBadStepTest, OkRefusesIt) {
  OpenEditor(kThreeModes);
  map().SetTimeStep(100);
  // Recorded inside the handler, because the dialog is gone by the time RunDialog returns.
  bool stayedOpen = false;
  ASSERT_TRUE(RunDialog([&](frmMapOptions* d) {
    Type(d->TimeStepBox(), GetParam().text);
    prompts().ExpectMessageBox(LoadString(kIdInvalidTimeStep), plat::ID_OK);
    // Calls accept directly instead of clicking OK: a click could move the focus out of the box
    // and set off the check made on leaving it, and only one message is expected.
    d->accept();
    // Both parts are needed: the dialog is still on screen and has not recorded an accepted
    // result.
    stayedOpen = d->isVisible() && !d->Result();
    // The user is put back into the box that has to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), d->TimeStepBox());
    // The refused OK left the dialog open, so it has to be ended here for the command to return.
    d->reject();
  }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(map().TimeStep(), 100);
  EXPECT_TRUE(prompts().AllSatisfied());
}

// Covers zero, a negative number, a word and an empty box. The cases are named by index because
// texts like "-5" or an empty one are not valid in test names.
INSTANTIATE_TEST_SUITE_P(Values, MapOptionsBadStepTest,
                         ::testing::Values(BadStep{"0"}, BadStep{"-5"}, BadStep{"fast"},
                                           BadStep{""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MapOptionsTest, LeavingABadTimeStepBoxSaysSoAndPutsTheFocusBack) {
  OpenEditor(kThreeModes);
  ASSERT_TRUE(RunDialog([this](frmMapOptions* d) {
    Type(d->TimeStepBox(), "0");
    prompts().ExpectMessageBox(LoadString(kIdInvalidTimeStep), plat::ID_OK);
    d->TitleBox()->setFocus();
    // The check on leaving the box runs through events, so they are handled before the prompt and
    // the focus are looked at.
    Settle();
    // Checked while the dialog is still open, which ties the message to leaving the box and not to
    // closing the dialog.
    EXPECT_TRUE(prompts().AllSatisfied());
    EXPECT_EQ(QApplication::focusWidget(), d->TimeStepBox());
    // Leaving it for Cancel says nothing.
    d->CancelButton()->setFocus();
    // The box still holds the bad value and no prompt is queued now, so a message at this point
    // would find no answer waiting.
    Settle();
    d->reject();
  }));
}

TEST_F(MapOptionsTest, WithoutAllowedRunModesOnlyTheDisabledNoneIsOffered) {
  // A configuration without the attribute allows no modes, which leaves the entry for none as the
  // only one.
  OpenEditor("<VornakConfig></VornakConfig>");
  ASSERT_TRUE(RunDialog([](frmMapOptions* d) {
    EXPECT_EQ(d->RunModeBox()->count(), 1);
    EXPECT_EQ(d->RunModeBox()->itemText(0).toStdString(), LoadString(1050));
    EXPECT_FALSE(d->RunModeBox()->isEnabled());
    QTest::mouseClick(d->OkButton(), Qt::LeftButton);
  }));
  // OK with the disabled list must still give the map a valid mode, here 0 for none.
  EXPECT_EQ(map().RunMode(), 0);
}

TEST_F(MapOptionsTest, FromTheTexturePaletteItOpensOnTheTextureSet) {
  OpenEditor(kThreeModes);
  TexturePaletteView* palette = widget_->EditingViews()->Palette();
  // Fatal, because a hidden view could not take the focus that the rest of the test depends on.
  ASSERT_TRUE(palette->isVisible());
  palette->setFocus();
  // The focus has to have arrived before the command runs, as it decides which page comes first;
  // without it the dialog opens on page 0.
  Settle();
  ASSERT_TRUE(RunDialog([](frmMapOptions* d) {
    EXPECT_EQ(d->Page(), 1);
    EXPECT_EQ(d->PageList()->currentRow(), 1);
    // The list switches the pages.
    d->PageList()->setCurrentRow(0);
    EXPECT_EQ(d->Page(), 0);
    d->reject();
  }));
}

TEST_F(MapOptionsTest, TheCommandIsLiveOnlyWhileNoRunIsInProgress) {
  OpenEditor(kThreeModes);
  map().SetRunMode(1);
  EXPECT_TRUE(window().CommandEnabled(cmd::kMapOptions));
  // Starts a run, which is what turns the command off; the mode set above is one the configuration
  // allows.
  map().Run(false);
  EXPECT_FALSE(window().CommandEnabled(cmd::kMapOptions));
  map().Abort();
  // The run may not be over as soon as Abort returns, so the timers are driven until the map says
  // it has stopped, with a limit so that a run that never ends fails the test instead of hanging
  // it.
  services_.timers.RunUntil([this] { return !map().Running(); }, 2000);
  EXPECT_TRUE(window().CommandEnabled(cmd::kMapOptions));
}

TEST_F(MapOptionsTest, AReadOnlyMapHasNoMapOptions) {
  // A read-only control without a start-up file asks for a map at once.
  prompts().ExpectFileDialog("", "");
  Open(1100, 760, kThreeModes, kFlagReadOnly);
  EXPECT_FALSE(widget_->Window()->CommandEnabled(cmd::kMapOptions));
  // Calling the dialog function directly must refuse as well: the read-only rule does not rest on
  // the disabled command alone. No handler is set, as no dialog may appear.
  EXPECT_FALSE(MapOptionsDialog(widget_.get(), map(), 0));
}

}  // namespace
}  // namespace vkn::test
