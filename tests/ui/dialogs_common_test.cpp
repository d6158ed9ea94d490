// The file dialog and the colour chooser of the editor: what reaches the prompt service, what
// comes back, and the custom colours the process remembers between calls.
#include <gtest/gtest.h>

#include "on_modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "control/process_state.h"
#include "platform/scripted_prompts.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/platform/qt_prompt_service.h"

namespace vkn {
namespace {

using vkn::test::OnModal;

// What a place in the colour history holds until a choice reaches it, so a test can tell a used
// place from one that was never filled.
constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);


// Returns a reference to the live list, so a call after PickColor reads the state as it is then
// and not an earlier copy.
const std::vector<gdi::COLORREF>& Custom() {
  return ProcessState::Instance().CustomColors();
}

class CommonDialogsTest : public ::testing::Test {
 protected:
  // The history belongs to a process-wide object. Without a reset, colours chosen in one test
  // would shift the places that the next one checks by index.
  void SetUp() override { ProcessState::Instance().Reset(); }
  // Reset again so that tests outside this fixture, run later in the same process, do not inherit
  // colours chosen here.
  void TearDown() override { ProcessState::Instance().Reset(); }

  // What the scripted service reports through this callback becomes a non-fatal failure, so the
  // test still runs its remaining checks.
  plat::ScriptedPromptService scripted_{[](const std::string& m) { ADD_FAILURE() << m; }};
  plat::QtPromptService qt_;
};

// --- FileDialog --------------------------------------------------------------------------------

struct FileCase {
  bool open;
  std::string filter;
  std::string extension;
  std::string title;
  std::string initial;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the title in place of the
// raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.title;
}

class FileDialogCallers : public CommonDialogsTest,
                          public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileDialogCallers, HandTheirRequestToTheServiceUnchanged) {
  const FileCase& c = GetParam();
  // The title is both the one the service is told to expect and the one passed on the next line;
  // the path is the scripted answer.
  scripted_.ExpectFileDialog(c.title, "/maps/chosen.vkm");
  EXPECT_EQ(FileDialog(&scripted_, c.open, c.filter, c.extension, c.title, c.initial),
            "/maps/chosen.vkm");
  // Fatal, because the next line takes a reference to element 0.
  ASSERT_EQ(scripted_.Shown().size(), 1u);
  const plat::FileDialogRequest& request = scripted_.Shown()[0].file;
  EXPECT_EQ(request.open, c.open);
  EXPECT_EQ(request.filter, c.filter);
  EXPECT_EQ(request.defaultExtension, c.extension);
  EXPECT_EQ(request.title, c.title);
  EXPECT_EQ(request.proposedFile, c.initial);
}

// The filters contain NULs, so each string is built with an explicit length; a bare literal would
// end at the first NUL. The lengths cover both endings: "Maps (*.vkm)", NUL, "*.vkm", NUL is 19
// characters and is passed as 20, which takes in the literal's own terminator and ends in two
// NULs, while the Pictures filter is 21 with a single one.
INSTANTIATE_TEST_SUITE_P(
    Callers, FileDialogCallers,
    ::testing::Values(
        FileCase{true, std::string("Maps (*.vkm)\0*.vkm\0All\0*\0", 26), "vkm", "Open Map", ""},
        FileCase{false, std::string("Maps (*.vkm)\0*.vkm\0", 20), "vkm", "Save Map As",
                 "/maps/old name.vkm"},
        FileCase{true, std::string("Vornakon Maps (*.vkm)\0*.vkm\0", 28), "vkm", "StartupFile",
                 "start.vkm"},
        FileCase{true, std::string("Pictures\0*.bmp;*.png\0", 21), "bmp", "Find Image", ""}));

TEST_F(CommonDialogsTest, FileDialogCancelledOrWithoutServiceIsEmpty) {
  // An empty path is how the service says that the user cancelled. The null service below must
  // give the same result without using up an answer.
  scripted_.ExpectFileDialog("Open", "");
  EXPECT_EQ(FileDialog(&scripted_, true, "", "vkm", "Open", ""), "");
  EXPECT_EQ(FileDialog(nullptr, true, "", "vkm", "Open", ""), "");
}

TEST_F(CommonDialogsTest, FileDialogPathEndsAtTheFirstNul) {
  // The answer has 11 path characters, a NUL and seven more characters, and the length of 20
  // includes the literal's terminator. Only the first 11 may come back.
  scripted_.ExpectFileDialog("Open", std::string("/maps/a.vkm\0garbage", 20));
  EXPECT_EQ(FileDialog(&scripted_, true, "", "vkm", "Open", ""), "/maps/a.vkm");
}

TEST_F(CommonDialogsTest, FileDialogShowsTheFilterAndDefaultExtensionInQt) {
  const std::string filter("Vornakon Maps (*.vkm)\0*.vkm\0All Files (*.*)\0*\0", 46);
  // The handler is set up before the call because the dialog is modal: FileDialog returns only
  // after the handler has closed it.
  OnModal<QFileDialog>([](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Save Map As");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The first label already names its pattern and stays as it is. In the second, the label's
    // "*.*" gives way to the pattern "*" from the filter pair.
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Vornakon Maps (*.vkm)", "All Files (*)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "Vornakon Maps (*.vkm)");
    EXPECT_EQ(dialog->defaultSuffix(), "vkm");
    dialog->reject();
  });
  EXPECT_EQ(FileDialog(&qt_, false, filter, "vkm", "Save Map As", ""), "");
}

// --- PickColor ---------------------------------------------------------------------------------

TEST_F(CommonDialogsTest, ColourDialogRemembersTheChosenColoursAcrossCalls) {
  const QColor first(200, 40, 10), chosen(30, 160, 90), second(1, 2, 3);
  OnModal<QColorDialog>([&](QColorDialog* dialog) {
    EXPECT_EQ(dialog->currentColor(), first);
    EXPECT_EQ(QColorDialog::customColor(0), first);  // place 0 shows the initial colour
    EXPECT_EQ(QColorDialog::customColor(1), Qt::white);
    dialog->setCurrentColor(chosen);
    dialog->accept();
  });
  EXPECT_EQ(PickColor(&qt_, gdi::RGB(200, 40, 10)), gdi::RGB(30, 160, 90));

  OnModal<QColorDialog>([&](QColorDialog* dialog) {
    // The first call's initial colour is gone: place 0 is overwritten for each dialog and never
    // pushed down, so only accepted choices travel through places 1 and up.
    EXPECT_EQ(QColorDialog::customColor(0), second);
    EXPECT_EQ(QColorDialog::customColor(1), chosen);  // the last choice, newest first
    EXPECT_EQ(QColorDialog::customColor(2), Qt::white);
    dialog->setCurrentColor(chosen);
    dialog->accept();
  });
  EXPECT_EQ(PickColor(&qt_, gdi::RGB(1, 2, 3)), gdi::RGB(30, 160, 90));

  // Chosen twice in a row: the first two places of the history hold it.
  OnModal<QColorDialog>([&](QColorDialog* dialog) {
    EXPECT_EQ(QColorDialog::customColor(1), chosen);
    EXPECT_EQ(QColorDialog::customColor(2), chosen);
    EXPECT_EQ(QColorDialog::customColor(3), Qt::white);
    dialog->reject();
  });
  // A rejected dialog gives back the colour it was opened with.
  EXPECT_EQ(PickColor(&qt_, gdi::RGB(9, 9, 9)), gdi::RGB(9, 9, 9));
}

TEST_F(CommonDialogsTest, CancelKeepsTheHistory) {
  scripted_.ExpectColor(gdi::RGB(10, 0, 0));
  // Answers are used in the order they were queued; nullopt stands for a cancelled dialog.
  scripted_.ExpectColor(std::nullopt);
  EXPECT_EQ(PickColor(&scripted_, 5), gdi::RGB(10, 0, 0));
  EXPECT_EQ(PickColor(&scripted_, 7), 7u);
  EXPECT_EQ(scripted_.Shown()[1].initialColor, 7u);
  EXPECT_EQ(Custom()[0], 7u);  // the initial colour of the dialog just closed
  EXPECT_EQ(Custom()[1], gdi::RGB(10, 0, 0));
  EXPECT_EQ(Custom()[2], kWhite);
  // With no service there is nothing to ask, so the initial colour comes straight back.
  EXPECT_EQ(PickColor(nullptr, 3), 3u);
}

TEST_F(CommonDialogsTest, TheOldestColourDropsOutAfterFifteen) {
  for (int i = 1; i <= 17; ++i) {
    scripted_.ExpectColor(gdi::RGB(i, 0, 0));
    EXPECT_EQ(PickColor(&scripted_, 0), gdi::RGB(i, 0, 0));
  }
  // Place 0 for the initial colour and 15 for the choices. Fatal, since the loop below indexes up
  // to 15.
  ASSERT_EQ(Custom().size(), 16u);
  for (int place = 1; place < 16; ++place) {
    // Newest first: place 1 holds choice 17 and place 15 holds choice 3, so choices 1 and 2 have
    // dropped out.
    EXPECT_EQ(Custom()[static_cast<std::size_t>(place)], gdi::RGB(18 - place, 0, 0)) << place;
  }
}

TEST_F(CommonDialogsTest, ColoursTheUserEditedInTheDialogAreKept) {
  // Sixteen edited colours stand for a user who changed every custom place before accepting.
  std::vector<gdi::COLORREF> edited(16, gdi::RGB(0, 0, 50));
  scripted_.ExpectColor(gdi::RGB(1, 1, 1), edited);
  PickColor(&scripted_, 0);
  // The edited list replaces the old history first and the choice is then put in at place 1,
  // moving the edited colours down. In the other order the choice would be overwritten.
  EXPECT_EQ(Custom()[1], gdi::RGB(1, 1, 1));
  EXPECT_EQ(Custom()[2], gdi::RGB(0, 0, 50));
  EXPECT_EQ(Custom()[15], gdi::RGB(0, 0, 50));
}

}  // namespace
}  // namespace vkn
