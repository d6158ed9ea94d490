// Commands on a real map control: the clipboard, the selection, templates, the marks of Show
// Selection, the information box and the Help menu's addresses.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/strings.h"
#include "editing/map_editor.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "tests/ui/menus_window_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/help_links.h"
#include "ui/commands/map_selection_ops.h"

namespace vkn::test {
namespace {

using CommandMapTest = EditorWindowTest;

// Shared by the units and the template added by hand, so the template test can compare the type of
// a template made from a unit.
constexpr int kGround = 2;

// Adds through the model, not through a command, so it works on a read-only map too. The units
// differ in name and size (1 x 1 and 2 x 2), which lets a test tell which one a result came from.
void AddUnits(VKNMap& map) {
  map.Units().Add(2, 3, 1, 1, kGround, "Tank");
  map.Units().Add(6, 3, 2, 2, kGround, "Fort");
}

TEST_F(CommandMapTest, PasteAddsTheUnitsOnTheClipboard) {
  EditorWindow& w = Make();
  AddUnits(map());
  // Copy and Delete act on the selection, so both units have to be selected first.
  w.DoCommand(cmd::kSelectAll);
  ASSERT_EQ(map().SelectionList().Count(), 2);
  w.DoCommand(cmd::kCopy);
  EXPECT_NE(services_.clipboard.GetText().find("Tank"), std::string::npos);
  w.DoCommand(cmd::kDelete);
  EXPECT_EQ(map().Units().Count(), 0);
  EXPECT_TRUE(map().IsDirty());
  // Deleting the selected units leaves nothing selected, which turns Cut off again.
  EXPECT_FALSE(w.CommandEnabled(cmd::kCut));

  w.DoCommand(cmd::kPaste);
  EXPECT_EQ(map().Units().Count(), 2);
  // The pasted units become the new selection.
  EXPECT_EQ(map().SelectionList().Count(), 2);
}

TEST_F(CommandMapTest, CutCopiesThenRemoves) {
  EditorWindow& w = Make();
  AddUnits(map());
  w.DoCommand(cmd::kSelectAll);
  w.DoCommand(cmd::kCut);
  EXPECT_EQ(map().Units().Count(), 0);
  // The map is already empty here, so the name can only come from the text that Cut stored before
  // it removed the units.
  EXPECT_NE(services_.clipboard.GetText().find("Fort"), std::string::npos);
}

TEST_F(CommandMapTest, ReadOnlyMapNeitherPastesNorDeletes) {
  ControlOptions options;
  options.flags = 2;
  prompts().ExpectFileDialog("", "");
  EditorWindow& w = Make(options);
  AddUnits(map());
  w.DoCommand(cmd::kSelectAll);
  // Copying first gives Paste something to add: an accepted paste would raise the count from 2 to
  // 4, an accepted delete would lower it to 0.
  w.DoCommand(cmd::kCopy);
  w.DoCommand(cmd::kDelete);
  EXPECT_EQ(map().Units().Count(), 2);
  w.DoCommand(cmd::kPaste);
  EXPECT_EQ(map().Units().Count(), 2);
}

TEST_F(CommandMapTest, SelectNoneUnselectsEveryUnit) {
  EditorWindow& w = Make();
  AddUnits(map());
  w.DoCommand(cmd::kSelectAll);
  w.DoCommand(cmd::kSelectNone);
  EXPECT_EQ(map().SelectionList().Count(), 0);
  // The selection list and the flag in each unit are separate records of the same fact, so both
  // are checked.
  for (const auto& entry : map().Units()) EXPECT_FALSE(entry.item->Selected());
  EXPECT_FALSE(w.CommandEnabled(cmd::kCopy));
}

TEST_F(CommandMapTest, MakeTemplatesReportsATakenNameAndNamesTheTemplateItself) {
  EditorWindow& w = Make();
  AddUnits(map());
  // Takes the name before the command runs. This template stays number 1, and the two units add
  // numbers 2 and 3, hence the count of 3 below.
  map().Templates().Add(1, 1, kGround, "Tank");
  w.DoCommand(cmd::kSelectAll);
  prompts().ExpectMessageBox("", plat::ID_OK);
  w.DoCommand(cmd::kMakeTemplates);
  ASSERT_EQ(map().Templates().Count(), 3);
  EXPECT_EQ(map().Templates().Item(3)->Name(), "Fort");
  EXPECT_EQ(map().Templates().Item(3)->Width(), 2);
  // The template for Tank is still made, with its type kept, but under another name because number
  // 1 holds that one.
  EXPECT_NE(map().Templates().Item(2)->Name(), "Tank");
  EXPECT_EQ(map().Templates().Item(2)->UnitType(), kGround);
  // The mask keeps only the icon part of the style, so the button bits do not affect the
  // comparison.
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONERROR);
}

TEST_F(CommandMapTest, ShowSelectionCentresTheFirstUnitAndMarksEachOne) {
  Make();
  map().ResizeView(160, 128);  // 5 x 4 cells of 32 pixels
  map().Units().Add(20, 20, 1, 1, kGround, "Far");
  map().Units().Add(21, 21, 1, 1, kGround, "Near");
  cMapEditor(map()).SelectAllUnits();
  // A reference, so ViewX and ViewY read further down are the values after scrolling. The visible
  // columns and rows are copied into constants before that.
  const MapState& state = map().State();
  const int columns = state.VisRight - state.VisLeft;
  const int rows = state.VisBottom - state.VisTop;
  ASSERT_GT(columns, 0);
  const gdi::COLORREF fill = gdi::RGB(0, 0, 255);
  const gdi::COLORREF frame = gdi::RGB(255, 255, 0);
  const std::vector<gdi::RECT> marks = ShowSelectionMarks(map(), fill, frame);
  // The first unit's column minus half the visible columns, in pixels. With 5 columns, 5 / 2 is 2
  // and ViewX becomes (20 - 2) * 32 = 576.
  EXPECT_EQ(state.ViewX, (20 - columns / 2) * 32);
  EXPECT_EQ(state.ViewY, (20 - rows / 2) * 32);
  ASSERT_EQ(marks.size(), 2u);
  const gdi::RECT first = marks[0];
  EXPECT_EQ(first.right - first.left, 6);
  // Marks are in view coordinates: the cell's left edge on the map less the scroll position, so
  // 640 - 576 = 64 in the same example.
  EXPECT_EQ(first.left, 20 * 32 - state.ViewX);
  // Near stands one column to the right of Far, and one cell is 32 pixels wide.
  EXPECT_EQ(marks[1].left - first.left, 32);
  // The corner pixel belongs to the frame; two pixels further in, the fill has begun.
  EXPECT_EQ(gdi::GetPixel(map().ViewDC(), first.left, first.top), frame);
  EXPECT_EQ(gdi::GetPixel(map().ViewDC(), first.left + 2, first.top + 2), fill);
  // The marks are gone at the next repaint.
  map().PaintView();
  EXPECT_NE(gdi::GetPixel(map().ViewDC(), first.left + 2, first.top + 2), fill);

  cMapEditor(map()).UnselectAll();
  EXPECT_TRUE(ShowSelectionMarks(map(), fill, frame).empty());
}

TEST_F(CommandMapTest, MapInformationBoxNamesTitleAndFile) {
  EditorWindow& w = Make();
  prompts().ExpectMessageBox(map().Title(), plat::ID_OK);
  w.DoCommand(cmd::kMapInfo);
  ASSERT_FALSE(prompts().Shown().empty());
  const plat::ShownPrompt& box = prompts().Shown().back();
  // Builds the expected line from the same numbered text as the box, so the test does not depend
  // on the wording of the loaded language.
  EXPECT_NE(box.text.find(LoadString(cmd::kIdFilePath) + " " + map().MapFilePath()),
            std::string::npos);
  EXPECT_EQ(box.title, LoadString(cmd::kIdMapInfoTitle));
  EXPECT_EQ(box.style, plat::MB_OK | plat::MB_ICONINFORMATION);
}

TEST_F(CommandMapTest, HelpOpensTheLocalStartPageBesideTheProgram) {
  EditorWindow& w = Make();
  const std::string folder = libraries().ProgramFolder();
  const std::string page = HelpStartPagePath(folder, CurrentLanguageId());
  // Checked before the command runs, because a missing page leads to a message instead of an
  // opened page; the path is printed on failure.
  ASSERT_TRUE(std::filesystem::exists(page)) << page;
  w.DoCommand(cmd::kHelpStartPage);
  EXPECT_EQ(opened, std::vector<std::string>{page});
}

TEST_F(CommandMapTest, MissingStartPageIsReported) {
  EditorWindow& w = Make();
  // Set after the window is made: the command takes the language when it runs, and the page path
  // in the message contains this number.
  UiLanguage::Instance().SetLanguageId(4242);
  prompts().ExpectMessageBox("4242/start.html", plat::ID_OK);
  w.DoCommand(cmd::kHelpStartPage);
  EXPECT_TRUE(opened.empty());
}

// Without addresses in the settings the home page is the local start page, and there is nobody
// to write to: the command stays disabled and does nothing.
TEST_F(CommandMapTest, WithoutAddressesHomeIsTheStartPageAndMailIsDisabled) {
  EditorWindow& w = Make();
  const std::string page = HelpStartPagePath(libraries().ProgramFolder(), CurrentLanguageId());
  EXPECT_TRUE(w.CommandEnabled(cmd::kHomePage));
  EXPECT_FALSE(w.CommandEnabled(cmd::kMailAuthor));
  w.DoCommand(cmd::kHomePage);
  w.DoCommand(cmd::kMailAuthor);
  // Two commands ran but only one address was opened, so the disabled mail command did nothing.
  EXPECT_EQ(opened, std::vector<std::string>{page});
}

TEST_F(CommandMapTest, HomePageAndMailComeFromTheSettings) {
  settings().Write("Vornak", "Settings", "HomePage", "https://maps.example/vornakon");
  settings().Write("Vornak", "Settings", "AuthorMail", "team@maps.example");
  EditorWindow& w = Make();
  EXPECT_TRUE(w.CommandEnabled(cmd::kMailAuthor));
  w.DoCommand(cmd::kHomePage);
  w.DoCommand(cmd::kMailAuthor);
  // The home page is passed on as written, while the mail address gets the mailto: prefix.
  // Comparing the whole vector also checks the order and that nothing else was opened.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://maps.example/vornakon",
                                              "mailto:team@maps.example"}));
}

}  // namespace
}  // namespace vkn::test
