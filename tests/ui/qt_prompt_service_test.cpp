// Qt prompts driven from the event loop: each test answers the dialog it expects as a user
// would, after checking how the dialog was set up.
#include "ui/platform/qt_prompt_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "on_modal.h"

namespace {

using vkn::test::OnModal;

using namespace plat;

// sendEvent delivers the key directly and returns after it was handled, so the widget needs no
// keyboard focus.
void PressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

TEST(QtPromptService, MessageBoxHasTheStylesButtonsIconAndDefault) {
  QtPromptService prompts;
  // The answer has to be arranged before MessageBox is called, since that call returns only once
  // the dialog is closed. The other tests keep the same order.
  OnModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->windowTitle(), "Vornak");
    EXPECT_EQ(box->text(), "Save changes?");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // MB_DEFBUTTON2 counts from one through Yes, No, Cancel, which makes No the default. The test
    // then clicks Yes, so ID_YES shows that the clicked button is returned and not the default.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(prompts.MessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                               "Vornak"),
            ID_YES);
}

TEST(QtPromptService, MessageBoxWithoutATitleBearsTheProgramsName) {
  // The display name belongs to the whole application, which the tests share, so the old one is
  // put back at the end.
  const QString before = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Vornakon Preview");
  QtPromptService prompts;
  QString seen;
  OnModal<QMessageBox>([&seen](QMessageBox* box) {
    seen = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  prompts.MessageBox("Done.", MB_OK, "");
  EXPECT_EQ(seen, "Vornakon Preview");
  QGuiApplication::setApplicationDisplayName(before);
}

TEST(QtPromptService, EscapeGivesTheCancelAnswer) {
  QtPromptService prompts;
  OnModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    PressKey(box, Qt::Key_Escape);
  });
  // MB_YESNO offers no Cancel button, so Escape has to count as No.
  EXPECT_EQ(prompts.MessageBox("Overwrite?", MB_YESNO | MB_ICONWARNING, "t"), ID_NO);
}

TEST(QtPromptService, InputBoxReturnsTheTextOrNothing) {
  QtPromptService prompts;
  OnModal<QInputDialog>([](QInputDialog* dialog) {
    EXPECT_EQ(dialog->labelText(), "Name");
    EXPECT_EQ(dialog->textValue(), "Unit1");
    dialog->setTextValue("Ünit 2");
    dialog->accept();
  });
  EXPECT_EQ(prompts.InputBox("Name", "New unit", "Unit1"), "Ünit 2");
  // A rejected input gives nullopt, which keeps it distinct from an empty text that was accepted.
  // FileDialog differs: there a cancel gives an empty path.
  OnModal<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(prompts.InputBox("Name", "New unit", "Unit1"), std::nullopt);
}

class QtFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Creates an empty file in the test's folder and returns its full path. The file is closed when
  // the local QFile goes out of scope, before a dialog looks at it.
  std::string Touch(const char* name) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName().toStdString();
  }
  QTemporaryDir dir_;
  QtPromptService prompts_;
};

TEST_F(QtFileDialogTest, OpenSelectsTheFirstFilterAndReturnsTheChosenFile) {
  std::string existing = Touch("a.vkm");
  FileDialogRequest request;
  request.title = "Open map";
  // The length is given because a plain C string would end at the first null, after "Maps
  // (*.vkm)". The parts take 13 + 6 + 10 + 4 = 33 characters with their nulls, and the literal's
  // own terminator is the 34th, so the list ends in two nulls.
  request.filter = std::string("Maps (*.vkm)\0*.vkm\0All files\0*.*\0", 34);
  request.defaultExtension = "vkm";
  OnModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Open map");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // The pattern already in the first label is not added again, while "All files" gets its own,
    // with *.* turned into *.
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Maps (*.vkm)", "All files (*)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "Maps (*.vkm)");
    dialog->selectFile(QString::fromStdString(existing));
    // accept() is protected in QFileDialog but public in QDialog. Being virtual, the call through
    // the base still reaches QFileDialog's version.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own check of the choice runs
  });
  EXPECT_EQ(prompts_.FileDialog(request), existing);
}

TEST_F(QtFileDialogTest, CancelGivesAnEmptyPath) {
  OnModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(prompts_.FileDialog(FileDialogRequest{}), "");
}

TEST_F(QtFileDialogTest, SaveAddsTheDefaultSuffixAndAsksBeforeOverwriting) {
  std::string existing = Touch("b.vkm");
  FileDialogRequest request;
  request.open = false;
  request.defaultExtension = ".vkm";
  // The proposed name has no extension: "b" with the suffix becomes "b.vkm", the file just
  // created, and so the overwrite question must appear.
  request.proposedFile = dir_.filePath("b").toStdString();
  bool asked = false;
  OnModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The request's ".vkm" reaches the dialog without its dot.
    EXPECT_EQ(dialog->defaultSuffix(), "vkm");
    // The answer to the overwrite question is arranged before accept(), because accept() opens
    // that question and waits for it.
    OnModal<QMessageBox>([&](QMessageBox* confirm) {
      asked = true;
      confirm->button(QMessageBox::Yes)->click();
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(prompts_.FileDialog(request), existing);
  EXPECT_TRUE(asked);
}

TEST(QtPromptService, ColourDialogKeepsTheCustomColoursEditedEvenWhenCancelled) {
  QtPromptService prompts;
  std::vector<gdi::COLORREF> custom(16, gdi::RGB(255, 255, 255));
  custom[3] = gdi::RGB(1, 2, 3);
  OnModal<QColorDialog>([](QColorDialog* dialog) {
    EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
    // Qt holds the custom colours in static storage, not in the dialog, so they are read and set
    // through the class. The caller's entries must be there before the dialog shows.
    EXPECT_EQ(QColorDialog::customColor(3), QColor(1, 2, 3));
    QColorDialog::setCustomColor(0, QColor(9, 9, 9));  // as the user's "Add to custom colours"
    dialog->setCurrentColor(QColor(200, 100, 50));
    dialog->accept();
  });
  EXPECT_EQ(prompts.PickColor(gdi::RGB(10, 20, 30), custom), gdi::RGB(200, 100, 50));
  EXPECT_EQ(custom[0], gdi::RGB(9, 9, 9));
  EXPECT_EQ(custom[3], gdi::RGB(1, 2, 3));

  OnModal<QColorDialog>([](QColorDialog* dialog) {
    QColorDialog::setCustomColor(1, QColor(7, 7, 7));
    dialog->reject();
  });
  // Cancelling discards the picked colour only: the result is nullopt, yet entry 1, changed while
  // the dialog was open, is still written back to the caller's vector.
  EXPECT_EQ(prompts.PickColor(0, custom), std::nullopt);
  EXPECT_EQ(custom[1], gdi::RGB(7, 7, 7));
}

}  // namespace
