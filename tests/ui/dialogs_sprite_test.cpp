// Sprite editing: the image strip editor (file, default picture, mask flag, mask colour picked
// from the picture or chosen) and the frame picker (frame codes, clicks, keys, scrolling, one
// frame for several units), over a real map whose pictures load through the Qt image service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/strings.h"
#include "control/process_state.h"
#include "control/vknmap.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "on_modal.h"
#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "platform/virtual_clock.h"
#include "tests/control/fakes/fake_container.h"
#include "ui/dialogs/frame_picker.h"
#include "ui/dialogs/sprite_edit.h"
#include "ui/dialogs/sprite_edit_dialog.h"
#include "ui/dialogs/sprite_preview.h"
#include "ui/platform/qt_image_loader.h"

namespace vkn::test {
namespace {

// QRgb packs alpha, red, green and blue from the top byte down, so both colours are fully opaque.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// A map in user mode without a widget, whose pictures load as the editor loads them.
class SpriteDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Instance().Reset();
    // GTEST_SKIP returns from SetUp at once: the test body does not run, map_ stays null, and
    // TearDown still follows and has to cope with the null pointer.
    if (!std::filesystem::exists(std::filesystem::path(libraries_.ProgramFolder()) / "vkneng.so")) {
      GTEST_SKIP() << "vkneng.so not built";
    }
    map_ = std::make_unique<VKNMap>(services_, &container_);
    map_->Load();
    ASSERT_TRUE(map_->HasMap());
  }
  void TearDown() override {
    // The map goes first, while the process state it was loaded under still stands; only then is
    // that state reset, so the next test starts from a fresh one.
    map_.reset();
    ProcessState::Instance().Reset();
  }

  // A picture of 96 x 64 (three by two frames of 32) in red with a blue square at (40, 40).
  std::string WritePicture(const QString& name, const char* format = "PNG") {
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(kRed);
    // The square covers pixels 40 to 49 both ways, inside the frame of column 1, row 1, which
    // spans 32 to 63. A click at (45, 45) therefore hits blue and a click outside the square hits
    // red.
    for (int y = 40; y < 50; ++y) {
      for (int x = 40; x < 50; ++x) image.setPixel(x, y, kBlue);
    }
    const QString path = dir_.filePath(name);
    // A failed save is recorded but does not stop the test here: the ASSERT macros return without
    // a value and cannot be used in a function that returns a string.
    EXPECT_TRUE(image.save(path, format));
    return path.toStdString();
  }
  SpritePtr NewSprite() { return map_->Sprites().Add("Tank"); }

  plat::VirtualClockTimerService timers_;
  plat::MemorySettingsStore settings_;
  plat::PosixLibraryLoader libraries_;
  // Whatever the scripted prompts report through this callback becomes a test failure, without
  // ending the test.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
  plat::MemoryClipboard clipboard_;
  plat::QtImageLoader images_;
  plat::RecordingCursorService cursor_;
  // The bundle holds only the addresses of the members above. They have to outlive everything
  // built on services_, which is why map_ is declared below them: members are destroyed in reverse
  // order.
  plat::Services services_{&timers_,    &settings_, &libraries_, &prompts_,
                           &clipboard_, &images_,   &cursor_};
  FakeContainer container_;
  std::unique_ptr<VKNMap> map_;
  // Deletes the folder and the pictures in it when the fixture is destroyed, so a path from
  // WritePicture is good only within its test.
  QTemporaryDir dir_;
};

// --- The image strip editor ----------------------------------------------------------------------

class SpriteEditTest : public SpriteDialogTest {
 protected:
  // Each call replaces the editor, so a reference from an earlier call dangles. The fixed size and
  // the processed events give the widget a finished layout before a test clicks in it or reads the
  // size of its border.
  SpriteEdit& Editor(SpritePtr sprite) {
    edit_ = std::make_unique<SpriteEdit>(services_);
    edit_->resize(400, 300);
    edit_->SetSprite(std::move(sprite));
    edit_->show();
    QCoreApplication::processEvents();
    return *edit_;
  }
  // Browse, choosing path; refusedWith is the text of the message a picture that cannot be
  // read brings.
  void Browse(const std::string& path, const std::string& refusedWith = {}) {
    // The answers are queued before the click because the click runs the whole browse inside
    // mouseClick: first the file dialog, then, for an unreadable picture, the message box.
    prompts_.ExpectFileDialog(LoadString(kIdImageFileTitle), path);
    if (!refusedWith.empty()) prompts_.ExpectMessageBox(refusedWith, plat::ID_OK);
    QTest::mouseClick(edit_->BrowseButton(), Qt::LeftButton);
  }
  void TearDown() override {
    // The editor holds a sprite of the map and was given services_, so it is destroyed before the
    // base class takes the map down.
    edit_.reset();
    SpriteDialogTest::TearDown();
  }

  std::unique_ptr<SpriteEdit> edit_;
};

TEST_F(SpriteEditTest, ShowsTheSpriteAndNothingWithoutOne) {
  SpritePtr sprite = NewSprite();
  // The mask is set before the editor gets the sprite, so the check box and colour seen below must
  // have come from SetSprite.
  sprite->SetMaskColor(gdi::RGB(1, 2, 3));
  sprite->SetUseMask(true);
  SpriteEdit& edit = Editor(sprite);
  EXPECT_TRUE(edit.isEnabled());
  EXPECT_TRUE(edit.TransparentCheck()->isChecked());
  EXPECT_EQ(edit.MaskColor(), gdi::RGB(1, 2, 3));
  // The built-in unit strip at its natural size.
  EXPECT_EQ(edit.Preview()->size(), QSize(sprite->Images()->Width(), sprite->Images()->Height()));
  EXPECT_EQ(edit.TransparentCheck()->text().toStdString(), LoadString(kIdTransparentCaption));
  EXPECT_EQ(edit.BrowseButton()->toolTip().toStdString(), LoadString(kIdBrowseTip));

  edit.SetSprite(nullptr);
  EXPECT_FALSE(edit.isEnabled());
  EXPECT_TRUE(edit.Preview()->IsEmpty());
}

TEST_F(SpriteEditTest, APngFileAndAMaskColourPickedFromThePictureReachTheSpriteOnApply) {
  SpritePtr sprite = NewSprite();
  const std::string path = WritePicture("tanks.png");
  SpriteEdit& edit = Editor(sprite);
  Browse(path);
  EXPECT_EQ(edit.PendingSource(), path);
  EXPECT_EQ(edit.Preview()->size(), QSize(96, 64));
  EXPECT_EQ(sprite->Source(), "");  // nothing before ApplyChanges

  QTest::mouseMove(edit.Preview(), QPoint(45, 45));
  // The preview has the picture's own size of 96 x 64, so widget coordinates are picture pixels:
  // (45, 45) lies in the blue square. The click makes the picked colour the mask colour in the
  // editor, while the sprite waits for ApplyChanges.
  QTest::mouseClick(edit.Preview(), Qt::LeftButton, Qt::NoModifier, QPoint(45, 45));
  EXPECT_EQ(edit.PickedColor(), gdi::RGB(0, 0, 255));
  EXPECT_EQ(edit.MaskColor(), gdi::RGB(0, 0, 255));
  // The click goes near the left edge, onto the box itself, because the default centre of a wide
  // check box may lie beyond its clickable text. This one toggle must turn the mask on.
  QTest::mouseClick(edit.TransparentCheck(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));

  edit.ApplyChanges();
  EXPECT_EQ(sprite->Source(), path);
  // With frames of 32 pixels, 96 / 32 gives 3 columns and 64 / 32 gives 2 rows.
  EXPECT_EQ(sprite->ImageCols(), 3);
  EXPECT_EQ(sprite->ImageRows(), 2);
  EXPECT_TRUE(sprite->UseMask());
  EXPECT_EQ(sprite->MaskColor(), gdi::RGB(0, 0, 255));
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(SpriteEditTest, EveryPictureFormatOfTheImageServiceLoads) {
  // Qt writes no GIF: a 2 x 1 one, written out by hand (red, blue).
  static const unsigned char kGif[] = {
      'G',  'I', 'F',  '8',  '9', 'a',  2, 0, 1, 0, 0x80, 0, 0,  // screen, two colours
      0xFF, 0,   0,    0,    0,   0xFF,                          // red, blue
      ',',  0,   0,    0,    0,   2,    0, 1, 0, 0,              // one image of 2 x 1
      2,    2,   0x44, 0x0A, 0,                                  // clear, 0, 1, end
      ';'};
  const QString gif = dir_.filePath("strip.gif");
  QFile file(gif);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
  // Closing flushes the bytes to disk; the editor opens the file by its path later.
  file.close();
  struct Case {
    std::string path;
    QSize size;
  };
  // Only sizes are compared across the formats, since JPEG is lossy and need not give the exact
  // colours back.
  const Case cases[] = {{WritePicture("strip.png", "PNG"), {96, 64}},
                        {WritePicture("strip.bmp", "BMP"), {96, 64}},
                        {WritePicture("strip.jpg", "JPEG"), {96, 64}},
                        {gif.toStdString(), {2, 1}}};
  for (const Case& c : cases) {
    SpritePtr sprite = NewSprite();
    SpriteEdit& edit = Editor(sprite);
    Browse(c.path);
    ASSERT_EQ(edit.PendingSource(), c.path);
    EXPECT_EQ(edit.Preview()->size(), c.size) << c.path;
    edit.ApplyChanges();
    EXPECT_EQ(sprite->Source(), c.path);
    EXPECT_EQ(sprite->Images()->Width(), c.size.width()) << c.path;
    // NewSprite uses the same name each time, so the sprite is taken out before the next pass adds
    // its own.
    map_->Sprites().Remove(sprite->Name());
  }
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(SpriteEditTest, APictureThatCannotBeReadIsSaidAndChangesNothing) {
  SpritePtr sprite = NewSprite();
  const std::string good = WritePicture("good.png");
  const std::string bad = dir_.filePath("broken.png").toStdString();
  QFile file(QString::fromStdString(bad));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The name ends in .png but the content is plain text, so the load fails on what the file holds,
  // not on a missing file or an unknown extension.
  file.write("not a picture");
  file.close();

  SpriteEdit& edit = Editor(sprite);
  Browse(good);
  Browse(bad, "broken.png");
  EXPECT_TRUE(prompts_.AllSatisfied());
  // The style carries the buttons as well as the icon, so the icon bits are masked out before the
  // comparison.
  EXPECT_EQ(prompts_.Shown().back().style & plat::MB_ICONERROR, plat::MB_ICONERROR);
  // A failed load leaves the earlier choice pending, and ApplyChanges below still hands the good
  // picture to the sprite.
  EXPECT_EQ(edit.PendingSource(), good);
  EXPECT_EQ(edit.Preview()->size(), QSize(96, 64));
  edit.ApplyChanges();
  EXPECT_EQ(sprite->Source(), good);
}

TEST_F(SpriteEditTest, ResetClearsTheSourceUnlessAFileIsChosenAfterIt) {
  SpritePtr sprite = NewSprite();
  const std::string path = WritePicture("tanks.png");
  sprite->SetSource(path);
  // Three columns prove that the strip was loaded, so the reset below has a real picture to
  // remove.
  ASSERT_EQ(sprite->ImageCols(), 3);
  SpriteEdit& edit = Editor(sprite);
  QTest::mouseClick(edit.ResetButton(), Qt::LeftButton);
  // Reset only marks the pending source with kPendingReset and empties the preview. The sprite
  // keeps its file until ApplyChanges, which turns the mark into an empty source.
  EXPECT_EQ(edit.PendingSource(), kPendingReset);
  EXPECT_TRUE(edit.Preview()->IsEmpty());
  edit.ApplyChanges();
  EXPECT_EQ(sprite->Source(), "");
  // The two are compared by identity: a sprite without a source shares the images of the default
  // unit sprite instead of holding a copy.
  EXPECT_EQ(sprite->Images(), map_->Sprites().DefaultUnitSprite()->Images());

  const std::string other = WritePicture("other.png");
  // Setting the sprite again starts a second round in the same editor. The file chosen after Reset
  // replaces the pending mark, so the last action wins.
  edit.SetSprite(sprite);
  QTest::mouseClick(edit.ResetButton(), Qt::LeftButton);
  Browse(other);
  edit.ApplyChanges();
  EXPECT_EQ(sprite->Source(), other);
}

TEST_F(SpriteEditTest, CancellingTheFileDialogKeepsTheCurrentSourceAndShowsItsPicture) {
  SpritePtr sprite = NewSprite();
  SpriteEdit& edit = Editor(sprite);
  const QSize natural = edit.Preview()->size();
  QTest::mouseClick(edit.ResetButton(), Qt::LeftButton);
  // An empty path stands for a cancelled dialog. It also takes back the Reset before it: the
  // pending source goes from kPendingReset to the sprite's current one, empty here, and the
  // preview returns to its natural size.
  Browse("");
  EXPECT_EQ(edit.PendingSource(), "");
  EXPECT_EQ(edit.Preview()->size(), natural);
  edit.ApplyChanges();
  EXPECT_EQ(sprite->Images(), map_->Sprites().DefaultUnitSprite()->Images());
}

TEST_F(SpriteEditTest, ALargePictureIsCutToTheBorderInEachDimension) {
  SpritePtr sprite = NewSprite();
  QImage wide(2000, 40, QImage::Format_RGB32);
  wide.fill(kRed);
  const QString path = dir_.filePath("wide.png");
  ASSERT_TRUE(wide.save(path));
  SpriteEdit& edit = Editor(sprite);
  Browse(path.toStdString());
  // The contents rectangle leaves out the frame's own border line. Width and height are limited
  // separately: 2000 is cut to the available width, while 40 fits and stays, so the picture is
  // cropped and not scaled.
  const QRect border = edit.PreviewBorder()->contentsRect();
  EXPECT_EQ(edit.Preview()->width(), border.width());
  EXPECT_EQ(edit.Preview()->height(), 40);
}

TEST_F(SpriteEditTest, TheMaskColourButtonOpensTheColourChooser) {
  SpritePtr sprite = NewSprite();
  SpriteEdit& edit = Editor(sprite);
  prompts_.ExpectColor(gdi::RGB(0, 128, 0));
  QTest::mouseClick(edit.MaskColorButton(), Qt::LeftButton);
  // The chooser starts from the editor's current mask colour, which is white for a new sprite.
  EXPECT_EQ(prompts_.Shown().at(0).initialColor, gdi::RGB(255, 255, 255));
  EXPECT_EQ(edit.MaskColor(), gdi::RGB(0, 128, 0));
  // An empty optional stands for a cancelled chooser, which must leave the green chosen before.
  prompts_.ExpectColor(std::nullopt);
  QTest::mouseClick(edit.MaskColorButton(), Qt::LeftButton);
  EXPECT_EQ(edit.MaskColor(), gdi::RGB(0, 128, 0));
  EXPECT_TRUE(prompts_.AllSatisfied());
}

TEST_F(SpriteEditTest, TheDialogAppliesOnOkOnlyAndLetsTheSpriteGo) {
  SpritePtr sprite = NewSprite();
  const std::string path = WritePicture("tanks.png");
  prompts_.ExpectFileDialog(LoadString(kIdImageFileTitle), path);
  // The callback is set up before EditSprite, because that call blocks in the dialog's modal loop
  // until the callback has clicked a button. A file is chosen in both rounds, so only the closing
  // button decides whether the sprite changes.
  OnModal<frmSpriteEdit>([](frmSpriteEdit* form) {
    EXPECT_EQ(form->windowTitle().toStdString(), LoadString(kIdSpriteEditCaption));
    QTest::mouseClick(form->SpriteEdit1()->BrowseButton(), Qt::LeftButton);
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
    // The form drops its reference to the sprite as it closes, on Cancel as on OK, so a closed
    // dialog does not keep the sprite alive.
    EXPECT_EQ(form->SpriteEdit1()->GetSprite(), nullptr);
  });
  EXPECT_FALSE(EditSprite(nullptr, services_, sprite));
  EXPECT_EQ(sprite->Source(), "");

  prompts_.ExpectFileDialog(LoadString(kIdImageFileTitle), path);
  OnModal<frmSpriteEdit>([](frmSpriteEdit* form) {
    QTest::mouseClick(form->SpriteEdit1()->BrowseButton(), Qt::LeftButton);
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    EXPECT_EQ(form->SpriteEdit1()->GetSprite(), nullptr);
  });
  EXPECT_TRUE(EditSprite(nullptr, services_, sprite));
  EXPECT_EQ(sprite->Source(), path);
  EXPECT_TRUE(prompts_.AllSatisfied());
}

// --- The frame picker ----------------------------------------------------------------------------

struct FrameCodeCase {
  std::int32_t value;
  int column;
  int row;
};

// Checked in both directions. 65538 is 1 * 65536 + 2, so column 2, row 1; 65535 is the largest
// column that does not run over into the row; 131072 is 2 * 65536, so row 2.
TEST(FrameCodes, AreColumnPlus65536TimesRow) {
  for (const FrameCodeCase& c : {FrameCodeCase{0, 0, 0}, FrameCodeCase{65538, 2, 1},
                                 FrameCodeCase{65535, 65535, 0}, FrameCodeCase{131072, 0, 2}}) {
    EXPECT_EQ(FrameOfStaticImage(c.value), (FramePoint{c.column, c.row})) << c.value;
    EXPECT_EQ(StaticImageOfFrame({c.column, c.row}), c.value) << c.value;
  }
}

class FramePickerTest : public SpriteDialogTest {
 protected:
  // Its strip has columns 0 to 2 and rows 0 to 1, the limits that the click and key tests run
  // into.
  SpritePtr StripSprite() {
    SpritePtr sprite = NewSprite();
    sprite->SetSource(WritePicture("tanks.png"));
    return sprite;
  }
  // The form is built on a reference to the sprite, so the caller keeps the sprite alive longer
  // than the form. Activating the window and processing events lets it take keys and settles the
  // viewport size before a test measures it.
  std::unique_ptr<frmSprite> Open(const Sprite& sprite, std::int32_t value) {
    auto form = std::make_unique<frmSprite>(sprite, value);
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    return form;
  }
  // A scroll area gets its mouse events through its viewport, so clicks are sent there, while the
  // key tests send their keys to the picture box itself.
  QWidget* Viewport(frmSprite& form) { return form.Picture1()->viewport(); }
};

TEST_F(FramePickerTest, OpensOnTheFrameOfTheValue) {
  SpritePtr sprite = StripSprite();
  auto form = Open(*sprite, 65538);
  EXPECT_EQ(form->windowTitle().toStdString(), LoadString(kIdFramePickerCaption));
  EXPECT_EQ(form->Picture1()->Selected(), (FramePoint{2, 1}));
  // Column 2 and row 1 start at 2 * 32 = 64 and 1 * 32 = 32.
  EXPECT_EQ(form->Picture1()->SelectedRect(), QRect(64, 32, 32, 32));
  EXPECT_EQ(form->SelectedValue(), 65538);
  EXPECT_TRUE(form->StatusBar()->currentMessage().contains("65538"));
}

TEST_F(FramePickerTest, AClickSelectsTheFrameUnderItAndBeyondThePictureTheLastOne) {
  SpritePtr sprite = StripSprite();
  auto form = Open(*sprite, 0);
  // 40 / 32 gives column 1 and 10 / 32 gives row 0, so the value is 1.
  QTest::mouseClick(Viewport(*form), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  EXPECT_EQ(form->SelectedValue(), 1);
  // Right of the strip, in its second row.
  QTest::mouseClick(Viewport(*form), Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
  EXPECT_EQ(form->Picture1()->Selected(), (FramePoint{2, 1}));
  // Each axis is limited on its own: 250 / 32 would be row 7 and is held to the last row, 1, while
  // x = 10 still gives column 0.
  QTest::mouseClick(Viewport(*form), Qt::LeftButton, Qt::NoModifier, QPoint(10, 250));
  EXPECT_EQ(form->Picture1()->Selected(), (FramePoint{0, 1}));
}

TEST_F(FramePickerTest, ArrowKeysMoveTheSelectionWithinThePicture) {
  SpritePtr sprite = StripSprite();
  auto form = Open(*sprite, 0);
  FramePictureBox* picture = form->Picture1();
  struct Step {
    Qt::Key key;
    FramePoint after;
  };
  // The steps build on one another, each starting from the frame the last one left. At an edge the
  // selection stays put: Right from column 2 neither wraps round nor moves on to the next row.
  for (const Step& step :
       {Step{Qt::Key_Left, {0, 0}}, Step{Qt::Key_Up, {0, 0}}, Step{Qt::Key_Right, {1, 0}},
        Step{Qt::Key_Right, {2, 0}}, Step{Qt::Key_Right, {2, 0}}, Step{Qt::Key_Down, {2, 1}},
        Step{Qt::Key_Down, {2, 1}}, Step{Qt::Key_Left, {1, 1}}}) {
    QTest::keyClick(picture, step.key);
    EXPECT_EQ(picture->Selected(), step.after) << step.key;
  }
}

TEST_F(FramePickerTest, ALargePictureScrollsByFramesAndKeepsTheSelectionInView) {
  SpritePtr sprite = NewSprite();
  QImage big(3200, 3200, QImage::Format_RGB32);
  big.fill(kRed);
  const QString path = dir_.filePath("big.png");
  ASSERT_TRUE(big.save(path));
  sprite->SetSource(path.toStdString());
  // The picture has 100 x 100 frames, and frame (60, 70) starts at pixel (1920, 2240), so the form
  // has to scroll as it opens.
  auto form = Open(*sprite, StaticImageOfFrame({60, 70}));
  FramePictureBox* picture = form->Picture1();
  QScrollBar* h = picture->horizontalScrollBar();
  QScrollBar* v = picture->verticalScrollBar();
  const QSize client = picture->viewport()->size();
  EXPECT_EQ(h->maximum(), 3200 - client.width());
  EXPECT_EQ(h->pageStep(), client.width());
  EXPECT_EQ(h->singleStep(), 32);
  EXPECT_EQ(v->singleStep(), 32);
  // Scrolled just far enough: the frame touches the right and bottom edges.
  EXPECT_EQ(h->value(), 61 * 32 - client.width());
  EXPECT_EQ(v->value(), 71 * 32 - client.height());
  // SelectedRect is in viewport coordinates, with the scroll position already taken off.
  EXPECT_TRUE(picture->viewport()->rect().contains(picture->SelectedRect()));
  for (int i = 0; i < 5; ++i) QTest::keyClick(picture, Qt::Key_Left);
  EXPECT_TRUE(picture->viewport()->rect().contains(picture->SelectedRect()));
  // Scrolling by the bars leaves the selection where it was, now out of sight. The next key moves
  // it to row 69 and scrolls back just until that frame's bottom edge, 70 * 32 = 2240, meets the
  // bottom of the viewport.
  h->setValue(0);
  v->setValue(0);
  QTest::keyClick(picture, Qt::Key_Up);
  EXPECT_EQ(v->value(), 69 * 32 + 32 - client.height());
}

TEST_F(FramePickerTest, OneFrameGoesToEveryUnitOfTheCollection) {
  SpritePtr sprite = StripSprite();
  std::vector<UnitPtr> units;
  for (int i = 0; i < 3; ++i) {
    units.push_back(map_->Units().Add(i * 2, 0, 1, 1, 2));
    units.back()->SetSprite(sprite);
  }
  // The first two units start on different frames and the third is given none, so a common result
  // can only come from the dialog.
  units[0]->SetStaticImage(1);
  units[1]->SetStaticImage(2);
  OnModal<frmSprite>([](frmSprite* form) {
    EXPECT_EQ(form->Picture1()->Selected(), (FramePoint{1, 0}));  // the first unit's frame
    // 70 / 32 is column 2 and 40 / 32 is row 1, so the value is 65536 + 2 = 65538.
    QTest::mouseClick(form->Picture1()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 40));
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  });
  std::int32_t chosen = 0;
  EXPECT_TRUE(EditSpriteImage(nullptr, FrameTargets{units, nullptr}, &chosen));
  EXPECT_EQ(chosen, 65538);
  for (const UnitPtr& unit : units) EXPECT_EQ(unit->StaticImage(), 65538);
}

TEST_F(FramePickerTest, ADoubleClickMeansOkAndCancelChangesNothing) {
  SpritePtr sprite = StripSprite();
  WeaponPtr weapon = map_->Weapons().Add("Gun");
  weapon->SetSprite(sprite);
  OnModal<frmSprite>([](frmSprite* form) {
    // The double click both selects the frame under it and accepts the form: x = 70 is column 2, y
    // = 10 is row 0, so the weapon gets 2.
    QTest::mouseDClick(form->Picture1()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(70, 10));
  });
  EXPECT_TRUE(EditSpriteImage(nullptr, FrameTargets{{}, weapon}));
  EXPECT_EQ(weapon->StaticImage(), 2);

  OnModal<frmSprite>([](frmSprite* form) {
    // This selects column 0, row 1, which would be 65536. Cancel drops it, and the weapon keeps
    // the 2 from the first round.
    QTest::mouseClick(form->Picture1()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 40));
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(EditSpriteImage(nullptr, FrameTargets{{}, weapon}));
  EXPECT_EQ(weapon->StaticImage(), 2);
}

TEST_F(FramePickerTest, AnObjectWithoutASpriteOpensNothing) {
  WeaponPtr weapon = map_->Weapons().Add("Bare");
  weapon->SetSprite(nullptr);
  weapon->SetStaticImage(5);
  // No OnModal callback is set up here, so a form that did open would wait in its modal loop with
  // nobody to close it. The call has to return false before it shows anything, and the old frame 5
  // stays.
  EXPECT_FALSE(EditSpriteImage(nullptr, FrameTargets{{}, weapon}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(weapon->StaticImage(), 5);
  // With neither units nor a weapon there is no target, and the answer is false as well.
  EXPECT_FALSE(EditSpriteImage(nullptr, FrameTargets{}));
}

}  // namespace
}  // namespace vkn::test
