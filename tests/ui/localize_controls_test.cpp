// Numeric placeholders and the user-interface font over Qt widgets.
#include "ui/localize_controls.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>
#include <map>
#include <memory>

namespace {

using vkn::LocalizeControls;
using vkn::UiFont;

// QFont reports the family that was asked for, so comparing names works even where this font is
// not installed.
const UiFont kFont{"DejaVu Sans", 9};

// The language library's texts, or none at all.
vkn::TextLookup Library(std::map<int, std::string> texts) {
  // The lambda holds its own copy of the map, so the look-up outlives the argument. An unknown id
  // gives an empty string, just as kNoLibrary does for each id.
  return [texts](int id) {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  };
}
const vkn::TextLookup kNoLibrary = [](int) { return std::string(); };

class LocalizeControlsTest : public ::testing::Test {
 protected:
  template <typename W, typename... Args>
  W* Add(Args&&... args) {
    // The form goes in as the last constructor argument, the parent. That makes the widget a child
    // LocalizeControls can reach from the form, and the form deletes it, so tests keep plain
    // pointers.
    auto* w = new W(std::forward<Args>(args)..., &form_);
    return w;
  }
  QWidget form_;
};

// A number that finds no text is cleared rather than shown to the user, while a caption with no
// leading number keeps its words and only takes the font.
TEST_F(LocalizeControlsTest, WithoutLibraryNumericCaptionsBecomeEmptyOthersStay) {
  QLabel* number = Add<QLabel>("1401");
  QLabel* text = Add<QLabel>("File:");
  LocalizeControls(&form_, kNoLibrary, kFont);
  EXPECT_EQ(number->text(), "");
  EXPECT_EQ(text->text(), "File:");
  EXPECT_EQ(text->font().family(), "DejaVu Sans");
  EXPECT_EQ(text->font().pointSizeF(), 9);
}

// In a symbol font the letter stands for a glyph, so a new font or text would destroy the picture.
// The "12" stays although the library has a text for 12.
TEST_F(LocalizeControlsTest, SymbolFontLabelKeepsCaptionAndFont) {
  QLabel* symbol = Add<QLabel>("O");
  QFont wingdings("Wingdings", 14);
  symbol->setFont(wingdings);
  QLabel* webdings = Add<QLabel>("12");
  webdings->setFont(QFont("webdings", 10));  // any letter case
  LocalizeControls(&form_, Library({{12, "twelve"}}), kFont);
  EXPECT_EQ(symbol->text(), "O");
  EXPECT_EQ(symbol->font().family(), "Wingdings");
  EXPECT_EQ(symbol->font().pointSizeF(), 14);
  EXPECT_EQ(webdings->text(), "12");
}

// The number is read past leading spaces and the library's text replaces the whole caption, so
// "101 walls" loses its own word. Only numbers above zero count: "-104" stays although 104 is in
// the library.
TEST_F(LocalizeControlsTest, CaptionedKindsTakeTheTextOfTheirLeadingNumber) {
  auto library = Library(
      {{100, "OK"}, {101, "Show walls"}, {102, "Real time"}, {103, "Units"}, {104, "Name"}});
  QPushButton* button = Add<QPushButton>("100");
  QCheckBox* check = Add<QCheckBox>("101 walls");
  QRadioButton* radio = Add<QRadioButton>("  102");
  QGroupBox* frame = Add<QGroupBox>("103");
  QLabel* negative = Add<QLabel>("-104");
  QLabel* zero = Add<QLabel>("0");
  LocalizeControls(&form_, library, kFont);
  EXPECT_EQ(button->text(), "OK");
  EXPECT_EQ(check->text(), "Show walls");
  EXPECT_EQ(radio->text(), "Real time");
  EXPECT_EQ(frame->title(), "Units");
  EXPECT_EQ(negative->text(), "-104");
  EXPECT_EQ(zero->text(), "0");
  for (QWidget* w : std::initializer_list<QWidget*>{button, check, radio, frame})
    EXPECT_EQ(w->font().family(), "DejaVu Sans") << w->metaObject()->className();
}

// Menu actions go by their helpContextId property, not by their caption. The new text gets a space
// on each side and the tag property holds it unpadded; an id of 0 counts as none and leaves both
// caption and tag alone.
TEST_F(LocalizeControlsTest, MenuActionsWithAHelpIdGetPaddedTextAndKeepTheOldOne) {
  auto* menu = Add<QMenu>();
  QAction* withId = menu->addAction("&File");
  withId->setProperty("helpContextId", 2001);
  QAction* noId = menu->addAction("&Edit");
  noId->setProperty("helpContextId", 0);
  noId->setProperty("tag", "old tag");
  QAction* bare = menu->addAction("42");
  LocalizeControls(&form_, Library({{2001, "&File"}, {42, "x"}}), kFont);
  EXPECT_EQ(withId->text(), " &File ");
  EXPECT_EQ(withId->property("tag").toString(), "&File");
  EXPECT_EQ(noId->text(), "&Edit");
  EXPECT_EQ(noId->property("tag").toString(), "old tag");
  EXPECT_EQ(bare->text(), "42");  // a menu item's caption is not a placeholder
}

TEST_F(LocalizeControlsTest, MenuActionWithoutLibraryBecomesTwoSpaces) {
  auto* action = new QAction("Run", &form_);
  action->setProperty("helpContextId", 3001);
  LocalizeControls(&form_, kNoLibrary, kFont);
  // The missing text is empty, so only the two padding spaces remain.
  EXPECT_EQ(action->text(), "  ");
}

// Items are judged one by one, so those without a leading number stay between replaced ones and
// the order is kept.
TEST_F(LocalizeControlsTest, ListAndComboItemsAreReplaced) {
  auto library = Library({{1, "one"}, {2, "two"}});
  auto* list = Add<QListWidget>();
  list->addItems({"1", "plain", "2"});
  auto* combo = Add<QComboBox>();
  combo->addItems({"2", "x", "1"});
  LocalizeControls(&form_, library, kFont);
  EXPECT_EQ(list->item(0)->text(), "one");
  EXPECT_EQ(list->item(1)->text(), "plain");
  EXPECT_EQ(list->item(2)->text(), "two");
  EXPECT_EQ(combo->itemText(0), "two");
  EXPECT_EQ(combo->itemText(1), "x");
  EXPECT_EQ(combo->itemText(2), "one");
  EXPECT_EQ(list->font().family(), "DejaVu Sans");
  EXPECT_EQ(combo->font().family(), "DejaVu Sans");
}

// The text of an edit field is content, not a caption, so "105" stays although the library knows
// it. The slider also shows that the font is set widget by widget: set on the form, it would pass
// down to the slider by Qt's inheritance.
TEST_F(LocalizeControlsTest, FontOnlyKindsKeepTheirTextOtherKindsAreUntouched) {
  auto* edit = Add<QLineEdit>("105");
  auto* slider = Add<QSlider>();
  QFont sliderFont = slider->font();
  LocalizeControls(&form_, Library({{105, "replaced"}}), kFont);
  EXPECT_EQ(edit->text(), "105");
  EXPECT_EQ(edit->font().family(), "DejaVu Sans");
  EXPECT_EQ(slider->font(), sliderFont);
}

// Zero means that no usable number was found, which is why a caption of "0" is no placeholder.
// Text after the digits is ignored, and a value too large for an int gives 0 instead of being cut
// to the largest one.
TEST(LeadingNumber, ReadsTheNumberTheTextStartsWith) {
  EXPECT_EQ(vkn::LeadingNumber("1401"), 1401);
  EXPECT_EQ(vkn::LeadingNumber(" 12abc"), 12);
  EXPECT_EQ(vkn::LeadingNumber("-7"), -7);
  EXPECT_EQ(vkn::LeadingNumber("File:"), 0);
  EXPECT_EQ(vkn::LeadingNumber(""), 0);
  EXPECT_EQ(vkn::LeadingNumber("99999999999"), 0);
}

}  // namespace
