// The main toolbar's arrangement as text, and toolbars built from their definitions.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>

#include "ui/icons/command_icons.h"
#include "ui/menus/command_toolbar.h"
#include "ui/menus/toolbar_arrangement.h"
#include "ui/menus/toolbar_customize_dialog.h"

namespace vkn {
namespace {

using Entry = ToolbarEntry;

// The arrangement that saved texts are restored against. Its order matters, because buttons
// missing from a text are appended in the order they have here.
const ToolbarArrangement kDefinition{Entry::Button(57600), Entry::Button(57601), Entry::Separator(),
                                     Entry::Button(57634), Entry::Button(20071)};

TEST(ToolbarArrangement, TextRoundTrip) {
  const ToolbarArrangement arrangement{Entry::Button(57634), Entry::Separator(),
                                       Entry::Button(57600, true), Entry::Placeholder(),
                                       Entry::Button(20071)};
  const std::string text = ArrangementToText(arrangement);
  // A button is written as # and its number, a separator as |, a placeholder as _, and a leading !
  // marks a hidden button. The text lacks 57601, so restoring it appends that button at the end.
  EXPECT_EQ(text, "#57634,|,!#57600,_,#20071");
  EXPECT_EQ(
      RestoreArrangement(text, kDefinition),
      (ToolbarArrangement{Entry::Button(57634), Entry::Separator(), Entry::Button(57600, true),
                          Entry::Placeholder(), Entry::Button(20071), Entry::Button(57601)}));
}

TEST(ToolbarArrangement, NewButtonsComeLastAndGoneOnesAreDropped) {
  // 99999 is not in the definition and the second 57600 is a duplicate, so both go. 57601 and
  // 57634 are then appended; the definition's separator is not.
  EXPECT_EQ(RestoreArrangement("#20071,#99999,#57600,#57600", kDefinition),
            (ToolbarArrangement{Entry::Button(20071), Entry::Button(57600), Entry::Button(57601),
                                Entry::Button(57634)}));
}

TEST(ToolbarArrangement, UnreadableTextKeepsTheDefinition) {
  // None of these texts names a valid button. "|,|" is the subtle one: its separators can be read,
  // but alone they must not replace the definition.
  for (const char* text : {"", "rubbish", "#,#-3,#12x", "|,|", " , "}) {
    EXPECT_EQ(RestoreArrangement(text, kDefinition), kDefinition) << text;
  }
  // Unreadable entries among readable ones are skipped.
  EXPECT_EQ(RestoreArrangement(" #57601 ,junk,!#20071", kDefinition),
            (ToolbarArrangement{Entry::Button(57601), Entry::Button(20071, true),
                                Entry::Button(57600), Entry::Button(57634)}));
}

MenuItem Def(int command, bool checked = false) {
  MenuItem item;
  item.command = command;
  item.checked = checked;
  return item;
}

MenuItem Separator() {
  MenuItem item;
  item.separator = true;
  return item;
}

TEST(CommandToolbar, BuildsButtonsSeparatorsAndEmptyButtons) {
  // The second argument lists the commands that have a picture, which decides whether a button can
  // be built at all.
  CommandToolbar toolbar("tbActions", icons::ImlActionsKeys());
  // 57600 has no picture in the action list: skipped without a word.
  toolbar.Build({Def(20076, true), Separator(), Def(57600), MenuItem{}, Def(20080)});
  EXPECT_EQ(toolbar.ButtonIds(), (std::vector<int>{20076, 20080}));
  EXPECT_EQ(toolbar.Definition(), (ToolbarArrangement{Entry::Button(20076), Entry::Separator(),
                                                      Entry::Placeholder(), Entry::Button(20080)}));
  // Four actions from five items: 57600 is skipped, while the empty item becomes a disabled action
  // that holds its place.
  ASSERT_EQ(toolbar.actions().size(), 4);
  EXPECT_TRUE(toolbar.actions()[1]->isSeparator());
  EXPECT_FALSE(toolbar.actions()[2]->isEnabled());
  QAction* go = toolbar.Button(20076);
  ASSERT_NE(go, nullptr);
  // The checked flag of the definition makes the button checkable but does not press it.
  EXPECT_TRUE(go->isCheckable());
  EXPECT_FALSE(go->isChecked());
  EXPECT_FALSE(go->icon().isNull());
  EXPECT_EQ(go->data().toInt(), 20076);
  EXPECT_FALSE(toolbar.Button(20080)->isCheckable());
  EXPECT_EQ(toolbar.Button(57600), nullptr);

  EXPECT_TRUE(toolbar.SetButtonEnabled(20080, false));
  // False tells the caller that the toolbar has no such button.
  EXPECT_FALSE(toolbar.SetButtonEnabled(57600, false));
  // 20080 was not built checkable, yet setting it checked must still show.
  EXPECT_TRUE(toolbar.SetButtonChecked(20080, true));
  EXPECT_TRUE(toolbar.Button(20080)->isChecked());
}

TEST(CommandToolbar, RearrangingKeepsButtonStates) {
  CommandToolbar toolbar("tb1", icons::ImlTbKeys());
  toolbar.Build({Def(57600), Def(57601), Separator(), Def(20071)});
  // Disabled before the rearrangement, so the check below proves that the state survives it.
  toolbar.SetButtonEnabled(20071, false);
  // 57601 is not named here, so Arrange appends it hidden, unlike RestoreArrangement, which
  // appends missing buttons visible. The separator is simply gone.
  toolbar.Arrange({Entry::Button(20071), Entry::Button(57600, true)});
  EXPECT_EQ(toolbar.Arrangement(),
            (ToolbarArrangement{Entry::Button(20071), Entry::Button(57600, true),
                                Entry::Button(57601, true)}));
  EXPECT_FALSE(toolbar.Button(20071)->isEnabled());
  EXPECT_FALSE(toolbar.Button(57600)->isVisible());
  EXPECT_EQ(toolbar.actions().first(), toolbar.Button(20071));
}

TEST(ToolbarCustomizeDialog, ReordersHidesAndResets) {
  CommandToolbar toolbar("tb1", icons::ImlTbKeys());
  toolbar.Build({Def(57600), Separator(), Def(20071)});
  ToolbarCustomizeDialog dialog(toolbar);
  // Row 2 is 20071. Two moves take it to the top, which works only if the current row follows the
  // moved entry; a third has nowhere to go and returns false.
  dialog.List()->setCurrentRow(2);
  EXPECT_TRUE(dialog.MoveCurrent(-1));
  EXPECT_TRUE(dialog.MoveCurrent(-1));
  EXPECT_FALSE(dialog.MoveCurrent(-1));
  // After the moves row 1 is 57600. Unchecking it keeps the entry in the result, marked as hidden.
  dialog.List()->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(dialog.Result(), (ToolbarArrangement{Entry::Button(20071), Entry::Button(57600, true),
                                                 Entry::Separator()}));
  // Reset goes back to the toolbar's definition, which undoes the order and the hiding together.
  dialog.Reset();
  EXPECT_EQ(dialog.Result(), toolbar.Definition());
}

}  // namespace
}  // namespace vkn
