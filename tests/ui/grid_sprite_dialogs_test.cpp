// The property grid's two picture rows open the editor's own sprite dialogs: a sprite's "Images"
// row the image strip editor (a PNG through the image service, the mask colour taken from the
// picture), a unit's "StaticImage" row the frame picker, whose frame the grid then shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <string>

#include "base/strings.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "on_modal.h"
#include "tests/ui/grid_fixture.h"
#include "ui/dialogs/frame_picker.h"
#include "ui/dialogs/sprite_edit.h"
#include "ui/dialogs/sprite_edit_dialog.h"
#include "ui/dialogs/sprite_preview.h"
#include "ui/platform/qt_image_loader.h"

namespace vkn::test {
namespace {

class GridSpriteDialogsTest : public GridTest {
 protected:
  // Pictures load as in the editor: PNG among them.
  void SetUp() override {
    GridTest::SetUp();
    services_.services.images = &images_;
  }
  // 96 x 64, three by two frames of 32: red with a blue square at (40, 40).
  std::string WriteStrip() {
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 40; y < 50; ++y) {
      for (int x = 40; x < 50; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
    }
    const QString path = dir_.filePath("strip.png");
    EXPECT_TRUE(image.save(path, "PNG"));
    return path.toStdString();
  }

  plat::QtImageLoader images_;
  QTemporaryDir dir_;
};

TEST_F(GridSpriteDialogsTest, APngAPickedMaskColourAndFrameTwoOneReachTheGrid) {
  OpenGrid();
  const std::string png = WriteStrip();
  const SpritePtr sprite = map().Sprites().Add("Strip");
  Show(GridObject::Of(sprite));

  prompts().ExpectFileDialog(LoadString(kIdImageFileTitle), png);
  OnModal<frmSpriteEdit>([](frmSpriteEdit* form) {
    SpriteEdit* edit = form->SpriteEdit1();
    QTest::mouseClick(edit->BrowseButton(), Qt::LeftButton);
    QTest::mouseMove(edit->Preview(), QPoint(45, 45));
    QTest::mouseClick(edit->Preview(), Qt::LeftButton, Qt::NoModifier, QPoint(45, 45));
    QCheckBox* transparent = edit->TransparentCheck();
    if (!transparent->isChecked()) transparent->click();
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  });
  DoubleClickRow("Images");
  EXPECT_EQ(sprite->Source(), png);
  EXPECT_EQ(Value("Source"), png);
  EXPECT_EQ(sprite->MaskColor(), gdi::RGB(0, 0, 255));
  EXPECT_TRUE(sprite->UseMask());
  EXPECT_EQ(sprite->ImageCols(), 3);

  const UnitPtr tank = AddUnit("Tank", 1, 1);
  tank->SetSprite(sprite);
  Show(GridObject::Of(tank));
  OnModal<frmSprite>([](frmSprite* form) {
    // Column 2, row 1 of the strip.
    QTest::mouseClick(form->Picture1()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 40));
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  });
  DoubleClickRow("StaticImage");
  EXPECT_EQ(tank->StaticImage(), 65538);
  EXPECT_EQ(Value("StaticImage"), "65538");
  EXPECT_TRUE(prompts().AllSatisfied());
}

TEST_F(GridSpriteDialogsTest, CancelInEitherDialogLeavesTheGridAsItWas) {
  OpenGrid();
  const std::string png = WriteStrip();
  const SpritePtr sprite = map().Sprites().Add("Strip");
  sprite->SetSource(png);
  Show(GridObject::Of(sprite));
  OnModal<frmSpriteEdit>([](frmSpriteEdit* form) {
    QTest::mouseClick(form->SpriteEdit1()->ResetButton(), Qt::LeftButton);
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  });
  DoubleClickRow("Images");
  EXPECT_EQ(sprite->Source(), png);
  EXPECT_EQ(Value("Source"), png);

  const UnitPtr tank = AddUnit("Tank", 1, 1);
  tank->SetSprite(sprite);
  tank->SetStaticImage(1);
  Show(GridObject::Of(tank));
  OnModal<frmSprite>([](frmSprite* form) {
    QTest::mouseClick(form->Picture1()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 40));
    QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
  });
  DoubleClickRow("StaticImage");
  EXPECT_EQ(tank->StaticImage(), 1);
  EXPECT_EQ(Value("StaticImage"), "1");
}

}  // namespace
}  // namespace vkn::test
