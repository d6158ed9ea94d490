// The about box: its texts by number, the title lines with version and legal notice, a layout
// in which nothing is cut off, the logo, and OK closing the modal box.
#include <gtest/gtest.h>

#include "on_modal.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "control/process_state.h"
#include "base/strings.h"
#include "platform/posix_library.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/about_logo.h"
#include "ui/dialogs/product_info.h"

namespace vkn {
namespace {

using test::OnModal;



// Reads the text from the loaded language library, so expectations follow the library and contain
// no wording of their own.
QString Text(int id) {
  return QString::fromStdString(LoadString(id));
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets first, so that no language or other process state from an earlier test is carried
    // over. The assertion then stops the test before its body if the library does not load, and
    // prints the loader's error.
    ProcessState::Instance().Reset();
    plat::PosixLibraryLoader loader;
    std::string error;
    ASSERT_TRUE(UiLanguage::Instance().LoadLibrary(loader, loader.ProgramFolder(), 1033, &error))
        << error;
  }
  void TearDown() override { ProcessState::Instance().Reset(); }
};

TEST_F(AboutBoxTest, ShowsTheTextsOfTheLanguageLibrary) {
  frmAbout box;
  EXPECT_EQ(box.windowTitle(), Text(1000));
  EXPECT_EQ(box.Description()->text(), Text(1002));
  EXPECT_EQ(box.Visit()->text(), Text(1003));
  EXPECT_EQ(box.Hosts()->text(), Text(1004));
  EXPECT_EQ(box.Warning()->text(), Text(1005));
  EXPECT_EQ(box.OkButton()->text(), Text(1));
  EXPECT_TRUE(box.OkButton()->isDefault());
  // Guards the comparisons above: numbered texts are empty without a library, and two empty
  // strings would also be equal.
  EXPECT_FALSE(Text(1002).isEmpty());
}

TEST_F(AboutBoxTest, TitleHoldsDescriptionVersionAndLegalNotice) {
  ProductInfo product{"Vornakon Map Editor", 2, 7, 13, "Copyright notice"};
  // A run of spaces separates the name from the version label, and the notice follows on a line of
  // its own. The numbers 2, 7 and 13 are joined with dots to 2.7.13.
  EXPECT_EQ(AboutTitle(product),
            "Vornakon Map Editor        " + LoadString(1001) + " 2.7.13\nCopyright notice");
  frmAbout box;
  EXPECT_EQ(box.Title()->text().toStdString(), AboutTitle(ThisProduct()));
  // Pins the program's own version, so this line has to change together with ThisProduct.
  EXPECT_EQ(VersionText(ThisProduct()), "0.1.0");
}

TEST_F(AboutBoxTest, WithoutLibraryTheNumberedTextsAreEmpty) {
  // Has to come before the box is made. The product name in the title does not come from the
  // language library, so it is still shown.
  UiLanguage::Instance().UnloadLibrary();
  frmAbout box;
  EXPECT_EQ(box.Description()->text(), "");
  EXPECT_EQ(box.OkButton()->text(), "");
  EXPECT_TRUE(box.Title()->text().startsWith("Vornakon Preview"));
}

// Every wrapped text gets the height it needs at its width, and the title its whole width.
void ExpectNothingCut(frmAbout& box) {
  EXPECT_GE(box.Title()->width(), box.Title()->sizeHint().width());
  for (QLabel* label : {box.Description(), box.Visit(), box.Hosts(), box.Warning()}) {
    // heightForWidth gives the height that the wrapped text needs at the label's present width; a
    // smaller label would cut off its last lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
        << label->objectName().toStdString();
    EXPECT_LE(label->geometry().right(), box.width());
  }
}

TEST_F(AboutBoxTest, LayoutKeepsEveryTextWholeAndOkAtTheRightEdge) {
  frmAbout box;
  box.show();
  // Lets the pending show and layout events run, so the geometry read below is final; the same is
  // needed after the resize.
  QCoreApplication::processEvents();
  EXPECT_GE(box.Description()->width(), box.Title()->sizeHint().width());
  ExpectNothingCut(box);
  const int margin = box.findChild<AboutLogo*>("S1")->x();
  // QRect::right() is the last pixel inside the rectangle, hence the extra 1: in a box 400 wide, a
  // button whose right() is 389 leaves 400 - 389 - 1 = 10 pixels.
  EXPECT_EQ(box.width() - box.OkButton()->geometry().right() - 1, margin);
  EXPECT_LT(box.Warning()->geometry().right(), box.OkButton()->x());

  // Widening the box must keep the button and the wrapped texts at the same distance from the
  // right edge, not just stretch the empty space.
  box.resize(box.width() + 200, box.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(box.width() - box.OkButton()->geometry().right() - 1, margin);
  EXPECT_EQ(box.width() - box.Hosts()->geometry().right() - 1, margin);
  ExpectNothingCut(box);
}

TEST_F(AboutBoxTest, LogoIsABlackFieldFramedInTheHighlightColour) {
  AboutLogo logo(96);
  // Renders the widget into an image without showing it. The size is asserted first, so the fixed
  // pixel positions below lie inside the image.
  const QImage image = logo.grab().toImage();
  ASSERT_EQ(image.size(), QSize(96, 96));
  const QColor highlight = logo.palette().color(QPalette::Highlight);
  EXPECT_EQ(image.pixelColor(0, 0), highlight);
  EXPECT_EQ(image.pixelColor(95, 50), highlight);
  // value() is the largest of the three colour components, so 0 means pure black.
  EXPECT_EQ(image.pixelColor(8, 8).value(), 0);  // black, between the lines of the grid
  int white = 0;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) white += image.pixelColor(x, y) == Qt::white ? 1 : 0;
  }
  // 9216 / 20 is 460, so at least 461 white pixels are needed: enough to notice a missing mark
  // without fixing its exact shape.
  EXPECT_GT(white, 96 * 96 / 20);  // the mark itself
}

TEST_F(AboutBoxTest, OkAndEscapeCloseTheModalBox) {
  // Set up before ShowAboutBox, which returns only once the modal box is closed; the handler
  // presses the button while the box is open.
  OnModal<frmAbout>([](frmAbout* box) { box->OkButton()->click(); });
  ShowAboutBox(nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  OnModal<frmAbout>([](frmAbout* box) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the box, so the test does not depend on which widget has the keyboard
    // focus.
    QCoreApplication::sendEvent(box, &escape);
  });
  ShowAboutBox(nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace vkn
