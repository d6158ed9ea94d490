// Localisation of a whole form: its numeric captions become texts of the loaded language library
// and its controls take the process's user-interface font.
#pragma once

#include "ui/localize_controls.h"

class QWidget;

namespace vkn {

// The user-interface font as Qt should apply it. The Windows alias "MS Shell Dlg" (and "MS Shell
// Dlg 2"), the stored default, names the desktop's dialog font, so it becomes the application's
// own family; nothing is applied while no font is known.
UiFont CurrentUiFont();

// LocalizeControls with LoadString and CurrentUiFont. Forms set their captions themselves.
void LocalizeForm(QWidget* form);

}  // namespace vkn
