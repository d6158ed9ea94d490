// Keys that belong to a text box: a key the focused text editor takes (typing, Ctrl+C, Ctrl+V,
// Ctrl+X, Ctrl+A, Delete, the arrows...) acts on its text and never runs the map's accelerators.
#pragma once

class QKeyEvent;
class QObject;

namespace vkn {

// True when watched is a text editor (line edit, text edit, spin box, editable combo box) that
// wants the key for itself, as the toolkit's own shortcut handling asks it.
bool TextEntryTakesKey(QObject* watched, const QKeyEvent& key);

}  // namespace vkn
