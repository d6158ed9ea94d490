/*
 * Decides whether a key belongs to a text widget by sending that widget a trial event and reading
 * back whether it was accepted.
 */
#include "ui/menus/text_entry_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vkn {
namespace {

bool IsTextEntry(QObject* watched) {
  if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QTextEdit*>(watched) ||
      qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)) {
    return true;
  }
  auto* combo = qobject_cast<QComboBox*>(watched);
  // A combo box that is not editable has no text to type into, so it does not count.
  return combo && combo->isEditable();
}

}  // namespace

bool TextEntryTakesKey(QObject* watched, const QKeyEvent& key) {
  if (!IsTextEntry(watched)) return false;
  // The same question the toolkit asks before it lets a shortcut have a key.
  QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                  key.isAutoRepeat(), static_cast<quint16>(key.count()));
  // Key events start out accepted; without this, a widget that left the probe alone would seem to
  // take the key.
  probe.ignore();
  QCoreApplication::sendEvent(watched, &probe);
  return probe.isAccepted();
}

}  // namespace vkn
