// The toolbox list on screen: its items and icons, the click that picks a tool, the double click
// that makes it sticky, Escape, and the list following the run and the templates.
#include "base/strings.h"
#include "editing/editing_strings.h"
#include "model/templates.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"

namespace vkn::test {
namespace {

using EditorToolboxTest = EditorTest;

std::vector<std::string> Keys(QListWidget* list) {
  std::vector<std::string> keys;
  for (int row = 0; row < list->count(); ++row) {
    keys.push_back(list->item(row)->data(Qt::UserRole).toString().toStdString());
  }
  return keys;
}

TEST_F(EditorToolboxTest, TheListShowsEveryToolWithItsIconInThePane) {
  OpenEditor();
  ASSERT_TRUE(toolbox()->isVisible());
  EXPECT_EQ(Keys(toolbox()),
            (std::vector<std::string>{"Pointer", "TGround", "TWall", "TErase", "Wall", "NoWall",
                                      "Eraser", "TFill", "SubUnit", "GroundUnit", "AirUnit"}));
  EXPECT_EQ(toolbox()->item(0)->text().toStdString(), LoadString(kIdToolPointer));
  for (int row = 0; row < toolbox()->count(); ++row) {
    EXPECT_FALSE(toolbox()->item(row)->icon().isNull()) << row;
  }
  EXPECT_EQ(toolbox()->currentRow(), 0);
}

TEST_F(EditorToolboxTest, ADoubleClickMakesTheToolStickyUntilTheNextSingleClick) {
  OpenEditor();
  DoubleClickTool("GroundUnit");
  EXPECT_TRUE(ctl().StickyTool());
  const std::string picked = LoadString(kIdToolboxTitle) + ": " + LoadString(kIdToolPointer + 8);
  EXPECT_EQ(map().MainPanelText(), picked + " " + LoadString(kIdEditSticky));

  // Several units in a row.
  Drag({2, 2}, {2, 2});
  Drag({5, 2}, {6, 3});
  EXPECT_EQ(map().Units().Count(), 2);
  EXPECT_EQ(ctl().Tools().CurrentItem().key, "GroundUnit");
  EXPECT_EQ(toolbox()->currentRow(), ToolRow("GroundUnit"));

  // A single click ends it: back to the Pointer after one more unit.
  ClickTool("GroundUnit");
  EXPECT_FALSE(ctl().StickyTool());
  EXPECT_EQ(map().MainPanelText(), picked);
  Drag({9, 2}, {9, 2});
  EXPECT_EQ(map().Units().Count(), 3);
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  EXPECT_EQ(toolbox()->currentRow(), 0);
}

TEST_F(EditorToolboxTest, ADoubleClickOnThePointerMakesNothingSticky) {
  OpenEditor();
  DoubleClickTool("Pointer");
  EXPECT_FALSE(ctl().StickyTool());
  EXPECT_EQ(map().MainPanelText(), LoadString(kIdEditReady));
}

TEST_F(EditorToolboxTest, EscapeInTheListGoesBackToThePointer) {
  OpenEditor();
  DoubleClickTool("Wall");
  ASSERT_EQ(QApplication::focusWidget(), toolbox());
  QTest::keyClick(toolbox(), Qt::Key_Escape);
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  EXPECT_FALSE(ctl().StickyTool());
  EXPECT_EQ(toolbox()->currentRow(), 0);
}

TEST_F(EditorToolboxTest, DuringARunOnlyThePointerTheUnitKindsAndTheTemplatesAreOffered) {
  OpenEditor();
  map().SetRunMode(1);
  map().Templates().Add(1, 1, 2, "Scout");  // the list follows the templates
  EXPECT_EQ(Keys(toolbox()).size(), 12u);
  EXPECT_EQ(toolbox()->item(11)->text().toStdString(), "Scout");
  ClickTool("TGround");
  map().Run(false);
  ASSERT_TRUE(map().Running());
  EXPECT_EQ(Keys(toolbox()),
            (std::vector<std::string>{"Pointer", "SubUnit", "GroundUnit", "AirUnit", ""}));
  EXPECT_TRUE(ctl().Tools().PointerCurrent());
  map().Abort();
  EXPECT_EQ(Keys(toolbox()).size(), 12u);
}

// A template picked in the toolbox places a copy of itself where the mouse is let go.
TEST_F(EditorToolboxTest, ATemplatePlacesItsCopyAtTheReleaseCell) {
  OpenEditor();
  map().Templates().Add(2, 1, 2, "Wide");
  QListWidget* list = toolbox();
  ASSERT_EQ(list->item(list->count() - 1)->text().toStdString(), "Wide");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(list->count() - 1)).center());
  Drag({4, 4}, {4, 4});
  ASSERT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(map().Units().Item(1)->X(), 4);
  EXPECT_EQ(map().Units().Item(1)->Width(), 2);
}

}  // namespace
}  // namespace vkn::test
