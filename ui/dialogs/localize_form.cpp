/*
 * Hands LocalizeControls a text lookup and the font, which is read afresh from UiLanguage on each
 * call.
 */
#include "ui/dialogs/localize_form.h"

#include <strings.h>

#include <QApplication>
#include <QWidget>

#include "base/strings.h"

namespace vkn {
namespace {

bool IsDialogFontAlias(const std::string& name) {
  return strcasecmp(name.c_str(), "MS Shell Dlg") == 0 ||
         strcasecmp(name.c_str(), "MS Shell Dlg 2") == 0;
}

}  // namespace

UiFont CurrentUiFont() {
  const UiLanguage& language = UiLanguage::Instance();
  if (!language.HasFont()) return {};
  UiFont font{language.FontName(), language.FontSize()};
  // Only the family is replaced; the size stays the one UiLanguage gave.
  if (IsDialogFontAlias(font.name)) font.name = QApplication::font().family().toStdString();
  return font;
}

void LocalizeForm(QWidget* form) {
  if (!form) return;
  const TextLookup lookup = [](int id) { return LoadString(id); };
  LocalizeControls(form, lookup, CurrentUiFont());
}

}  // namespace vkn
