// Replaces the numeric placeholders of a form's controls by texts of the language library and
// applies the user-interface font.
//
// By kind: labels, push buttons, check boxes, radio buttons and group boxes take the text of the
// string id their caption starts with (when > 0) and the font, unless their font is a symbol font
// ("Wingdings", "Webdings"); menu actions with a dynamic property "helpContextId" > 0 keep their
// old caption in the property "tag" and show " " + text + " "; list widgets and combo boxes
// replace their numeric items and take the font; tab widgets, tree, table and list views, status
// bars, text editors and widgets marked with the dynamic property "localizeFont" take the font
// only. Everything else is left alone.
#pragma once

#include <functional>
#include <string>

class QObject;
class QWidget;

namespace vkn {

using TextLookup = std::function<std::string(int)>;  // string id -> text, "" when none

struct UiFont {
  std::string name;
  double pointSize = 0;  // 0 or less keeps each control's size
};

// The leading number of text (after blanks, with an optional sign); 0 when it starts with none.
int LeadingNumber(const std::string& text);

// Every control below form (not form itself) and every action of those controls.
void LocalizeControls(QWidget* form, const TextLookup& loadString, const UiFont& font);
// One control or action.
void LocalizeControl(QObject* control, const TextLookup& loadString, const UiFont& font);

}  // namespace vkn
